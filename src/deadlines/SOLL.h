#pragma once
// SOLL: prints payment reminder letters, to one customer or to every customer
// with open deadlines due up to a date, under a text the window keeps from
// one use to the next ("Stampa lettera di sollecito pagamenti").

#include "deadlines/ReminderLetters.h"
#include "shared/Window.h"

#include <array>

class DateField;
class FieldChecks;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class SOLL : public windows::Form {
    Q_OBJECT
public:
    explicit SOLL(QWidget* parent = nullptr);

    // "OK": the checks, the letters composed and previewed or printed, the
    // letter text stored.
    void PrintReminderLetters();

    QRadioButton* Option1;  // "Singolo cliente:"
    QLineEdit* text1;       // the customer's name
    QRadioButton* Option2;  // "Generale"
    QLabel* Label1;         // "Scadenze fino al:"
    DateField* text2;       // the last due date reminded
    QLabel* Label2;         // "Data lettera:"
    DateField* text3;       // the date on the letter, may be emptied
    QLabel* Label3;         // "Salto righe iniziali:"
    QLineEdit* text4;       // empty lines at the top of a letter
    QLabel* Label4;         // "Testo:"
    std::array<QLineEdit*, deadlines::kReminderTextLines> Testo{};  // Testo(1) to Testo(12)
    QCheckBox* Check1;      // "Anteprima di stampa"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

private:
    deadlines::ReminderSettings settings() const;
    void printLetter(const QStringList& lines, bool preview);
    FieldChecks* checks_;
};
