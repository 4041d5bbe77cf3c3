#pragma once
// What the three VAT register windows share: the month and the options, the
// sheet numbering boxes, the printed-up-to state shown at opening (sales and
// purchases), and the print through the preview, after which a definitive
// print that went out records the month printed.

#include "vat/registers/RegisterPrint.h"

#include "shared/Window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vat {

// Hands composed pages to the preview window's document and shows or prints
// them.  Answers whether they went out (printed, or saved as PDF).
bool PrintRegisterPages(const RegisterPages& pages, bool preview, const QString& documentName);

class RegisterWindow : public windows::Form {
    Q_OBJECT
public:
    enum class Kind { Sales, Purchases, Receipts };

    QLabel* Label3 = nullptr;     // "Numero progressivo:"
    QLineEdit* text2 = nullptr;   // the progressive number of the first registration
    QLabel* Label4 = nullptr;     // "Salto righe iniziali:"
    QLineEdit* text40 = nullptr;  // empty lines on top of every page
    QRadioButton* mese[13] = {};  // mese1 … mese12 (index 0 unused)
    QCheckBox* Check2 = nullptr;  // "Anteprima di stampa"
    QCheckBox* companyBox = nullptr;     // "Intestazione azienda ": Check3, in the receipts window Check1
    QCheckBox* definitiveBox = nullptr;  // "Stampa definitiva" (Check1); none in the receipts window
    QPushButton* command1 = nullptr;     // "OK"
    QPushButton* Command2 = nullptr;     // "&Annulla"
    QLineEdit* text10 = nullptr;  // the first sheet's number
    QCheckBox* Check4 = nullptr;  // "Numerazione fogli dal n.:"
    QCheckBox* Check5 = nullptr;  // "Stampa: <year>/numero"
    QCheckBox* Check9 = nullptr;  // "Stampa numero fattura/anno" (sales only)
    QLabel* Label1 = nullptr;     // "Ultimo mese stampato:"
    QLabel* Label2 = nullptr;     // the month of the state
    QLabel* Image2 = nullptr;     // decoration

    // The month chosen, 1 … 12.
    int chosenMonth() const;

protected:
    RegisterWindow(const windows::WindowSetup& setup, Kind kind, QWidget* parent);

    // "OK": the sheet check, then the register's own composition, the
    // notices, the print and (definitive, gone out) the state.
    void printRegister();
    // The month and options as the fields hold them.
    RegisterFrame frameFromFields() const;

    // The register's composition.
    virtual RegisterReport compose(const RegisterFrame& frame) = 0;

private:
    void companyBoxClicked();
    void sheetBoxClicked();
    void loadState();
    const char* stateKey() const;

    Kind kind_;
};

}  // namespace vat
