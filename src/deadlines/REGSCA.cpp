// REGSCA: enters a customer or supplier deadline by hand.
#include "deadlines/REGSCA.h"

#include "deadlines/DeadlineWindows.h"

#include "accounts/NameCompletionField.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/StatusHint.h"
#include "shared/WindowRoutines.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

using deadlines::EntryField;
using deadlines::Side;

template <class Base>
ManualDeadlineWindow<Base>::ManualDeadlineWindow(const windows::WindowSetup& setup, bool presetDates, QWidget* parent)
    : windows::Window<Base>(setup, parent), presetDates_(presetDates) {
    // Two groups keep the party kind and the payment kind independent of each other: one button is
    // chosen in each.
    Option1 = this->template add<QRadioButton>("Option1", QStringLiteral("Clienti"), {240, 240, 1320, 300});
    Option2 = this->template add<QRadioButton>("Option2", QStringLiteral("Fornitori"), {1680, 240, 1440, 300});
    Option3 = this->template add<QRadioButton>("Option3", QStringLiteral("Rimesse dirette"), {3600, 240, 2280, 300});
    Option4 = this->template add<QRadioButton>("Option4", QStringLiteral("Ricevute bancarie"), {3600, 570, 2280, 300});
    kindGroup_ = new QButtonGroup(this);
    kindGroup_->addButton(Option1);
    kindGroup_->addButton(Option2);
    paymentGroup_ = new QButtonGroup(this);
    paymentGroup_->addButton(Option3);
    paymentGroup_->addButton(Option4);

    Label1 = this->template add<QLabel>("Label1", QStringLiteral("Cliente:"), {240, 1050, 1320, 255});
    text1 = this->template add<QLineEdit>("text1", {1560, 1020, 4320, 315});
    text1->setMaxLength(30);
    Label2 = this->template add<QLabel>("Label2", QStringLiteral("Numero fatt.:"), {240, 1470, 1320, 255});
    text2 = this->template add<QLineEdit>("text2", {1560, 1440, 1440, 315});
    // Digits only; a number above 99999 is refused when the deadline is saved.
    text2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), text2));
    text2->setAlignment(Qt::AlignRight);
    // Text2F lies over text2 at the same place. ChoosePartyKind shows only the one that belongs to
    // the side.
    Text2F = this->template add<QLineEdit>("Text2F", {1560, 1440, 2400, 315});
    Text2F->setMaxLength(16);
    Label3 = this->template add<QLabel>("Label3", QStringLiteral("Data fattura:"), {240, 1890, 1320, 255});
    text3 = this->template add<DateField>("text3", {1560, 1860, 1440, 315});
    Label4 = this->template add<QLabel>("Label4", QStringLiteral("Importo:"), {240, 2310, 1320, 255});
    text4 = this->template add<AmountField>("text4", {1560, 2280, 1800, 315});
    text4->setMaxLength(14);  // six places before the comma, grouped, two after, a sign
    Label5 = this->template add<QLabel>("Label5", QStringLiteral("Scadenza:"), {240, 2730, 1320, 255});
    text5 = this->template add<DateField>("text5", {1560, 2700, 1440, 315});
    command1 = this->template add<QPushButton>("command1", QStringLiteral("&Registra"), {3000, 3240, 1320, 405});
    Command2 = this->template add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4560, 3240, 1320, 405});
    for (QLineEdit* f : {text1, text2, static_cast<QLineEdit*>(text3), static_cast<QLineEdit*>(text4),
                         static_cast<QLineEdit*>(text5)})
        UseEditPopupMenu(f);
    windows::UseKeypadComma(this);

    // The defaults are set before the toggled handlers are connected, so ChoosePartyKind is called
    // here by hand.
    Option1->setChecked(true);
    Option3->setChecked(true);
    ChoosePartyKind();
    QObject::connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ChoosePartyKind();
    });
    QObject::connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ChoosePartyKind();
    });

    // The checks made when a field is left; the save makes them again.
    checks_ = new FieldChecks(this);
    checks_->exempt(Command2);
    // An empty name passes when the field is left. An unknown name beeps and keeps the cursor
    // there.
    checks_->add(text1, [this] {
        QString code;
        if (text1->text().isEmpty() || deadlines::FindParty(side(), text1->text(), code)) return true;
        Beep();
        return false;
    });
    // The date fields share one check, which accepts only a valid date. Each lambda captures its
    // own field by value.
    for (DateField* f : {text3, text5}) {
        checks_->add(f, [f] {
            QString date = f->dateText();
            return IsValidDate(date);
        });
        checks_->leaveEmptyToCommand(f);
        f->installEventFilter(this);
        // Entering a date field starts it afresh from the fiscal year.
        if (presetDates_) deadlines::PresetDateOnEntry(f);
    }

    QObject::connect(command1, &QPushButton::clicked, this, [this] { SaveManualDeadline(); });
    QObject::connect(Command2, &QPushButton::clicked, this, [this] { this->closeWindow(); });
}

