// STSCAD: prints the deadlines between two due dates, as the list of all
// customers or suppliers or as the statement of one of them ("Stampa
// scadenzario").
#include "deadlines/STSCAD.h"

#include "deadlines/DeadlineWindows.h"

#include "deadlines/DeadlineLists.h"
#include "deadlines/Statements.h"

#include "accounts/NameCompletionField.h"
#include "accounts/ReportPagesPrint.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

STSCAD::STSCAD(QWidget* parent)
    : windows::Form({.name = "STSCAD", .title = QStringLiteral("Stampa scadenzario"), .twipsSize = {6600, 3600},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Dalla scadenza:"), {240, 300, 1560, 255});
    text1 = add<DateField>("text1", {1800, 240, 1320, 315});
    Label2 = add<QLabel>("Label2", QStringLiteral("Alla scadenza:"), {3300, 300, 1500, 255});
    text2 = add<DateField>("text2", {4800, 240, 1320, 315});

    Frame1 = add<QGroupBox>("Frame1", {240, 720, 1680, 1080});
    Option1 = windows::Make<QRadioButton>(Frame1, "Option1", QStringLiteral("Clienti"), {120, 240, 1440, 300});
    Option3 = windows::Make<QRadioButton>(Frame1, "Option3", QStringLiteral("Fornitori"), {120, 600, 1440, 300});
    Frame2 = add<QGroupBox>("Frame2", {2040, 720, 2280, 1080});
    Option6 = windows::Make<QRadioButton>(Frame2, "Option6", QStringLiteral("Generale"), {120, 240, 2040, 300});
    Option7 = windows::Make<QRadioButton>(Frame2, "Option7", QStringLiteral("Singolo cliente"), {120, 600, 2040, 300});
    Frame3 = add<QGroupBox>("Frame3", {4440, 720, 1680, 1380});
    Option2 = windows::Make<QRadioButton>(Frame3, "Option2", QStringLiteral("Tutte"), {120, 240, 1440, 300});
    Option4 = windows::Make<QRadioButton>(Frame3, "Option4", QStringLiteral("Non pagate"), {120, 600, 1440, 300});
    Option5 = windows::Make<QRadioButton>(Frame3, "Option5", QStringLiteral("Pagate"), {120, 960, 1440, 300});
    text10 = add<QLineEdit>("text10", {2040, 1920, 2280, 315});
    text10->setMaxLength(30);
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima di stampa"), {240, 2400, 2640, 300});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {3360, 2880, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4800, 2880, 1320, 405});
    Option1->setChecked(true);
    Option6->setChecked(true);
    Option2->setChecked(true);
    setTabOrder(text1, text2);

    // Entering a date field shows the mask with the year, whatever it held.
    deadlines::PresetDateOnEntry(text1);
    deadlines::PresetDateOnEntry(text2);

    // Leaving the from date: untouched it becomes today; a date that is not
    // one puts the focus back.  The end date is tested by "OK" alone.
    checks_ = new FieldChecks(this);
    checks_->exempt(Command2);
    checks_->add(text1, [this] { return deadlines::LeaveStartDateField(text1); });

    sideChosen();
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) sideChosen();
    });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) sideChosen();
    });
    connect(Option6, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        Option4->setEnabled(true);
        Option5->setEnabled(true);
        text10->clear();
    });
    // A statement always covers paid and open deadlines.
    connect(Option7, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        Option4->setEnabled(false);
        Option5->setEnabled(false);
        Option2->setChecked(true);
    });
    connect(command1, &QPushButton::clicked, this, [this] { PrintChosen(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });

    // The window opens with the focus in the from date, which shows the mask
    // as on any entry (the focus may come with the window's activation).
    text1->setDateText(G.DateMaskWithYear);
    QTimer::singleShot(0, this, [this] { text1->setFocus(Qt::OtherFocusReason); });
}

// The party field completes and looks up names of the side chosen.
void STSCAD::sideChosen() {
    const bool customers = Option1->isChecked();
    Option7->setText(customers ? QStringLiteral("Singolo cliente") : QStringLiteral("Singolo fornitore"));
    text10->clear();
    delete completion_;
    completion_ = new NameCompletionField(text10, {customers ? QStringLiteral("c") : QStringLiteral("f")},
                                          customers ? QStringLiteral("ricerca2") : QStringLiteral("ricerca3"));
}

void STSCAD::PrintChosen() {
    // The from date is checked again, as when its field is left.
    if (!checks_->runAll()) return;
    QString last = text2->dateText();
    if (!IsValidDate(last)) {
        PutCursorBack(text2);
        return;
    }
    const QString first = text1->dateText();
    last = text2->dateText();
    if (ExpandYear(last) < ExpandYear(first)) {
        Beep();
        ShowMessage(QStringLiteral("La data finale è minore della data iniziale"), 48, QStringLiteral("Errore"));
        PutCursorBack(text2);
        return;
    }
    const deadlines::Side side = Option1->isChecked() ? deadlines::Side::Customers : deadlines::Side::Suppliers;
    const accounts::ReportContext ctx = accounts::CurrentReportContext();
    std::optional<accounts::ReportPages> pages;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (Option7->isChecked()) {
        pages = deadlines::StatementPages(side, text10->text(), first, last, ctx);
    } else {
        const deadlines::PaymentFilter filter = Option4->isChecked()   ? deadlines::PaymentFilter::Open
                                                : Option5->isChecked() ? deadlines::PaymentFilter::Paid
                                                                       : deadlines::PaymentFilter::All;
        pages = deadlines::DeadlineListPages(side, filter, first, last, ctx);
    }
    QApplication::restoreOverrideCursor();
    if (pages) accounts::PrintReportPages(*pages, Check1->isChecked(), windowTitle());
}

TAVRO_REGISTER_WINDOW(STSCAD)
