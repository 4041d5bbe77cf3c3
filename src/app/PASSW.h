#pragma once
// The password change of the current company: sets, changes or removes the
// password the company choice asks for.  The old password opens the fields
// of the new one.

#include "shared/Window.h"

class FieldChecks;
class QLabel;
class QLineEdit;
class QPushButton;

class PASSW : public windows::Dialog {
    Q_OBJECT
public:
    explicit PASSW(QWidget* parent = nullptr);

    QLabel* Label1;  // "Password attuale"
    QLineEdit* text1;
    QLabel* Label2;  // "Nuova password"
    QLineEdit* text2;
    QLabel* Label3;  // "Conferma password"
    QLineEdit* text3;
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"
    QPushButton* Command3;  // tiny, no caption: lets Tab leave text1 while the rest is disabled

private:
    bool checkOldPassword();
    void openNewPassword();
    void onOk();

    FieldChecks* checks_;
    bool saving_ = false;
};
