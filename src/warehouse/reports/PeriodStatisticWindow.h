#pragma once
// The four windows of what was sold or bought in a period: by one article
// (the article field with its lookups and its description) or by one
// customer or supplier (the name field that completes the name), the two
// dates, the preview box.

#include "shared/Window.h"
#include "warehouse/reports/MovementStatistics.h"

class DateField;
class FieldChecks;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class PeriodStatisticWindow : public windows::Form {
    Q_OBJECT
public:
    QLabel *Label1, *Label2, *Label3;
    QLabel* Label4 = nullptr;  // the article's description (by article only)
    QLineEdit* text1;          // the article's code or the party's name
    DateField *text2, *text3;
    QCheckBox* Check1;
    QPushButton *command1, *Command2;

    // The report of "OK".
    void PrintStatistic();

protected:
    PeriodStatisticWindow(const char* name, const QString& caption, const wreports::StatisticKind& kind,
                          QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool customers() const;
    bool checkArticle();
    bool checkPartyName();
    // The code the movements carry and the title's end; false (after a beep)
    // when the field names nothing.
    bool subject(QString& code, QString& title);
    const wreports::StatisticKind& kind_;
    FieldChecks* checks_;
};
