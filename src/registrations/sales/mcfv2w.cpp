// mcfv2w: revises or removes one sales invoice registered without account
// indication.
#include "registrations/sales/mcfv2w.h"

#include "registrations/sales/SalesRegistrations.h"
#include "shared/EntryFields.h"
#include "shared/State.h"

using namespace registrations;

namespace {
RegistrationLayout layoutOfMcfv2w() {
    RegistrationLayout l;
    l.setup = {.name = "mcfv2w",
               .title = QStringLiteral("Revisione fattura vendita senza indicazione del conto"),
               .twipsSize = {9180, 5640},
               .placement = windows::Placement::Screen,
               .unloadOnClose = true};
    l.withAccounts = false;
    l.amountsTabStops = true;
    l.presetDates = false;
    l.secondButton = QStringLiteral("&Elimina");
    return l;
}
}  // namespace

mcfv2w::mcfv2w(QWidget* parent) : RegistrationWindow<QDialog>(layoutOfMcfv2w(), parent), number_(G.LookupSearchText) {
    // Loading only reads: the registration stays as it is until "&Registra"
    // or "&Elimina".  The account lines carry no account name here.
    revisedRegistration = number_;
    Entry e;
    LoadRegistration(number_, e);
    show(e);
}

void mcfv2w::registerEntry() {
    Entry e = entry();
    const PostingResult r = sales::RegisterSalesInvoiceWithoutAccounts(e, number_, AskRegeneratePaidDeadlines);
    text3->setDateText(e.documentDate);
    finishRevision(r);
}

void mcfv2w::secondButton() { removeRevision(number_, RegisterKind::Sales); }

TAVRO_REGISTER_WINDOW(mcfv2w)
