#pragma once
// The list of every article with its stock, availability and the price of
// one chosen price list; a click on a row copies its code.

#include "shared/Window.h"

#include "shared/ListModel.h"

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace lists {
class GridView;
}

class ELMAG : public windows::Form {
    Q_OBJECT
public:
    explicit ELMAG(QWidget* parent = nullptr);

    QRadioButton* Option1;       // "Ordine per codice"
    QRadioButton* Option2;       // "Ordine per descrizione"
    QLabel* Label1;              // "Listino:"
    QComboBox* Combo1;           // the price-list number, "1" to "50"
    QPushButton* command1;       // "&Aggiorna"
    lists::GridView* ListView1;  // the articles

    // Empties the list and fills it again from the articles archive.
    void FillArticleList();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void sortBy(int column);
    std::vector<lists::ListRow> rows_;
    int sortColumn_ = -1;  // the heading clicked last; -1 while in the order read
};
