// The company password windows: the right password lets the program go on,
// a wrong one is counted and the sixth ends the program; the password change
// stores a salted hash, removes the password, and stores nothing when the
// confirmation differs or the write fails.

#include "app/PASS.h"
#include "app/PASS2.h"
#include "app/PASSW.h"
#include "app/PopupMenus.h"
#include "company/CompanyStatus.h"
#include "company/CompanyWindows.h"
#include "shared/Catalogue.h"
#include "shared/Messages.h"
#include "shared/Passwords.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/archive/Records.h"
#include "tests/support/Adapter.h"
#include "tests/support/Waits.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QObject>
#include <QSpontaneKeyEvent>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <memory>

using testsupport::TestData;

namespace {

// The company's record as the register holds it.
CompanyRecord storedCompany() {
    // Reads the record straight from the register file with Find on G.CompanyCode, rather than
    // from G.dataz.rb, so tests can compare the file and the buffer. The return code is ignored:
    // if nothing is found, a default record comes back.
    CompanyRecord r;
    QString found, key;
    vmx::VmxGet(G.dataz.handle, 0, vmx::Find, G.CompanyCode, found, key, r);
    return r;
}

// Gives the current company `plain` as its password, in the register and
// in the read buffer, as the company choice leaves it.
void givePassword(const QString& plain) {
    // Reads the stored record, replaces only the password with its hash and writes it back with
    // Replace, which must return 0. The flush puts it in the file before any window reads it.
    CompanyRecord r = storedCompany();
    r.companyPassword = HashCompanyPassword(plain);
    QCOMPARE(vmx::VmxPut(G.dataz.handle, G.CompanyCode, r, vmx::Replace), qint16(0));
    vmx::VmxFlush(G.dataz.handle);
    G.dataz.rb = r;
}

// Builds a close event marked spontaneous, as the window's close button sends it, and delivers it
// directly. A plain close() call is not spontaneous, and the close-box test expects that one not
// to end the program.
void closeBox(QWidget* w) {
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
}

// Sets the field's whole text at once and clicks OK. It works for any window with text1 and
// command1 members, which is why PASS, PASS2 and the window shown through the hook can all use it.
template <class W> void typeAndConfirm(W& w, const QString& text) {
    w.text1->setText(text);
    QTest::mouseClick(w.command1, Qt::LeftButton);
}

// Shows a window and waits until it takes the keyboard.
void showActive(QWidget* w) {
    // A failing QVERIFY here returns from this helper only. The calling test goes on and is
    // already marked as failed.
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Leaves a field with Tab and lets its check run.
void tabAway(QWidget* field) {
    QTest::keyClick(field, Qt::Key_Tab);
    testsupport::Settle();
}

}  // namespace

// The end-program hook installed in init only counts into ended_, so the tests check that count
// instead of the program really ending.
class TestPass : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestData> data_;
    int ended_ = 0;

    // The lock window and the company choice's window check alike.
    template <class W> void rightPasswordReleases() {
        givePassword(QStringLiteral("Segreto1"));
        W w;
        showActive(&w);
        // The blanks around the password are ignored: the window accepts it as the stored
        // "Segreto1".
        typeAndConfirm(w, QStringLiteral("  Segreto1  "));
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(CompanyPasswordAccepted());
        QCOMPARE(data_->platform.beeps, 0);
        QVERIFY(data_->responder.messages().empty());
        QCOMPARE(ended_, 0);
    }

    template <class W> void sixthWrongPasswordEndsTheProgram() {
        givePassword(QStringLiteral("Segreto1"));
        W w;
        showActive(&w);
        // G.WorkIndex2 counts the wrong tries. Each wrong try raises it by one, beeps once and
        // clears the field while the window stays open. The sixth ends the program.
        G.WorkIndex2 = 0;
        for (int i = 1; i <= 5; ++i) {
            typeAndConfirm(w, QStringLiteral("sbagliata"));
            QVERIFY(w.isVisible());
            QVERIFY(w.text1->text().isEmpty());
            QCOMPARE(int(G.WorkIndex2), i);
            QCOMPARE(data_->platform.beeps, i);
        }
        QCOMPARE(ended_, 0);
        // This sixth try differs from the stored password only in the case of its first letter,
        // and it still counts as wrong.
        typeAndConfirm(w, QStringLiteral("segreto1"));  // case counts
        QCOMPARE(ended_, 1);
        QCOMPARE(data_->platform.beeps, 6);
        QVERIFY(!w.isVisible());
        QVERIFY(!CompanyPasswordAccepted());
        QVERIFY(data_->responder.messages().empty());
    }

