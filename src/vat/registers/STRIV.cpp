// STRIV: prints the sales VAT register of one month, provisional or definitive
// ("Stampa registro iva vendite").
#include "vat/registers/STRIV.h"

#include "vat/registers/SalesRegister.h"

#include <QCheckBox>
#include <QLineEdit>

#include "shared/Numbers.h"

STRIV::STRIV(QWidget* parent)
    : vat::RegisterWindow({.name = "STRIV", .title = QStringLiteral("Stampa registro iva vendite"),
                           .placement = windows::Placement::Area, .unloadOnClose = true},
                          Kind::Sales, parent) {}

vat::RegisterReport STRIV::compose(const vat::RegisterFrame& frame) {
    vat::SalesRegisterOptions options;
    options.frame = frame;
    options.firstNumber = Val(text2->text());
    options.invoiceWithYear = Check9->isChecked();
    return vat::RunSalesRegister(options);
}

TAVRO_REGISTER_WINDOW(STRIV)
