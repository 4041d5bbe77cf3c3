#pragma once
// The twin windows of what one article sold or bought in a period: the
// article field with its lookups, the two dates, the preview box.

#include "shared/Window.h"
#include "warehouse/reports/MovementStatistics.h"

class ArticleCodeField;
class DateField;
class FieldChecks;
class QCheckBox;
class QLabel;
class QPushButton;

class ArticleStatisticWindow : public windows::Form {
    Q_OBJECT
public:
    QLabel *Label1, *Label4, *Label2, *Label3;
    ArticleCodeField* text1;
    DateField *text2, *text3;
    QCheckBox* Check1;
    QPushButton *command1, *Command2;

    // The report of "OK".
    void PrintStatistic();

protected:
    ArticleStatisticWindow(const char* name, const QString& caption, const wreports::StatisticKind& kind,
                           QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool showArticle();
    const wreports::StatisticKind& kind_;
    FieldChecks* checks_;
};
