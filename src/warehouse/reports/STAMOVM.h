#pragma once
// STAMOVM: the stock movements of a period, of one type or all, of one
// article and of one party when asked ("Stampa movimenti di magazzino").

#include "shared/Window.h"
#include "warehouse/reports/MovementListing.h"

#include <array>

class ArticleCodeField;
class DateField;
class FieldChecks;
class NameCompletionField;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class STAMOVM : public windows::Form {
    Q_OBJECT
public:
    explicit STAMOVM(QWidget* parent = nullptr);
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    DateField *text1, *text2;
    ArticleCodeField* text3;
    QLineEdit* text4;
    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5, *Option6;
    QCheckBox* Check1;
    QPushButton *command1, *Command2;

    void PrintStockMovements();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int option() const;  // 1 to 6
    void optionChosen(int option);
    bool checkFirstDate();
    bool checkArticle();
    bool checkParty();
    FieldChecks* checks_;
    NameCompletionField* completion_;
};
