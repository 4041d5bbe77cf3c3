#pragma once
// NUMERAZ: prints a run of numbered sheets with up to four heading lines
// ("Intestazione e numerazione fogli").

#include "company/NUMERAZSheets.h"

#include "shared/Window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class NUMERAZ : public windows::Form {
    Q_OBJECT
public:
    explicit NUMERAZ(QWidget* parent = nullptr);

    QLineEdit* text1;   // "1° riga": the number is printed on it
    QLineEdit* text2;   // "2° riga"
    QLineEdit* text3;   // "3° riga"
    QLineEdit* text4;   // "4° riga"
    QLineEdit* text10;  // first number
    QLineEdit* text11;  // last number
    QLineEdit* text20;  // print column of the number
    QLineEdit* text21;  // empty lines above the first line
    QCheckBox* Check1;  // the number with the fiscal year
    QPushButton* command1;
    QPushButton* Command2;

    // "OK".
    void PrintNumberedSheets();

private:
    company::NumberedSheetsEntries entries() const;
};
