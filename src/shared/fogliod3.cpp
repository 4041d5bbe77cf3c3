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

fogliod3::fogliod3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fogliod3"));
    setWindowTitle(QStringLiteral("Ordinamento"));
    setFixedSize(330, 170);
    auto* how = new QGroupBox(this);
    how->setGeometry(12, 8, 150, 68);
    Option1 = new QRadioButton(QStringLiteral("Per riga"), how);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(10, 10, 134, 22);
    Option2 = new QRadioButton(QStringLiteral("Per colonna"), how);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(10, 38, 134, 22);
    auto* order = new QGroupBox(this);
    order->setGeometry(168, 8, 150, 68);
    Option3 = new QRadioButton(QStringLiteral("Crescente"), order);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option3->setGeometry(10, 10, 134, 22);
    Option4 = new QRadioButton(QStringLiteral("Decrescente"), order);
    Option4->setObjectName(QStringLiteral("Option4"));
    Option4->setGeometry(10, 38, 134, 22);
    Option1->setChecked(true);
    Option3->setChecked(true);
    Label1 = new QLabel(QStringLiteral("Chiave"), this);
    Label1->setGeometry(12, 90, 60, 24);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(74, 90, 88, 24);
    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setGeometry(126, 130, 92, 28);
    command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(226, 130, 92, 28);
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

    sheet::CentreOnScreen(this);
    windows::applyWindowBackground(this);
    if (Foglio* f = SpreadsheetWindow()) fillKeys(1, f->F1Book1->selection().c2);
}

void fogliod3::fillKeys(int from, int to) {
    for (int k = from; k <= to; ++k) Combo1->addItem(QLatin1Char(' ') + QString::number(k));
    if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
}

void fogliod3::accept() {
    // Whatever cannot be done closes the dialog without a word.
    Foglio* f = LoadedSpreadsheetWindow();
    const bool byRows = Option1->isChecked();
    int key = int(std::lround(Val(Combo1->currentText())));
    if (Option4->isChecked()) key = -key;
    if (f && key != 0) {
        const sheet::Range sel = f->F1Book1->selection();
        f->F1Book1->sortRange(sel.r1, sel.c1, sel.r2, sel.c2, byRows, key);
    }
    QDialog::accept();
}
