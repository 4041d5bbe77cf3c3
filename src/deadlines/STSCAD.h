#pragma once
// STSCAD: prints the deadlines between two due dates, as the list of all
// customers or suppliers or as the statement of one of them ("Stampa
// scadenzario").

#include "shared/Window.h"

class DateField;
class FieldChecks;
class NameCompletionField;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class STSCAD : public windows::Form {
    Q_OBJECT
public:
    explicit STSCAD(QWidget* parent = nullptr);

    // "OK": checks the dates again and prints the list or the statement
    // chosen; the window stays for another print.
    void PrintChosen();

    QLabel* Label1;         // "Dalla scadenza:"
    DateField* text1;
    QLabel* Label2;         // "Alla scadenza:"
    DateField* text2;
    QGroupBox* Frame1;      // the side
    QRadioButton* Option1;  // "Clienti"
    QRadioButton* Option3;  // "Fornitori"
    QGroupBox* Frame2;      // list or statement
    QRadioButton* Option6;  // "Generale"
    QRadioButton* Option7;  // "Singolo cliente" / "Singolo fornitore"
    QLineEdit* text10;      // the party of the statement
    QGroupBox* Frame3;      // which deadlines
    QRadioButton* Option2;  // "Tutte"
    QRadioButton* Option4;  // "Non pagate"
    QRadioButton* Option5;  // "Pagate"
    QCheckBox* Check1;      // "Anteprima di stampa"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

private:
    void sideChosen();
    FieldChecks* checks_;
    NameCompletionField* completion_ = nullptr;
};
