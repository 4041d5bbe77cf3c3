#pragma once
// The two windows of what was sold article by article in a period: to one
// customer (the name field that completes the name) or to all.

#include "shared/Window.h"
#include "warehouse/reports/SoldArticles.h"

class DateField;
class FieldChecks;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SoldArticlesWindow : public windows::Form {
    Q_OBJECT
public:
    QLabel *Label1 = nullptr, *Label2, *Label3;
    QLineEdit* text1 = nullptr;  // the customer's name (per customer only)
    DateField *text2, *text3;
    QCheckBox* Check1;
    QPushButton *command1, *Command2;

    void PrintSoldArticles();

protected:
    SoldArticlesWindow(const char* name, const QString& caption, bool byCustomer, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool findCustomer(QString& code, QString& name);
    bool byCustomer_;
    FieldChecks* checks_;
};
