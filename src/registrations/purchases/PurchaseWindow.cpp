// The supplier and protocol fields of the purchase windows.
#include "registrations/purchases/PurchaseWindow.h"

#include "registrations/purchases/PurchaseRegistrations.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Twips.h"
#include "shared/WindowRoutines.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <algorithm>

namespace registrations::purchases {

RegistrationLayout PurchaseLayout(const char* name, const QString& title, int rows, bool withAccounts, bool revision) {
    RegistrationLayout l;
    const int rowStep = rows > kRows ? 345 : 360;
    // Header and column titles, the rows, then the buttons and a margin.
    const int height = 1560 + rows * rowStep + 120 + 405 + 315;
    l.setup = {.name = name, .title = title, .twipsSize = {9180, height},
               .placement = revision ? windows::Placement::Screen : windows::Placement::Area, .unloadOnClose = true};
    if (!revision) l.setup.editMenu = false;
    l.numberLabel = QStringLiteral("N. fattura:");
    l.documentDateLabel = QStringLiteral("Data fatt.:");
    l.partyLabel = QStringLiteral("Fornitore:");
    l.totalLabel = QStringLiteral("Totale:");
    l.partyKind = QStringLiteral("f");
    l.partyLookup = QStringLiteral("ricerca3");
    l.nonDeductibleAllowed = true;
    l.withAccounts = withAccounts;
    l.rows = rows;
    l.rowStep = rowStep;
    l.numberIsRegisterKey = false;
    l.journalWarning = true;
    if (revision) {
        l.presetDates = false;
        l.secondButton = QStringLiteral("&Elimina");
    }
    return l;
}

template <class Base>
PurchaseWindow<Base>::PurchaseWindow(const RegistrationLayout& layout, QWidget* parent)
    : RegistrationWindow<Base>(layout, parent) {
    auto& w = *this;
    // The supplier's line makes room for the protocol.
    w.text5->setGeometry(windows::TwipsRect{1260, 720, 3300, 315}.pixels());
    Label4 = w.template add<QLabel>("Label4", QStringLiteral("Protocollo:"), {4740, 750, 1020, 255});
    text7 = w.template add<QLineEdit>("text7", {5760, 720, 900, 315});
    // At most five digits, the width of the protocol index: a longer number
    // typed or pasted is refused whole (with a beep), never cut to five.
    text7->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kProtocolDigits)), text7));
    QObject::connect(text7, &QLineEdit::inputRejected, text7, [] { Beep(); });
    text7->setAlignment(Qt::AlignRight);
    fitSupplierNumber();
    w.Label6->setGeometry(windows::TwipsRect{6780, 750, 600, 255}.pixels());
    w.protocolField = text7;
    QWidget::setTabOrder(w.text5, text7);
    QWidget::setTabOrder(text7, layout.withAccounts ? static_cast<QWidget*>(w.controp[0])
                                                    : static_cast<QWidget*>(w.imponibile[0]));
    if (layout.presetDates) {
        // An entry window's total is the rows' sum: the operator reads it,
        // never types it.
        MakeReadOnlyGrey(w.text6);
    }
    UseEditPopupMenu(text7);
    text7->installEventFilter(this);
    w.addFieldCheck(text7, [this] { return leaveProtocol(); });
}

template <class Base> void PurchaseWindow<Base>::fitSupplierNumber() {
    auto& w = *this;
    // Sixteen characters of the supplier's number in the field's own type:
    // the wider of the average character and a digit, and the frame.
    const QFontMetrics fm(w.text2->font());
    const int perChar = std::max(fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('0')));
    QRect number = w.text2->geometry();
    number.setWidth(std::max(number.width(), perChar * kSupplierNumberChars + 12));
    w.text2->setGeometry(number);
    // The invoice date and its label move along the line to make room.
    const int shift = number.right() + twips(180) - w.Label3->geometry().left();
    if (shift <= 0) return;
    for (QWidget* c : {static_cast<QWidget*>(w.Label3), static_cast<QWidget*>(w.text3)})
        c->move(c->x() + shift, c->y());
}

template <class Base> Entry PurchaseWindow<Base>::purchaseEntry() const {
    Entry e = this->entry();
    e.protocol = text7->text();
    return e;
}

template <class Base> Entry PurchaseWindow<Base>::beginPurchaseRevision(RegisterRoutine routine) {
    const Entry e = this->beginRevision(RegisterKind::Purchases, std::move(routine));
    text7->setText(e.protocol);
    return e;
}

template <class Base> void PurchaseWindow<Base>::clearPurchase() {
    this->clearEntry();
    text7->clear();
}

template <class Base> void PurchaseWindow<Base>::clearAndOfferImage(const Entry& e) {
    const qint64 protocol = e.protocol.trimmed().toLongLong();
    G.ProposedProtocolNumber = qint32(protocol);
    clearPurchase();
    this->offerDocumentImage(double(protocol), 1);  // purchases
    this->text1->setFocus(Qt::OtherFocusReason);
}

template <class Base> bool PurchaseWindow<Base>::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text7 && event->type() == QEvent::FocusIn && this->layout().presetDates &&
        !protocolProposalPaused) {
        // Every entry proposes the next protocol of the series, replacing
        // what the field held: the operator's, and the program's moving the
        // cursor on into it, as Tab would.  Coming back to the window is not
        // entering it, nor is the focus the program puts back after a
        // refusal: the refused number stays to be seen and corrected.
        if (FocusIs(watched, event, kOwnMoves)) {
            G.PurchaseProtocolSeries = QString::fromLatin1(kPurchaseProtocolSeries);
            G.LastProtocolNumber = LastProtocol();
            if (G.LastProtocolNumber >= kLastProtocol) {
                // Five digits hold no further protocol: none is proposed, and
                // the next is never wrapped or cut to an old one.
                text7->clear();
                QTimer::singleShot(0, text7, [] {
                    Beep();
                    ShowMessage(QString::fromUtf8(kProtocolsExhausted), MsgExclamation, QStringLiteral("Errore"));
                });
            } else {
                G.ProposedProtocolNumber = G.LastProtocolNumber + 1;
                text7->setText(QString::number(G.ProposedProtocolNumber));
                QTimer::singleShot(0, text7, [this] { text7->selectAll(); });
            }
        }
    }
    if (watched == text7 && event->type() == QEvent::KeyPress) {
        // Digits only, five at most: the keypad's decimal key is refused
        // like any other, and so is a sixth digit.
        const QString t = static_cast<QKeyEvent*>(event)->text();
        const bool digit = !t.isEmpty() && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
        const bool full = text7->text().size() - text7->selectedText().size() >= kProtocolDigits;
        if (!t.isEmpty() && t.at(0).isPrint() && (!digit || full)) {
            Beep();
            return true;
        }
    }
    return RegistrationWindow<Base>::eventFilter(watched, event);
}

template <class Base> bool PurchaseWindow<Base>::leaveProtocol() {
    if (ProtocolTaken(FiveDigits(text7->text().toLongLong()), this->registrationNumber())) {
        Beep();
        ShowMessage(QStringLiteral("Protocollo già registrato"), MsgExclamation, QStringLiteral("Errore"));
        return false;
    }
    // The print state is kept per series; a revision proposed none, so name it here.
    G.PurchaseProtocolSeries = QString::fromLatin1(kPurchaseProtocolSeries);
    WarnPurchaseRegisterPrinted(this->text1->dateText());
    return true;
}

template class PurchaseWindow<QWidget>;
template class PurchaseWindow<QDialog>;

}  // namespace registrations::purchases
