#pragma once
// ANNDOC: "Annullamento documento", cancels a stored document chosen by type
// and number: its postings taken back, its slot emptied or its chain
// deleted, a summary invoice's DDTs released.

#include "documents/revision/DocumentLookup.h"

#include "shared/Window.h"

#include <map>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ANNDOC : public windows::Dialog {
    Q_OBJECT
public:
    explicit ANNDOC(QWidget* parent = nullptr);

    // Leaving the number: the document of the type and number shown.
    void LoadDocumentToCancel();
    // "&Elimina".
    void CancelDocument();

    QGroupBox* Frame1;
    std::map<int, QRadioButton*> Option1;  // the types, by their index
    QLabel* Label4;     // " Corrisp./Ric.fisc."
    QLabel* Label1;     // "Numero:"
    QLineEdit* text3;   // the number
    QLabel* Label2;     // "Cliente" or "Fornitore"
    QLabel* Label3;     // the party's name
    QPushButton* command1;  // "&Elimina"
    QPushButton* Command2;  // "&Annulla"

private:
    const documents::LookupType* chosenType() const;
    void typeClicked(int option);
    void forget();
    void reset();

    // The document loaded for the type and number shown; forgotten by a
    // failed load, a type change and a new number.
    std::optional<documents::StoredDocument> loaded_;
    int loadedOption_ = 0;
    qint32 loadedNumber_ = 0;
    // The type and number last looked up, found or not; forgotten as the
    // loaded document is.
    int lookedUpOption_ = 0;
    qint32 lookedUpNumber_ = 0;
};
