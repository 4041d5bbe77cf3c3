#include "documents/internal/DocumentListWindows.h"

#include "shared/ListViews.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QLabel>
#include <QMetaObject>
#include <QPointer>

namespace documents {

namespace {
const QString kDocumentView = QStringLiteral("VISDOC1");

// Runs one of the view's public operations; a view that went meanwhile (it
// unloads itself on a key that names no record) is left alone.
void call(const QPointer<QWidget>& view, const char* operation) {
    if (view) QMetaObject::invokeMethod(view.data(), operation, Qt::DirectConnection);
}
}  // namespace

void ShowDocumentView(const QString& key, ViewOpening how) {
    G.SelectedDocumentKey = key;
    if (how == ViewOpening::CloseFirst) {
        QWidget* shown = windows::find(kDocumentView);
        if (shown && shown->isVisible()) windows::unload(kDocumentView);
    }
    // An error in one step does not stop the next ones.
    QPointer<QWidget> view = windows::open(kDocumentView);
    call(view, "azzeravisdoc1");
    call(view, "visualvisdoc1");
    if (how == ViewOpening::ShowAnyway && !windows::find(kDocumentView)) windows::open(kDocumentView);
}

void UseFixedPitch(QLabel* heading, lists::ListView* list) {
    QFont fixed(QStringLiteral("Courier New"), 9);
    fixed.setStyleHint(QFont::TypeWriter);
    heading->setFont(fixed);
    heading->setTextFormat(Qt::PlainText);
    heading->setIndent(list->frameWidth() + 2);
    list->setFont(fixed);
}

}  // namespace documents
