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

fogliod1::fogliod1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fogliod1"));
    setWindowTitle(QStringLiteral("Larghezza colonna"));
    setFixedSize(300, 100);
    Label1 = new QLabel(QStringLiteral("Larghezza"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 18, 90, 24);
    text1 = new sheet::SheetTextBox(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setGeometry(104, 18, 120, 24);
    text1->setAlignment(Qt::AlignRight);
    // A numeric box: digits, the separators and a sign.
    text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.,]*")), text1));
    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setGeometry(96, 62, 92, 28);
    command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(196, 62, 92, 28);
    connect(command1, &QPushButton::clicked, this, &fogliod1::accept);
    connect(Command2, &QPushButton::clicked, this, &fogliod1::reject);

    sheet::CentreOnScreen(this);
    windows::applyWindowBackground(this);
    // The mode is read once, now.
    mode_ = G.SizeDialogMode;
    Foglio* f = SpreadsheetWindow();
    if (!f) return;
    const sheet::Range sel = f->F1Book1->selection();
    if (mode_ == 1) {
        setWindowTitle(QStringLiteral("Altezza riga"));
        Label1->setText(QStringLiteral(" Altezza"));
        text1->setText(QString::number(f->F1Book1->rowHeight(sel.r1)));
    } else if (mode_ == 2) {
        setWindowTitle(QStringLiteral("Larghezza colonna"));
        Label1->setText(QStringLiteral("Larghezza"));
        text1->setText(QString::number(f->F1Book1->colWidth(sel.c1)));
    }
}

void fogliod1::accept() {
    double value = 0;
    if (!ParseAmount(text1->text(), value)) value = Val(text1->text());
    if (value > sheet::MaxSize) {
        value = sheet::MaxSize;
        text1->setText(QString::number(sheet::MaxSize));
    }
    const int size = int(std::lround(value));
    if (Foglio* f = SpreadsheetWindow()) {
        const sheet::Range sel = f->F1Book1->selection();
        if (mode_ == 1) f->F1Book1->setRowHeight(sel.r1, sel.r2, size, false);
        if (mode_ == 2) f->F1Book1->setColWidth(sel.c1, sel.c2, size, false);
    }
    QDialog::accept();
}
