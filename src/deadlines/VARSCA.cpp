// VARSCA: changes the amount and due date of one customer or supplier
// deadline chosen from a list by due date, or deletes it ("Variazione
// scadenzario").
#include "deadlines/VARSCA.h"

#include "deadlines/DeadlineChange.h"
#include "deadlines/DeadlineView.h"
#include "deadlines/DeadlineWindows.h"
#include "deadlines/ManualDeadline.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/FocusChanges.h"
#include "shared/Messages.h"
#include "shared/State.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using deadlines::Side;

namespace {
// What a row keeps of its deadline besides its text.
enum RowData { KeyRole = Qt::UserRole, AmountRole, DueDateRole };
}  // namespace

VARSCA::VARSCA(QWidget* parent)
    : windows::Form({.name = "VARSCA", .title = QStringLiteral("Variazione scadenzario"), .twipsSize = {12780, 6720},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .escapeCloses = true,
                     .editMenu = true},
                    parent) {
    Option1 = add<QRadioButton>("Option1", QStringLiteral("Clienti"), {240, 240, 1320, 315});
    Option3 = add<QRadioButton>("Option3", QStringLiteral("Fornitori"), {1680, 240, 1440, 315});
    Option1->setChecked(true);
    Label1 = add<QLabel>("Label1", QStringLiteral("Dalla scadenza:"), {3600, 300, 1440, 255});
    text1 = add<DateField>("text1", {5100, 240, 1320, 315});
    // The header's leading blank stands left of the list's frame, so its
    // words fall over the rows' columns.
    Label2 = add<QLabel>("Label2", deadlines::ChoiceHeader(Side::Customers), {195, 780, 12300, 255});
    Label2->setFont(deadlines::DeadlineListFont());
    Label2->setTextFormat(Qt::PlainText);
    List1 = add<QListWidget>("List1", {240, 1080, 12300, 4680});
    List1->setFont(deadlines::DeadlineListFont());
    List1->setUniformItemSizes(true);
    Label3 = add<QLabel>("Label3", QStringLiteral("Importo:"), {240, 6000, 900, 255});
    text2 = add<AmountField>("text2", {1200, 5940, 1680, 315});
    Label4 = add<QLabel>("Label4", QStringLiteral("Scadenza:"), {3120, 6000, 1020, 255});
    text3 = add<DateField>("text3", {4200, 5940, 1320, 315});
    command1 = add<QPushButton>("command1", QStringLiteral("&Varia"), {8160, 5880, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Elimina"), {9660, 5880, 1320, 405});
    Command3 = add<QPushButton>("Command3", QStringLiteral("&Annulla"), {11160, 5880, 1320, 405});
    windows::UseKeypadComma(this);

    checks_ = new FieldChecks(this);
    checks_->exempt(Command3);
    checks_->add(text3, [this] { return checkDueDate(); });
    checks_->leaveEmptyToCommand(text3);

    // The list is filled when the start date is left, whether or not it is a
    // date; a refused date gets the focus back with the list kept.
    startCheck_ = new FieldChecks(this);
    // "&Annulla" closes the window whatever the date holds: the date left
    // for it is checked only if it does not act.
    startCheck_->exempt(Command3);
    startCheck_->add(text1, [this] { return LeaveStartDate(); });
    deadlines::PresetDateOnEntry(text1, [this] { ClearDeadlineChoice(); }, [this] { return startCheck_->busy(); });
    connect(Option1, &QRadioButton::clicked, this, [this] { chooseSide(); });
    connect(Option3, &QRadioButton::clicked, this, [this] { chooseSide(); });
    // The other side empties the deadline chosen: it is chosen over a due
    // date refused.
    for (QRadioButton* o : {Option1, Option3}) ChoiceEmpties(o, {text2, text3});
    connect(List1, &QListWidget::currentRowChanged, this, [this] { rowChosen(); });
    connect(command1, &QPushButton::clicked, this, [this] { ChangeDeadline(); });
    connect(Command2, &QPushButton::clicked, this, [this] { DeleteDeadline(); });
    connect(Command3, &QPushButton::clicked, this, [this] { closeWindow(); });
}

Side VARSCA::side() const { return Option3->isChecked() ? Side::Suppliers : Side::Customers; }

void VARSCA::chooseSide() {
    Label2->setText(deadlines::ChoiceHeader(side()));
    ClearDeadlineChoice();
}

void VARSCA::ClearDeadlineChoice() {
    List1->clear();
    text2->clear();
    text3->setDateText(QString());
}

void VARSCA::fill() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    List1->clear();
    for (const deadlines::ChoiceRow& r : deadlines::ListDeadlinesForChange(side(), text1->dateText())) {
        auto* item = new QListWidgetItem(r.text, List1);
        item->setData(KeyRole, r.key);
        item->setData(AmountRole, r.amount);
        item->setData(DueDateRole, r.dueDate);
    }
    QApplication::restoreOverrideCursor();
}

bool VARSCA::LeaveStartDate() {
    const bool valid = deadlines::LeaveStartDateField(text1);
    fill();
    return valid;
}

void VARSCA::rowChosen() {
    const QListWidgetItem* item = List1->currentItem();
    if (!item) return;
    text2->setValue(item->data(AmountRole).toDouble());
    text3->setDateText(KeyToDate(item->data(DueDateRole).toString()));
}

bool VARSCA::checkDueDate() {
    QString date = text3->dateText();
    return IsValidDate(date);
}

void VARSCA::ChangeDeadline() {
    // A date just left is checked (the start date filling the list) first:
    // one refusal, one message.
    if (!startCheck_->runPending() || !checks_->runPending()) return;
    const QListWidgetItem* item = List1->currentItem();
    if (!item || List1->currentRow() < 0) {
        Beep();
        return;
    }
    double amount = 0;
    // An amount that cannot be read is no amount.
    if (!text2->value(amount) || amount == 0) {
        Beep();
        ShowMessage(QStringLiteral("Non è stato inserito l'importo"), MsgExclamation, QStringLiteral("Errore"));
        PutCursorBack(text2);
        return;
    }
    const QString due = text3->dateText();
    if (deadlines::IsDateUnentered(due)) {
        Beep();
        ShowMessage(QStringLiteral("Non è stata inserita la data"), MsgExclamation, QStringLiteral("Errore"));
        PutCursorBack(text3);
        return;
    }
    // The check made when the due date was left, made again.
    if (!checks_->runAll()) return;
    deadlines::ChangeDeadline(side(), item->data(KeyRole).toString(), amount, DateToKey(due));
    ClearDeadlineChoice();
    fill();
}

void VARSCA::DeleteDeadline() {
    if (!startCheck_->runPending() || !checks_->runPending()) return;
    QListWidgetItem* item = List1->currentItem();
    if (!item || List1->currentRow() < 0) {
        Beep();
        return;
    }
    if (ShowMessage(QStringLiteral("Confermare l'operazione?"), MsgYesNoDefaultNo, QString()) != AnswerYes) return;
    if (deadlines::DeleteDeadline(side(), item->data(KeyRole).toString()) != vmx::Ok) {
        Beep();
        ShowMessage(QStringLiteral("L'operazione non è stata effettuata"), MsgExclamation, QStringLiteral("Errore"));
        return;
    }
    delete List1->takeItem(List1->row(item));
    List1->setCurrentRow(-1);
    text2->clear();
    text3->setDateText(QString());
}

TAVRO_REGISTER_WINDOW(VARSCA)
