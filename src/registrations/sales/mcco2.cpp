// mcco2: revises or removes one daily takings registration.
#include "registrations/sales/mcco2.h"

#include "registrations/sales/Takings.h"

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

// The takings ask no paid-deadline question: they have no deadlines.
PostingResult ReviseTakings(Entry& e, const QString& revising, const ConfirmPaid&) {
    return sales::RegisterTakings(e, revising);
}
}  // namespace

mcco2::mcco2(QWidget* parent) : TakingsWindow<QDialog>(layoutOfMcco2(), parent) {
    text4->setText(beginRevision(RegisterKind::Receipts, ReviseTakings).description);
}

TAVRO_REGISTER_WINDOW(mcco2)
