// The company password window asked by the company choice.
#include "app/PASS.h"

#include "company/CompanyStatus.h"
#include "shared/Messages.h"
#include "shared/Passwords.h"
#include "shared/State.h"
#include "shared/Twips.h"
#include "shared/WindowRegistry.h"
#include "shared/WindowRoutines.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace app {

PasswordAnswer CheckPasswordEntry(QLineEdit* field) {
    const QString stored = G.dataz.rb.companyPassword;
    if (stored.isEmpty()) {
        // Nothing to check: only an empty field goes through.
        if (field->text().isEmpty()) return PasswordAnswer::Release;
        Beep();
        field->setFocus();
        return PasswordAnswer::TryAgain;
    }
    if (VerifyCompanyPassword(field->text(), stored)) return PasswordAnswer::Release;
    Beep();
    field->clear();
    ++G.WorkIndex2;
    if (G.WorkIndex2 > 5) return PasswordAnswer::EndProgram;
    field->setFocus();
    return PasswordAnswer::TryAgain;
}

void SetUpPasswordField(QLineEdit* field) {
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(10);
    field->setFont(f);
    field->setEchoMode(QLineEdit::Password);
    field->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    field->setMaxLength(CompanyPasswordMaxLength);
    UseEditPopupMenu(field);
}

void PlaceAccessWindow(QWidget* window) {
    windows::applyWindowBackground(window);
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

}  // namespace app

PASS::PASS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PASS"));
    setWindowTitle(QStringLiteral("Password"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(3585), twips(1335));

    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setGeometry(twips(360), twips(240), twips(2865), twips(360));
    app::SetUpPasswordField(text1);

    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setGeometry(twips(1125), twips(780), twips(1335), twips(375));
    command1->setDefault(true);
    connect(command1, &QPushButton::clicked, this, &PASS::onOk);

    G.WorkIndex2 = 0;
    SetCompanyPasswordAccepted(false);
    text1->setFocus();
}

void PASS::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    app::PlaceAccessWindow(this);
    text1->setFocus();
}

void PASS::onOk() {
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

void PASS::endProgram() {
    SetCompanyPasswordAccepted(false);
    company::EndProgramAtOnce();
    // Still here only when the end was taken over (tests): the window goes.
    closingByProgram_ = true;
    QDialog::reject();
}

void PASS::reject() {
    // Esc is no way past the password.
    if (closingByProgram_) QDialog::reject();
}

void PASS::closeEvent(QCloseEvent* e) {
    if (e->spontaneous() && !closingByProgram_) {
        // The close box: the program ends at once.
        e->ignore();
        endProgram();
        return;
    }
    closingByProgram_ = true;
    QDialog::closeEvent(e);
}

TAVRO_REGISTER_WINDOW(PASS, Modal)
