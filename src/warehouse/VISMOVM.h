#pragma once
// VISMOVM: the stock movements from a date on, all of them or those of one
// type, one line each; it only reads.

#include "warehouse/StockMovementWindows.h"

#include "shared/Window.h"

class DateField;
class FieldChecks;
class QLabel;
class QRadioButton;
namespace lists {
class ListView;
}

class VISMOVM : public windows::Form {
    Q_OBJECT
public:
    explicit VISMOVM(QWidget* parent = nullptr);

    // Lists the movements from the date on, through the chosen filter;
    // false, with the list empty, when the date is refused (it has said so).
    bool FillStockMovementView();

    QLabel* Label1;   // "Dalla data:"
    DateField* text1;
    QRadioButton* OptionT;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QRadioButton* Option5;
    QLabel* Label3;   // the column heading
    lists::ListView* List1;

private:
    // A filter chosen: the date just left is checked first, then the list
    // made again from it.
    void typeChosen();

    warehouse::TypeFilterButtons options_{};
    FieldChecks* checks_;
};
