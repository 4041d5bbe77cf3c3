// MCCA: registers a credit note received from a supplier.
#include "registrations/purchases/MCCA.h"

#include "registrations/purchases/PurchaseCreditNoteWindows.h"
#include "registrations/purchases/PurchaseRegistrations.h"
#include "shared/EntryFields.h"
#include "shared/State.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

using namespace registrations;

MCCA::MCCA(QWidget* parent)
    : PurchaseWindow<QWidget>(
          purchases::PurchaseCreditNoteLayout("MCCA", QStringLiteral("Registrazione nota di credito fornitore"), false),
          parent) {
    Check1 = AddPriorYearBox(this, command1, Command2);
    QTimer::singleShot(0, text1, [this] { text1->setFocus(Qt::OtherFocusReason); });
}

void MCCA::registerEntry() {
    Entry e = purchaseEntry();
    e.priorYearCreditNote = Check1->isChecked();
    const PostingResult r = purchases::RegisterPurchaseCreditNote(e);
    if (!posted(r, e)) return;
    // Empty, the box clear, before the image is offered: only the
    // registration date stays for the next credit note.
    Check1->setChecked(false);
    clearAndOfferImage(e);
}

TAVRO_REGISTER_WINDOW(MCCA)
