// The body shared by the company password window and the lock window.
#include "app/PasswordWindow.h"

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

PasswordWindow::PasswordWindow(const QString& name, Qt::WindowFlags flags, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Password"));
    setWindowFlags(flags);
    setFixedSize(twips(3585), twips(1335));

    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setGeometry(twips(360), twips(240), twips(2865), twips(360));
    SetUpPasswordField(text1);

    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setGeometry(twips(1125), twips(780), twips(1335), twips(375));
    command1->setDefault(true);
    connect(command1, &QPushButton::clicked, this, &PasswordWindow::onOk);

    // Each showing counts the wrong passwords from nought again.
    G.WorkIndex2 = 0;
    SetCompanyPasswordAccepted(false);
    text1->setFocus();
}

void PasswordWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    PlaceAccessWindow(this);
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
