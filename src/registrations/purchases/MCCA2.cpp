// MCCA2: revises or removes one supplier credit note registration.
#include "registrations/purchases/MCCA2.h"

#include "registrations/purchases/PurchaseCreditNoteWindows.h"
#include "registrations/purchases/PurchaseRegistrations.h"
#include "shared/EntryFields.h"

#include <QCheckBox>
#include <QPushButton>

using namespace registrations;

MCCA2::MCCA2(QWidget* parent)
    : PurchaseWindow<QDialog>(
          purchases::PurchaseCreditNoteLayout("MCCA2", QStringLiteral("Revisione nota di credito fornitore"), true),
          parent) {
    Check1 = AddPriorYearBox(this, command1, Command2);
    // The box starts from the prior-year flag of the registration that beginPurchaseRevision
    // loads.
    Check1->setChecked(beginPurchaseRevision(purchases::RevisePurchaseCreditNote).priorYearCreditNote);
}

Entry MCCA2::entryToRegister() const {
    // The entry written back is made of the window's fields with the box's state added, as MCCA
    // does when it registers.
    Entry e = purchaseEntry();
    e.priorYearCreditNote = Check1->isChecked();
    return e;
}

TAVRO_REGISTER_WINDOW(MCCA2)
