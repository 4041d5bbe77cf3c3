#pragma once
// STASCHE: prints the card of one account over a span of registration dates
// ("Scheda contabile").

#include "shared/Window.h"

class DateField;
class FieldChecks;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class STASCHE : public windows::Form {
    Q_OBJECT
public:
    explicit STASCHE(QWidget* parent = nullptr);

    // "OK": checks the account and the dates, composes the card, shows or
    // prints it; the window stays for another card.
    void PrintAccountCard();

    QLabel* Label1;         // "Conto"
    QLineEdit* text1;       // the account's name
    QLabel* Label2;         // "Dalla data:"
    DateField* text2;
    QLabel* Label3;         // "Alla data:"
    DateField* text3;
    QCheckBox* Check1;      // "Anteprima di stampa"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

private:
    FieldChecks* checks_;
};
