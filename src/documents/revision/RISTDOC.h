#pragma once
// RISTDOC: "Ristampa documento", prints a stored document again in its
// copies, with its transport data; a DDT, a return note or an accompanying
// invoice saves the transport data changed before printing.

#include "documents/revision/DocumentLookup.h"

#include "shared/Window.h"

#include <optional>

class AmountField;
class DateField;
class FieldChecks;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class RISTDOC : public windows::Form {
    Q_OBJECT
public:
    explicit RISTDOC(QWidget* parent = nullptr);

    // Leaving the number with text in it.
    void LoadDocumentForReprint();
    // "OK": saves the transport data where the type allows, prints the copies.
    void ReprintDocument();

    QGroupBox* Frame1;  // the types
    QRadioButton* Option1;   // "Offerta (prevent.)"
    QRadioButton* Option2;   // "Conferma ordine"
    QRadioButton* Option4;   // "DDT (bolla vend.)"
    QRadioButton* Option5;   // "Bolla reso"
    QRadioButton* Option8;   // "Fattura vendita"
    QRadioButton* Option9;   // "Nota credito"
    QRadioButton* Option10;  // "Ordine fornitore"
    QRadioButton* Option11;  // "Bolla carico"
    QRadioButton* Option17;  // "Scarico interno"
    QLabel* Label15;         // " Corrisp./Ric.fisc."
    QLabel* Label1;          // "Numero:"
    QLineEdit* text3;        // the number
    QLabel* Label4;          // "Cliente:", "Fornit.:" or "Agente:"
    QLabel* Label5;          // the party's name
    QGroupBox* Frame2;       // "Dati spedizione"
    QGroupBox* Frame3;       // transport by
    QRadioButton* Option12;  // "Mittente"
    QRadioButton* Option13;  // "Vettore"
    QRadioButton* Option14;  // "Destinat."
    QGroupBox* Frame4;       // carriage
    QRadioButton* Option15;  // "Porto franco"
    QRadioButton* Option16;  // "Porto ass."
    QLabel* Label6;          // "Causale trasporto"
    QLineEdit* text10;
    QLabel* Label7;          // "Nominativo vettore"
    QLineEdit* text11;
    QLabel* Label8;          // "Indirizzo vettore"
    QLineEdit* text12;
    QLabel* Label9;          // "Aspetto esteriore"
    QLineEdit* aspetto;
    QLabel* Label10;         // "N.colli"
    QLineEdit* text13;
    QLabel* Label11;         // "Peso netto"
    AmountField* text14;
    QLabel* Label12;         // "Peso lordo"
    AmountField* text15;
    QLabel* Label13;         // "Data"
    DateField* text16;
    QLabel* Label14;         // "Ora"
    QLineEdit* text17;
    QLabel* Label16;         // "Riga di note"
    QLineEdit* Riganote;
    QLabel* Label2;          // "N. copie:"
    QComboBox* Combo2;
    QCheckBox* Check1;       // "Anteprima di stampa"
    QPushButton* command1;   // "OK"
    QPushButton* Command2;   // "&Annulla"

private:
    const documents::LookupType* chosenType() const;
    void typeClicked(QRadioButton* option);
    void clearReprintNumber();
    void setTransportEnabled(bool on);
    void transportByClicked();
    void showTransport(const DocumentRecord& d);
    // The transport date left: empty, or a date of the year.
    bool transportDateLeft();

    // The document of the last load, a copy of its own; its key and the
    // code it prints under.
    std::optional<documents::StoredDocument> loaded_;
    QString typeCode_;
    FieldChecks* checks_;
};
