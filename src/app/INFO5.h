#pragma once
// The information page of the newer edition of the program, shown by the
// company choice until the operator ticks "Non mostrare più in futuro".

#include "shared/Window.h"

class QCheckBox;
class QLabel;
class QPushButton;

class INFO5 : public windows::Dialog {
    Q_OBJECT
public:
    explicit INFO5(QWidget* parent = nullptr);

    QLabel* Image1;  // 700 x 400 pixels
    QCheckBox* Check1;
    QPushButton* command1;  // "OK"

    void Image1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void onOk();
};

namespace app {
// The publisher's catalogue page of the accounting programs.
QString CatalogueLink();
}
