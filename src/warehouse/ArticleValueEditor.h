#pragma once
// The editors of one or two values of one article: the minimum stock
// (REGSM), the initial stock with its value (REGES), the last purchase price
// (VARPA) and the price of one price list (VARLIST).  One window in four
// configurations: the code field with the article lookups, the description
// and current value(s) shown when the code is left, the new value(s) saved
// with "OK" under the article's lock; an article deleted meanwhile is told
// and never re-created.

#include "shared/EntryFields.h"
#include "shared/Window.h"

class ArticleCodeField;
struct ArticleRecord;
class QKeyEvent;
class QLabel;
class QPushButton;

class ArticleValueEditor : public windows::Form {
    Q_OBJECT
public:
    enum class Kind { MinimumStock, InitialStock, PurchasePrice, ListPrice };
    explicit ArticleValueEditor(Kind kind, QWidget* parent = nullptr);
    Kind kind() const { return kind_; }

    QLineEdit* text3 = nullptr;  // VARLIST: "Listino numero:", 1 to 50, kept between articles
    ArticleCodeField* text1;     // "Codice articolo"
    QLabel* Label2;              // the description
    QLabel* Label4;              // the current value (REGES: the initial quantity)
    QLabel* Label7 = nullptr;    // REGES: the current initial value
    QLineEdit* text2;            // the new value (REGES: the quantity); VARPA: a price of
                                 // seven whole digits and the decimals of the parameters
                                 // (VARLIST too)
    AmountField* text10 = nullptr;  // REGES: the new initial value
    QPushButton* command1;       // "OK"
    QPushButton* Command2;       // "&Annulla"

    // The article of the code field shown; false (after a beep) when there
    // is none.
    bool ShowArticleToEdit();
    // "OK": the new value(s) stored under the article's lock.
    void Save();

protected:
    // VARLIST: Esc in the list number closes the window.
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool isPrice() const { return kind_ == Kind::PurchasePrice || kind_ == Kind::ListPrice; }
    // VARLIST: a list number from 1 to 50, else a beep.
    bool CheckListNumber();
    QString currentMask() const;
    void showCurrent(const ArticleRecord& a);
    void clearAll();
    Kind kind_;
    FieldChecks checks_;
};

// The window names of the four configurations.
void RegisterArticleValueEditors();
