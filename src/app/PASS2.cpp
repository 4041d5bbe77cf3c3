// The lock window of the tool bar's lock button.
#include "app/PASS2.h"

#include "app/PASS.h"
#include "company/CompanyStatus.h"
#include "shared/Passwords.h"
#include "shared/State.h"
#include "shared/Twips.h"
#include "shared/WindowRegistry.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

PASS2::PASS2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PASS2"));
    setWindowTitle(QStringLiteral("Password"));
    // No control box: the lock is left only through the password.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(3585), twips(1335));

    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setGeometry(twips(360), twips(240), twips(2865), twips(360));
    app::SetUpPasswordField(text1);

    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setGeometry(twips(1125), twips(780), twips(1335), twips(375));
    command1->setDefault(true);
    connect(command1, &QPushButton::clicked, this, &PASS2::onOk);

    G.WorkIndex2 = 0;
    SetCompanyPasswordAccepted(false);
    text1->setFocus();
}

void PASS2::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    app::PlaceAccessWindow(this);
    text1->setFocus();
}

void PASS2::onOk() {
    switch (app::CheckPasswordEntry(text1)) {
    case app::PasswordAnswer::Release:
        SetCompanyPasswordAccepted(true);
        closingByProgram_ = true;
        accept();
        return;
    case app::PasswordAnswer::EndProgram: endProgram(); return;
    case app::PasswordAnswer::TryAgain: return;
    }
}

void PASS2::endProgram() {
    SetCompanyPasswordAccepted(false);
    company::EndProgramAtOnce();
    // Still here only when the end was taken over (tests): the window goes.
    closingByProgram_ = true;
    QDialog::reject();
}

void PASS2::reject() {
    // Esc does not unlock the program.
    if (closingByProgram_) QDialog::reject();
}

void PASS2::closeEvent(QCloseEvent* e) {
    if (e->spontaneous() && !closingByProgram_) {
        // Closed through the window system (Alt+F4): the program ends at once.
        e->ignore();
        endProgram();
        return;
    }
    closingByProgram_ = true;
    QDialog::closeEvent(e);
}

TAVRO_REGISTER_WINDOW(PASS2, Modal)
