#pragma once
// ANNMOVM: deletes stock movements of one date, chosen among those listed,
// each taken back out of its article's progressive quantities.

#include "shared/Window.h"

#include <array>

class DateField;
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

    // Lists the movements of the date, through the chosen filter.
    void FillStockMovementDeletionList();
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
    QString chosenType() const;
    std::array<QRadioButton*, 6> options_{};
};
