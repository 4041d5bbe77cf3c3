#pragma once
// SITMAG: every article's stock at the end of a chosen day, split by kind of
// movement ("Stampa magazzino ad una determinata data").

#include "shared/Window.h"
#include "warehouse/reports/ArticleReportWindows.h"

class DateField;
class FieldChecks;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

class SITMAG : public windows::Form {
    Q_OBJECT
public:
    explicit SITMAG(QWidget* parent = nullptr);
    QLabel* Label1;
    DateField* text1;
    wreports::FilterFields filters;
    QCheckBox* Check1;
    QPushButton *command1, *Command2;
    QProgressBar* ProgressBar1;

    void PrintStockAtDate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool checkDate();
    FieldChecks* checks_;
};
