// mcco: registers the daily takings in the receipts VAT register.
#include "registrations/sales/mcco.h"

#include "registrations/sales/Takings.h"
#include "shared/EntryFields.h"
#include "shared/State.h"

#include <QLineEdit>
#include <QTimer>

using namespace registrations;

namespace {
RegistrationLayout layoutOfMcco() {
    RegistrationLayout l;
    l.setup = {.name = "mcco", .title = QStringLiteral("Registrazione corrispettivo"), .twipsSize = {9180, 5640},
               .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = false};
    l.withDocument = false;
    l.journalWarning = true;
    return l;
}
}  // namespace

mcco::mcco(QWidget* parent) : TakingsWindow<QWidget>(layoutOfMcco(), parent) {
    text4->setText(QStringLiteral("Corrispettivo"));
    QTimer::singleShot(0, text1, [this] { text1->setFocus(Qt::OtherFocusReason); });
}

void mcco::registerEntry() {
    const PostingResult r = sales::RegisterTakings(takingsEntry());
    if (r.outcome == PostingResult::Refused) {
        refuse(r.refusal);
        return;
    }
    if (r.outcome != PostingResult::Posted) return;  // reported; the entry stays for another try
    // The date, the description and the box stay for the next day's takings.
    clearEntry();
}

TAVRO_REGISTER_WINDOW(mcco)
