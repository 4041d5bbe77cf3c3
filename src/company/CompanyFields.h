#pragma once
// The rows of the company's data that the new company window and the
// company data window ask alike: name, address, city and VAT number, each a
// caption and a Courier New entry, with "OK" and "&Annulla" below them.

class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace company {

// Where a window puts its rows (twips): captions from the left edge,
// `labelWidth` wide, entries in a column starting at `entryLeft`.
struct FieldColumn {
    int labelWidth;
    int entryLeft;

    QLabel* addLabel(QWidget* window, const char* name, const QString& caption, int top) const;
    QLineEdit* addEntry(QWidget* window, const char* name, int maxLength, int top, int width) const;
};

// The controls, under the names the windows give them; a window inherits
// them so that they stay its own members.
class CompanyFields {
public:
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* text1 = nullptr;  // company name
    QLineEdit* text2 = nullptr;  // address
    QLineEdit* text3 = nullptr;  // city
    QLineEdit* text4 = nullptr;  // VAT number
    QPushButton* command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "&Annulla"

protected:
    // The four rows, 420 twips apart from 240 down; name, address and city
    // are `wideWidth` wide, the VAT number's entry 2040.
    void addCompanyRows(QWidget* window, const FieldColumn& column, int wideWidth);
    // "OK" at (left, top) and "&Annulla" beside it.  Made after the rows, so
    // that Tab reaches the buttons last.
    void addButtons(QWidget* window, int left, int top);
};

}  // namespace company
