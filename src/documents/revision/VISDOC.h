#pragma once
// VISDOC: shows a stored document read-only, chosen by type and number: its
// date, its party's name, its rows, totals, withholding and, on request, its
// transport data; for a sales invoice or a credit note a double click on the
// rows opens the page image of the document.  It writes nothing.

#include "documents/revision/DocumentLookup.h"
#include "documents/revision/DocumentViewWindows.h"
#include "shared/Window.h"

#include <map>

class QLabel;
class QLineEdit;
class QRadioButton;

class VISDOC : public windows::Form {
    Q_OBJECT
public:
    explicit VISDOC(QWidget* parent = nullptr);

    // Empties the rows, the date, the name and the values; the party's
    // caption, the withholding's visibility and the panel stay.
    void ClearDocumentView();
    // Reads the document of the chosen type and typed number and shows it;
    // a number not found beeps and gives the focus back to the number.
    void ShowDocument();
    // The page image of the sales invoice or credit note of the typed number.
    void ShowPageImage();

    // The type chosen (the invoice when none is).
    const documents::LookupType& chosenType() const;
    documents::DocumentViewBody* body() const { return body_; }

    std::map<int, QRadioButton*> options;  // Option1 … Option12, by their number
    QLabel* Label15;  // " Corrisp./Ric.fisc."
    QLabel* Label1;   // "Numero:"
    QLineEdit* text3;
    QLabel* Label2;   // "Data:"
    QLabel* Label3;   // the document's date
    QLabel* Label4;   // the party's caption
    QLabel* Label5;   // the party's name

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    documents::DocumentViewBody* body_;
    bool closing_ = false;
};
