#pragma once
// The company password window: asked when a company with a password is
// chosen.  It lets the program go on only with the right password; closing
// it, or the sixth wrong password, ends the program.

#include <QDialog>

class QLineEdit;
class QPushButton;

class PASS : public QDialog {
    Q_OBJECT
public:
    explicit PASS(QWidget* parent = nullptr);

    QLineEdit* text1;
    QPushButton* command1;  // "OK"

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void onOk();
    void endProgram();
    bool closingByProgram_ = false;
};

namespace app {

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

// Centres a window on the screen (each half of the difference dropped to a
// whole number) and gives it the window background when the parameters ask.
void PlaceAccessWindow(QWidget* window);

}  // namespace app
