// mcfvw: registers an issued sales invoice without naming a revenue account
// on its rows.
#include "registrations/sales/mcfvw.h"

#include "registrations/sales/SalesRegistrations.h"
#include "shared/EntryFields.h"
#include "shared/State.h"

#include <QTimer>

using namespace registrations;

namespace {
RegistrationLayout layoutOfMcfvw() {
    RegistrationLayout l;
    l.setup = {.name = "mcfvw",
               .title = QStringLiteral("Registrazione fattura vendita senza indicazione del conto"),
               .twipsSize = {9180, 5640},
               .placement = windows::Placement::Area,
               .unloadOnClose = true,
               .editMenu = false};
    l.withAccounts = false;
    return l;
}
}  // namespace

mcfvw::mcfvw(QWidget* parent) : RegistrationWindow<QWidget>(layoutOfMcfvw(), parent) {
    QTimer::singleShot(0, text1, [this] { text1->setFocus(Qt::OtherFocusReason); });
}

void mcfvw::registerEntry() {
    Entry e = entry();
    const PostingResult r = sales::RegisterSalesInvoiceWithoutAccounts(e);
    if (!posted(r, e)) return;
    // Unlike the invoice with accounts, no acquisition of the document's page
    // images is offered after this registration.
    clearEntry();
}

TAVRO_REGISTER_WINDOW(mcfvw)
