// MCFA: registers a purchase invoice with a cost account on each row, and
// books its non-deductible VAT as a cost.
#include "registrations/purchases/MCFA.h"

#include "accounts/NameCompletionField.h"
#include "registrations/purchases/PurchaseRegistrations.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Twips.h"
#include "shared/WindowRoutines.h"
#include "shared/records/AccountRecord.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

using namespace registrations;

namespace {
// Height of the window with the invoice only. The cost panel's fields start at 7260 twips, below
// this, so they stay out of sight.
constexpr int kEntryHeight = 7110;
// Height that takes in the panel, whose buttons end at 8655 twips.
constexpr int kPanelHeight = 8800;

RegistrationLayout layoutOfMcfa() {
    RegistrationLayout l = purchases::PurchaseLayout("MCFA", QStringLiteral("Registrazione fattura acquisto"),
                                                     kMaxRows, true, false);
    l.setup.twipsSize = {9180, kEntryHeight};
    return l;
}

}  // namespace

MCFA::MCFA(QWidget* parent) : PurchaseWindow<QWidget>(layoutOfMcfa(), parent) {

    // The non-deductible VAT cost panel, below the invoice: seen only when
    // the window grows.
    Label50 = add<QLabel>("Label50", QStringLiteral("Conto:"), {240, 7290, 1020, 255});
    text50 = add<QLineEdit>("text50", {1260, 7260, 4080, 315});
    text50->setMaxLength(30);
    Label60 = add<QLabel>("Label60", QStringLiteral("Importo:"), {5820, 7290, 1020, 255});
    text60 = add<AmountField>("text60", {7440, 7260, 1500, 315});
    // The amount comes from the invoice's non-deductible VAT and is only shown; click focus keeps
    // Tab from stopping on it.
    MakeReadOnlyGrey(text60);
    text60->setFocusPolicy(Qt::ClickFocus);
    Label200 = add<QLabel>("Label200", QStringLiteral("Causale:"), {240, 7770, 1020, 255});
    text200 = add<QLineEdit>("text200", {1260, 7740, 7680, 315});
    Command5 = add<QPushButton>("Command5", QStringLiteral("&Registra"), {5760, 8250, 1440, 405});
    Command6 = add<QPushButton>("Command6", QStringLiteral("&Annulla"), {7500, 8250, 1440, 405});
    // Tab goes from the account to the causale and then to the buttons, passing over the amount.
    QWidget::setTabOrder(text50, text200);
    QWidget::setTabOrder(text200, Command5);
    QWidget::setTabOrder(Command5, Command6);
    // The panel stays disabled while the invoice is entered; setInvoiceEnabled swaps the two
    // sides.
    for (QWidget* w : std::initializer_list<QWidget*>{Label50, text50, Label60, text60, Label200, text200, Command5,
                                                      Command6})
        w->setEnabled(false);

    // Completion offers accounts of kind "cc", the kind that leaveCostAccount accepts.
    new NameCompletionField(text50, {QStringLiteral("cc")}, QStringLiteral("ricerca5"));
    // All three fields get the edit menu and this filter, but eventFilter acts only on the account
    // and the causale.
    for (QLineEdit* f : {text50, static_cast<QLineEdit*>(text60), text200}) {
        UseEditPopupMenu(f);
        f->installEventFilter(this);
    }
    addFieldCheck(text50, [this] { return leaveCostAccount(); });
    // Exempt from the checks, so the panel's Annulla closes the window even while the account is
    // refused.
    exemptFromChecks(Command6);
    connect(Command5, &QPushButton::clicked, this, [this] {
        if (leaveForSave()) registerNonDeductibleVatCost();
    });
    connect(Command6, &QPushButton::clicked, this, [this] { closeWindow(); });

    // The causale last saved by registerNonDeductibleVatCost is offered again.
    text200->setText(purchases::ReadCostCausale(G.DataPath));
    QTimer::singleShot(0, text1, [this] { text1->setFocus(Qt::OtherFocusReason); });
}