template <class Base> Side ManualDeadlineWindow<Base>::side() const {
    return Option2->isChecked() ? Side::Suppliers : Side::Customers;
}

// The hidden number field keeps its text. The save passes both numbers, and the check picks the
// one for the side.
template <class Base> void ManualDeadlineWindow<Base>::ChoosePartyKind() {
    const bool customers = side() == Side::Customers;
    Label1->setText(customers ? QStringLiteral("Cliente:") : QStringLiteral("Fornitore:"));
    text2->setVisible(customers);
    Text2F->setVisible(!customers);
    // The names completed and looked up follow the side.
    delete completion_;
    completion_ = new NameCompletionField(text1, {deadlines::PartyKind(side())},
                                          customers ? QStringLiteral("ricerca2") : QStringLiteral("ricerca3"));
}

template <class Base> bool ManualDeadlineWindow<Base>::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the due date are filtered here. Every event, including those of text3,
    // still goes on to the base filter.
    if (watched == text3 || watched == text5) {
        if (watched == text5 && event->type() == QEvent::KeyPress) {
            // The due date takes digits and Backspace; anything else typed is dropped.
            auto* k = static_cast<QKeyEvent*>(event);
            const QString t = k->text();
            const bool typed = !t.isEmpty() && t.at(0).isPrint();
            // Text that cannot be printed, such as Backspace, passes, and so do keys with no text.
            // Printable text other than a single digit beeps and is dropped, so typing "/" does
            // nothing.
            if (typed && !(t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9'))) {
                Beep();
                return true;
            }
        }
    }
    return windows::Window<Base>::eventFilter(watched, event);
}

// Maps a refused field to its widget. None gives null.
template <class Base> QWidget* ManualDeadlineWindow<Base>::fieldOf(EntryField f) const {
    switch (f) {
    case EntryField::Party: return text1;
    case EntryField::InvoiceNumber: return text2;
    case EntryField::InvoiceDate: return text3;
    case EntryField::Amount: return text4;
    case EntryField::DueDate: return text5;
    case EntryField::None: break;
    }
    return nullptr;
}

// Checks the fields first, then the whole entry, then writes. saved() runs only after a successful
// write.
template <class Base> bool ManualDeadlineWindow<Base>::SaveManualDeadline() {
    // A field just left and refused has given its message: the save's own
    // checks would only repeat it.
    if (!checks_->leaveForSave()) return false;
    deadlines::ManualDeadlineEntry e;
    e.side = side();
    e.partyName = text1->text();
    e.customerInvoiceNumber = text2->text();
    e.supplierInvoiceNumber = Text2F->text();
    e.invoiceDate = text3->dateText();
    e.amount = text4->text();
    e.dueDate = text5->dateText();
    e.bankReceipt = Option4->isChecked();
    DeadlineRecord record;
    const EntryField refused = deadlines::CheckManualDeadline(e, record);
    if (refused != EntryField::None) {
        // The number field of suppliers is hidden: its check sends the
        // operator to the customer number all the same only when it shows.
        QWidget* f = fieldOf(refused);
        if (f && f->isVisible()) PutCursorBack(f);
        return false;
    }
    QString key;
    if (deadlines::AddManualDeadline(e.side, record, key) != vmx::Ok) return false;
    saved();
    return true;
}

// These are the only two bases built, and they match the extern declarations in the header.
template class ManualDeadlineWindow<QWidget>;
template class ManualDeadlineWindow<QDialog>;

REGSCA::REGSCA(QWidget* parent)
    : ManualDeadlineWindow<QWidget>({.name = "REGSCA", .title = QStringLiteral("Registrazione scadenzario"),
                                     .twipsSize = {6240, 3960}, .placement = windows::Placement::Area,
                                     .unloadOnClose = true},
                                    true, parent) {}

void REGSCA::saved() {
    // The side and the payment kind stay for the next deadline. Only the values are emptied, and
    // the cursor returns to the name.
    for (QLineEdit* f : {text1, text2, Text2F, static_cast<QLineEdit*>(text4)}) f->clear();
    text3->setDateText(QString());
    text5->setDateText(QString());
    text1->setFocus();
}

TAVRO_REGISTER_WINDOW(REGSCA)
