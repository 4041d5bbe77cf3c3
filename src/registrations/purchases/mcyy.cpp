// mcyy: registers an amount outside VAT as one line of the purchase, sales or
// receipts register.
#include "registrations/purchases/mcyy.h"

#include "shared/EntryFields.h"

#include <QLineEdit>

using namespace registrations;
using namespace registrations::purchases;

mcyy::mcyy(QWidget* parent)
    : OutOfVatWindow<QWidget>({.name = "mcyy",
                               .title = QStringLiteral("Registrazione importi non soggetti a registrazione iva"),
                               .twipsSize = {7560, 3120},
                               .placement = windows::Placement::Area,
                               .unloadOnClose = true},
                              true, QStringLiteral("&Annulla"), parent) {}

// Written: the register choice stays, the rest is emptied for the next
// amount and the date starts again from the year.  Refused or failed: what
// was typed stays.
void mcyy::registerEntry() {
    if (!fieldsPass()) return;
    OutOfVatEntry e = entry();
    if (!posted(RegisterOutOfVat(e, AskRegisterWithoutAccount), e)) return;
    text5->clear();
    text6->clear();
    text20->clear();
    backToTheDate();
}

TAVRO_REGISTER_WINDOW(mcyy)
