#pragma once
// EMDOC3: "Inserimento manuale codice Iva", the small modal window in which
// the operator picks the VAT code a document window then gives all its rows.
// The caller shows it and reads WorkKey: the code chosen, or empty.

#include "shared/Window.h"

class QComboBox;
class QLabel;
class QPushButton;

class EMDOC3 : public windows::Dialog {
    Q_OBJECT
public:
    explicit EMDOC3(QWidget* parent = nullptr);

    QLabel* Label1;  // the warning
    QLabel* Label8;  // "Codice Iva"
    QComboBox* Combo1;
    QPushButton* command2;  // "OK"
    QPushButton* Command1;  // "&Annulla"

protected:
    void closeEvent(QCloseEvent* e) override;
};
