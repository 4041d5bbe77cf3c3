#pragma once
// "Ricostruzione indici archivi": rebuilds the indexes of the current company
// year and of the installation's archives, shows one line per archive, then
// reloads the chart, the documents and the articles.

#include "shared/Window.h"

class QListWidget;
class QPushButton;

class VALL2 : public windows::Dialog {
    Q_OBJECT
public:
    explicit VALL2(QWidget* parent = nullptr);

    QListWidget* List1;
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

private:
    void run();
};
