// STPC: prints the chart of accounts by name or by summary account, each
// account with what the registers hold against it ("Stampa Piano dei Conti").
#include "accounts/STPC.h"

#include "accounts/AccountReports.h"
#include "accounts/ReportPagesPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

// "Per mastro" is the default order.
STPC::STPC(QWidget* parent)
    : windows::Form({.name = "STPC", .title = QStringLiteral("Stampa Piano dei Conti"), .twipsSize = {4320, 2280},
                     .placement = windows::Placement::Area, .unloadOnClose = true},
                    parent) {
    Option1 = add<QRadioButton>("Option1", QStringLiteral("Alfabetico"), {360, 240, 1800, 300});
    Option2 = add<QRadioButton>("Option2", QStringLiteral("Per mastro"), {360, 600, 1800, 300});
    Option2->setChecked(true);
    Check3 = add<QCheckBox>("Check3", QStringLiteral("Anteprima di stampa"), {360, 1020, 2400, 300});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1320, 1560, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {2760, 1560, 1320, 405});

    connect(command1, &QPushButton::clicked, this, [this] { PrintChartOfAccounts(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// The same order drives both the reading and the layout, so the pages match the order chosen.
void STPC::PrintChartOfAccounts() {
    const accounts::ChartOrder order =
        Option1->isChecked() ? accounts::ChartOrder::ByName : accounts::ChartOrder::BySummaryAccount;
    // The wait cursor covers only the reading and composing, and is restored before the preview or
    // print starts.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const accounts::ReportPages pages =
        accounts::ComposeChartPrint(accounts::ReadChartForPrint(order), order, accounts::CurrentReportContext());
    QApplication::restoreOverrideCursor();
    accounts::PrintReportPages(pages, Check3->isChecked(), windowTitle());
    // Closes after printing and after the preview alike.
    closeWindow();
}

TAVRO_REGISTER_WINDOW(STPC)
