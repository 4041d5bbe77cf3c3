// STAPARM: the parametric listing of the articles ("Stampa parametrica di magazzino").
#include "warehouse/reports/STAPARM.h"

#include "shared/State.h"
#include "shared/print/ReportPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace wreports;

STAPARM::STAPARM(QWidget* parent)
    : windows::Form({.name = "STAPARM", .title = QStringLiteral("Stampa parametrica di magazzino"),
                     .twipsSize = {9720, 6600}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    // Label4 is the width of the ticked columns.
    filters = AddFilterFields(this, 240, 1);
    // Starts blank; SumSelectedColumnWidths writes the total at each box click.
    Label4 = add<QLabel>("Label4", {4560, 300, 1200, 255});
    Picture1 = add<QFrame>("Picture1", {240, 1440, 9240, 3540});
    Picture1->setFrameShape(QFrame::StyledPanel);
    // The boxes on screen, column by column, top to bottom: the order the
    // columns print in.
    const int left[3] = {120, 3000, 5880};
    int column = 0, row = 0, previousBox = 0;
    for (const ParametricColumn& c : ParametricColumns()) {
        // A new column starts at box 13 and at box 23, unless that box is the first of all, so a
        // list starting at 13 stays in column 0.
        if ((c.box == 13 || c.box == 23) && previousBox != 0) {
            ++column;
            row = 0;
        }
        previousBox = c.box;
        // A box with a price choice is 1140 twips wide, which leaves room for its combo: in column
        // 2 the box starting at 5880 ends at 7020, and the combo starts at 7080.
        const int width = c.priceChoice ? 1140 : column == 2 ? 2400 : 2760;
        QCheckBox* box = windows::Make<QCheckBox>(Picture1, QStringLiteral("Check2(%1)").arg(c.box));
        box->setText(QString::fromUtf8(c.caption));
        // Each row is 330 twips below the last: row 3 starts at 120 + 3 × 330 = 1110.
        box->setGeometry(windows::TwipsRect{left[column], 120 + row * 330, width, 285}.pixels());
        // The map is keyed by box number, so a repeated number would keep only the later box.
        Check2[c.box] = box;
        connect(box, &QCheckBox::clicked, this, [this] { SumSelectedColumnWidths(); });
        ++row;
    }
    const auto choice = [&](const char* name, int box) {
        auto* combo = windows::Make<QComboBox>(Picture1, QLatin1String(name));
        // Box 29's combo sits at 105 + 7 × 330 = 2415 and the other at 2745, on the right of
        // column 2.
        combo->setGeometry(windows::TwipsRect{left[2] + 1200, 105 + (box == 29 ? 7 : 8) * 330, 900, 315}.pixels());
        combo->setEditable(true);
        // Items read " 1" to " 50" with a leading space; the combo is editable, so any typed text
        // reaches the options as it stands.
        for (int n = 1; n <= 50; ++n) combo->addItem(QLatin1Char(' ') + QString::number(n));
        combo->setCurrentIndex(0);
        return combo;
    };
    Combo1 = choice("Combo1", 29);
    Combo2 = choice("Combo2", 30);
    Check20 = add<QCheckBox>("Check20", QStringLiteral("Solo con esistenza > 0"), {240, 5160, 2880, 285});
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima di stampa"), {3360, 5160, 2640, 285});
    Check3 = add<QCheckBox>("Check3", QStringLiteral("Carica dati nel foglio elettronico"), {6120, 5160, 3360, 285});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {3120, 5760, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4680, 5760, 1320, 405});

    // The preview and the sheet exclude each other, whoever sets the box.
    const auto exclude = [](QCheckBox* other) {
        // Ticking one box unticks and greys the other; unticking it makes the other usable again.
        return [other](bool on) {
            if (on) other->setChecked(false);
            other->setEnabled(!on);
        };
    };
    connect(Check1, &QCheckBox::toggled, this, exclude(Check3));
    connect(Check3, &QCheckBox::toggled, this, exclude(Check1));
    // The sheet is filled when its box is ticked; otherwise the listing is printed, with or
    // without the preview.
    connect(command1, &QPushButton::clicked, this, [this] {
        if (Check3->isChecked()) FillParametricSpreadsheet();
        else PrintParametricListing();
    });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

ParametricOptions STAPARM::options() const {
    ParametricOptions o;
    for (const auto& [box, check] : Check2)
        if (check->isChecked()) o.boxes.insert(box);
    o.priceChoice1 = Combo1->currentText();
    o.priceChoice2 = Combo2->currentText();
    o.filter = filters.filter();
    o.onlyInStock = Check20->isChecked();
    // The decimals come from the global parameters, not from this window.
    o.priceDecimals = G.param.rb.priceDecimals;
    return o;
}

void STAPARM::SumSelectedColumnWidths() {
    // The total is stored only here, at a box click; the print reads the stored value, which is 0
    // until the first click.
    ColumnWidthTotal = qint16(wreports::SumSelectedColumnWidths(options().boxes));
    Label4->setText(QString::number(ColumnWidthTotal));
}

void STAPARM::PrintParametricListing() {
    // The wait cursor covers only the building, not the preview or the printing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Pages pages = BuildParametricListing(options(), ColumnWidthTotal, CurrentReportContext());
    QApplication::restoreOverrideCursor();
    // Without the preview the listing goes to the printer.
    print::PrintComposedPages(pages, Check1->isChecked(), windowTitle());
    filters.text2->setFocus();
}

void STAPARM::FillParametricSpreadsheet() {
    const ParametricOptions o = options();
    // The sizes passed follow the header count: six headers give {6, 1, 7, 6}.
    const int count = int(ParametricSheetHeaders(o).size());
    PourIntoSpreadsheet(
        ParametricSheetHeaders(o), [&](const SheetRowSink& row) { ParametricSheetRows(o, row); },
        {count, 1, count + 1, count});
}

TAVRO_REGISTER_WINDOW(STAPARM)
