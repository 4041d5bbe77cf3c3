/*
 * Opens the shared document view on a list line's record, and gives a list's heading the lists'
 * fixed-pitch font. ShowDocumentView either fills the view where it stands, or closes a visible
 * view, stores the key, reopens the view and runs its clear and fill routines by name, in that
 * order.
 */
#include "documents/internal/DocumentListWindows.h"

#include "shared/ListViews.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/WindowRoutines.h"

#include <QLabel>

namespace documents {

namespace {
const QString kDocumentView = QStringLiteral("VISDOC1");
}  // namespace

void ShowDocumentView(const QString& key, ViewOpening how) {
    if (how == ViewOpening::ShowAnyway) {
        ShowDocumentInView(key);
        return;
    }
    QWidget* shown = windows::find(kDocumentView);
    if (shown && shown->isVisible()) windows::unload(kDocumentView);
    // Shown first: a key that names no record closes it again.
    G.SelectedDocumentKey = key;
    windows::open(kDocumentView);
    CallDocumentView("azzeravisdoc1");
    CallDocumentView("visualvisdoc1");
}

void UseFixedPitch(QLabel* heading, lists::ListView* list) {
    QFont fixed(QStringLiteral("Courier New"), 9);
    fixed.setStyleHint(QFont::TypeWriter);
    heading->setFont(fixed);
    heading->setTextFormat(Qt::PlainText);
    // The indent is the list's frame width plus two, so the heading's first character starts over
    // the first character of the lines inside the frame.
    heading->setIndent(list->frameWidth() + 2);
    list->setFont(fixed);
}

}  // namespace documents
