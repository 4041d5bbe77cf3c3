// The print settings of the spreadsheet window's sheet.

#include "shared/FOGLIO2.h"

#include "shared/Foglio.h"
#include "shared/WindowRegistry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

FOGLIO2::FOGLIO2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FOGLIO2"));
    setWindowTitle(QStringLiteral("Impostazioni stampa"));
    setFixedSize(420, 228);

    Label1 = new QLabel(QStringLiteral("Intestazione"), this);
    Label1->setGeometry(12, 12, 396, 18);
    text1 = new sheet::SheetTextBox(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setGeometry(12, 30, 396, 24);
    Label2 = new QLabel(QStringLiteral("Piè di pagina"), this);
    Label2->setGeometry(12, 62, 396, 18);
    text2 = new sheet::SheetTextBox(this);
    text2->setObjectName(QStringLiteral("text2"));
    text2->setGeometry(12, 80, 396, 24);

    auto* frame = new QGroupBox(this);
    frame->setGeometry(12, 112, 250, 64);
    Option7 = new QRadioButton(QStringLiteral("Orientamento orizzontale"), frame);
    Option7->setObjectName(QStringLiteral("Option7"));
    Option7->setGeometry(10, 8, 234, 22);
    Option8 = new QRadioButton(QStringLiteral("Orientamento verticale"), frame);
    Option8->setObjectName(QStringLiteral("Option8"));
    Option8->setGeometry(10, 34, 234, 22);
    Check1 = new QCheckBox(QStringLiteral("Stampa griglia"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(278, 124, 130, 22);

    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setGeometry(216, 190, 92, 28);
    command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(316, 190, 92, 28);
    connect(command1, &QPushButton::clicked, this, &FOGLIO2::accept);
    connect(Command2, &QPushButton::clicked, this, &FOGLIO2::reject);

    // Load: the sheet's settings as they are.
    sheet::CentreOnScreen(this);
    windows::applyWindowBackground(this);
    if (Foglio* f = SpreadsheetWindow()) {
        text1->setText(f->F1Book1->printHeader());
        text2->setText(f->F1Book1->printFooter());
        (f->F1Book1->printLandscape() ? Option7 : Option8)->setChecked(true);
        Check1->setChecked(f->F1Book1->printGridLines());
    }
}

void FOGLIO2::accept() {
    if (Foglio* f = SpreadsheetWindow()) {
        f->F1Book1->setPrintHeader(text1->text());
        f->F1Book1->setPrintFooter(text2->text());
        if (Option7->isChecked()) f->F1Book1->setPrintLandscape(true);
        if (Option8->isChecked()) f->F1Book1->setPrintLandscape(false);
        f->F1Book1->setPrintGridLines(Check1->isChecked());
    }
    QDialog::accept();
}
