#pragma once
// STASCOR: the articles whose availability has fallen below their minimum
// stock, with what each misses ("Stampa articoli fuori scorta").

#include "shared/Window.h"
#include "warehouse/reports/ArticleReportWindows.h"

class QCheckBox;
class QPushButton;

class STASCOR : public windows::Form {
    Q_OBJECT
public:
    explicit STASCOR(QWidget* parent = nullptr);
    wreports::FilterFields filters;
    QCheckBox* Check1;
    QPushButton *command1, *Command2;

    void PrintBelowMinimumStock();
};
