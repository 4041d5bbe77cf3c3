// The entry of a registration, shared by the registration and revision windows.
#include "registrations/common/RegistrationWindow.h"

#include "accounts/NameCompletionField.h"
#include "registrations/common/Posting.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/WindowRoutines.h"
#include "shared/records/AccountRecord.h"
#include "vat/registers/VatSlots.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QPalette>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace registrations {

namespace {

constexpr int kRowTop = 1560;

bool isEmptyDate(const QString& d) {
    return d.isEmpty() || d == QLatin1String("__/__/____") || d == G.DateMaskWithYear;
}

}  // namespace

bool LeaveDateField(DateField* f, const QString& whenEmpty, bool inYear, QString& checked) {
    QString shown = f->dateText();
    if (isEmptyDate(shown)) shown = whenEmpty;
    checked = shown;
    const bool ok = inYear ? IsValidDateInYear(checked) : IsValidDate(checked);
    // The field shows what was typed (or what an empty field took), never
    // what the check made of it: the check empties a date that reads as 0.
    f->setDateText(shown);
    return ok;
}

QCheckBox* AddPriorYearBox(QWidget* window, QPushButton* registra, QPushButton* second) {
    // The nine rows end at 5115 twips: the box takes the place of the
    // buttons and the buttons go below it.
    constexpr int boxTop = 4920;
    constexpr int buttonTop = boxTop + kPriorYearBoxRoom;
    auto* box = windows::Make<QCheckBox>(
        window, "Check1",
        QStringLiteral("Selezionare se la nota credito si riferisce a fatture emesse in un anno contabile precedente "
                       "all'attuale"),
        windows::TwipsRect{240, boxTop, 8700, 315});
    box->setFocusPolicy(Qt::ClickFocus);
    // The long caption fits the width of the rows in a slightly smaller type.
    QFont small = box->font();
    small.setPointSizeF(small.pointSizeF() * 0.87);
    box->setFont(small);
    registra->setGeometry(windows::TwipsRect{5760, buttonTop, 1440, 405}.pixels());
    second->setGeometry(windows::TwipsRect{7500, buttonTop, 1440, 405}.pixels());
    return box;
}

