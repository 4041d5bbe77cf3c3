#pragma once
// The print settings of the spreadsheet window's sheet: header, footer,
// orientation and printed grid lines.

#include "shared/Window.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace sheet {
class SheetTextBox;
}

class FOGLIO2 : public windows::Dialog {
    Q_OBJECT
public:
    explicit FOGLIO2(QWidget* parent = nullptr);

    QLabel* Label1;               // "Intestazione"
    sheet::SheetTextBox* text1;   // the header
    QLabel* Label2;               // "Piè di pagina"
    sheet::SheetTextBox* text2;   // the footer
    QRadioButton* Option7;        // landscape
    QRadioButton* Option8;        // portrait
    QCheckBox* Check1;            // grid lines printed
    QPushButton* command1;        // "OK"
    QPushButton* Command2;        // "&Annulla"

private:
    void accept() override;
};
