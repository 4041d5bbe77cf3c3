#pragma once
// The number format of the selected cells of the spreadsheet window.

#include "shared/Window.h"

class QLabel;
class QListWidget;
class QPushButton;
namespace sheet {
class SheetTextBox;
}

class fogliod2 : public windows::Dialog {
    Q_OBJECT
public:
    explicit fogliod2(QWidget* parent = nullptr);

    QListWidget* List1;          // ready formats
    QLabel* Label1;              // "Formato "
    sheet::SheetTextBox* text1;  // the format
    QPushButton* command1;       // "OK"
    QPushButton* Command2;       // "&Annulla"

private:
    void accept() override;
};