template <class Base>
RegistrationWindow<Base>::RegistrationWindow(const RegistrationLayout& l, QWidget* parent)
    : windows::Window<Base>(l.setup, parent), layout_(l) {
    auto& w = *this;
    Label1 = w.template add<QLabel>("Label1", QStringLiteral("Data reg.:"), {240, 270, 1020, 255});
    text1 = w.template add<DateField>("text1", {1260, 240, 1320, 315});
    Label2 = w.template add<QLabel>("Label2", l.numberLabel, {2820, 270, 1020, 255});
    text2 = w.template add<QLineEdit>("text2", {3840, 240, 1020, 315});
    if (l.numberIsRegisterKey) {
        text2->setMaxLength(5);  // the register keeps five digits
        text2->setAlignment(Qt::AlignRight);
    }
    Label3 = w.template add<QLabel>("Label3", l.documentDateLabel, {5100, 270, 1200, 255});
    text3 = w.template add<DateField>("text3", {6480, 240, 1320, 315});
    Label5 = w.template add<QLabel>("Label5", l.partyLabel, {240, 750, 1020, 255});
    text5 = w.template add<QLineEdit>("text5", {1260, 720, 4320, 315});
    text5->setMaxLength(30);
    Label6 = w.template add<QLabel>("Label6", l.totalLabel, {5820, 750, 1560, 255});
    text6 = w.template add<AmountField>("text6", {7440, 720, 1500, 315});
    text6->setFocusPolicy(l.amountsTabStops ? Qt::StrongFocus : Qt::ClickFocus);
    // Without account indication the account column does not exist at all.
    Label7 = l.withAccounts ? w.template add<QLabel>("Label7", QStringLiteral("Conto "), {240, 1260, 4080, 255}) : nullptr;
    // Without the account column the amounts start under the header's fields.
    const int dx = l.withAccounts ? 0 : 3180;
    Label8 = w.template add<QLabel>("Label8", QStringLiteral("Imponibile"), {4440 - dx, 1260, 1680, 255});
    Label9 = w.template add<QLabel>("Label9", QStringLiteral("Codice iva"), {6240 - dx, 1260, 1080, 255});
    Label10 = w.template add<QLabel>("Label10", QStringLiteral("Importo iva"), {7440 - dx, 1260, 1500, 255});
    for (QLabel* c : {Label8, Label10}) c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QWidget* c : std::initializer_list<QWidget*>{Label2, text2, Label3, text3, Label5, text5, Label6, text6})
        c->setVisible(l.withDocument);

    for (int i = 0; i < l.rows; ++i) {
        const int top = kRowTop + i * l.rowStep;
        if (l.withAccounts) {
            controp[i] = w.template add<QLineEdit>("controp", {240, top, 4080, 315});
            controp[i]->setMaxLength(30);
            controp[i]->setProperty("Index", i);
        }
        imponibile[i] = w.template add<AmountField>("imponibile", {4440 - dx, top, 1680, 315});
        codiva[i] = w.template add<QLineEdit>("codiva", {6240 - dx, top, 1080, 315});
        importoiva[i] = w.template add<AmountField>("importoiva", {7440 - dx, top, 1500, 315});
        importoiva[i]->setFocusPolicy(l.amountsTabStops ? Qt::StrongFocus : Qt::ClickFocus);
        MakeReadOnlyGrey(importoiva[i]);
        for (QWidget* c : {static_cast<QWidget*>(imponibile[i]), static_cast<QWidget*>(codiva[i]),
                           static_cast<QWidget*>(importoiva[i])})
            c->setProperty("Index", i);
    }
    const int buttonTop = kRowTop + l.rows * l.rowStep + 120;
    command1 = w.template add<QPushButton>("command1", QStringLiteral("&Registra"), {5760, buttonTop, 1440, 405});
    Command2 = w.template add<QPushButton>("Command2", l.secondButton, {7500, buttonTop, 1440, 405});
    // Enter in a field of a revision (a dialog) must not press "&Registra".
    command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    // Tab order: the header, then account, taxable and code of each row.
    QWidget* prev = text1;
    auto chain = [&](QWidget* next) {
        QWidget::setTabOrder(prev, next);
        prev = next;
    };
    if (l.withDocument) {
        chain(text2);
        chain(text3);
        chain(text5);
        if (l.amountsTabStops) chain(text6);
    }
    for (int i = 0; i < l.rows; ++i) {
        if (l.withAccounts) chain(controp[i]);
        chain(imponibile[i]);
        chain(codiva[i]);
        if (l.amountsTabStops) chain(importoiva[i]);
    }
    chain(command1);
    chain(Command2);

    new NameCompletionField(text5, {l.partyKind}, l.partyLookup);
    if (l.withAccounts)
        for (int i = 0; i < l.rows; ++i) new NameCompletionField(controp[i], {l.rowKind}, l.rowLookup);
    for (QLineEdit* f : this->template findChildren<QLineEdit*>()) {
        UseEditPopupMenu(f);
        f->installEventFilter(this);
    }
    windows::UseKeypadComma(this);

    // The checks made when a field is left; a failure puts the focus back.
    checks_ = new FieldChecks(this);
    checks_->exempt(Command2);
    checks_->add(text1, [this] { return leaveDate(text1, true); });
    checks_->add(text2, [this] { return leaveNumber(); });
    checks_->add(text3, [this] { return leaveDate(text3, false); });
    checks_->add(text5, [this] { return leaveName(text5, layout_.partyKind); });
    for (int i = 0; i < l.rows; ++i) {
        if (l.withAccounts) checks_->add(controp[i], [this, i] { return leaveName(controp[i], layout_.rowKind); });
        checks_->add(codiva[i], [this, i] { return computeRowVat(i); });
        // A row's VAT follows its taxable amount and code, however the field
        // is left, also when "&Registra" is reached straight from it.
        checks_->addDerivation(imponibile[i], [this, i] { deriveRowVat(i); });
        checks_->addDerivation(codiva[i], [this, i] { deriveRowVat(i); });
        QObject::connect(importoiva[i], &QLineEdit::textEdited, this, [this, i] { vatByHand_[std::size_t(i)] = true; });
    }

    // What the fields compute and the check of the field just left come
    // before "&Registra" reads the window; a refusal there is the only one.
    QObject::connect(command1, &QPushButton::clicked, this, [this] {
        if (leaveForSave()) registerEntry();
    });
    QObject::connect(Command2, &QPushButton::clicked, this, [this] { secondButton(); });
}

