// VISDOC1: the read-only view of one stored document, by key.
#include "documents/revision/VISDOC1.h"

#include "documents/revision/DocumentLookup.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QKeyEvent>

using documents::DocumentViewBody;

VISDOC1::VISDOC1(QWidget* parent)
    : windows::Form({.name = "VISDOC1",
                     .title = QStringLiteral("Documento"),
                     .twipsSize = {DocumentViewBody::kWidth, DocumentViewBody::kHeight},
                     .placement = windows::Placement::Area,
                     .unloadOnClose = true},
                    parent),
      body_(new DocumentViewBody(this, 0, "Frame1", true)) {}

void VISDOC1::azzeravisdoc1() { body_->clear(); }

void VISDOC1::visualvisdoc1() {
    const documents::StoredDocument d = documents::LookUpDocumentByKey(G.SelectedDocumentKey);
    if (!d.found()) {
        // Unloaded at once, so that a caller that shows the view next finds
        // none and opens a new, empty one.
        const QString name = QStringLiteral("VISDOC1");
        if (windows::find(name) == this) windows::unload(name);
        else closeWindow();
        return;
    }
    body_->show(d.record);
}

void VISDOC1::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (!body_->hidePanel()) closeWindow();
        return;
    }
    windows::Form::keyPressEvent(e);
}

TAVRO_REGISTER_WINDOW(VISDOC1)
