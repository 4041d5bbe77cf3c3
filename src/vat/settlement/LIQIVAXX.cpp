// LIQIVAXX: the plain form of the periodic VAT settlement window, which closes
// after its run ("Liquidazione Iva").
#include "vat/settlement/LIQIVAXX.h"

LIQIVAXX::LIQIVAXX(QWidget* parent)
    : settlement::SettlementWindow({.name = "LIQIVAXX", .title = QStringLiteral("Liquidazione Iva"),
                                    .placement = windows::Placement::Area, .background = false, .unloadOnClose = true},
                                   true, parent) {}

TAVRO_REGISTER_WINDOW(LIQIVAXX)
