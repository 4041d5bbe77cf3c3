#pragma once
// What the two windows of the stock movements of a period share: the two
// dates, the article code with its description, the party field whose kinds
// follow the chosen movement type, the six type options, and the run's
// choices read back at "OK" (the party found again by its name, never a code
// left from another run).

#include "shared/Window.h"
#include "warehouse/reports/MovementListing.h"

class ArticleCodeField;
class DateField;
class FieldChecks;
class NameCompletionField;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class MovementWindow : public windows::Form {
    Q_OBJECT
public:
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    DateField *text1, *text2;
    ArticleCodeField* text3;
    QLineEdit* text4;
    QGroupBox* Frame1;
    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5, *Option6;
    QPushButton *command1, *Command2;

protected:
    // `lower` twips of room between the party field and the options, for
    // the window's own fields.
    MovementWindow(const char* name, const QString& caption, QSize twipsSize, int lower, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The choices of "OK": false, with nothing to run, when a field is
    // refused (its beep or message given and the focus on it).
    bool takeRun(wreports::MovementListingOptions& o);
    FieldChecks* checks_;

private:
    int option() const;  // 1 to 6
    void optionChosen(int option);
    bool checkFirstDate();
    bool checkArticle();
    bool checkParty();
    NameCompletionField* completion_;
};
