// mccv: registers a credit note issued to a customer.
#include "registrations/sales/mccv.h"

#include "registrations/sales/CreditNoteWindows.h"
#include "registrations/sales/SalesRegistrations.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/WindowRoutines.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

using namespace registrations;

mccv::mccv(QWidget* parent)
    : RegistrationWindow<QWidget>(
          sales::CreditNoteLayout("mccv", QStringLiteral("Registrazione nota credito cliente"), false), parent) {
    // The credit note's longer header labels need the fields moved before the box is added.
    sales::WidenHeaderLabels(Label2, text2, Label3, text3);
    // Check1 is built here, in the window itself, positioned by the two buttons.
    Check1 = AddPriorYearBox(this, command1, Command2);
    // The focus is set on the first turn of the event loop, once the window is up; text1 as
    // context drops the call if the field is gone.
    QTimer::singleShot(0, text1, [this] { text1->setFocus(Qt::OtherFocusReason); });
}

void mccv::registerEntry() {
    Entry e = entry();
    // The box is read into the entry before posting, so the prior-year flag is written with it.
    e.priorYearCreditNote = Check1->isChecked();
    const PostingResult r = sales::RegisterCreditNote(e);
    if (!posted(r, e)) return;
    clearEntry();
    // Unticked explicitly, so the next note starts as one on current-year invoices.
    Check1->setChecked(false);
    // `e` is still the posted entry after clearEntry; a number that is not all digits arrives as
    // 0.
    offerDocumentImage(double(e.documentNumber.toLongLong()), 2);  // sales
    text1->setFocus(Qt::OtherFocusReason);
}

TAVRO_REGISTER_WINDOW(mccv)
