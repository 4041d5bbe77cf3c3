// SITMAG: the stock at a date ("Stampa magazzino ad una determinata data").
#include "warehouse/reports/SITMAG.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/print/ReportPrinter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace wreports;

SITMAG::SITMAG(QWidget* parent)
    : windows::Form({.name = "SITMAG", .title = QStringLiteral("Stampa magazzino ad una determinata data"),
                     .twipsSize = {6240, 3720}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Fino alla data:"), {240, 300, 1560, 255});
    text1 = add<DateField>("text1", {1920, 240, 1440, 315});
    filters = AddFilterFields(this, 660);
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima"), {1920, 1920, 2400, 285});
    // The bar shows no text and sits at 0 between runs; only a running build moves it.
    ProgressBar1 = add<QProgressBar>("ProgressBar1", {240, 2340, 5760, 255});
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1440, 2880, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3480, 2880, 1320, 405});

    // Entering the date field offers the year mask through eventFilter.
    text1->installEventFilter(this);
    checks_ = new FieldChecks(this);
    checks_->add(text1, [this] { return checkDate(); });
    checks_->exempt(Command2);
    connect(command1, &QPushButton::clicked, this, [this] { PrintStockAtDate(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

bool SITMAG::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1 && EntersField(event)) OfferYearMask(text1);
    return windows::Form::eventFilter(watched, event);
}

bool SITMAG::checkDate() {
    // An empty date becomes today's date, so leaving the field blank lists the stock up to today.
    // The date is then accepted only if it is valid within the year.
    if (text1->isEmptyDate()) text1->setDateText(G.TodayText);
    QString date = text1->dateText();
    return IsValidDateInYear(date);
}

void SITMAG::PrintStockAtDate() {
    // The date is checked again here: a field never entered would otherwise
    // print "MAGAZZINO AL __/__/____" and count every movement.
    if (!checks_->leaveForSave() || !checkDate()) {
        // Any refusal puts the focus back on the date field.
        text1->setFocus();
        return;
    }
    const Pages pages = BuildStockAtDate(text1->dateText(), filters.filter(), CurrentReportContext(),
                                         [this](int maximum, int value) {
                                             ProgressBar1->setMaximum(maximum);
                                             ProgressBar1->setValue(value);
                                         });
    print::PrintComposedPages(pages, Check1->isChecked(), windowTitle());
    // The bar is reset once the pages are printed, so the next run starts from an empty bar.
    ProgressBar1->setValue(0);
}

TAVRO_REGISTER_WINDOW(SITMAG)
