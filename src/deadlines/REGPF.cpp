// REGPF: registers the collection of customer deadlines and the payment of
// supplier deadlines.
#include "deadlines/REGPF.h"

#include "deadlines/DeadlineWindows.h"

#include "deadlines/REGSCA2.h"

#include "accounts/LookupList.h"
#include "accounts/NameCompletionField.h"
#include "bank/AccountList.h"
#include "bank/Posting.h"
#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/FocusChanges.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRoutines.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

using deadlines::Side;

namespace {
// One monospace font, built on the first call, is shared by the heading, the list and the total so
// that their columns line up.
const QFont& fixedFont() {
    static const QFont f(QStringLiteral("Courier New"), 9);
    return f;
}
// Currency amounts add up with four decimals.
double addCurrency(double a, double b) { return std::round((a + b) * 10000.0) / 10000.0; }
}  // namespace

REGPF::REGPF(QWidget* parent)
    : windows::Form({.name = "REGPF", .title = QStringLiteral("Registrazione pagamenti"), .twipsSize = {8880, 7080},
                     .placement = windows::Placement::Area, .unloadOnClose = true},
                    parent) {
    Option1 = add<QRadioButton>("Option1", QStringLiteral("Clienti "), {240, 240, 1440, 300});
    Option3 = add<QRadioButton>("Option3", QStringLiteral("Fornitori"), {1800, 240, 1440, 300});
    // The button group makes "Clienti" and "Fornitori" exclusive, as the group at 166 does for
    // cash and bank.
    auto* sides = new QButtonGroup(this);
    sides->addButton(Option1);
    sides->addButton(Option3);
    Label9 = add<QLabel>("Label9", QStringLiteral("Cliente"), {240, 690, 1200, 255});
    text1 = add<QLineEdit>("text1", {1440, 660, 4320, 315});
    text1->setMaxLength(30);
    Label2 = add<QLabel>("Label2", QStringLiteral("  N. fatt.         Data fatt.        Importo  Scadenza "),
                         {390, 1110, 8250, 255});
    Label2->setFont(fixedFont());
    List1 = add<QListWidget>("List1", {240, 1380, 8400, 2700});
    List1->setFont(fixedFont());
    Label4 = add<QLabel>("Label4", QStringLiteral("Totale"), {5160, 4170, 900, 255});
    Label5 = add<QLabel>("Label5", {6120, 4170, 2520, 255});
    Label5->setFont(fixedFont());
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Label3 = add<QLabel>("Label3", QStringLiteral("Data pagamento:"), {240, 4620, 2400, 255});
    text2 = add<DateField>("text2", {2760, 4590, 1440, 315});
    Label6 = add<QLabel>("Label6", QStringLiteral("Totale importi selezionati:"), {240, 5040, 2400, 255});
    text70 = add<AmountField>("text70", {2760, 5010, 1800, 315});
    Label8 = add<QLabel>("Label8", QStringLiteral("Importo pagato:"), {240, 5460, 2400, 255});
    text4 = add<AmountField>("text4", {2760, 5430, 1800, 315});
    Label11 = add<QLabel>("Label11", QStringLiteral("Descrizione"), {240, 5880, 2400, 255});
    text5 = add<QLineEdit>("text5", {2760, 5850, 5880, 315});

    Option5 = add<QRadioButton>("Option5", QStringLiteral("Contanti"), {4800, 4590, 1440, 300});
    Option6 = add<QRadioButton>("Option6", QStringLiteral("Conto corrente"), {6360, 4590, 2280, 300});
    auto* means = new QButtonGroup(this);
    means->addButton(Option5);
    means->addButton(Option6);
    Label12 = add<QLabel>("Label12", QStringLiteral("Conto corrente"), {4800, 5040, 1440, 255});
    // Under its caption, as wide as a bank account's name of 30 characters.
    Combo4 = add<QComboBox>("Combo4", {4800, 5430, 3840, 315});
    // With NoInsert, a typed name never becomes a new item, so item i of the combo keeps matching
    // accounts_[i].
    Combo4->setEditable(true);
    Combo4->setInsertPolicy(QComboBox::NoInsert);
    new NameCompletionField(Combo4);

    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {5760, 6420, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {7320, 6420, 1320, 405});

    for (QWidget* f : {static_cast<QWidget*>(text1), static_cast<QWidget*>(text2), static_cast<QWidget*>(text4),
                       static_cast<QWidget*>(text5), static_cast<QWidget*>(text70)})
        UseEditPopupMenu(f);
    windows::UseKeypadComma(this);

    // The payment date starts at today's date.
    text2->setDateText(G.TodayText);
    // The bank accounts by name; the cash has its own choice.
    EnsureBankArchives();
    // The cash account is skipped in both lists at once, which keeps their indices parallel. If
    // the table does not open, both lists stay empty.
    Table<BankAccountRecord> cc("cc");
    if (cc.open(1318) == vmx::Ok) {
        for (const bank::AccountName& a : bank::AccountsByName(cc.handle())) {
            if (a.code == QLatin1String(bank::kCashOnHandCode)) continue;
            accounts_.push_back({a.code, a.name});
            Combo4->addItem(a.name);
        }
        cc.close(1318);
    }

    // The defaults are set before the handlers are connected, so no signal fires for them. The two
    // calls below apply them by hand.
    Option1->setChecked(true);
    Option5->setChecked(true);
    chooseSide();
    choosePaymentMeans();
    // toggled fires for the button turning off as well. Reacting only to `on` runs chooseSide once
    // per switch.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) chooseSide();
    });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) chooseSide();
    });
    // With only two means in the group, any change toggles Option5, so this one handler covers
    // both directions.
    connect(Option5, &QRadioButton::toggled, this, [this] { choosePaymentMeans(); });
    // The other side starts the party again: it is chosen over a name the
    // side shown refuses.
    for (QRadioButton* o : {Option1, Option3}) ChoiceEmpties(o, {text1});

    text1->installEventFilter(this);
    // "Annulla" is exempt, so the window can be closed while a refused name is still in the field.
    checks_ = new FieldChecks(this);
    checks_->exempt(Command2);
    // An empty name passes here. An unknown name beeps and keeps the cursor. A known name fills
    // the list of its open deadlines.
    checks_->add(text1, [this] {
        if (text1->text().isEmpty()) return true;
        QString code;
        if (!deadlines::FindParty(side(), text1->text(), code)) {
            Beep();
            return false;
        }
        ListOpenDeadlines();
        return true;
    });
    checks_->add(text2, [this] { return deadlines::LeaveStartDateField(text2); });

    // itemChanged also fires when a tick changes. The list is rebuilt under a signal blocker, so
    // only the operator's ticks reach lineTicked.
    connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { lineTicked(item); });
    connect(command1, &QPushButton::clicked, this, [this] { RegisterDeadlinePayments(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// Customers unless "Fornitori" is the one checked.
Side REGPF::side() const { return Option3->isChecked() ? Side::Suppliers : Side::Customers; }

void REGPF::chooseSide() {
    ClearPaymentWindow();
    const bool customers = side() == Side::Customers;
    Label9->setText(customers ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"));
    // A new side empties the name as well as the list, because the old name belongs to the other
    // kind of party.
    text1->clear();
    // This window shows no hint: F5 is handled here, the completion there.
    delete completion_;
    completion_ = new NameCompletionField(text1, {deadlines::PartyKind(side())});
    // F5 is always consumed, even when the lookup list is not registered. Every other key is left
    // to the completion.
    completion_->ownKeys = [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5) return false;
        const QString list = side() == Side::Customers ? QStringLiteral("ricerca2") : QStringLiteral("ricerca3");
        if (windows::isRegistered(list)) LookUpInto(text1, list);
        return true;
    };
}

// Choosing cash empties the account and disables it along with its caption. Choosing bank only
// enables them.
void REGPF::choosePaymentMeans() {
    const bool bank = Option6->isChecked();
    if (!bank) {
        Combo4->setCurrentIndex(-1);
        Combo4->setEditText(QString());
    }
    Combo4->setEnabled(bank);
    Label12->setEnabled(bank);
}

bool REGPF::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1 && event->type() == QEvent::FocusIn) {
        // Entering the name starts a new party; coming back to the window
        // (after the lookup list, a message) is not entering it, nor is the
        // cursor put back to a name refused.
        if (FocusIs(watched, event, kOwnMoves) && !checks_->busy())
            ClearPaymentWindow();
    }
    return windows::Form::eventFilter(watched, event);
}

// The name and the payment date are kept. amounts_ is emptied together with the list, so the two
// stay index for index.
void REGPF::ClearPaymentWindow() {
    const QSignalBlocker quiet(List1);
    List1->clear();
    amounts_.clear();
    text5->clear();
    Label5->clear();
    text70->clear();
    text4->clear();
}

void REGPF::ListOpenDeadlines() {
    const QSignalBlocker quiet(List1);
    List1->clear();
    amounts_.clear();
    QString partyCode;
    // An unknown party leaves the list empty, and the total keeps whatever it showed before.
    if (!deadlines::FindParty(side(), text1->text(), partyCode)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto open = deadlines::OpenDeadlinesOf(side(), partyCode);
    double total = 0;
    for (const deadlines::OpenDeadline& d : open) {
        // Each line starts unticked, and its amount is pushed in the same order, so amounts_[i] is
        // the amount of line i.
        auto* item = new QListWidgetItem(deadlines::OpenDeadlineLine(side(), d), List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        amounts_.push_back(d.record.amount);
        total += d.record.amount;
    }
    Label5->setText(FormatNumber(total, QStringLiteral("###,###,##0.00")));
    QApplication::restoreOverrideCursor();
}

// The description follows the line just ticked. Unticking any line clears it, even while others
// stay ticked.
void REGPF::lineTicked(QListWidgetItem* item) {
    if (item->checkState() == Qt::Checked)
        text5->setText(deadlines::PaymentDescription(side(), item->text(), text1->text()));
    else
        text5->clear();
    // The sum is rebuilt from every ticked line and rounded to four decimals at each step, so 0.1
    // plus 0.2 gives 0.3 and not 0.30000000000000004.
    double sum = 0;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked && i < int(amounts_.size())) sum = addCurrency(sum, amounts_[i]);
    text70->setValue(sum);
    // The paid amount starts equal to the selected total, and the operator may then lower it.
    text4->setValue(sum);
}

QStringList REGPF::tickedKeys() const {
    QStringList keys;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked) keys << deadlines::DeadlineKeyOfLine(List1->item(i)->text());
    return keys;
}

void REGPF::RegisterDeadlinePayments() {
    // A field just left and refused has said so: the payment's own checks
    // would only repeat it.
    if (!checks_->leaveForSave()) return;
    deadlines::PaymentEntry e;
    e.amount = text4->text();
    e.selectedTotal = text70->text();
    e.paymentDate = text2->dateText();
    e.throughBank = Option6->isChecked();
    e.accountText = Combo4->currentText();
    deadlines::CheckedPayment checked;
    // CheckPayment names one refused field. The cursor goes back to that field and nothing is
    // written.
    switch (deadlines::CheckPayment(e, accounts_, checked)) {
    case deadlines::PaymentField::Amount: PutCursorBack(text4); return;
    case deadlines::PaymentField::SelectedTotal: PutCursorBack(text70); return;
    case deadlines::PaymentField::PaymentDate: PutCursorBack(text2); return;
    case deadlines::PaymentField::Account: PutCursorBack(Combo4); return;
    case deadlines::PaymentField::None: break;
    }
    // The field shows the date as it was accepted and as it will be stored.
    text2->setDateText(checked.paymentDate);

    deadlines::Payment p;
    p.side = side();
    p.deadlineKeys = tickedKeys();
    p.paymentDate = checked.paymentDate;
    p.amount = checked.amount;
    p.description = text5->text();
    p.accountCode = checked.accountCode;
    QString movementKey;
    // A failure was reported and nothing was written: the window keeps what
    // the operator entered.
    if (deadlines::RegisterPayment(p, movementKey) != vmx::Ok) return;

    // Only a residual above zero is offered, and the question defaults to No. This runs before the
    // name and the ticks are cleared, because OfferResidualDeadline reads both.
    const double residual = deadlines::ResidualAmount(checked.selectedTotal, checked.amount);
    if (residual > 0 && ShowMessage(deadlines::ResidualQuestion(residual), MsgYesNoDefaultNo, QString()) == AnswerYes)
        OfferResidualDeadline(residual);

    text1->clear();
    ClearPaymentWindow();
    // The window is made ready for the next payment of another party. The date and the means of
    // payment stay as they were.
    text4->setValue(0);
}

void REGPF::OfferResidualDeadline(double residual) {
    const deadlines::ResidualDeadline r = deadlines::ResidualOf(side(), text1->text(), tickedKeys(), residual);
    // The entry is made filled in and shown over this window until it closes.
    // Made here, not through the window registry: the residual is handed to
    // its constructor, and a fresh modal entry is wanted for each payment.
    QPointer<REGSCA2> entry = new REGSCA2(r, window());
    entry->exec();
    delete entry.data();
}

TAVRO_REGISTER_WINDOW(REGPF)
