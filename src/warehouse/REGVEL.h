#pragma once
// REGVEL: unloads sold goods piece by piece from their barcodes, priced from
// a price list, and posts them together.

#include "warehouse/QuickUnload.h"

#include "shared/Window.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace lists {
class ListView;
}

class REGVEL : public windows::Form {
    Q_OBJECT
public:
    explicit REGVEL(QWidget* parent = nullptr);

    void AddQuickUnloadLine();     // Enter in text1
    void RemoveQuickUnloadLine();  // "&Elimina"
    void ClearQuickUnloadList();   // "A&zzera"
    void RegisterQuickUnload();    // "&Registra"

    QLabel* Label1;        // "Codice a barre:"
    QLineEdit* text1;
    QLabel* Label2;        // "Listino:"
    QComboBox* Combo1;     // price lists 1 to 50
    QLabel* Label3;        // the heading over the lines
    lists::ListView* List1;
    QLabel* Label5;        // "Totale:"
    QLabel* Label4;        // the running total
    QPushButton* OK;       // "&Registra"
    QPushButton* Command3; // "&Elimina"
    QPushButton* Command2; // "A&zzera"
    QPushButton* command1; // "&Annulla"

    const std::vector<warehouse::QuickUnloadLine>& lines() const { return lines_; }

private:
    void showLines(int selected);
    void clearAll();
    std::vector<warehouse::QuickUnloadLine> lines_;
};
