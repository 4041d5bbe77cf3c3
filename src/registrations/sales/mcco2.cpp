// mcco2: revises or removes one daily takings registration.
#include "registrations/sales/mcco2.h"

#include "registrations/sales/Takings.h"
#include "shared/EntryFields.h"
#include "shared/State.h"

#include <QLineEdit>

using namespace registrations;

namespace {
RegistrationLayout layoutOfMcco2() {
    RegistrationLayout l;
    l.setup = {.name = "mcco2", .title = QStringLiteral("Revisione corrispettivo"), .twipsSize = {9180, 5640},
               .placement = windows::Placement::Screen, .unloadOnClose = true};
    l.withDocument = false;
    l.journalWarning = true;
    l.presetDates = false;
    l.secondButton = QStringLiteral("&Elimina");
    return l;
}
}  // namespace

mcco2::mcco2(QWidget* parent) : TakingsWindow<QDialog>(layoutOfMcco2(), parent), number_(G.LookupSearchText) {
    // Loading only reads: the registration stays as it is until "&Registra"
    // or "&Elimina".
    Entry e;
    LoadRegistration(number_, e, RegisterKind::Receipts);
    show(e);
    text4->setText(e.description);
}

void mcco2::registerEntry() {
    const PostingResult r = sales::RegisterTakings(takingsEntry(), number_);
    finishRevision(r);
}

void mcco2::secondButton() { removeRevision(number_, RegisterKind::Receipts); }

TAVRO_REGISTER_WINDOW(mcco2)
