// STRIC: prints the receipts VAT register of one month ("Stampa registro iva
// corrispettivi"); it has no definitive print and changes nothing.
#include "vat/registers/STRIC.h"

#include "vat/registers/ReceiptsRegister.h"

STRIC::STRIC(QWidget* parent)
    : vat::RegisterWindow({.name = "STRIC", .title = QStringLiteral("Stampa registro iva corrispettivi"),
                           .placement = windows::Placement::Area, .unloadOnClose = true},
                          Kind::Receipts, parent) {}

vat::RegisterReport STRIC::compose(const vat::RegisterFrame& frame) { return vat::RunReceiptsRegister(frame); }

TAVRO_REGISTER_WINDOW(STRIC)
