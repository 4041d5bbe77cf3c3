// riep2: prints the cost and revenue summary of a span of registration dates
// ("Stampa riepilogo generale").
#include "accounts/riep2.h"

#include "accounts/AccountReports.h"
#include "accounts/ReportPagesPrint.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/State.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {
// Where a line charged to an account the chart lacks is reported.
constexpr int kPrintSkippedLinesPosition = 1461;
}  // namespace

riep2::riep2(QWidget* parent)
    : windows::Form({.name = "riep2", .title = QStringLiteral("Stampa riepilogo generale"), .twipsSize = {4800, 2520},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Dalla data:"), {240, 300, 1200, 255});
    text1 = add<DateField>("text1", {1560, 240, 1440, 315});
    Label2 = add<QLabel>("Label2", QStringLiteral("Alla data:"), {240, 720, 1200, 255});
    text2 = add<DateField>("text2", {1560, 660, 1440, 315});
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima di stampa"), {240, 1140, 2640, 300});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1800, 1800, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3240, 1800, 1320, 405});
    // The default span runs from "01/01/" followed by G.FiscalYear, the text of the first of
    // January of that year, to the text of today's date.
    text1->setDateText(QStringLiteral("01/01/") + G.FiscalYear);
    text2->setDateText(G.TodayText);

    connect(command1, &QPushButton::clicked, this, [this] { PrintGeneralSummary(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void riep2::PrintGeneralSummary() {
    QString first = text1->dateText(), last = text2->dateText();
    // Nothing is printed unless both dates pass. A bad first date puts the cursor back in text1. A
    // bad last date, or a span reported as reversed, puts it back in text2.
    switch (accounts::CheckDateSpan(first, last)) {
    case accounts::SpanCheck::BadFirst: PutCursorBack(text1); return;
    case accounts::SpanCheck::BadLast:
    case accounts::SpanCheck::Reversed: PutCursorBack(text2); return;
    case accounts::SpanCheck::Ok: break;
    }
    // The wait cursor covers only the summing. It is restored before the skipped lines are
    // reported and the pages are printed, so those steps show the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Both dates are turned into keys with DateToKey before the summing, which uses the keys and
    // not the date texts.
    const accounts::CostRevenueSummary summary = accounts::SummarizeCostsRevenues(DateToKey(first), DateToKey(last));
    QApplication::restoreOverrideCursor();
    // Lines charged to accounts missing from the chart are reported before the pages are composed,
    // at the position kPrintSkippedLinesPosition.
    accounts::ReportSkippedLines(summary, kPrintSkippedLinesPosition);
    // Check1 asks for a preview; the window's title is passed along with the composed pages.
    accounts::PrintReportPages(accounts::ComposeGeneralSummary(summary, accounts::CurrentReportContext()),
                               Check1->isChecked(), windowTitle());
    closeWindow();
}

TAVRO_REGISTER_WINDOW(riep2)
