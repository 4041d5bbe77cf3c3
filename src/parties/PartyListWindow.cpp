// The parametric list of customers or suppliers.
#include "parties/PartyListWindow.h"

#include "accounts/ReportPagesPrint.h"
#include "shared/Foglio.h"
#include "shared/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// One tick box per column is made, stacked 300 twips apart from the top, all named "Check2"; each
// carries its column index as "Index" and is filed under that index in Check2.
PartyListWindow::PartyListWindow(const char* name, const parties::ListConfig& cfg, QWidget* parent)
    : windows::Form({.name = name, .title = cfg.caption, .twipsSize = {6000, 5160},
                     .placement = windows::Placement::Area, .unloadOnClose = true},
                    parent),
      cfg_(cfg) {
    int i = 0;
    for (const parties::ListColumn& c : parties::ListColumns()) {
        auto* box = add<QCheckBox>("Check2", c.boxCaption, {360, 240 + i * 300, 3000, 285});
        box->setProperty("Index", c.index);  // the element of the control array
        // Every click recomputes the width shown in Label13.
        connect(box, &QCheckBox::clicked, this, [this] { SumChosenColumnWidths(); });
        Check2.insert(c.index, box);
        ++i;
    }
    Label13 = add<QLabel>("Label13", {3600, 240, 1200, 285});
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima di stampa"), {360, 3960, 2400, 300});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1560, 4440, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3000, 4440, 1320, 405});
    Command3 = add<QPushButton>("Command3", QStringLiteral("Foglio"), {4440, 4440, 1320, 405});
    connect(command1, &QPushButton::clicked, this, [this] { PrintPartyList(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(Command3, &QPushButton::clicked, this, [this] { CopyToSpreadsheet(); });
}

QList<int> PartyListWindow::tickedColumns() const {
    QList<int> ticked;
    // QMap iterates in ascending key order, so the list is sorted by column index; composing
    // follows ListColumns order anyway.
    for (auto it = Check2.cbegin(); it != Check2.cend(); ++it)
        if (it.value()->isChecked()) ticked.append(it.key());
    return ticked;
}

void PartyListWindow::SumChosenColumnWidths() { Label13->setText(QString::number(parties::ListLineWidth(tickedColumns()))); }

void PartyListWindow::PrintPartyList() {
    // The caption is empty until a box is first clicked: that counts as nothing ticked.
    if (Label13->text().toInt() == 0) {
        QApplication::beep();
        ShowMessage(parties::NothingTickedMessage(), 48, QStringLiteral("Tavro"));
        return;
    }
    // The wait cursor covers reading and composing only, and is restored before printing or
    // preview starts.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto pages = parties::ComposePartyList(cfg_, tickedColumns(), parties::ReadListParties(cfg_),
                                                 parties::CurrentListContext());
    QApplication::restoreOverrideCursor();
    accounts::PrintReportPages(pages, Check1->isChecked(), windowTitle());
}

void PartyListWindow::CopyToSpreadsheet() {
    const QList<int> ticked = tickedColumns();
    // This check reads the boxes directly rather than Label13.
    if (ticked.isEmpty()) {
        QApplication::beep();
        ShowMessage(parties::NothingTickedMessage(), 48, QStringLiteral("Tavro"));
        return;
    }
    // When the sheet cannot be prepared, nothing is written.
    if (!SpreadsheetFillBegin()) return;
    const auto parties = parties::ReadListParties(cfg_);
    // Row 1 holds the headings and parties follow from row 2. Only ticked columns count: ticking
    // CAP and Città puts them in sheet columns 1 and 2. Columns 1 and 5 have empty headings, so
    // their heading cell is blank.
    int col = 0;
    for (const parties::ListColumn& c : parties::ListColumns()) {
        if (!ticked.contains(c.index)) continue;
        ++col;
        SpreadsheetSetText(1, col, c.heading);
        int row = 1;
        for (const AccountRecord& r : parties) SpreadsheetSetText(++row, col, c.value(r));
    }
    SpreadsheetFillEnd();
}
