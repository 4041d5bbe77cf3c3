// The row height or column width of the selected cells.

#include "shared/fogliod1.h"

#include "shared/Foglio.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <cmath>

// The mode comes from G.SizeDialogMode: 1 edits a row height, 2 a column width. Any other value
// keeps the default title and an empty box, and OK changes nothing.
fogliod1::fogliod1(QWidget* parent)
    : windows::Dialog({.name = "fogliod1", .title = QStringLiteral("Larghezza colonna"), .twipsSize = {4500, 1500},
                       .placement = windows::Placement::Screen},
                      parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Larghezza"), {180, 270, 1350, 360});
    text1 = add<sheet::SheetTextBox>("text1", {1560, 270, 1800, 360});
    text1->setAlignment(Qt::AlignRight);
    // A numeric box: digits, the separators and a sign.
    text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.,]*")), text1));
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1440, 930, 1380, 420});
    command1->setDefault(true);
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {2940, 930, 1380, 420});
    connect(command1, &QPushButton::clicked, this, &fogliod1::accept);
    connect(Command2, &QPushButton::clicked, this, &fogliod1::reject);

    // The mode is read once, now.
    mode_ = G.SizeDialogMode;
    Foglio* f = SpreadsheetWindow();
    // Without a spreadsheet window the box stays empty, but mode_ is already set.
    if (!f) return;
    const sheet::Range sel = f->F1Book1->selection();
    if (mode_ == 1) {
        setWindowTitle(QStringLiteral("Altezza riga"));
        Label1->setText(QStringLiteral(" Altezza"));
        // The box shows only the first selected row's height, though OK sets every row of the
        // selection.
        text1->setText(QString::number(f->F1Book1->rowHeight(sel.r1)));
    } else if (mode_ == 2) {
        setWindowTitle(QStringLiteral("Larghezza colonna"));
        Label1->setText(QStringLiteral("Larghezza"));
        text1->setText(QString::number(f->F1Book1->colWidth(sel.c1)));
    }
}

void fogliod1::accept() {
    double value = 0;
    // If ParseAmount fails, Val reads the text instead.
    if (!ParseAmount(text1->text(), value)) value = Val(text1->text());
    if (value > sheet::MaxSize) {
        value = sheet::MaxSize;
        // The box is set to the capped value too, so it matches what is applied.
        text1->setText(QString::number(sheet::MaxSize));
    }
    // The value is rounded half away from zero: 12.5 becomes 13.
    const int size = int(std::lround(value));
    if (Foglio* f = SpreadsheetWindow()) {
        const sheet::Range sel = f->F1Book1->selection();
        if (mode_ == 1) f->F1Book1->setRowHeight(sel.r1, sel.r2, size, false);
        if (mode_ == 2) f->F1Book1->setColWidth(sel.c1, sel.c2, size, false);
    }
    // The dialog closes even when no window was found or the mode matched neither case.
    QDialog::accept();
}
