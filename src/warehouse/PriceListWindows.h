#pragma once
// What the windows of the price lists share: the list number (1 to 50, a beep
// and the focus back on leaving it otherwise, checked again at "OK"), the
// three filters, the three percentages with the eight rounding options, the
// description and order options, the heading text and the boxes of the
// prints.  A window asks for the groups it has; the others stay null.

#include "warehouse/PriceLists.h"

#include "shared/EntryFields.h"
#include "shared/Window.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PriceListWindow : public windows::Form {
    Q_OBJECT
public:
    QLineEdit* text1;                  // "Listino numero:"
    QLineEdit* text2;                  // "Categoria:"
    QLineEdit* text3;                  // "Campo libero 1:"
    QLineEdit* text4;                  // "Campo libero 2:"
    QLineEdit* Sconto1 = nullptr;      // "Sconto/Maggior.:", three fields
    QLineEdit* sconto2 = nullptr;
    QLineEdit* sconto3 = nullptr;
    QRadioButton* Option6 = nullptr;   // "Nessuno"
    QRadioButton* Option20 = nullptr;  // "nnnnn,nn"
    QRadioButton* Option7 = nullptr;   // "nnnnn,n5"
    QRadioButton* Option8 = nullptr;   // "nnnnn,10"
    QRadioButton* Option9 = nullptr;   // "nnnnn,50"
    QRadioButton* Option10 = nullptr;  // "nnnnn,00"
    QRadioButton* Option11 = nullptr;  // "nnnn5,00"
    QRadioButton* Option12 = nullptr;  // "nnn10,00"
    QRadioButton* Option1 = nullptr;   // "Principale"
    QRadioButton* Option2 = nullptr;   // "Alternativa"
    QRadioButton* Option4 = nullptr;   // "Per codice"
    QRadioButton* Option5 = nullptr;   // "Per descrizione"
    QLineEdit* text6 = nullptr;        // "Intestazione:"
    QCheckBox* Check2 = nullptr;       // "Solo se prezzo >0"
    QCheckBox* Check1 = nullptr;       // "Anteprima"
    QPushButton* command1;             // "OK"
    QPushButton* Command2;             // "&Annulla"

    // The click handlers of the description options: "Alternativa" prints in
    // code order only.
    void ChooseMainDescription();
    void ChooseAlternativeDescription();

protected:
    struct Groups {
        bool percentages = false;  // the three percentages and the rounding options
        bool printChoices = false; // description, order, "Anteprima"
        bool heading = false;      // "Intestazione:"
        bool positiveOnly = false; // "Solo se prezzo >0"
    };
    PriceListWindow(const char* name, const QString& title, Groups groups, QWidget* parent);

    // The start of "OK": every field's check again; false when one refused.
    bool fieldsPass();
    int listNumber() const;
    warehouse::PriceListFilter filter() const;
    warehouse::ListPriceChange priceChange() const;
    // Which articles a print reads, as the options say now.
    warehouse::PriceListSelection selection() const;
    // Composes the lines under `heading2` and prints them with the preview
    // box's choice; a failed walk has had its message and prints nothing.
    void printLines(const warehouse::PriceListSelection& s, const QString& heading2);

private:
    bool CheckListNumber();
    std::array<QRadioButton*, 8> roundings_{};
    FieldChecks checks_;
};
