// The body shared by the company password window and the lock window.
#include "app/PasswordWindow.h"

#include "company/CompanyStatus.h"
#include "shared/Messages.h"
#include "shared/Passwords.h"
#include "shared/State.h"
#include "shared/WindowRoutines.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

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

PasswordWindow::PasswordWindow(const char* name, Qt::WindowFlags flags, QWidget* parent)
    : windows::Dialog({.name = name, .title = QStringLiteral("Password"), .twipsSize = {3585, 1335},
                       .placement = windows::Placement::Screen, .flags = flags},
                      parent) {
    text1 = add<QLineEdit>("text1", {360, 240, 2865, 360});
    SetUpPasswordField(text1);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1125, 780, 1335, 375});
    command1->setDefault(true);
    connect(command1, &QPushButton::clicked, this, &PasswordWindow::onOk);

    // Each showing counts the wrong passwords from nought again.
    G.WorkIndex2 = 0;
    SetCompanyPasswordAccepted(false);
    text1->setFocus();
}

void PasswordWindow::showEvent(QShowEvent* e) {
    windows::Dialog::showEvent(e);
    text1->setFocus();
}

void PasswordWindow::onOk() {
    switch (CheckPasswordEntry(text1)) {
    case PasswordAnswer::Release:
        SetCompanyPasswordAccepted(true);
        closingByProgram_ = true;
        accept();
        return;
    case PasswordAnswer::EndProgram: endProgram(); return;
    case PasswordAnswer::TryAgain: return;
    }
}

void PasswordWindow::endProgram() {
    SetCompanyPasswordAccepted(false);
    company::EndProgramAtOnce();
    // Still here only when the end was taken over (tests): the window goes.
    closingByProgram_ = true;
    QDialog::reject();
}

void PasswordWindow::reject() {
    // Esc is no way past the password, nor does it unlock the program.
    if (closingByProgram_) QDialog::reject();
}

void PasswordWindow::closeEvent(QCloseEvent* e) {
    if (e->spontaneous() && !closingByProgram_) {
        // Closed through the window system (the close box, Alt+F4): the
        // program ends at once.
        e->ignore();
        endProgram();
        return;
    }
    closingByProgram_ = true;
    QDialog::closeEvent(e);
}

}  // namespace app
