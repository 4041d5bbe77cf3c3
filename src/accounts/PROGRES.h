#pragma once
// PROGRES: the last numbers of the year's numbering counters, which
// "&Variazione" lets the operator change ("Progressivi contabili").

#include "shared/Window.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class PROGRES : public windows::Form {
    Q_OBJECT
public:
    explicit PROGRES(QWidget* parent = nullptr);

    QLineEdit* prot;
    QLineEdit* fv;
    QLineEdit* of;
    QLineEdit* co;
    QLineEdit* bv;
    QLineEdit* rr;
    QLineEdit* ord;
    QLineEdit* bc;
    QLabel* ria;  // last month printed of the purchase VAT register
    QLabel* riv;  // of the sales VAT register
    QLabel* Label1;
    QPushButton* Command2;  // "OK"
    QPushButton* command1;  // "&Variazione"
    QPushButton* Command3;  // "&Annulla"

    void openForChange();
    void confirm();

private:
    void LoadCounters();
    // The fields in the order the counters are stored.
    std::array<QLineEdit*, 8> fields() const { return {prot, fv, bv, co, rr, ord, bc, of}; }
    void setFieldsOpen(bool open);
};