    template <class W> void rightPasswordAfterFiveWrong() {
        givePassword(QStringLiteral("abc"));
        W w;
        showActive(&w);
        // Five wrong tries are below the limit, so the right password that follows is still
        // accepted.
        for (int i = 0; i < 5; ++i) typeAndConfirm(w, QStringLiteral("abd"));
        typeAndConfirm(w, QStringLiteral("abc"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(ended_, 0);
        // Each showing counts from 0 again.
        W again;
        // Constructing the window alone, without showing it, puts the counter back to 0.
        QCOMPARE(int(G.WorkIndex2), 0);
    }

    // With no password stored, a non-empty entry is refused with one beep. It is not counted as a
    // wrong try and the text is left in the field. Only an empty field is accepted.
    template <class W> void withoutPasswordOnlyAnEmptyFieldReleases() {
        givePassword(QString());
        W w;
        showActive(&w);
        typeAndConfirm(w, QStringLiteral("qualcosa"));
        QVERIFY(w.isVisible());
        QCOMPARE(data_->platform.beeps, 1);
        QCOMPARE(int(G.WorkIndex2), 0);  // not a wrong password: nothing to count
        QCOMPARE(w.text1->text(), QStringLiteral("qualcosa"));
        typeAndConfirm(w, QString());
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    template <class W> void closeBoxEndsTheProgramEscDoesNothing() {
        givePassword(QStringLiteral("abc"));
        W w;
        showActive(&w);
        // Esc neither closes the window nor ends the program.
        QTest::keyClick(w.text1, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(ended_, 0);
        closeBox(&w);
        QCOMPARE(ended_, 1);
        QVERIFY(!w.isVisible());
        QVERIFY(!CompanyPasswordAccepted());
        // The program closing it (an unload) is no end of the program.
        W w2;
        showActive(&w2);
        // A close() from the program is not spontaneous, so ended_ stays at 1.
        w2.close();
        QCOMPARE(ended_, 1);
    }

private slots:
    void init() {
        data_ = std::make_unique<TestData>();
        // Creates the register that holds the company under G.CompanyCode, which storedCompany and
        // givePassword read and write.
        testsupport::MakeCompanyRegister(G.CompanyCode, QStringLiteral("Azienda di prova"));
        ended_ = 0;
        // The hook captures this test object. cleanup clears it before the windows are unloaded
        // and the data is dropped.
        company::setEndProgramHook([this] { ++ended_; });
        // Any message fails the test at once. The tests that expect a message call
        // answer(AnswerOk) before the click that shows it.
        data_->responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            QFAIL(qPrintable(QStringLiteral("unexpected message: ") + m.text));
        };
    }
    void cleanup() {
        company::setEndProgramHook(nullptr);
        windows::setModalShownHook(nullptr);
        windows::unloadAll();
        data_.reset();
    }

    // PASS has a close box and PASS2 has none. Both fields mask what is typed, hold up to 15
    // characters and use Courier New, and all three windows are registered as modal. The
    // screenshot is taken with "abc" typed, which is cleared afterwards.
    void passwordWindowsLook() {
        PASS p;
        QCOMPARE(p.windowTitle(), QStringLiteral("Password"));
        QCOMPARE(p.command1->text(), QStringLiteral("OK"));
        QVERIFY(p.windowFlags() & Qt::WindowCloseButtonHint);
        PASS2 p2;
        QCOMPARE(p2.windowTitle(), QStringLiteral("Password"));
        QVERIFY(!(p2.windowFlags() & Qt::WindowCloseButtonHint));  // no control box
        for (QLineEdit* field : {p.text1, p2.text1}) {
            QCOMPARE(field->echoMode(), QLineEdit::Password);
            QCOMPARE(field->maxLength(), 15);
            QCOMPARE(field->font().family(), QStringLiteral("Courier New"));
        }
        QCOMPARE(windows::registeredModality(QStringLiteral("PASS")), windows::Modality::Modal);
        QCOMPARE(windows::registeredModality(QStringLiteral("PASS2")), windows::Modality::Modal);
        QCOMPARE(windows::registeredModality(QStringLiteral("PASSW")), windows::Modality::Modal);
        showActive(&p);
        p.text1->setText(QStringLiteral("abc"));
        p.grab().save(testsupport::ShotFile(QStringLiteral("pass.png")));
        p.text1->clear();
    }

    // The sixteenth keystroke is dropped by the 15-character limit. The 15 characters kept equal
    // the stored password, so OK accepts them.
    void fieldsRefuseASixteenthCharacter() {
        givePassword(QStringLiteral("123456789012345"));
        PASS w;
        showActive(&w);
        QTest::keyClicks(w.text1, QStringLiteral("1234567890123456"));
        QCOMPARE(w.text1->text(), QStringLiteral("123456789012345"));
        QTest::mouseClick(w.command1, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void passRightPassword() { rightPasswordReleases<PASS>(); }
    void pass2RightPassword() { rightPasswordReleases<PASS2>(); }
    void passSixthWrongEnds() { sixthWrongPasswordEndsTheProgram<PASS>(); }
    void pass2SixthWrongEnds() { sixthWrongPasswordEndsTheProgram<PASS2>(); }
    void passRightAfterFiveWrong() { rightPasswordAfterFiveWrong<PASS>(); }
    void pass2RightAfterFiveWrong() { rightPasswordAfterFiveWrong<PASS2>(); }
    void passWithoutPassword() { withoutPasswordOnlyAnEmptyFieldReleases<PASS>(); }
    void pass2WithoutPassword() { withoutPasswordOnlyAnEmptyFieldReleases<PASS2>(); }
    void passCloseBox() { closeBoxEndsTheProgramEscDoesNothing<PASS>(); }
    void pass2CloseBox() { closeBoxEndsTheProgramEscDoesNothing<PASS2>(); }

    void enterKeyConfirms() {
        givePassword(QStringLiteral("abc"));
        PASS w;
        showActive(&w);
        QTest::keyClicks(w.text1, QStringLiteral("abc"));
        // Return in the field confirms the entry, as OK does.
        QTest::keyClick(w.text1, Qt::Key_Return);
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void companyChoiceAsksThePasswordByName() {
        givePassword(QStringLiteral("Segreto1"));
        company::RegisterCompanyWindows();
        {
            // The inner block closes both files before the company choice reads them.
            QFile www(G.DataPath + QStringLiteral("www"));
            QVERIFY(www.open(QIODevice::WriteOnly));
            www.write("Azienda di prova\r\n");
            QFile sugg(G.DataPath + QStringLiteral("sugg6.dat"));
            QVERIFY(sugg.open(QIODevice::WriteOnly));
            sugg.write("n\n");
        }
        CloseCompanyYearArchives();
        QStringList seen;
        int tries = 0;
        data_->responder.answer(AnswerOk);  // the test company names no revenue account
        // The hook answers each modal window as it is shown. SCELTA gets OK, PASS gets one wrong
        // try and then the right one, and any other window is closed. The expected list shows that
        // only SCELTA and PASS appear.
        windows::setModalShownHook([&](const QString& name, QWidget* w) {
            seen << name;
            if (name == QLatin1String("SCELTA")) {
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("command1")), Qt::LeftButton);
            } else if (name == QLatin1String("PASS")) {
                auto* pass = qobject_cast<PASS*>(w);
                QVERIFY(pass);
                typeAndConfirm(*pass, QStringLiteral("sbagliata"));
                ++tries;
                typeAndConfirm(*pass, QStringLiteral("Segreto1"));
                ++tries;
            } else {
                w->close();
            }
        });
        company::ShowCompanyChoice();
        QCOMPARE(seen, (QStringList{QStringLiteral("SCELTA"), QStringLiteral("PASS")}));
        QCOMPARE(tries, 2);
        QVERIFY(CompanyPasswordAccepted());
        QCOMPARE(G.CompanyCode, QStringLiteral("AB"));
        // A non-zero handle shows the company's archives were opened again after
        // CloseCompanyYearArchives.
        QVERIFY(G.pc.handle != 0);
        QCOMPARE(ended_, 0);
        // Removes the windows that RegisterCompanyWindows registered, so later tests do not find
        // them in the registry.
        windows::unregisterWindow(QStringLiteral("SCELTA"));
        windows::unregisterWindow(QStringLiteral("APRIAZ"));
        windows::unregisterWindow(QStringLiteral("APANNO"));
        windows::unregisterWindow(QStringLiteral("REGDATI"));
    }

    void passThroughTheRegistryEndsOnTheSixth() {
        givePassword(QStringLiteral("abc"));
        windows::setModalShownHook([](const QString&, QWidget* w) {
            auto* pass = qobject_cast<PASS*>(w);
            // Tries "x" until the window hides, at most six times. The program must end on the
            // sixth try.
            for (int i = 0; i < 6 && pass->isVisible(); ++i) typeAndConfirm(*pass, QStringLiteral("x"));
        });
        windows::open(QStringLiteral("PASS"));
        QCOMPARE(ended_, 1);
        QVERIFY(!CompanyPasswordAccepted());
    }

    void rightButtonShowsTheEditMenuInTheModalWindow() {
        givePassword(QStringLiteral("abc"));
        QWidget frame;
        // The popup menus need a parent frame; this plain widget serves for the test only.
        app::BuildPopupMenus(&frame);
        QString shownName, selected;
        windows::setModalShownHook([&](const QString&, QWidget* w) {
            auto* pass = qobject_cast<PASS*>(w);
            pass->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(pass));
            QTest::keyClicks(pass->text1, QStringLiteral("abc"));
            QTest::mousePress(pass->text1, Qt::RightButton);
            QMenu* menu = app::PopupMenus()->shownMenu();
            QVERIFY(menu);
            shownName = menu->objectName();
            // After the popd action is triggered, the whole typed text is selected, which the
            // selectedText check reads. The menu is then closed and OK confirms the right
            // password.
            menu->findChild<QAction*>(QStringLiteral("popd"))->trigger();
            menu->close();
            selected = pass->text1->selectedText();
            QTest::mouseClick(pass->command1, Qt::LeftButton);
        });
        QVERIFY(windows::open(QStringLiteral("PASS")));
        QCOMPARE(shownName, QStringLiteral("PopMenu1"));
        QCOMPARE(selected, QStringLiteral("abc"));
        QVERIFY(CompanyPasswordAccepted());
    }

    // ---- PASSW ----

    void changeWindowStartsClosed() {
        // Only the old-password field and Annulla start enabled. The rest opens once the old
        // password has been checked.
        PASSW w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Cambio password"));
        QCOMPARE(w.Label1->text(), QStringLiteral("Password attuale"));
        QCOMPARE(w.Label2->text(), QStringLiteral("Nuova password"));
        QCOMPARE(w.Label3->text(), QStringLiteral("Conferma password"));
        QCOMPARE(w.command1->text(), QStringLiteral("OK"));
        QCOMPARE(w.Command2->text(), QStringLiteral("&Annulla"));
        QVERIFY(w.Command3->text().isEmpty());
        for (QWidget* c : {static_cast<QWidget*>(w.Label2), static_cast<QWidget*>(w.text2),
                           static_cast<QWidget*>(w.Label3), static_cast<QWidget*>(w.text3),
                           static_cast<QWidget*>(w.command1)})
            QVERIFY(!c->isEnabled());
        QVERIFY(w.text1->isEnabled() && w.Command2->isEnabled());
        for (QLineEdit* f : {w.text1, w.text2, w.text3}) {
            QCOMPARE(f->echoMode(), QLineEdit::Password);
            QCOMPARE(f->maxLength(), 15);
        }
        // Tab order: text1, Command3, text2, text3, OK, Annulla.
        auto next = [](QWidget* from) {
            QWidget* n = from->nextInFocusChain();
            while (n != from && !(n->focusPolicy() & Qt::TabFocus)) n = n->nextInFocusChain();
            return n;
        };
        QCOMPARE(next(w.text1), static_cast<QWidget*>(w.Command3));
        QCOMPARE(next(w.Command3), static_cast<QWidget*>(w.text2));
        QCOMPARE(next(w.text2), static_cast<QWidget*>(w.text3));
        QCOMPARE(next(w.text3), static_cast<QWidget*>(w.command1));
        QCOMPARE(next(w.command1), static_cast<QWidget*>(w.Command2));
        showActive(&w);
        w.grab().save(testsupport::ShotFile(QStringLiteral("passw.png")));
    }

    void setAPasswordWhereThereWasNone() {
        givePassword(QString());
        const CompanyRecord before = storedCompany();
        PASSW w;
        showActive(&w);
        w.text1->setFocus();
        // With no password stored, leaving the old field empty is accepted. This enables the new
        // fields and OK and moves the focus to text2.
        tabAway(w.text1);
        QVERIFY(w.text2->isEnabled() && w.text3->isEnabled() && w.command1->isEnabled() && w.Label2->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.text2));
        QTest::keyClicks(w.text2, QStringLiteral("Nuova 15"));
        QTest::keyClicks(w.text3, QStringLiteral("Nuova 15"));
        QTest::mouseClick(w.command1, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));

        const CompanyRecord after = storedCompany();
        // What is stored is a salted hash with the pbkdf2-sha256$ prefix and never the plain text.
        // The read buffer is updated too, and the record's other fields keep their values.
        QVERIFY(after.companyPassword.startsWith(QStringLiteral("pbkdf2-sha256$")));
        QVERIFY(!after.companyPassword.contains(QStringLiteral("Nuova")));
        QVERIFY(VerifyCompanyPassword(QStringLiteral("Nuova 15"), after.companyPassword));
        QCOMPARE(G.dataz.rb.companyPassword, after.companyPassword);
        QCOMPARE(after.companyName, before.companyName);
        QCOMPARE(after.companyActive, before.companyActive);
        QCOMPARE(after.slotEverUsed, before.slotEverUsed);
        QCOMPARE(data_->platform.beeps, 0);

        // The lock asks for the new password at once.
        PASS2 lock;
        showActive(&lock);
        typeAndConfirm(lock, QStringLiteral("Nuova 15"));
        QCOMPARE(lock.result(), int(QDialog::Accepted));
    }

    void noPasswordTakesOnlyAnEmptyOldOne() {
        givePassword(QString());
        PASSW w;
        showActive(&w);
        w.text1->setFocus();
        QTest::keyClicks(w.text1, QStringLiteral("abc"));
        tabAway(w.text1);
        // With no password stored, a non-empty old password is refused with a beep. The field is
        // cleared and the focus stays in it.
        QCOMPARE(data_->platform.beeps, 1);
        QVERIFY(w.text1->text().isEmpty());
        QVERIFY(!w.text2->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.text1));
    }

