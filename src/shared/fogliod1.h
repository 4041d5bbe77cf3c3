#pragma once
// The row height or column width of the selected cells of the spreadsheet
// window, by the mode the cell menu set.

#include "shared/Window.h"

class QLabel;
class QPushButton;
namespace sheet {
class SheetTextBox;
}

class fogliod1 : public windows::Dialog {
    Q_OBJECT
public:
    explicit fogliod1(QWidget* parent = nullptr);

    QLabel* Label1;
    sheet::SheetTextBox* text1;  // the value
    QPushButton* command1;       // "OK"
    QPushButton* Command2;       // "&Annulla"

private:
    void accept() override;
    qint16 mode_ = 0;
};
