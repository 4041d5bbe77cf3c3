// DUPLICA: makes a new company that is a copy of the current company in the
// current fiscal year ("Duplicazione azienda").
#include "company/DUPLICA.h"

#include "company/DUPLICACompany.h"
#include "company/WindowPlacement.h"
#include "shared/PlainLineFields.h"
#include "shared/Twips.h"
#include "shared/WindowRegistry.h"
#include "shared/WindowRoutines.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DUPLICA::DUPLICA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DUPLICA"));
    setWindowTitle(QStringLiteral("Duplicazione azienda"));
    setFixedSize(twips(6840), twips(2820));
    windows::applyWindowBackground(this);

    Label1 = new QLabel(QStringLiteral("Viene creata una nuova azienda con gli stessi archivi, sia dati che valori, "
                                       "dell'azienda e dell'anno contabile corrente."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(twips(240), twips(180), twips(6360), twips(600));
    Label2 = new QLabel(QStringLiteral("Descrizione nuova azienda"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips(240), twips(960), twips(6360), twips(255));
    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setMaxLength(40);
    text1->setFont(QFont(QStringLiteral("Courier New"), 10));
    text1->setGeometry(twips(240), twips(1260), twips(6360), twips(315));
    text1->setText(company::DuplicateNameProposal());
    UseEditPopupMenu(text1);
    UsePlainLineEntry(text1);

    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setGeometry(twips(3780), twips(2040), twips(1320), twips(405));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(5280), twips(2040), twips(1320), twips(405));

    connect(command1, &QPushButton::clicked, this, [this] { DuplicateCompany(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
}

void DUPLICA::DuplicateCompany() {
    bool waiting = false;
    const company::DuplicationResult r = company::DuplicateCompany(text1->text(), [&waiting](bool on) {
        if (on == waiting) return;
        waiting = on;
        if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    });
    if (waiting) QApplication::restoreOverrideCursor();
    switch (r.outcome) {
    case company::DuplicationOutcome::Duplicated: accept(); return;
    case company::DuplicationOutcome::NameMissing: text1->setFocus(); return;
    default: return;  // the window stays open with the name as typed
    }
}

void DUPLICA::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    company::CentreOnScreen(this);
}

TAVRO_REGISTER_WINDOW(DUPLICA, Modal)
