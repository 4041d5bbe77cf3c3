#pragma once
// The windows that add one row by hand to a list of residents of the open
// communication window: ELENCO2 (sales with VAT number), ELENCO3 (purchases
// with VAT number) and ELENCO4 (without VAT number) are this one window with
// their differences.  The name is confirmed against the chart again when a
// row is added, so that a row always carries the account of the name shown.

#include "shared/Window.h"
#include "vat/communication/Communication.h"

class AmountField;
class DateField;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ManualRowWindow : public windows::Dialog {
    Q_OBJECT
public:
    QLabel* Label1;         // "Cliente" / "Fornitore"
    QLineEdit* text1;       // the party's name
    DateField* text3;       // "Data:"
    QLineEdit* Text2 = nullptr;    // "Numero fattura:" (sales only)
    AmountField* text4;     // "Imponibile:" / "Importo totale:"
    AmountField* text5 = nullptr;  // "Imposta" (not without VAT number)
    QLineEdit* Text9 = nullptr;    // "Codice fiscale:" (without VAT number only)
    QComboBox* Combo1;      // "Modalità di pagamento:"
    QLabel* Label4 = nullptr;      // the confirmed account's VAT number
    QLabel* Label2;         // the confirmed account's code
    QPushButton* command1;  // "&Inserisci"
    QPushButton* command2;  // "&Annulla"

    // The name checked against the chart: true when it names an account of
    // the window's kind that the list can take (the labels then hold it).
    bool ConfirmAccountName();
    // "&Inserisci".
    void AddRow();

protected:
    ManualRowWindow(const char* name, comm::ListId list, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    comm::ListId list_;
    QString kind_;  // "c" or "f"
};
