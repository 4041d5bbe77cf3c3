#pragma once
// STAMOVM2: the stock movements of a period poured into the spreadsheet, one
// row each, narrowed by type, article, party, category and free fields
// ("Inserimento movimenti di magazzino nel foglio elettronico").

#include "warehouse/reports/MovementWindow.h"

class STAMOVM2 : public MovementWindow {
    Q_OBJECT
public:
    explicit STAMOVM2(QWidget* parent = nullptr);
    QLabel *Label6, *Label7, *Label8;
    QLineEdit *text5, *text6, *text7;

    void FillMovementsSpreadsheet();
};
