// The password change window of menu key "v2".
#include "app/PASSW.h"

#include "app/PasswordWindow.h"
#include "shared/EntryFields.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Passwords.h"
#include "shared/State.h"
#include "shared/archive/Records.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PASSW::PASSW(QWidget* parent)
    : windows::Dialog({.name = "PASSW", .title = QStringLiteral("Cambio password"), .twipsSize = {4935, 2430},
                       .placement = windows::Placement::Screen,
                       .flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint},
                      parent) {
    auto label = [this](const char* name, const QString& caption, int top) {
        return add<QLabel>(name, caption, {240, top + 45, 1935, 285});
    };
    auto field = [this](const char* name, int top) {
        auto* t = add<QLineEdit>(name, {2280, top, 2295, 360});
        app::SetUpPasswordField(t);
        return t;
    };
    Label1 = label("Label1", QStringLiteral("Password attuale"), 240);
    text1 = field("text1", 240);
    Label2 = label("Label2", QStringLiteral("Nuova password"), 720);
    text2 = field("text2", 720);
    Label3 = label("Label3", QStringLiteral("Conferma password"), 1200);
    text3 = field("text3", 1200);

    Command3 = add<QPushButton>("Command3", {4650, 285, 45, 45});
    Command3->setFlat(true);
    Command3->setAutoDefault(false);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1080, 1815, 1335, 375});
    command1->setAutoDefault(false);
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {2520, 1815, 1335, 375});
    Command2->setAutoDefault(false);

    setTabOrder(text1, Command3);
    setTabOrder(Command3, text2);
    setTabOrder(text2, text3);
    setTabOrder(text3, command1);
    setTabOrder(command1, Command2);

    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(text2), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(text3), static_cast<QWidget*>(command1)})
        w->setEnabled(false);
    G.WorkIndex2 = 0;

    checks_ = new FieldChecks(this);
    checks_->add(text1, [this] { return checkOldPassword(); });
    checks_->exempt(Command2);

    connect(command1, &QPushButton::clicked, this, &PASSW::onOk);
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });
    text1->setFocus();
}

bool PASSW::checkOldPassword() {
    const QString stored = G.dataz.rb.companyPassword;
    const QString typed = text1->text();
    if (stored.isEmpty()) {
        // A company without a password takes only an empty old password.
        if (!typed.isEmpty()) {
            Beep();
            text1->clear();
            return false;
        }
        openNewPassword();
        return true;
    }
    if (typed.isEmpty()) {
        // Leaving it empty keeps the new password closed; saving needs it.
        if (!saving_) return true;
        Beep();
        return false;
    }
    if (!VerifyCompanyPassword(typed, stored)) {
        Beep();
        text1->clear();
        return false;
    }
    openNewPassword();
    return true;
}

void PASSW::openNewPassword() {
    if (saving_) return;
    for (QWidget* w : {static_cast<QWidget*>(text2), static_cast<QWidget*>(Label2), static_cast<QWidget*>(text3),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(command1)})
        w->setEnabled(true);
    text2->setFocus();
}

void PASSW::onOk() {
    // The old password is checked again: it may have changed since it was left.
    saving_ = true;
    const bool oldOk = checks_->runAll();
    saving_ = false;
    if (!oldOk) return;

    if (text3->text() != text2->text()) {
        Beep();
        ShowMessage(QStringLiteral("La nuova password e la conferma password non sono uguali"), MsgExclamation,
                    QString());
        text2->setFocus();
        return;
    }
    // Both left blank: the company has no password any more.
    const QString stored = (text2->text().trimmed().isEmpty() && text3->text().trimmed().isEmpty())
                               ? QString()
                               : HashCompanyPassword(text2->text());

    // The slot as it stands now, so that a change another workstation made to
    // the company's data is not written back over; only the password changes.
    CompanyRecord current;
    QString found, primary;
    qint16 status = vmx::VmxGet(G.dataz.handle, 0, vmx::Find, G.CompanyCode, found, primary, current);
    if (status == vmx::Ok) {
        G.dataz.wb = current;
        G.dataz.wb.companyPassword = stored;
        status = vmx::VmxPut(G.dataz.handle, G.CompanyCode, G.dataz.wb, vmx::Replace);
    }
    if (status == vmx::Ok) status = vmx::VmxFlush(G.dataz.handle);
    G.IsamStatus = status;
    ReportArchiveError(OpWrite, 3, 445);
    // A password that was not stored is not the company's password: the
    // read buffer keeps the old one and the window keeps what was typed.
    if (status != vmx::Ok) return;
    G.dataz.rb = G.dataz.wb;
    accept();
}

TAVRO_REGISTER_WINDOW(PASSW)
