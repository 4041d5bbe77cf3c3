// ANN: lists the lines of one VAT register from a registration date and opens
// the revision window of the chosen registration.
#include "registrations/purchases/ANN.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/ListViews.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace registrations::purchases;

ANN::ANN(QWidget* parent)
    : windows::Dialog({.name = "ANN", .title = QStringLiteral("Revisione/annullamento registrazioni"),
                       .twipsSize = {12060, 7260}, .placement = windows::Placement::Screen, .unloadOnClose = true,
                       .editMenu = true},
                      parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Dalla data registraz.:"), {240, 210, 1920, 255});
    text1 = add<DateField>("text1", {2220, 180, 1320, 315});
    Option1 = add<QRadioButton>("Option1", QStringLiteral("Acquisti"), {3900, 195, 1440, 285});
    Option2 = add<QRadioButton>("Option2", QStringLiteral("Vendite"), {5460, 195, 1440, 285});
    Option3 = add<QRadioButton>("Option3", QStringLiteral("Corrispettivi"), {7020, 195, 1800, 285});
    // Fixed pitch, so that the rows line up under the header.
    const QFont fixed(QStringLiteral("Courier New"), 8);
    Label2 = add<QLabel>("Label2", OpeningListHeader(), {120, 660, 11820, 255});
    Label2->setFont(fixed);
    Label2->setTextFormat(Qt::PlainText);
    List1 = add<lists::ListView>("List1", {120, 930, 11820, 5520});
    List1->setFont(fixed);
    // The header starts where the rows' text does, inside the list's frame.
    Label2->setIndent(List1->frameWidth() + List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List1) + 1);
    command1 = add<QPushButton>("command1", QStringLiteral("&Varia"), {8760, 6600, 1440, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {10380, 6600, 1440, 405});
    Option1->setChecked(true);
    text1->setDateText(G.TodayText);

    checks_ = new FieldChecks(this);
    checks_->exempt(Command2);
    checks_->add(text1, [this] { return ListRegistrations(); });
    text1->installEventFilter(this);  // entering it empties the list

    const std::pair<QRadioButton*, ReviewRegister> options[] = {
        {Option1, ReviewRegister::Purchases}, {Option2, ReviewRegister::Sales}, {Option3, ReviewRegister::Receipts}};
    for (const auto& [option, reg] : options)
        connect(option, &QRadioButton::clicked, this, [this, reg = reg] { chooseRegister(reg); });
    connect(command1, &QPushButton::clicked, this, [this] { OpenRegistrationRevision(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

ReviewRegister ANN::chosenRegister() const {
    if (Option2->isChecked()) return ReviewRegister::Sales;
    if (Option3->isChecked()) return ReviewRegister::Receipts;
    return ReviewRegister::Purchases;
}

bool ANN::eventFilter(QObject* watched, QEvent* event) {
    // Entering the number empties the list; the window coming forward again
    // keeps it.
    if (watched == text1 && event->type() == QEvent::FocusIn && FocusIs(watched, event, kMoves)) List1->clear();
    return windows::Dialog::eventFilter(watched, event);
}

// A new register lists nothing until the date field is left again.
void ANN::chooseRegister(ReviewRegister reg) {
    List1->clear();
    Label2->setText(ListHeader(reg));
}

// Leaving the date: an empty date becomes today; a date that is not one of
// the year is reported and the focus goes back, but the list is made from
// the field as it stands either way.
bool ANN::ListRegistrations() {
    const QString text = text1->dateText();
    if (text.isEmpty() || text == QLatin1String("__/__/____")) text1->setDateText(G.TodayText);
    QString copy = text1->dateText();
    const bool valid = IsValidDateInYear(copy);
    RefreshRegistrationList();
    return valid;
}

void ANN::RefreshRegistrationList() {
    List1->setSource(RegisterRowSource(chosenRegister(), DateToKey(text1->dateText()), true));
}

// The revision takes the registration out of the register or rewrites it, so
// the list is made again once its window has closed.
void ANN::OpenRegistrationRevision() {
    // The date just left lists the register first, or is refused alone.
    if (!checks_->leaveForSave()) return;
    const int row = List1->currentRow();
    if (row < 0 || !List1->isRowSelected(row)) {
        Beep();
        return;
    }
    const QString number = RegistrationNumberOfRow(List1->text(row));
    if (Val(number) == 0) {
        Beep();
        return;
    }
    const RevisionChoice choice = ChooseRevision(chosenRegister(), number);
    switch (choice.outcome) {
    case RevisionChoice::Disagree: Beep(); return;
    case RevisionChoice::Missing: Beep(); break;
    case RevisionChoice::Nothing: break;
    case RevisionChoice::Open:
        // A revision that is not part of the program yet opens nothing.
        if (!windows::isRegistered(choice.window)) {
            Beep();
            return;
        }
        G.LookupSearchText = number;
        if (!choice.currentKey.isEmpty()) G.CurrentKey = choice.currentKey;
        windows::open(choice.window, windows::Modality::Modal);
        break;
    }
    RefreshRegistrationList();
}

TAVRO_REGISTER_WINDOW(ANN)
