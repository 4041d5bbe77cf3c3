// VISSCA: shows on screen the deadlines still open from a due date on, of the
// customers by direct remittance or by bank receipt, or of the suppliers
// ("Scadenzario").
#include "deadlines/VISSCA.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/State.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

using deadlines::ViewChoice;

namespace {
QFont listFont() { return QFont(QStringLiteral("Courier New"), 9); }
}  // namespace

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
    Label2->setFont(listFont());
    Label2->setTextFormat(Qt::PlainText);
    List1 = add<QListWidget>("List1", {240, 1080, 9720, 5280});
    List1->setFont(listFont());
    List1->setUniformItemSizes(true);

    text1->installEventFilter(this);
    connect(Option1, &QRadioButton::clicked, this, [this] { choose(ViewChoice::DirectRemittances); });
    connect(Option2, &QRadioButton::clicked, this, [this] { choose(ViewChoice::BankReceipts); });
    connect(Option3, &QRadioButton::clicked, this, [this] { choose(ViewChoice::Suppliers); });
}

ViewChoice VISSCA::choice() const {
    if (Option2->isChecked()) return ViewChoice::BankReceipts;
    if (Option3->isChecked()) return ViewChoice::Suppliers;
    return ViewChoice::DirectRemittances;
}

void VISSCA::choose(ViewChoice c) {
    // The date field was left for the button: what that would list is
    // emptied by the choice anyway.
    leavePending_ = false;
    Label2->setText(deadlines::ViewHeader(c));
    ClearDeadlineView();
}

void VISSCA::ClearDeadlineView() {
    List1->clear();
    text1->setDateText(QString());
}

void VISSCA::LeaveStartDate() {
    QString date = text1->dateText();
    if (date == G.DateMaskWithYear || date == QLatin1String("__/__/____")) {
        date = G.TodayText;
        text1->setDateText(date);
    }
    QString checked = date;
    const bool valid = IsValidDate(checked);
    // Filled from the text as typed even when the date was refused.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    List1->clear();
    List1->addItems(deadlines::ListOpenDeadlines(choice(), date));
    QApplication::restoreOverrideCursor();
    if (!valid) text1->setFocus(Qt::OtherFocusReason);
}

bool VISSCA::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1) {
        if (event->type() == QEvent::FocusIn) {
            text1->setDateText(G.DateMaskWithYear);
            // After the mask has placed the caret where the click put it.
            QTimer::singleShot(0, text1, [f = text1] { f->setCursorPosition(0); });
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !leavePending_) {
                leavePending_ = true;
                QTimer::singleShot(0, this, [this] {
                    if (!leavePending_) return;
                    leavePending_ = false;
                    LeaveStartDate();
                });
            }
        }
    }
    return windows::Form::eventFilter(watched, event);
}

TAVRO_REGISTER_WINDOW(VISSCA)
