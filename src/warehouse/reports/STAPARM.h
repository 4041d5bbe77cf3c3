#pragma once
// STAPARM: the articles listed in the columns the operator ticks, printed or
// poured into the spreadsheet ("Stampa parametrica di magazzino").

#include "shared/Window.h"
#include "warehouse/reports/ArticleReportWindows.h"
#include "warehouse/reports/ParametricListing.h"

#include <map>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

class STAPARM : public windows::Form {
    Q_OBJECT
public:
    explicit STAPARM(QWidget* parent = nullptr);
    wreports::FilterFields filters;
    QFrame* Picture1;
    std::map<int, QCheckBox*> Check2;  // by box number: 1-5, 7-11, 13-31
    QComboBox *Combo1, *Combo2;
    QLabel* Label4;
    QCheckBox *Check20, *Check1, *Check3;
    QPushButton *command1, *Command2;

    // The characters of the ticked columns, the width of the printed lines.
    qint16 ColumnWidthTotal = 0;

    void SumSelectedColumnWidths();
    void PrintParametricListing();
    void FillParametricSpreadsheet();

private:
    wreports::ParametricOptions options() const;
};
