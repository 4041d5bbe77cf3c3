#pragma once
// ANNMOVM: deletes stock movements of one date, chosen among those listed,
// each taken back out of its article's progressive quantities.

#include "warehouse/StockMovementWindows.h"

#include "shared/Window.h"

class DateField;
class FieldChecks;
class QLabel;
class QPushButton;
class QRadioButton;
namespace lists {
class ListView;
}

class ANNMOVM : public windows::Dialog {
    Q_OBJECT
public:
    explicit ANNMOVM(QWidget* parent = nullptr);

    // Lists the movements of the date, through the chosen filter; false,
    // with the list empty, when the date is refused.
    bool FillStockMovementDeletionList();
    // "&Elimina": asks, then cancels each selected movement.
    void DeleteStockMovements();

    QLabel* Label1;   // "Data:"
    DateField* text1;
    QRadioButton* OptionT;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QRadioButton* Option5;
    QLabel* Label3;
    lists::ListView* List1;  // several lines may be selected
    QPushButton* command1;   // "&Elimina"
    QPushButton* Command2;   // "&Annulla"

private:
    warehouse::TypeFilterButtons options_{};
    FieldChecks* checks_;
};
