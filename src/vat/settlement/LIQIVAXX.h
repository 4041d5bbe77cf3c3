#pragma once
// LIQIVAXX: the plain form of the periodic VAT settlement window, which closes after its run ("Liquidazione Iva").

#include "vat/settlement/SettlementWindow.h"

class LIQIVAXX : public settlement::SettlementWindow {
    Q_OBJECT
public:
    explicit LIQIVAXX(QWidget* parent = nullptr);
};
