// APANNO: opens the fiscal year that follows the current one ("Apertura archivi nuovo anno").
#include "company/APANNO.h"

#include "company/NewYear.h"
#include "company/WindowPlacement.h"
#include "shared/Twips.h"
#include "shared/WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

APANNO::APANNO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("APANNO"));
    setWindowTitle(QStringLiteral("Apertura archivi nuovo anno"));
    setFixedSize(twips(4800), twips(1800));
    windows::applyWindowBackground(this);

    Label1 = new QLabel(QStringLiteral("Nuovo anno contabile ") + company::NextYearText(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    Label1->setGeometry(twips(240), twips(300), twips(4320), twips(375));

    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setGeometry(twips(1020), twips(1020), twips(1320), twips(405));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(2460), twips(1020), twips(1320), twips(405));

    connect(command1, &QPushButton::clicked, this, [this] { OpenNextYear(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
}

void APANNO::OpenNextYear() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const company::NewYearOutcome out = company::OpenNextYear();
    QApplication::restoreOverrideCursor();
    if (out == company::NewYearOutcome::Created)
        accept();
    else
        reject();
}

void APANNO::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    company::CentreOnScreen(this);
}

TAVRO_REGISTER_WINDOW(APANNO, Modal)