bool MCFA::eventFilter(QObject* watched, QEvent* event) {
    // A keypad comma in the account or the causale is consumed once TypeKeypadComma has handled
    // it; every other event goes to the base filter.
    if (event->type() == QEvent::KeyPress && (watched == text50 || watched == text200) &&
        windows::TypeKeypadComma(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event)))
        return true;
    return PurchaseWindow<QWidget>::eventFilter(watched, event);
}

bool MCFA::leaveCostAccount() {
    // An empty account passes, so the cost can be written without one; any other text must read an
    // account of kind "cc".
    if (text50->text().isEmpty() || AccountOfKind(text50->text(), QStringLiteral("cc"))) return true;
    Beep();
    return false;
}

void MCFA::registerEntry() {
    Entry e = purchaseEntry();
    const PostingResult r = purchases::RegisterPurchaseInvoice(e);
    if (!posted(r, e)) return;
    // The protocol just used becomes the proposed one; toLongLong gives 0 for a text that is not a
    // number.
    G.ProposedProtocolNumber = qint32(e.protocol.toLongLong());
    offerDocumentImage(double(e.protocol.toLongLong()), 1);  // purchases
    // With the automatic cost on, the account is shown even when the sum is 0. A nonzero sum keeps
    // the invoice on screen, because the cost line reads its date and protocol.
    if (G.param.rb.autoNonDeductibleVatCost == 1.0) {
        const purchases::NonDeductibleVat nd = purchases::NonDeductibleVatOf(e);
        text50->setText(nd.account);
        if (nd.sum != 0) {
            enterCostPanel(nd.sum);
            return;
        }
    }
    clearInvoice();
}

void MCFA::clearInvoice() { clearPurchase(); }

void MCFA::setInvoiceEnabled(bool on) {
    // Each direct child is set: the panel's widgets to the opposite of `on`, and all others to
    // `on`, so only one side can be edited at a time.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool panel = w == Label50 || w == text50 || w == Label60 || w == text60 || w == Label200 ||
                           w == text200 || w == Command5 || w == Command6;
        w->setEnabled(panel ? !on : on);
    }
}

void MCFA::setHeightTwips(int h) {
    setFixedHeight(twips(h));
    // Inside an MDI subwindow the frame follows the new height and is moved to 50 twips from the
    // top; a top-level window moves itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->adjustSize();
        sub->move(sub->x(), twips(50));
    } else if (isWindow()) {
        move(x(), twips(50));
    }
}

void MCFA::enterCostPanel(double amount) {
    inPanel_ = true;
    // Protocol proposal stays paused until the cost is posted.
    protocolProposalPaused = true;
    setInvoiceEnabled(false);
    setHeightTwips(kPanelHeight);
    text60->setValue(amount);
    // Focus goes to the account when one was proposed, otherwise straight to the causale.
    if (!text50->text().isEmpty()) text50->setFocus(Qt::OtherFocusReason);
    else text200->setFocus(Qt::OtherFocusReason);
}

void MCFA::registerNonDeductibleVatCost() {
    purchases::CostEntry c;
    c.registrationDate = text1->dateText();
    // Taken from the invoice that enterCostPanel left on screen.
    c.protocol = text7->text();
    c.account = text50->text();
    text60->value(c.amount);
    c.causale = text200->text();
    const PostingResult r = purchases::RegisterNonDeductibleCost(c);
    if (r.outcome == PostingResult::Refused) {
        ShowRefusal(r.refusal);
        // A refusal on the account puts the cursor back there; a refusal on any other field sends
        // it to the causale.
        PutCursorBack(r.refusal.field == Field::Account ? text50 : text200);
        return;
    }
    if (r.outcome != PostingResult::Posted) return;  // reported; the panel stays for another try
    // Only after a posted cost does the invoice side come back: the window shrinks, both sides are
    // emptied, and the causale is saved for the next time.
    setInvoiceEnabled(true);
    setHeightTwips(kEntryHeight);
    clearInvoice();
    text60->clear();
    purchases::WriteCostCausale(G.DataPath, c.causale);
    text1->setFocus(Qt::OtherFocusReason);
    inPanel_ = false;
    protocolProposalPaused = false;
}

TAVRO_REGISTER_WINDOW(MCFA)
