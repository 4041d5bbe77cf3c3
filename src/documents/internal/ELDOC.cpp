// ELDOC: the issued documents of one type, all or those of a period, one
// grid row each with party, totals and shipping data; the grid can be
// copied into the spreadsheet.
#include "documents/internal/ELDOC.h"

#include "documents/internal/DocumentLists.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Foglio.h"
#include "shared/ListViews.h"
#include "shared/State.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Builds the option buttons from IssuedTypes, so each button's object name is its type's `control`
// and `types` finds the button by it; the window starts on sales invoices and all dates.
ELDOC::ELDOC(QWidget* parent)
    : windows::Form({.name = "ELDOC", .title = QStringLiteral("Elenco documenti emessi"), .twipsSize = {11280, 7320},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent) {
    auto* typeGroup = new QButtonGroup(this);
    int i = 0;
    for (const documents::IssuedType& t : documents::IssuedTypes()) {
        // Five in the first column, four in the second.
        const int left = i < 5 ? 240 : 2640;
        // The seventh type (i = 6) goes to left 2640 and top 120 + 1 * 300 = 420.
        const int top = 120 + (i < 5 ? i : i - 5) * 300;
        auto* o = add<QRadioButton>(t.control, QString::fromUtf8(t.caption), {left, top, 2280, 285});
        typeGroup->addButton(o);
        types.insert(QLatin1String(t.control), o);
        // Clicking a type empties the grid, so rows listed for one type are not left under
        // another.
        connect(o, &QRadioButton::clicked, this, [this] { clearList(); });
        ++i;
    }
    Label15 = add<QLabel>("Label15", QStringLiteral(" Corrisp./Ric.fisc."), {2880, 1320, 2040, 255});
    auto* dateGroup = new QButtonGroup(this);
    Option13 = add<QRadioButton>("Option13", QStringLiteral("Tutti"), {5160, 120, 1440, 285});
    Option14 = add<QRadioButton>("Option14", QStringLiteral("Dalla data:"), {5160, 480, 1440, 285});
    dateGroup->addButton(Option13);
    dateGroup->addButton(Option14);
    text2 = add<DateField>("text2", {6720, 450, 1440, 315});
    Label1 = add<QLabel>("Label1", QStringLiteral("Alla data:"), {5400, 870, 1200, 255});
    text3 = add<DateField>("text3", {6720, 840, 1440, 315});
    command1 = add<QPushButton>("command1", QStringLiteral("&Copia nel foglio el."), {8640, 420, 2400, 405});
    // The period options clear the grid the same way; editing a date does not.
    for (QRadioButton* o : {Option13, Option14}) connect(o, &QRadioButton::clicked, this, [this] { clearList(); });

    Grid1 = add<lists::GridView>("Grid1", {240, 1800, 10800, 4680});
    QFont fixed(QStringLiteral("Courier New"), 9);
    fixed.setStyleHint(QFont::TypeWriter);
    Grid1->setFont(fixed);
    Grid1->setHeadings(documents::IssuedHeadings(), documents::IssuedWidths());
    // Alignment follows IssuedColumnRight, the same test the sheet copy uses to read numbers.
    for (int c = 0; c < documents::IssuedHeadings().size(); ++c)
        Grid1->listModel()->setAlignment(c, (documents::IssuedColumnRight(c) ? Qt::AlignRight : Qt::AlignLeft) |
                                                Qt::AlignVCenter);
    command2 = add<QPushButton>("command2", QStringLiteral("OK"), {8160, 6660, 1320, 405});
    Command3 = add<QPushButton>("Command3", QStringLiteral("&Annulla"), {9720, 6660, 1320, 405});

    connect(command1, &QPushButton::clicked, this, [this] { CopyDocumentListToSpreadsheet(); });
    connect(command2, &QPushButton::clicked, this, [this] { ListDocuments(); });
    connect(Command3, &QPushButton::clicked, this, [this] { closeWindow(); });
    setTabOrder(text2, text3);

    // Both dates start at today, so choosing "Dalla data:" without typing lists today's documents.
    text2->setDateText(G.TodayText);
    text3->setDateText(G.TodayText);
    types.value(QStringLiteral("Option8"))->setChecked(true);
    Option13->setChecked(true);
}

void ELDOC::clearList() { Grid1->clear(); }

// The dates are checked before the grid is touched: an invalid date moves the focus to its field
// and leaves the previous list on screen.
void ELDOC::ListDocuments() {
    documents::IssuedPeriod period;
    period.all = !Option14->isChecked();
    if (!period.all) {
        // An empty start date becomes today; an empty end date then becomes the start date, so a
        // single date lists one day.
        if (text2->isEmptyDate()) text2->setDateText(G.TodayText);
        QString from = text2->dateText();
        if (!IsValidDateInYear(from)) {
            text2->setFocus();
            return;
        }
        if (text3->isEmptyDate() || text3->dateText().isEmpty()) text3->setDateText(text2->dateText());
        QString to = text3->dateText();
        if (!IsValidDateInYear(to)) {
            text3->setFocus();
            return;
        }
        // Kept on the window as well as in the period handed to the lister.
        ListFromDate = DateToKey(from);
        ListToDate = DateToKey(to);
        period.fromKey = ListFromDate;
        period.toKey = ListToDate;
    }
    const documents::IssuedType* chosen = nullptr;
    for (const documents::IssuedType& t : documents::IssuedTypes())
        if (types.value(QLatin1String(t.control))->isChecked()) chosen = &t;
    if (!chosen) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clearList();
    documents::IssuedList list = documents::ListIssuedDocuments(*chosen, period);
    // The rows are moved into a source the grid owns, which leaves `list` without them.
    Grid1->setSource(std::make_unique<lists::VectorSource>(std::move(list.rows)));
    QApplication::restoreOverrideCursor();
}

// Copies the grid as shown, headings included, into the spreadsheet, with numbers as numbers
// wherever their text parses.
void ELDOC::CopyDocumentListToSpreadsheet() {
    // A sheet the operator changed and keeps is left as it is.
    if (!SpreadsheetFillBegin()) return;
    lists::ListModel* model = Grid1->listModel();
    // The model fills lazily, so every row is fetched first; otherwise only the rows fetched so
    // far would be copied.
    model->fetchAll();
    const int columns = model->columnCount();
    QStringList headings;
    for (int c = 0; c < columns; ++c) headings << model->headerData(c, Qt::Horizontal).toString();
    std::vector<QStringList> rows;
    rows.reserve(std::size_t(model->rowCount()));
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        // Cells are taken as the texts the grid shows, so the number columns are parsed back from
        // their formatted text.
        for (int c = 0; c < columns; ++c) cells << model->text(r, c);
        rows.push_back(cells);
    }
    for (const documents::SheetCell& cell : documents::IssuedSheetCells(headings, rows)) {
        if (cell.number) SpreadsheetSetNumber(cell.row, cell.column, cell.value);
        else SpreadsheetSetText(cell.row, cell.column, cell.text);
    }
    // The grid's rows with its heading row, and one more, as formatted.
    const int n = int(rows.size()) + 1;
    for (const documents::SheetFormat& f : documents::IssuedSheetFormats()) {
        // Each number column is formatted from row 1 through n + 1.
        SpreadsheetSetSelection(1, f.column, n + 1, f.column);
        SpreadsheetSetNumberFormat(QLatin1String(f.format));
    }
    // Widths are fitted to rows 1 to n, columns 1 to 13.
    SpreadsheetAutoFitColumns(1, 1, n, 13);
    // Closes the fill opened by SpreadsheetFillBegin.
    SpreadsheetFillEnd();
}

TAVRO_REGISTER_WINDOW(ELDOC)
