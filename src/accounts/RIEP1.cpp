// RIEP1: what the year's registrations brought to each summary account,
// revenues beside costs, with their totals and difference ("Riepilogo costi e
// ricavi").
#include "accounts/RIEP1.h"

#include "accounts/AccountReports.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QListWidget>

namespace {
// Where a line charged to an account the chart lacks is reported.
constexpr int kSkippedLinesPosition = 1460;
}  // namespace

RIEP1::RIEP1(QWidget* parent)
    : windows::Form({.name = "RIEP1", .title = QStringLiteral("Riepilogo costi e ricavi"), .twipsSize = {11040, 5760},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .escapeCloses = true},
                    parent) {
    const QFont fixed(QStringLiteral("Courier New"), 9);
    Label2 = add<QLabel>("Label2", QStringLiteral("Ricavi"), {120, 120, 5280, 255});
    List1 = add<QListWidget>("List1", {120, 420, 5280, 4080});
    Label1 = add<QLabel>("Label1", QStringLiteral("Costi"), {5640, 120, 5280, 255});
    list2 = add<QListWidget>("list2", {5640, 420, 5280, 4080});
    Label3 = add<QLabel>("Label3", {120, 4620, 5280, 285});
    Label4 = add<QLabel>("Label4", {5640, 4620, 5280, 285});
    Label5 = add<QLabel>("Label5", {2880, 5160, 5280, 285});
    for (QWidget* w : {static_cast<QWidget*>(List1), static_cast<QWidget*>(list2), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label5)})
        w->setFont(fixed);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5->setAlignment(Qt::AlignCenter);
    for (QLabel* l : {Label3, Label4, Label5}) l->setTextFormat(Qt::PlainText);

    // Computed once: new registrations show when the window is opened again.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const accounts::CostRevenueSummary summary = accounts::SummarizeCostsRevenues();
    QApplication::restoreOverrideCursor();
    accounts::ReportSkippedLines(summary, kSkippedLinesPosition);
    const accounts::CostRevenueView view = accounts::ComposeCostRevenueView(summary);
    List1->addItems(view.revenueRows);
    list2->addItems(view.costRows);
    Label3->setText(view.revenueTotal);
    Label4->setText(view.costTotal);
    Label5->setText(view.difference);
}

TAVRO_REGISTER_WINDOW(RIEP1)
