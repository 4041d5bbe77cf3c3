/*
 * Builds the supplier credit note layout from the purchase invoice's layout with nine rows, a
 * window taller by kPriorYearBoxRoom, and the credit note's number and date labels.
 */
#include "registrations/purchases/PurchaseCreditNoteWindows.h"

#include <QCheckBox>
#include <QPushButton>

namespace registrations::purchases {

namespace {
constexpr int kNoteRows = 9;
}  // namespace

RegistrationLayout PurchaseCreditNoteLayout(const char* name, const QString& title, bool revision) {
    RegistrationLayout l = PurchaseLayout(name, title, kNoteRows, true, revision);
    l.setup.twipsSize.setHeight(l.setup.twipsSize.height() + kPriorYearBoxRoom);
    l.numberLabel = QStringLiteral("N. nota cr.:");
    l.documentDateLabel = QStringLiteral("Data n.c.:");
    return l;
}

}  // namespace registrations::purchases
