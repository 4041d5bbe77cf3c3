#pragma once
// VARSCA: changes the amount and due date of one customer or supplier
// deadline chosen from a list by due date, or deletes it ("Variazione
// scadenzario").

#include "deadlines/Deadlines.h"
#include "shared/Window.h"

class AmountField;
class DateField;
class FieldChecks;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class VARSCA : public windows::Form {
    Q_OBJECT
public:
    explicit VARSCA(QWidget* parent = nullptr);

    // Empties the list, the amount and the due date.
    void ClearDeadlineChoice();
    // Leaving the start date: today for an untouched field, the date check,
    // and in every case the list filled again for the side chosen.  Answers
    // whether the date is valid (when not, the focus goes back to the field).
    bool LeaveStartDate();
    void ChangeDeadline();  // "&Varia"
    void DeleteDeadline();  // "&Elimina"

    QRadioButton* Option1;  // "Clienti"
    QRadioButton* Option3;  // "Fornitori"
    QLabel* Label1;         // "Dalla scadenza:"
    DateField* text1;       // the start date of the list
    QLabel* Label2;         // the column header
    QListWidget* List1;     // one row per deadline, its key at the end
    QLabel* Label3;         // "Importo:"
    AmountField* text2;     // the chosen deadline's amount
    QLabel* Label4;         // "Scadenza:"
    DateField* text3;       // the chosen deadline's due date
    QPushButton* command1;  // "&Varia"
    QPushButton* Command2;  // "&Elimina"
    QPushButton* Command3;  // "&Annulla"

private:
    deadlines::Side side() const;
    void chooseSide();
    void fill();
    void rowChosen();
    bool checkDueDate();
    FieldChecks* checks_;
    FieldChecks* startCheck_;
};
