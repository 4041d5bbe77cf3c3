#pragma once
// What the two windows asking the company's password have in common: one
// password field and "OK"; the right password lets the program go on, while
// closing the window, or the sixth wrong password, ends the program.  The
// company choice's window and the lock window differ only in their name and
// in whether they have a close box.

#include "shared/Window.h"

class QLineEdit;
class QPushButton;

namespace app {

class PasswordWindow : public windows::Dialog {
    Q_OBJECT
public:
    QLineEdit* text1;
    QPushButton* command1;  // "OK"

public slots:
    void reject() override;

protected:
    // `name` is the window's name; `flags` say which boxes its title bar has.
    PasswordWindow(const char* name, Qt::WindowFlags flags, QWidget* parent);

    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void onOk();
    void endProgram();
    bool closingByProgram_ = false;
};

// What "OK" of a company password window leads to.
enum class PasswordAnswer { Release, TryAgain, EndProgram };

// The check of the password windows on "OK", against the password of the
// current company (the company register's read buffer).  A wrong password
// beeps, empties the field and counts in WorkIndex2; the sixth in one showing
// answers EndProgram.  With no password stored only an empty field releases.
PasswordAnswer CheckPasswordEntry(QLineEdit* field);

// A password entry: Courier New, asterisks for the characters typed, at most
// 15 of them, the edit menu on the right button.
void SetUpPasswordField(QLineEdit* field);

}  // namespace app
