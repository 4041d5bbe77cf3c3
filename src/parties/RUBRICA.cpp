// RUBRICA: the telephone list of the customers or of the suppliers.
#include "parties/RUBRICA.h"

#include "parties/AddressBook.h"
#include "shared/Foglio.h"
#include "shared/spreadsheet/SheetWidgets.h"

#include <QApplication>
#include <QHeaderView>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

// Option1 is checked before the first fill, so the window opens on customers.
RUBRICA::RUBRICA(QWidget* parent)
    : windows::Form({.name = "RUBRICA", .title = QStringLiteral("Rubrica"), .twipsSize = {16440, 6600},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .escapeCloses = true,
                     .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                              | Qt::WindowMinimizeButtonHint},
                    parent) {
    Option1 = add<QRadioButton>("Option1", QStringLiteral("Clienti"), {240, 180, 1455, 300});
    Option2 = add<QRadioButton>("Option2", QStringLiteral("Fornitori"), {1935, 180, 1455, 300});
    command1 = add<QToolButton>("command1", {15600, 60, 540, 480});
    command1->setIcon(sheet::ToolIcon(QStringLiteral("p19")));
    command1->setIconSize(QSize(24, 24));
    command1->setToolTip(QStringLiteral("Copia nel foglio elettronico"));
    XPLV1 = add<QTreeWidget>("XPLV1", {240, 660, 15960, 5700});
    XPLV1->setRootIsDecorated(false);
    // The last column is not stretched, so each column keeps the width set in
    // SetUpAddressBookColumns.
    XPLV1->header()->setStretchLastSection(false);  // the columns keep their widths
    XPLV1->setUniformRowHeights(true);
    XPLV1->setSelectionBehavior(QAbstractItemView::SelectRows);
    XPLV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Option1->setChecked(true);

    // Either radio button refills the whole list for the kind now chosen.
    connect(Option1, &QRadioButton::clicked, this, [this] { FillAddressBook(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { FillAddressBook(); });
    connect(command1, &QToolButton::clicked, this, [this] { CopyAddressBookToSpreadsheet(); });

    // Columns are set up before the first fill so that rows meet their headings and widths.
    SetUpAddressBookColumns();
    FillAddressBook();
}

// clear also removes any rows. Column count, headings and widths all come from AddressBookColumns,
// column i getting columns[i].width.
void RUBRICA::SetUpAddressBookColumns() {
    XPLV1->clear();
    const auto& columns = parties::AddressBookColumns();
    XPLV1->setColumnCount(columns.size());
    QStringList headings;
    for (const auto& c : columns) headings << c.heading;
    XPLV1->setHeaderLabels(headings);
    for (int i = 0; i < columns.size(); ++i) XPLV1->setColumnWidth(i, columns[i].width);
}

void RUBRICA::FillAddressBook() {
    // The wait cursor lasts until the rows are added.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    XPLV1->clear();
    // Nothing is written, so an archive that cannot be read only leaves the
    // list shorter: no report.
    Table<AccountRecord> pc("pc");
    // Suppliers are "f" when Option2 is checked; otherwise customers, "c".
    const QString kind = Option2->isChecked() ? QStringLiteral("f") : QStringLiteral("c");
    QList<QTreeWidgetItem*> items;
    // Each row becomes one item, and all items are added in one call.
    for (const parties::AddressBookRow& row : parties::AddressBookRows(pc, kind))
        items << new QTreeWidgetItem(row);
    XPLV1->addTopLevelItems(items);
    QApplication::restoreOverrideCursor();
}

void RUBRICA::CopyAddressBookToSpreadsheet() {
    // A sheet the operator changed and keeps is left as it is.
    if (!SpreadsheetFillBegin()) return;
    QStringList headings;
    // The sheet is built from the headings and rows the list shows now, not from the archive
    // again, so it matches what is on screen.
    for (int j = 0; j < XPLV1->columnCount(); ++j) headings << XPLV1->headerItem()->text(j);
    QVector<parties::AddressBookRow> rows;
    for (int i = 0; i < XPLV1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = XPLV1->topLevelItem(i);
        parties::AddressBookRow row;
        for (int j = 0; j < XPLV1->columnCount(); ++j) row << item->text(j);
        rows.push_back(row);
    }
    const QVector<QStringList> sheet = parties::AddressBookSheet(headings, rows);
    // Sheet cells are 1-based: sheet[i][j] goes to row i + 1, column j + 1.
    for (int i = 0; i < sheet.size(); ++i)
        for (int j = 0; j < sheet[i].size(); ++j) SpreadsheetSetText(i + 1, j + 1, sheet[i][j]);
    // Columns are fitted from row 1 down to the last row written.
    SpreadsheetAutoFitColumns(1, 1, sheet.size(), 13);
    SpreadsheetFillEnd();
}

TAVRO_REGISTER_WINDOW(RUBRICA)
