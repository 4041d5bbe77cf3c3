#pragma once
// STAINV: the warehouse inventory, one line per article with its stock on
// hand valued one of four ways, and the totals ("Stampa inventario").

#include "shared/Window.h"
#include "warehouse/reports/ArticleReportWindows.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

class STAINV : public windows::Form {
    Q_OBJECT
public:
    explicit STAINV(QWidget* parent = nullptr);
    wreports::FilterFields filters;
    QRadioButton *Option1, *Option2, *Option3, *Option6;
    QCheckBox *Check2, *Check1;
    QPushButton *command1, *Command2;

    void PrintInventory();
};
