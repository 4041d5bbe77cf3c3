// mcfv2: revises or removes one sales invoice registration.
#include "registrations/sales/mcfv2.h"

#include "registrations/sales/SalesRegistrations.h"
#include "shared/EntryFields.h"
#include "shared/State.h"

using namespace registrations;

namespace {
RegistrationLayout layoutOfMcfv2() {
    RegistrationLayout l;
    l.setup = {.name = "mcfv2", .title = QStringLiteral("Revisione fattura vendita"), .twipsSize = {9180, 5640},
               .placement = windows::Placement::Screen, .unloadOnClose = true};
    l.presetDates = false;
    l.secondButton = QStringLiteral("&Elimina");
    return l;
}
}  // namespace

mcfv2::mcfv2(QWidget* parent) : RegistrationWindow<QDialog>(layoutOfMcfv2(), parent), number_(G.LookupSearchText) {
    // Loading only reads: the registration stays as it is until "&Registra"
    // or "&Elimina".
    revisedRegistration = number_;
    Entry e;
    LoadRegistration(number_, e);
    show(e);
}

void mcfv2::registerEntry() {
    Entry e = entry();
    const PostingResult r = sales::RegisterSalesInvoice(e, number_, AskRegeneratePaidDeadlines);
    text3->setDateText(e.documentDate);
    finishRevision(r);
}

void mcfv2::secondButton() { removeRevision(number_, RegisterKind::Sales); }

TAVRO_REGISTER_WINDOW(mcfv2)
