#pragma once
// VISDOC1: shows one stored document read-only, named by its key in
// SelectedDocumentKey: its rows, totals, withholding and, on request, its
// transport data.  The document lists and the party cards open it by name
// and call its two operations; it has no field and no button of its own.

#include "documents/revision/DocumentViewWindows.h"
#include "shared/Window.h"

class VISDOC1 : public windows::Form {
    Q_OBJECT
public:
    explicit VISDOC1(QWidget* parent = nullptr);

    documents::DocumentViewBody* body() const { return body_; }

public slots:
    // Empties the rows and the values; the withholding's visibility and the
    // transport panel stay as they are.
    void azzeravisdoc1();
    // Reads the document whose key is SelectedDocumentKey and appends its
    // rows and sets its values (after azzeravisdoc1 the view shows it alone).
    // No such document: the window is unloaded, without a message.
    void visualvisdoc1();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    documents::DocumentViewBody* body_;
};
