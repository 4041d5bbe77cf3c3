#pragma once
// LIQIVA: the periodic VAT settlement of a month or a quarter ("Liquidazione Iva").

#include "vat/settlement/SettlementWindow.h"

class LIQIVA : public settlement::SettlementWindow {
    Q_OBJECT
public:
    explicit LIQIVA(QWidget* parent = nullptr);
};
