#pragma once
// VISMOVCC: the movements of one bank account or of the cash, in date order,
// with the account's running balance.

#include "bank/AccountList.h"
#include "shared/Window.h"

#include <vector>

class QComboBox;
class QLabel;
namespace lists {
class GridView;
}

class VISMOVCC : public windows::Form {
    Q_OBJECT
public:
    explicit VISMOVCC(QWidget* parent = nullptr);

    // The headings of the five columns in the heading row.
    void ShowGridHeadings();
    // The movements of the account chosen in Combo1.
    void FillAccountMovementsGrid();

    QLabel* Label1;       // "Conto corrente/cassa contante"
    QComboBox* Combo1;    // every account, the cash included, by name
    lists::GridView* Grid1;  // Data, Descrizione, Dare, Avere, Saldo

private:
    std::vector<bank::AccountName> accounts_;  // Combo1's accounts, in its order
};