namespace {
bool askPaid(const char* question) {
    return ShowMessage(QString::fromUtf8(question), MsgYesNoDefaultNo, QStringLiteral("ATTENZIONE")) == AnswerYes;
}
}  // namespace

bool AskRegeneratePaidDeadlines() { return askPaid(kPaidDeadlineQuestion); }
bool AskDeletePaidDeadlines() { return askPaid(kPaidDeadlineDeleteQuestion); }

template <class Base> bool RegistrationWindow<Base>::leaveDate(DateField* f, bool inYear) {
    QString d;
    const bool ok = LeaveDateField(f, inYear ? G.TodayText : text1->dateText(), inYear, d);
    // A warning only, whatever the date check answered: the operator learns both at once.
    if (inYear && layout_.journalWarning) WarnJournalPrinted(d);
    return ok;
}

template <class Base> bool RegistrationWindow<Base>::leaveNumber() {
    if (!layout_.numberIsRegisterKey) return true;  // the supplier's number: free text, no check
    text3->setDateText(text1->dateText());
    if (text2->text().isEmpty()) return true;
    if (documentNumberTaken(FiveDigits(text2->text().toLongLong()))) {
        Beep();
        ShowMessage(QStringLiteral("Fattura già registrata"), MsgExclamation, QStringLiteral("Errore"));
        return false;
    }
    return true;
}

template <class Base> bool RegistrationWindow<Base>::documentNumberTaken(const QString& fiveDigits) const {
    return SalesNumberTaken(fiveDigits, revisedRegistration);
}

template <class Base> bool RegistrationWindow<Base>::leaveName(QLineEdit* f, const QString& kind) {
    if (f->text().isEmpty() || AccountOfKind(f->text(), kind)) return true;
    Beep();
    return false;
}

template <class Base> bool RegistrationWindow<Base>::computeRowVat(int i) {
    const QString code = codiva[i]->text();
    vatByHand_[std::size_t(i)] = false;
    if (code.trimmed().isEmpty()) {
        importoiva[i]->clear();
        recomputeDocumentTotal();
        return true;
    }
    VatCodeRecord v;
    if (!AcceptedVatCode(code, layout_.nonDeductibleAllowed, v)) {
        Beep();
        return false;
    }
    if (v.nonDeductiblePercent > 0)
        ShowMessage(QStringLiteral("Iva indetraibile"), MsgInformation, QStringLiteral("CODICE IVA"));
    if (v.vatRate == 0) {
        ShowMessage(v.vatDescription, MsgInformation, QStringLiteral("CODICE IVA"));
        importoiva[i]->clear();
        return true;
    }
    applyRate(i, v);
    recomputeDocumentTotal();
    return true;
}

template <class Base> void RegistrationWindow<Base>::deriveRowVat(int i) {
    if (!vatByHand_[std::size_t(i)]) {
        const QString code = codiva[i]->text();
        VatCodeRecord v;
        if (code.trimmed().isEmpty()) {
            importoiva[i]->clear();
        } else if (!AcceptedVatCode(code, layout_.nonDeductibleAllowed, v)) {
            return;
        } else if (v.vatRate == 0) {
            importoiva[i]->clear();
            return;  // as when the code is left: the total stays
        } else {
            applyRate(i, v);
        }
    }
    recomputeDocumentTotal();
}

template <class Base> void RegistrationWindow<Base>::applyRate(int i, const VatCodeRecord& v) {
    double taxable = 0;
    imponibile[i]->value(taxable);
    const double vatAmount = RowVat(taxable, v.vatRate);
    if (vatAmount == 0) importoiva[i]->clear();
    else importoiva[i]->setValue(vatAmount);
}

template <class Base> void RegistrationWindow<Base>::recomputeDocumentTotal() {
    text6->setValue(DocumentTotal(entry()));
}

template <class Base> Entry RegistrationWindow<Base>::entry() const {
    Entry e;
    e.registrationDate = text1->dateText();
    e.documentNumber = text2->text();
    e.documentDate = text3->dateText();
    e.partyName = text5->text();
    // An amount that does not read stays 0 here and is noted: the checks
    // refuse it before anything else.
    auto read = [&e](const AmountField* f, double& out, Field field, int row) {
        if (f->value(out)) return;
        out = 0;
        if (e.unreadable != Field::None) return;
        e.unreadable = field;
        e.unreadableRow = row;
    };
    if (layout_.withDocument) read(text6, e.total, Field::Total, -1);
    else text6->value(e.total);
    for (int i = 0; i < rowCount(); ++i) {
        EntryRow& r = e.rows[std::size_t(i)];
        if (layout_.withAccounts) r.account = controp[i]->text();
        r.taxableText = imponibile[i]->text();
        read(imponibile[i], r.taxable, Field::Taxable, i);
        r.vatCode = codiva[i]->text();
        r.vatText = importoiva[i]->text();
        read(importoiva[i], r.vat, Field::Vat, i);
    }
    return e;
}

