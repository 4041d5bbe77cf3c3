// mcfv: registers an issued sales invoice with an account on each row.
#include "registrations/sales/mcfv.h"

#include "shared/WindowRoutines.h"
#include "registrations/sales/SalesRegistrations.h"
#include "shared/EntryFields.h"
#include "shared/State.h"

#include <QTimer>

using namespace registrations;

namespace {
RegistrationLayout layoutOfMcfv() {
    RegistrationLayout l;
    // Everything else stays as RegistrationLayout gives it; only the setup is set, without the
    // edit menu.
    l.setup = {.name = "mcfv", .title = QStringLiteral("Registrazione fattura vendita"), .twipsSize = {9180, 5640},
               .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = false};
    return l;
}
}  // namespace

mcfv::mcfv(QWidget* parent) : RegistrationWindow<QWidget>(layoutOfMcfv(), parent) {
    // Waits for the event loop so the focus lands once the window shows; dropped if text1 is
    // destroyed first.
    QTimer::singleShot(0, text1, [this] { text1->setFocus(Qt::OtherFocusReason); });
}

void mcfv::registerEntry() {
    Entry e = entry();
    const PostingResult r = sales::RegisterSalesInvoice(e);
    // A refused or failed posting returns here and leaves what was typed for another try.
    if (!posted(r, e)) return;
    clearEntry();
    // The copy `e` still holds the document number that clearEntry has just emptied from the
    // fields.
    offerDocumentImage(double(e.documentNumber.toLongLong()), 2);  // sales
    text1->setFocus(Qt::OtherFocusReason);
}

TAVRO_REGISTER_WINDOW(mcfv)
