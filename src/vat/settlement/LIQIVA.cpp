// LIQIVA: the periodic VAT settlement of a month or a quarter ("Liquidazione Iva").
#include "vat/settlement/LIQIVA.h"

LIQIVA::LIQIVA(QWidget* parent)
    : settlement::SettlementWindow({.name = "LIQIVA", .title = QStringLiteral("Liquidazione Iva"),
                                    .placement = windows::Placement::Area, .unloadOnClose = true},
                                   false, parent) {}

TAVRO_REGISTER_WINDOW(LIQIVA)