    void wrongOldPasswordNeverCounts() {
        givePassword(QStringLiteral("Vecchia"));
        PASSW w;
        showActive(&w);
        // Seven wrong old passwords beep seven times. They never raise G.WorkIndex2 and never end
        // the program, unlike the lock windows.
        for (int i = 1; i <= 7; ++i) {
            w.text1->setFocus();
            QTest::keyClicks(w.text1, QStringLiteral("sbagliata"));
            tabAway(w.text1);
            QCOMPARE(data_->platform.beeps, i);
            QVERIFY(w.text1->text().isEmpty());
            QVERIFY(!w.text2->isEnabled());
        }
        QCOMPARE(int(G.WorkIndex2), 0);
        QCOMPARE(ended_, 0);
        // Left empty: nothing happens.
        w.text1->setFocus();
        tabAway(w.text1);
        QCOMPARE(data_->platform.beeps, 7);
        QVERIFY(!w.text2->isEnabled());
        // The right one, with blanks around it, opens the new password.
        w.text1->setFocus();
        QTest::keyClicks(w.text1, QStringLiteral(" Vecchia "));
        tabAway(w.text1);
        QVERIFY(w.text2->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.text2));
    }

    void confirmationMustMatch() {
        givePassword(QStringLiteral("Vecchia"));
        const QString storedBefore = storedCompany().companyPassword;
        PASSW w;
        showActive(&w);
        w.text1->setFocus();
        QTest::keyClicks(w.text1, QStringLiteral("Vecchia"));
        tabAway(w.text1);
        QTest::keyClicks(w.text2, QStringLiteral("Nuova"));
        // The trailing blank makes the confirmation differ, so the message is shown, the focus
        // goes back to text2 and nothing is stored.
        QTest::keyClicks(w.text3, QStringLiteral("Nuova "));  // compared exactly
        data_->responder.answer(AnswerOk);
        QTest::mouseClick(w.command1, Qt::LeftButton);
        QCOMPARE(data_->responder.messages().size(), size_t(1));
        QCOMPARE(data_->responder.messages()[0].text,
                 QStringLiteral("La nuova password e la conferma password non sono uguali"));
        QCOMPARE(data_->responder.messages()[0].buttons, 48);
        QVERIFY(data_->responder.messages()[0].title.isEmpty());
        QCOMPARE(data_->platform.beeps, 2);  // the window's, and the message window's own
        QVERIFY(w.isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.text2));
        QCOMPARE(storedCompany().companyPassword, storedBefore);
        QCOMPARE(G.dataz.rb.companyPassword, storedBefore);
    }

    void clearingBothRemovesThePassword() {
        givePassword(QStringLiteral("Vecchia"));
        PASSW w;
        showActive(&w);
        w.text1->setFocus();
        QTest::keyClicks(w.text1, QStringLiteral("Vecchia"));
        tabAway(w.text1);
        // New and confirmation fields holding only blanks count as empty, which removes the
        // password rather than storing a hash.
        QTest::keyClicks(w.text2, QStringLiteral("   "));
        QTest::keyClicks(w.text3, QStringLiteral("   "));
        QTest::mouseClick(w.command1, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(storedCompany().companyPassword.isEmpty());
        QVERIFY(G.dataz.rb.companyPassword.isEmpty());
        // No password: the lock is released by an empty field.
        PASS2 lock;
        showActive(&lock);
        typeAndConfirm(lock, QString());
        QCOMPARE(lock.result(), int(QDialog::Accepted));
    }

    void okChecksTheOldPasswordAgain() {
        givePassword(QStringLiteral("Vecchia"));
        const QString storedBefore = storedCompany().companyPassword;
        PASSW w;
        showActive(&w);
        w.text1->setFocus();
        QTest::keyClicks(w.text1, QStringLiteral("Vecchia"));
        tabAway(w.text1);
        w.text2->setText(QStringLiteral("Nuova"));
        w.text3->setText(QStringLiteral("Nuova"));
        // The old password changed after the new fields opened.
        w.text1->setText(QStringLiteral("altra"));
        // OK checks the old password again, so "altra" is refused with a beep. An emptied old
        // field is refused too, and neither click stores anything.
        w.command1->click();
        QVERIFY(w.isVisible());
        QCOMPARE(data_->platform.beeps, 1);
        QCOMPARE(storedCompany().companyPassword, storedBefore);
        w.text1->clear();
        w.command1->click();
        QVERIFY(w.isVisible());
        QCOMPARE(storedCompany().companyPassword, storedBefore);
    }

    void failedWriteKeepsTheOldPasswordAndTheWindow() {
        givePassword(QString());
        PASSW w;
        showActive(&w);
        w.text1->setFocus();
        tabAway(w.text1);
        QTest::keyClicks(w.text2, QStringLiteral("Nuova"));
        QTest::keyClicks(w.text3, QStringLiteral("Nuova"));
        const QString code = G.CompanyCode;
        // The code is put back right after the click, so the checks that follow read the company's
        // real slot. The message reports the failed write, and the window keeps the typed fields.
        G.CompanyCode = QStringLiteral("ZQ");  // a slot the register does not hold: replace finds nothing
        data_->responder.answer(AnswerOk);
        QTest::mouseClick(w.command1, Qt::LeftButton);
        G.CompanyCode = code;
        QCOMPARE(data_->responder.messages().size(), size_t(1));
        QVERIFY(data_->responder.messages()[0].text.startsWith(QStringLiteral("Errore: ")));
        QVERIFY(data_->responder.messages()[0].text.contains(QStringLiteral("Posizione:  445")));
        QVERIFY(w.isVisible());
        QCOMPARE(w.text2->text(), QStringLiteral("Nuova"));
        QVERIFY(G.dataz.rb.companyPassword.isEmpty());
        QVERIFY(storedCompany().companyPassword.isEmpty());
    }

    void cancelStoresNothing() {
        givePassword(QString());
        PASSW w;
        showActive(&w);
        w.text1->setFocus();
        tabAway(w.text1);
        QTest::keyClicks(w.text2, QStringLiteral("Nuova"));
        QTest::keyClicks(w.text3, QStringLiteral("Nuova"));
        // Annulla hides the window and stores nothing, either in the file or in the read buffer.
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QVERIFY(storedCompany().companyPassword.isEmpty());
        QVERIFY(G.dataz.rb.companyPassword.isEmpty());
    }
};

TAVRO_QTEST_MAIN(TestPass)
#include "qtest_pass.moc"
