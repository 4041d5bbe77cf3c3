// mccv2: revises or removes one customer credit note registration.
#include "registrations/sales/mccv2.h"

#include "registrations/sales/CreditNoteWindows.h"
#include "registrations/sales/SalesRegistrations.h"
#include "shared/EntryFields.h"
#include "shared/State.h"

#include <QCheckBox>
#include <QPushButton>

using namespace registrations;

mccv2::mccv2(QWidget* parent)
    : RegistrationWindow<QDialog>(
          sales::CreditNoteLayout("mccv2", QStringLiteral("Revisione nota credito cliente"), true), parent),
      number_(G.LookupSearchText) {
    sales::WidenHeaderLabels(Label2, text2, Label3, text3);
    Check1 = sales::AddPriorYearBox(this, command1, Command2);
    // Loading only reads: the credit note stays as it is until "&Registra"
    // or "&Elimina".
    revisedRegistration = number_;
    Entry e;
    LoadRegistration(number_, e);
    show(e);
    Check1->setChecked(e.priorYearCreditNote);
}

void mccv2::registerEntry() {
    Entry e = entry();
    e.priorYearCreditNote = Check1->isChecked();
    const PostingResult r = sales::RegisterCreditNote(e, number_, AskRegeneratePaidDeadlines);
    text3->setDateText(e.documentDate);
    finishRevision(r);
}

void mccv2::secondButton() { removeRevision(number_, RegisterKind::Sales); }

TAVRO_REGISTER_WINDOW(mccv2)
