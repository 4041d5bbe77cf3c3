#pragma once
// ricercab: the lookup list of asset descriptions, from the text typed in
// the asking field.

#include "shared/Window.h"

class QListWidget;

class ricercab : public windows::Dialog {
    Q_OBJECT
public:
    explicit ricercab(QWidget* parent = nullptr);
    QListWidget* List1;
    // Hands the selected description back (nothing when none) and closes.
    void choose();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