template <class Base> void RegistrationWindow<Base>::show(const Entry& e) {
    vatByHand_.fill(false);
    text1->setDateText(e.registrationDate);
    text2->setText(e.documentNumber);
    text3->setDateText(e.documentDate);
    text5->setText(e.partyName);
    for (int i = 0; i < rowCount(); ++i) {
        const EntryRow& r = e.rows[std::size_t(i)];
        if (controp[i]) controp[i]->setText(r.account);
        imponibile[i]->setText(r.taxableText);
        codiva[i]->setText(r.vatCode);
        importoiva[i]->setText(r.vatText);
    }
    text6->setValue(e.total);
}

template <class Base> void RegistrationWindow<Base>::refuse(const Refusal& r) {
    ShowRefusal(r);
    if (QWidget* f = fieldOf(r.field, r.row)) PutCursorBack(f);
}

template <class Base> bool RegistrationWindow<Base>::posted(const PostingResult& r, const Entry& e) {
    text3->setDateText(e.documentDate);
    if (r.outcome == PostingResult::Refused) refuse(r.refusal);
    return r.outcome == PostingResult::Posted;
}

template <class Base> void RegistrationWindow<Base>::offerDocumentImage(double documentNumber, qint16 side) {
    G.ImageDocumentNumber = documentNumber;
    G.ImageDocumentSide = side;
    AskDocumentImage();
}

template <class Base> void RegistrationWindow<Base>::clearEntry() {
    for (QLineEdit* f : {text2, text5, static_cast<QLineEdit*>(text6)}) f->clear();
    text3->setDateText(QString());
    for (int i = 0; i < rowCount(); ++i)
        for (QLineEdit* f : {controp[i], static_cast<QLineEdit*>(imponibile[i]), codiva[i],
                             static_cast<QLineEdit*>(importoiva[i])})
            if (f) f->clear();
    vatByHand_.fill(false);
    text1->setFocus(Qt::OtherFocusReason);
    // The emptied window is a new entry: its date starts again from the
    // year, also where a question answered on the way makes the move look
    // like the cursor put back (which presets nothing).
    if (layout_.presetDates) text1->presetYearMask();
    // Leaving a row's amount recomputed the total as 0: the emptied window shows none.
    text6->clear();
}

template <class Base> void RegistrationWindow<Base>::finishRevision(const PostingResult& r) {
    if (r.outcome == PostingResult::Refused) refuse(r.refusal);
    else if (r.outcome == PostingResult::Posted) this->closeWindow();
}

template <class Base> Entry RegistrationWindow<Base>::beginRevision(RegisterKind reg, RegisterRoutine routine) {
    revisedRegistration = G.LookupSearchText;
    revisedRegister_ = reg;
    revise_ = std::move(routine);
    Entry e;
    LoadRegistration(revisedRegistration, e, reg);
    show(e);
    return e;
}

template <class Base> void RegistrationWindow<Base>::registerEntry() {
    if (!revise_) return;
    Entry e = entryToRegister();
    const PostingResult r = revise_(e, revisedRegistration, AskRegeneratePaidDeadlines);
    if (layout_.withDocument) text3->setDateText(e.documentDate);
    finishRevision(r);
}

template <class Base> void RegistrationWindow<Base>::secondButton() {
    if (revise_) removeRevision(revisedRegistration, revisedRegister_);
    else this->closeWindow();
}

template <class Base> void RegistrationWindow<Base>::removeRevision(const QString& number, RegisterKind reg) {
    const Removal r = RemoveRegistration(number, reg, AskDeletePaidDeadlines);
    if (r.outcome == Removal::Refused) refuse(r.refusal);
    if (r.outcome == Removal::Removed) this->closeWindow();
}

template <class Base>
void RegistrationWindow<Base>::addFieldCheck(QWidget* field, std::function<bool()> check) {
    checks_->add(field, std::move(check));
}

