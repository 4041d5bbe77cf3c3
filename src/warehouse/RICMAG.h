#pragma once
// The rebuild of every article's progressive quantities from the stored
// movements and open orders.

#include "shared/Window.h"

class QLabel;
class QProgressBar;
class QPushButton;

class RICMAG : public windows::Dialog {
    Q_OBJECT
public:
    explicit RICMAG(QWidget* parent = nullptr);

    QLabel* Label1;              // "Ricostruzione dei progressivi del magazzino"
    QProgressBar* ProgressBar1;  // records read
    QPushButton* command1;       // "OK": runs the rebuild
    QPushButton* Command2;       // "&Annulla"

private:
    void rebuild();
};
