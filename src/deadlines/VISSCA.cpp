// VISSCA: shows on screen the deadlines still open from a due date on, of the
// customers by direct remittance or by bank receipt, or of the suppliers
// ("Scadenzario").
#include "deadlines/VISSCA.h"

#include "deadlines/DeadlineWindows.h"

#include "shared/ListViews.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/FocusChanges.h"
#include "shared/State.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>

using deadlines::ViewChoice;

VISSCA::VISSCA(QWidget* parent)
    : windows::Form({.name = "VISSCA", .title = QStringLiteral("Scadenzario"), .twipsSize = {10200, 6600},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .escapeCloses = true,
                     .editMenu = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Dalla scadenza:"), {240, 300, 1440, 255});
    text1 = add<DateField>("text1", {1740, 240, 1320, 315});
    Option1 = add<QRadioButton>("Option1", QStringLiteral("Clienti rimesse dirette"), {3240, 240, 2640, 315});
    Option2 = add<QRadioButton>("Option2", QStringLiteral("Clienti ricevute bancarie"), {5880, 240, 2880, 315});
    Option3 = add<QRadioButton>("Option3", QStringLiteral("Fornitori"), {8760, 240, 1320, 315});
    Option1->setChecked(true);
    // Over the list's text, inside its frame.
    Label2 = add<QLabel>("Label2", deadlines::InitialViewHeader(), {300, 780, 9660, 255});
    Label2->setFont(deadlines::DeadlineListFont());
    Label2->setTextFormat(Qt::PlainText);
    List1 = add<lists::ListView>("List1", {240, 1080, 9720, 5280});
    List1->setFont(deadlines::DeadlineListFont());

    // The list is filled when the date is left, whether or not it is a date.
    startCheck_ = new FieldChecks(this);
    startCheck_->add(text1, [this] { return LeaveStartDate(); });
    deadlines::PresetDateOnEntry(text1);
    connect(Option1, &QRadioButton::clicked, this, [this] { choose(ViewChoice::DirectRemittances); });
    connect(Option2, &QRadioButton::clicked, this, [this] { choose(ViewChoice::BankReceipts); });
    connect(Option3, &QRadioButton::clicked, this, [this] { choose(ViewChoice::Suppliers); });
    // Another list empties the date: it is chosen over a date refused.
    for (QRadioButton* o : {Option1, Option2, Option3}) ChoiceEmpties(o, {text1});
}

ViewChoice VISSCA::choice() const {
    if (Option2->isChecked()) return ViewChoice::BankReceipts;
    if (Option3->isChecked()) return ViewChoice::Suppliers;
    return ViewChoice::DirectRemittances;
}

void VISSCA::choose(ViewChoice c) {
    Label2->setText(deadlines::ViewHeader(c));
    // The date the click has just left is checked first, as leaving it
    // checks it (its one refusal), and only then emptied for the new list,
    // never taken for today's.
    if (!startCheck_->runPending()) return;
    ClearDeadlineView();
}

void VISSCA::ClearDeadlineView() {
    List1->clear();
    text1->setDateText(QString());
}

bool VISSCA::LeaveStartDate() {
    const bool valid = deadlines::LeaveStartDateField(text1);
    // Filled from the text as typed even when the date was refused.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    List1->setRows(deadlines::ListOpenDeadlines(choice(), text1->dateText()));
    QApplication::restoreOverrideCursor();
    return valid;
}

TAVRO_REGISTER_WINDOW(VISSCA)