template <class Base> void RegistrationWindow<Base>::exemptFromChecks(QWidget* w) { checks_->exempt(w); }

template <class Base> bool RegistrationWindow<Base>::leaveForSave() { return checks_->leaveForSave(); }

template <class Base> Refusal RegistrationWindow<Base>::checkReferences(const Entry& e) const {
    return CheckReferences(e, layout_.partyKind, layout_.withAccounts ? layout_.rowKind : QString(),
                           layout_.nonDeductibleAllowed);
}

template <class Base> QWidget* RegistrationWindow<Base>::fieldOf(Field f, int row) const {
    const bool inRow = row >= 0 && row < rowCount();
    switch (f) {
    case Field::RegistrationDate: return text1;
    case Field::Number: return text2;
    case Field::DocumentDate: return text3;
    case Field::Party: return text5;
    case Field::Total: return text6;
    case Field::Account: return inRow ? controp[row] : nullptr;
    case Field::Taxable: return inRow ? imponibile[row] : nullptr;
    case Field::VatCode: return inRow ? codiva[row] : nullptr;
    case Field::Vat: return inRow ? importoiva[row] : nullptr;
    case Field::Protocol: return protocolField;
    case Field::Description:
    case Field::None: break;
    }
    return nullptr;
}

template <class Base> bool RegistrationWindow<Base>::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn && (watched == text1 || watched == text3) && layout_.presetDates) {
        // The operator entering a date field starts it from the fiscal
        // year; the cursor put back after a refusal or a message, or the
        // window coming back, keeps what it shows, a refused date too.
        if (EntersField(event) && !G.DateMaskWithYear.isEmpty()) {
            static_cast<DateField*>(watched)->presetYearMaskOnEntry();
        }
    }
    // Entered, the number and a row's code are selected whole; a message
    // that refused nothing leaves them as the operator left them.
    if (type == QEvent::FocusIn && watched == text2 && FocusIs(watched, event, kMoves))
        QTimer::singleShot(0, text2, [this] { text2->selectAll(); });
    if (type == QEvent::KeyPress && watched == text2 && layout_.numberIsRegisterKey) {
        // Digits and Backspace; anything else typed is dropped with a beep.
        const QString t = static_cast<QKeyEvent*>(event)->text();
        if (!t.isEmpty() && t.at(0).isPrint() && !(t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9'))) {
            Beep();
            return true;
        }
    }
    for (int i = 0; i < rowCount(); ++i) {
        if (watched == codiva[i] && type == QEvent::FocusIn && FocusIs(watched, event, kMoves)) {
            QLineEdit* c = codiva[i];
            QTimer::singleShot(0, c, [c] { c->selectAll(); });
        }
        if (watched == importoiva[i] && type == QEvent::MouseButtonDblClick && importoiva[i]->isReadOnly()) {
            // Editable from now on, for the life of the window.
            importoiva[i]->setReadOnly(false);
            importoiva[i]->setPalette(QPalette());
        }
        if (type == QEvent::FocusOut && (watched == imponibile[i] || watched == importoiva[i] || watched == text6)) {
            const FocusChange change = FocusChangeOf(watched, event);
            if (!kMoves.testFlag(change)) break;
            if (watched != text6) recomputeDocumentTotal();
            if (watched == imponibile[i] && change == FocusChange::Operator && !checks_->busy()) {
                // From the taxable amount the operator goes on to the code,
                // made within the leave: the field clicked is only passed,
                // neither entered nor left (a date keeps what it shows).  The
                // saving and closing buttons go on with their work; a closing
                // button that did not act (let go off it), or acted and left
                // the window standing, the leave held for it running now, is
                // left for the code as any other control.  Where a check of
                // the leave puts the focus afterwards (a refusal, a cleared
                // window) it stays.
                QWidget* sentTo = QApplication::focusWidget();
                QLineEdit* code = codiva[i];
                const bool buttonWorks = sentTo == command1 || (sentTo == Command2 && !DeliveringHeldLeave());
                if (sentTo && !buttonWorks && sentTo != imponibile[i] && sentTo != code)
                    code->setFocus(Qt::TabFocusReason);
            }
            break;
        }
    }
    return windows::Window<Base>::eventFilter(watched, event);
}

template class RegistrationWindow<QWidget>;
template class RegistrationWindow<QDialog>;

}  // namespace registrations
