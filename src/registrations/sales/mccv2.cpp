// mccv2: revises or removes one customer credit note registration.
#include "registrations/sales/mccv2.h"

#include "registrations/sales/CreditNoteWindows.h"
#include "registrations/sales/SalesRegistrations.h"
#include "shared/EntryFields.h"

#include <QCheckBox>

using namespace registrations;

mccv2::mccv2(QWidget* parent)
    : RegistrationWindow<QDialog>(
          sales::CreditNoteLayout("mccv2", QStringLiteral("Revisione nota credito cliente"), true), parent) {
    sales::WidenHeaderLabels(Label2, text2, Label3, text3);
    Check1 = AddPriorYearBox(this, command1, Command2);
    // The loaded registration's own flag ticks the box; RegisterCreditNote is the routine the
    // revision posts through.
    Check1->setChecked(beginRevision(RegisterKind::Sales, sales::RegisterCreditNote).priorYearCreditNote);
}

// Check1 belongs to this window, so its state joins the entry here, before the revision posts it.
Entry mccv2::entryToRegister() const {
    Entry e = entry();
    e.priorYearCreditNote = Check1->isChecked();
    return e;
}

TAVRO_REGISTER_WINDOW(mccv2)
