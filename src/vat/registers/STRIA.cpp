// STRIA: prints the purchase VAT register of one month, provisional or
// definitive ("Stampa registro iva acquisti").
#include "vat/registers/STRIA.h"

#include "vat/registers/PurchaseRegister.h"

#include <QLineEdit>

#include "shared/Numbers.h"

STRIA::STRIA(QWidget* parent)
    : vat::RegisterWindow({.name = "STRIA", .title = QStringLiteral("Stampa registro iva acquisti"),
                           .placement = windows::Placement::Area, .unloadOnClose = true},
                          Kind::Purchases, parent) {}

vat::RegisterReport STRIA::compose(const vat::RegisterFrame& frame) {
    vat::PurchaseRegisterOptions options;
    options.frame = frame;
    options.firstNumber = Val(text2->text());
    return vat::RunPurchaseRegister(options);
}

TAVRO_REGISTER_WINDOW(STRIA)
