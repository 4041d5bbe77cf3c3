#pragma once
// VISMOVCA: the movements of every account between two dates, each with its
// account, and the running balance of all accounts since the year began.

#include "shared/Window.h"

class DateField;
class QLabel;
namespace lists {
class GridView;
}

class VISMOVCA : public windows::Form {
    Q_OBJECT
public:
    explicit VISMOVCA(QWidget* parent = nullptr);

    // The headings of the six columns in the heading row.
    void ShowGridHeadings();
    // The movements from the date in text1 to the date in text2.
    void FillAllMovementsGrid();

    QLabel* Label1;       // "Dalla data:"
    DateField* text1;
    QLabel* Label2;       // "Alla data:"
    DateField* text2;
    lists::GridView* Grid1;  // Data, Descrizione, Dare, Avere, Saldo, Riferimento
};
