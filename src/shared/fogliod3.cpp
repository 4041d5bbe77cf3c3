// Sorting of the selected cells.

#include "shared/fogliod3.h"

#include "shared/Foglio.h"
#include "shared/Numbers.h"
#include "shared/WindowRegistry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

fogliod3::fogliod3(QWidget* parent)
    : windows::Dialog({.name = "fogliod3", .title = QStringLiteral("Ordinamento"), .twipsSize = {4950, 2550},
                       .placement = windows::Placement::Screen},
                      parent) {
    using windows::Make;
    // Each pair of radio buttons sits in its own group box, so row/column and ascending/descending
    // are chosen separately.
    auto* how = add<QGroupBox>(nullptr, {180, 120, 2250, 1020});
    Option1 = Make<QRadioButton>(how, "Option1", QStringLiteral("Per riga"), {150, 150, 2010, 330});
    Option2 = Make<QRadioButton>(how, "Option2", QStringLiteral("Per colonna"), {150, 570, 2010, 330});
    auto* order = add<QGroupBox>(nullptr, {2520, 120, 2250, 1020});
    Option3 = Make<QRadioButton>(order, "Option3", QStringLiteral("Crescente"), {150, 150, 2010, 330});
    Option4 = Make<QRadioButton>(order, "Option4", QStringLiteral("Decrescente"), {150, 570, 2010, 330});
    // By default the rows are sorted, in ascending order.
    Option1->setChecked(true);
    Option3->setChecked(true);
    Label1 = add<QLabel>(nullptr, QStringLiteral("Chiave"), {180, 1350, 900, 360});
    Combo1 = add<QComboBox>("Combo1", {1110, 1350, 1320, 360});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1890, 1950, 1380, 420});
    command1->setDefault(true);
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3390, 1950, 1380, 420});
    connect(command1, &QPushButton::clicked, this, &fogliod3::accept);
    connect(Command2, &QPushButton::clicked, this, &fogliod3::reject);
    // Sorting by rows offers the selection's columns as keys, by columns its rows.
    connect(Option1, &QRadioButton::clicked, this, [this] {
        Combo1->clear();
        Foglio* f = LoadedSpreadsheetWindow();
        if (Option1->isChecked() && f) {
            const sheet::Range sel = f->F1Book1->selection();
            fillKeys(sel.c1, sel.c2);
        }
    });
    connect(Option2, &QRadioButton::clicked, this, [this] {
        Combo1->clear();
        Foglio* f = LoadedSpreadsheetWindow();
        if (Option2->isChecked() && f) {
            const sheet::Range sel = f->F1Book1->selection();
            fillKeys(sel.r1, sel.r2);
        }
    });

    // The first fill starts at column 1, not at the selection's first column. With columns 3 to 5
    // selected, it offers 1 to 5, and clicking "Per riga" narrows that to 3 to 5.
    if (Foglio* f = SpreadsheetWindow()) fillKeys(1, f->F1Book1->selection().c2);
}

void fogliod3::fillKeys(int from, int to) {
    // Each item is the number behind a blank, such as " 3", and accept reads it back with Val. If
    // `from` is greater than `to`, nothing is added and no item is selected.
    for (int k = from; k <= to; ++k) Combo1->addItem(QLatin1Char(' ') + QString::number(k));
    if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
}

void fogliod3::accept() {
    // Whatever cannot be done closes the dialog without a word.
    Foglio* f = LoadedSpreadsheetWindow();
    const bool byRows = Option1->isChecked();
    int key = int(std::lround(Val(Combo1->currentText())));
    // Descending order is sent as a negative key: key 4 descending becomes -4.
    if (Option4->isChecked()) key = -key;
    // A key of 0, or no loaded window, sorts nothing, and the dialog still closes.
    if (f && key != 0) {
        const sheet::Range sel = f->F1Book1->selection();
        f->F1Book1->sortRange(sel.r1, sel.c1, sel.r2, sel.c2, byRows, key);
    }
    QDialog::accept();
}
