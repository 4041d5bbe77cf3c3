#pragma once
// VISSCA: shows on screen the deadlines still open from a due date on, of the
// customers by direct remittance or by bank receipt, or of the suppliers
// ("Scadenzario").

#include "deadlines/DeadlineView.h"
#include "shared/Window.h"

class DateField;
class FieldChecks;
class QLabel;
namespace lists {
class ListView;
}
class QRadioButton;

class VISSCA : public windows::Form {
    Q_OBJECT
public:
    explicit VISSCA(QWidget* parent = nullptr);

    // Empties the list and the date field.
    void ClearDeadlineView();
    // Leaving the date field: today for an untouched field, the date check,
    // and in every case the list filled again by the option chosen.  Answers
    // whether the date is valid (when not, the focus goes back to the field).
    bool LeaveStartDate();

    QLabel* Label1;        // "Dalla scadenza:"
    DateField* text1;      // the start due date
    QRadioButton* Option1; // "Clienti rimesse dirette"
    QRadioButton* Option2; // "Clienti ricevute bancarie"
    QRadioButton* Option3; // "Fornitori"
    QLabel* Label2;        // the column header
    lists::ListView* List1;  // one row per open deadline

private:
    void choose(deadlines::ViewChoice choice);
    deadlines::ViewChoice choice() const;
    FieldChecks* startCheck_;
};
