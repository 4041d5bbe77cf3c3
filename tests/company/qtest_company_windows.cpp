// The company windows driven as the operator drives them: the choice, the
// new company, the new year and the company data, through their named
// controls, with the messages answered by the scripted responder.

#include "company/APANNO.h"
#include "company/APRIAZ.h"
#include "company/CompanyChoice.h"
#include "company/CompanyRegister.h"
#include "company/CompanyStatus.h"
#include "company/CompanyWindows.h"
#include "company/DUPLICA.h"
#include "company/NUMERAZ.h"
#include "company/Parges.h"
#include "company/NewCompany.h"
#include "company/REGDATI.h"
#include "company/SCELTA.h"
#include "company/YearArchives.h"
#include "shared/Catalogue.h"
#include "shared/Passwords.h"
#include "shared/WindowRegistry.h"
#include "shared/WindowRoutines.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"
#include "tests/support/Typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QCloseEvent>
#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QIODevice>
#include <QObject>
#include <QPoint>
#include <QSpontaneKeyEvent>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <memory>

namespace {


using testsupport::Child;

// Writes a file into the current data directory, replacing any old content. A file that cannot be
// opened is silently left as it is.
void writeFile(const QString& name, const QByteArray& content) {
    QFile f(G.DataPath + name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
}

}  // namespace

// Every slot starts with install() for its own installation, and cleanup() runs after each slot.
class CompanyWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    // Collects the texts of messages nobody queued an answer for. cleanup() fails the slot if any
    // are left here.
    QStringList unexpected;

    // A fresh installation with the company "Rossi S.r.l." (AD, 2024).
    void install() {
        data = std::make_unique<testsupport::TestData>(false);
        unexpected.clear();
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        company::EnsureCompanyRegister();
        OpenCompanyRegister();
        // This becomes the company with code "AD", the code the later checks expect.
        QCOMPARE(company::CreateCompany({QStringLiteral("Rossi S.r.l."), QStringLiteral("Via Roma 1"),
                                         QStringLiteral("Torino"), QStringLiteral("0123"), QStringLiteral("2024")}),
                 company::NewCompanyOutcome::Created);
        // An "n" in sugg6.dat keeps the information window from showing when a company year is
        // opened.
        writeFile(QStringLiteral("sugg6.dat"), "n\r\n");
        // The parameters name the revenue account "Ricavi vendite", and account 00051 of the
        // company's 2024 "pc" archive carries that name. Opening the year therefore resolves
        // G.InvoiceRevenueAccount to "00051".
        G.param.rb.revenueAccountName = QStringLiteral("Ricavi vendite");
        AccountRecord revenue;
        revenue.accountName = QStringLiteral("Ricavi vendite");
        vmx::Handle h = 0;
        vmx::VmxOpen(company::CompanyYearArchiveName(QStringLiteral("2024"), QStringLiteral("AD"), QStringLiteral("pc")), 0,
                     3, h, QString());
        vmx::VmxPut(h, QStringLiteral("00051"), revenue, vmx::Store);
        vmx::VmxClose(h);
    }

    // Opens Rossi S.r.l. 2024 with default surrounding windows; the slots that need a current
    // company call this.
    void choose() {
        company::ChoiceWindows around;
        QCOMPARE(company::OpenCompanyYear(QStringLiteral("Rossi S.r.l."), QStringLiteral("2024"), around),
                 company::ChoiceOutcome::Opened);
    }

private slots:
    // Hooks and windows are cleared before the data goes. Several hooks capture locals of the
    // finished slot by reference and would otherwise point at dead variables.
    void cleanup() {
        windows::unloadAll();
        windows::setModalShownHook(nullptr);
        company::setEndProgramHook(nullptr);
        company::setStatusLineHook(nullptr);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    void choicePreselectsTheLastCompanyAndOpensIt() {
        install();
        // The "www" file names the last company used, and the choice preselects it.
        writeFile(QStringLiteral("www"), "Rossi S.r.l.\r\n");
        company::CompanyStatusTexts shown;
        company::setStatusLineHook([&](const company::CompanyStatusTexts& t) { shown = t; });
        SCELTA w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Scelte iniziali"));
        auto* combo1 = Child<QComboBox>(&w, "Combo1");
        auto* combo2 = Child<QComboBox>(&w, "Combo2");
        QCOMPARE(Child<QLabel>(&w, "Label1")->text(), QStringLiteral("Azienda"));
        QCOMPARE(Child<QLabel>(&w, "Label2")->text(), QStringLiteral("Anno di lavoro"));
        // The two companies of a fresh installation plus Rossi S.r.l., with Rossi in the third
        // place.
        QCOMPARE(combo1->count(), 3);
        QCOMPARE(combo1->itemText(0), QStringLiteral("Azienda AAAAAAAAA"));
        QCOMPARE(combo1->itemText(1), QStringLiteral("Azienda di prova"));
        QCOMPARE(combo1->currentText(), QStringLiteral("Rossi S.r.l."));
        QCOMPARE(combo2->count(), 1);
        QCOMPARE(combo2->currentText(), QStringLiteral("2024"));
        w.show();
        QVERIFY(!Child<QPushButton>(&w, "Command2")->isVisible());
        w.grab().save(testsupport::ShotFile(QStringLiteral("company-windows-SCELTA.png")));

        // "command1" is the OK button. It makes the preselected company and year current and
        // accepts the dialog.
        QTest::mouseClick(Child<QPushButton>(&w, "command1"), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(!w.isVisible());
        QCOMPARE(G.CompanyCode, QStringLiteral("AD"));
        QCOMPARE(G.FiscalYear, QStringLiteral("2024"));
        QCOMPARE(G.InvoiceRevenueAccount, QStringLiteral("00051"));
        QCOMPARE(shown.companyName, QStringLiteral("Rossi S.r.l."));
        QCOMPARE(shown.year, QStringLiteral("2024"));
    }

    // No "www" file is written here, so nothing is preselected and the year list starts empty.
    void choicePickAndTypedYear() {
        install();
        SCELTA w;
        auto* combo1 = Child<QComboBox>(&w, "Combo1");
        auto* combo2 = Child<QComboBox>(&w, "Combo2");
        QCOMPARE(combo1->currentText(), QString());  // no www
        QCOMPARE(combo2->count(), 0);
        w.show();
        // "OK" with nothing chosen does nothing.
        QTest::mouseClick(Child<QPushButton>(&w, "command1"), Qt::LeftButton);
        QVERIFY(w.isVisible());
        // A pick of a company without years leaves the year list empty.
        combo1->setCurrentIndex(1);
        emit combo1->activated(1);
        QCOMPARE(combo2->count(), 0);
        combo1->setCurrentIndex(2);
        emit combo1->activated(2);
        QCOMPARE(combo2->count(), 1);
        // A typed year that has no archives.
        combo2->setEditText(QStringLiteral("2030"));
        // Queues the answer to the expected refusal, so the message is recorded rather than
        // counted as unexpected.
        data->responder.answer(1);
        QTest::mouseClick(Child<QPushButton>(&w, "command1"), Qt::LeftButton);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Archivi azienda non aperti")});
        QVERIFY(w.isVisible());
        QVERIFY(G.CompanyCode.isEmpty());
        combo2->setEditText(QStringLiteral("2024"));
        QTest::mouseClick(Child<QPushButton>(&w, "command1"), Qt::LeftButton);
        QCOMPARE(G.CompanyCode, QStringLiteral("AD"));
    }

    // Escape neither closes the choice nor ends the program. Only a close marked as spontaneous
    // ends it.
    void choiceCloseBoxEndsTheProgram() {
        install();
        int ended = 0;
        company::setEndProgramHook([&] { ++ended; });
        {
            SCELTA w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QTest::keyClick(&w, Qt::Key_Escape);
            QVERIFY(w.isVisible());
            QCOMPARE(ended, 0);
            // The close box: a close that comes from the window system.
            QCloseEvent closeBox;
            // Marking the event spontaneous is what makes it look like the window system's close
            // box rather than a close made by the program.
            QSpontaneKeyEvent::setSpontaneous(&closeBox);
            qApp->notify(&w, &closeBox);
            QCOMPARE(ended, 1);
        }
        // Closed by the program (as the registry unloads it): nothing ends.
        SCELTA w2;
        w2.show();
        w2.close();
        QCOMPARE(ended, 1);
    }

    // Each modal window shown through the registry is recorded by name. A '+' or '-' is added
    // depending on whether G.ct.handle was open at that moment.
    void choiceThroughTheRegistry() {
        install();
        company::RegisterCompanyWindows();
        writeFile(QStringLiteral("www"), "Rossi S.r.l.\r\n");
        QStringList seen;
        windows::setModalShownHook([&](const QString& name, QWidget* w) {
            seen << name + QLatin1Char(G.ct.handle ? '+' : '-');
            // The hook answers the modal choice itself by clicking OK, so ShowCompanyChoice
            // returns without waiting.
            if (name == QLatin1String("SCELTA")) QTest::mouseClick(Child<QPushButton>(w, "command1"), Qt::LeftButton);
            else {
                // The stand-in password window is answered with the right password.
                if (name == QLatin1String("PASS")) SetCompanyPasswordAccepted(true);
                static_cast<QDialog*>(w)->accept();
            }
        });
        company::ShowCompanyChoice();
        // With no password and sugg6.dat saying "n", the choice is the only modal shown, before
        // any year archive is open.
        QCOMPARE(seen, QStringList{QStringLiteral("SCELTA-")});
        QCOMPARE(G.CompanyCode, QStringLiteral("AD"));
        QVERIFY(windows::visibleWindows().isEmpty());

        // The password window (the company has a password) and the
        // information window (sugg6.dat no longer says "n"), by name.
        windows::registerWindow(QStringLiteral("PASS"), [] { return new QDialog; }, windows::Modality::Modal);
        windows::registerWindow(QStringLiteral("INFO5"), [] { return new QDialog; }, windows::Modality::Modal);
        CompanyRecord r;
        company::FindCompanyByCode(QStringLiteral("AD"), r);
        r.companyPassword = QStringLiteral("hash");
        // Gives company AD a password directly in the register record.
        vmx::VmxPut(G.dataz.handle, QStringLiteral("AD"), r, vmx::Replace);
        QFile::remove(G.DataPath + QStringLiteral("sugg6.dat"));
        // Closing the year archives makes the second run start as the first did, with G.ct.handle
        // closed.
        CloseCompanyYearArchives();
        seen.clear();
        company::ShowCompanyChoice();
        // The password is asked before the archives open ('-'). The information window comes after
        // they are open ('+').
        QCOMPARE(seen, (QStringList{QStringLiteral("SCELTA-"), QStringLiteral("PASS-"), QStringLiteral("INFO5+")}));
        QCOMPARE(G.CompanyCode, QStringLiteral("AD"));
        windows::unregisterWindow(QStringLiteral("PASS"));
        windows::unregisterWindow(QStringLiteral("INFO5"));
    }

    // The hidden Command2 still works when clicked from code. It accepts the dialog and leaves the
    // register closed.
    void choiceHiddenRebuild() {
        install();
        SCELTA w;
        w.show();
        QVERIFY(!Child<QPushButton>(&w, "Command2")->isVisible());
        Child<QPushButton>(&w, "Command2")->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(G.dataz.handle, 0);
        OpenCompanyRegister();
        QCOMPARE(company::CompanyNames(),
                 (QStringList{QStringLiteral("Azienda AAAAAAAAA"), QStringLiteral("Azienda di prova")}));
    }

    void newCompanyWindow() {
        install();
        APRIAZ w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Apertura archivi nuova azienda"));
        auto* text1 = Child<QLineEdit>(&w, "text1");
        auto* text5 = Child<QLineEdit>(&w, "text5");
        // The year field starts at the current year.
        QCOMPARE(text5->text(), QString::number(QDate::currentDate().year()));
        QCOMPARE(text1->maxLength(), 40);
        QCOMPARE(Child<QLineEdit>(&w, "text4")->maxLength(), 16);
        QCOMPARE(Child<QPushButton>(&w, "Command2")->text(), QStringLiteral("&Annulla"));
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // Only digits reach the year.
        text5->setFocus();
        text5->clear();
        int beeps = data->platform.beeps;
        // The 'a' and the '-' are refused with one beep each, which leaves "202".
        QTest::keyClicks(text5, QStringLiteral("2a0-2"));
        QCOMPARE(text5->text(), QStringLiteral("202"));
        QCOMPARE(data->platform.beeps - beeps, 2);
        // A year outside 1990 … 2030 cannot be left.
        text5->setText(QStringLiteral("1989"));
        beeps = data->platform.beeps;
        Child<QLineEdit>(&w, "text2")->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text5));
        QCOMPARE(data->platform.beeps - beeps, 1);
        // Nor left for "&Annulla" pressed and let go off it: the window
        // stays, and the year is refused then.
        testsupport::PressAndLetGoOff(Child<QPushButton>(&w, "Command2"));
        QVERIFY(w.isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text5));
        QCOMPARE(data->platform.beeps - beeps, 2);
        QCOMPARE(text5->text(), QStringLiteral("1989"));
        text5->setText(QStringLiteral("2024"));

        // No name.
        data->responder.answer(1);
        QTest::mouseClick(Child<QPushButton>(&w, "command1"), Qt::LeftButton);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("La ragione sociale non è stata inserita")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text1));
        QVERIFY(w.isVisible());

        QTest::keyClicks(text1, QStringLiteral("Bianchi & C."));
        QTest::keyClicks(Child<QLineEdit>(&w, "text3"), QStringLiteral("Asti"));
        w.grab().save(testsupport::ShotFile(QStringLiteral("company-windows-APRIAZ.png")));
        QTest::mouseClick(Child<QPushButton>(&w, "command1"), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        CompanyRecord r;
        // The new company takes code "AE", the one after Rossi's "AD". A result of 0 means it was
        // found.
        QCOMPARE(company::FindCompanyByCode(QStringLiteral("AE"), r), qint16(0));
        QCOMPARE(r.companyName, QStringLiteral("Bianchi & C."));
        QCOMPARE(r.city, QStringLiteral("Asti"));
        // The new company gets the one year that was in the year field, 2024.
        QCOMPARE(company::ListCompanyYears(QStringLiteral("Bianchi & C.")), QStringList{QStringLiteral("2024")});
    }

    // A year the window refuses typed, then "&Annulla" clicked, held down a
    // while and let go on it, or pressed by its Alt key: the window closes at
    // that first press, and nothing of the year is checked (no beep, no
    // message); no company is made.
    void newCompanyWindowClosesOverARefusedYear_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("clicked") << QStringLiteral("click");
        QTest::newRow("held a while and let go on it") << QStringLiteral("held");
        QTest::newRow("its Alt key") << QStringLiteral("Alt");
    }
    // Whichever way "&Annulla" is pressed, the dialog closes as rejected before the refused year
    // is checked.
    void newCompanyWindowClosesOverARefusedYear() {
        QFETCH(QString, how);
        install();
        APRIAZ w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClicks(Child<QLineEdit>(&w, "text1"), QStringLiteral("Bianchi & C."));
        auto* text5 = Child<QLineEdit>(&w, "text5");
        QTest::mouseClick(text5, Qt::LeftButton);
        // Lets the click's focus change finish before the year is selected and retyped.
        testsupport::Settle();
        QTRY_VERIFY(text5->hasFocus());
        text5->selectAll();
        QTest::keyClicks(text5, QStringLiteral("1989"));
        QCOMPARE(text5->text(), QStringLiteral("1989"));
        const int beeps = data->platform.beeps;
        auto* cancel = Child<QPushButton>(&w, "Command2");
        if (how == QLatin1String("held")) testsupport::PressHeldAndLetGo(cancel);
        else if (how == QLatin1String("Alt")) QTest::keyClick(text5, Qt::Key_A, Qt::AltModifier);
        else QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY(!w.isVisible());
        testsupport::Settle();
        QCOMPARE(w.result(), int(QDialog::Rejected));
        // The beep count has not moved since the year was typed, so the year was never checked.
        QCOMPARE(data->platform.beeps, beeps);
        QCOMPARE(data->responder.texts(), QStringList());
        QVERIFY(!company::CompanyNames().contains(QStringLiteral("Bianchi & C.")));
    }

    void newYearWindow() {
        install();
        choose();
        APANNO w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Apertura archivi nuovo anno"));
        // The proposed year is the current one plus one: 2024 + 1 = 2025.
        QCOMPARE(Child<QLabel>(&w, "Label1")->text(), QStringLiteral("Nuovo anno contabile 2025"));
        w.show();
        w.grab().save(testsupport::ShotFile(QStringLiteral("company-windows-APANNO.png")));
        // Command2 closes the window without opening any year.
        QTest::mouseClick(Child<QPushButton>(&w, "Command2"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(company::ListCompanyYears(QStringLiteral("Rossi S.r.l.")).size(), 1);

        APANNO again;
        again.show();
        // "command1" opens 2025 but leaves 2024 as the current year.
        QTest::mouseClick(Child<QPushButton>(&again, "command1"), Qt::LeftButton);
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(company::ListCompanyYears(QStringLiteral("Rossi S.r.l.")),
                 (QStringList{QStringLiteral("2024"), QStringLiteral("2025")}));
        QCOMPARE(G.FiscalYear, QStringLiteral("2024"));

        APANNO third;
        third.show();
        data->responder.answer(1);
        // 2025 already has archives, so the window shows the refusal and closes.
        QTest::mouseClick(Child<QPushButton>(&third, "command1"), Qt::LeftButton);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Archivi già aperti")});
        QVERIFY(!third.isVisible());
    }

    void companyDataWindow() {
        install();
        choose();
        // QPointer, because a successful save deletes the window; QTRY_VERIFY(!w) below waits for
        // that.
        QPointer<REGDATI> w = new REGDATI;
        QCOMPARE(w->windowTitle(), QStringLiteral("Variazione dati aziendali"));
        auto* text1 = Child<QLineEdit>(w, "text1");
        QCOMPARE(text1->text(), QStringLiteral("Rossi S.r.l."));
        QCOMPARE(Child<QLineEdit>(w, "text2")->text(), QStringLiteral("Via Roma 1"));
        QCOMPARE(Child<QLineEdit>(w, "text3")->text(), QStringLiteral("Torino"));
        QCOMPARE(Child<QLineEdit>(w, "text4")->text(), QStringLiteral("0123"));
        QCOMPARE(Child<QLabel>(w, "Label3")->text(), QStringLiteral("Città:"));
        w->show();
        w->grab().save(testsupport::ShotFile(QStringLiteral("company-windows-REGDATI.png")));

        // The name of another registered company is refused, and the window stays open with the
        // typing.
        text1->setText(QStringLiteral("Azienda di prova"));
        data->responder.answer(1);
        QTest::mouseClick(Child<QPushButton>(w, "command1"), Qt::LeftButton);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Ragione sociale già registrata")});
        QVERIFY(w && w->isVisible());
        QCOMPARE(text1->text(), QStringLiteral("Azienda di prova"));  // the typing stays

        company::CompanyStatusTexts shown;
        company::setStatusLineHook([&](const company::CompanyStatusTexts& t) { shown = t; });
        text1->setText(QStringLiteral("Rossi & Figli"));
        QTest::mouseClick(Child<QPushButton>(w, "command1"), Qt::LeftButton);
        // The save updates the status line and the register record in memory before the window is
        // deleted.
        QTRY_VERIFY(!w);
        QCOMPARE(shown.companyName, QStringLiteral("Rossi & Figli"));
        QCOMPARE(G.dataz.rb.companyName, QStringLiteral("Rossi & Figli"));
    }
    // A right press on each listed field of each window opens the program's own "PopMenu1", moves
    // focus into the field, and consumes the context-menu event so that no Qt popup appears.
    void textFieldsOpenTheProgramsEditMenu() {
        install();
        choose();
        QStringList shown;
        setPopupMenuShower([&](const QString& name) { shown << name; });
        struct Case {
            std::function<QWidget*()> make;
            QStringList fields;
        };
        const Case cases[] = {
            {[] { return new SCELTA; }, {QStringLiteral("Combo1"), QStringLiteral("Combo2")}},
            {[] { return new APRIAZ; },
             {QStringLiteral("text1"), QStringLiteral("text2"), QStringLiteral("text3"), QStringLiteral("text4"),
              QStringLiteral("text5")}},
            {[] { return new REGDATI; },
             {QStringLiteral("text1"), QStringLiteral("text2"), QStringLiteral("text3"), QStringLiteral("text4")}},
            {[] { return new DUPLICA; }, {QStringLiteral("text1")}},
            {[] { return new NUMERAZ; },
             {QStringLiteral("text1"), QStringLiteral("text2"), QStringLiteral("text3"), QStringLiteral("text4"),
              QStringLiteral("text10"), QStringLiteral("text11"), QStringLiteral("text20"), QStringLiteral("text21")}},
            {[this] {
                 data->responder.answer(1);  // the installed parameters name no revenue account of this company
                 return new Parges;
             },
             {QStringLiteral("text1"), QStringLiteral("text100"), QStringLiteral("Text16"), QStringLiteral("Text30"),
              QStringLiteral("text50"), QStringLiteral("text51"), QStringLiteral("text800")}},
        };
        for (const Case& c : cases) {
            QPointer<QWidget> w = c.make();
            // The window is deleted explicitly at the end of each case rather than by a close.
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            w->show();
            QApplication::setActiveWindow(w);
            QVERIFY(QTest::qWaitForWindowActive(w));
            for (const QString& name : c.fields) {
                const QString where = w->objectName() + QLatin1Char('.') + name;
                auto* field = w->findChild<QWidget*>(name);
                QVERIFY2(field, qPrintable(where));
                // The page of a tabbed window that holds the field comes forward.
                for (QWidget* up = field; up && up != w; up = up->parentWidget())
                    if (auto* tabs = qobject_cast<QTabWidget*>(up->parentWidget() ? up->parentWidget()->parentWidget() : nullptr))
                        tabs->setCurrentWidget(up);
                // For a combo box the press goes to its inner line edit, if it has one.
                QWidget* target = field->findChild<QLineEdit*>() ? field->findChild<QLineEdit*>() : field;
                shown.clear();
                QTest::mousePress(target, Qt::RightButton);
                QCOMPARE(shown, QStringList{QStringLiteral("PopMenu1")});
                QWidget* focus = QApplication::focusWidget();
                QVERIFY2(focus == field || field->isAncestorOf(focus), qPrintable(where));
                // Qt's own menu does not come as well.
                QContextMenuEvent menuKey(QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
                // sendEvent returns true only if the field accepted the menu event itself.
                QVERIFY2(QApplication::sendEvent(target, &menuKey), qPrintable(where));
                QCOMPARE(QApplication::activePopupWidget(), nullptr);
                QTest::mouseRelease(target, Qt::RightButton);
            }
            delete w.data();
        }
        setPopupMenuShower(nullptr);
    }
    void namesTakeOnePlainLine() {
        install();
        choose();
        APRIAZ w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* text1 = Child<QLineEdit>(&w, "text1");
        auto* text2 = Child<QLineEdit>(&w, "text2");
        // Pasted: a line break ends the text; tabs, NUL and direction marks stay out.
        struct Case {
            QString pasted;
            QString kept;
        };
        const Case cases[] = {
            {QStringLiteral("Verdi S.p.A.\nVia Po 3\nTorino"), QStringLiteral("Verdi S.p.A.")},
            {QStringLiteral("Verdi\tS.p.A."), QStringLiteral("VerdiS.p.A.")},
            {QStringLiteral("\u202EVerdi") + QChar(0), QStringLiteral("Verdi")},
        };
        // Each paste starts from an empty, focused name field, so the result is exactly what the
        // field keeps of the pasted text.
        for (const Case& c : cases) {
            text1->clear();
            text1->setFocus();
            QGuiApplication::clipboard()->setText(c.pasted);
            text1->paste();
            QCOMPARE(text1->text(), c.kept);
        }
        // Set by the program (an old record, as the company data window loads
        // it): the same, so that "OK" never saves such a text.
        text2->setText(QStringLiteral("Via Po\t3\r\nsecondo piano"));
        QCOMPARE(text2->text(), QStringLiteral("Via Po3"));
        text1->setText(QStringLiteral("Verdi S.p.A."));
        // Typed spaces stay, so the saved name is the set text with " Verdi" appended.
        QTest::keyClicks(text1, QStringLiteral(" Verdi"));
        QTest::mouseClick(Child<QPushButton>(&w, "command1"), Qt::LeftButton);
        CompanyRecord r;
        QCOMPARE(company::FindCompanyByCode(QStringLiteral("AE"), r), qint16(0));
        QCOMPARE(r.companyName, QStringLiteral("Verdi S.p.A. Verdi"));
        // The address is saved as the field trimmed it: only "Via Po3".
        QCOMPARE(r.address, QStringLiteral("Via Po3"));
    }
    void companyDataKeepsAPasswordSetElsewhere() {
        install();
        choose();
        QPointer<REGDATI> w = new REGDATI;
        w->show();
        // Meanwhile another workstation gives the company a password and
        // marks it (through its own handle on the register).
        const QString password = HashCompanyPassword(QStringLiteral("nuova"));
        {
            vmx::Handle other = 0;
            // Opens the register at G.DataPath + "dataz" through a second handle, separate from
            // G.dataz.
            QCOMPARE(vmx::VmxOpen(G.DataPath + QStringLiteral("dataz"), 0, 3, other, QString()), qint16(0));
            CompanyRecord r;
            QString found, primary;
            QCOMPARE(vmx::VmxGet(other, 0, vmx::Find, G.CompanyCode, found, primary, r), qint16(0));
            r.companyPassword = password;
            QCOMPARE(vmx::VmxPut(other, G.CompanyCode, r, vmx::Replace), qint16(0));
            vmx::VmxClose(other);
        }
        // Only the city is edited in the still-open window, after the password has changed behind
        // it.
        Child<QLineEdit>(w, "text3")->setText(QStringLiteral("Asti"));
        QTest::mouseClick(Child<QPushButton>(w, "command1"), Qt::LeftButton);
        QTRY_VERIFY(!w);
        CompanyRecord r;
        QCOMPARE(company::FindCompanyByCode(G.CompanyCode, r), qint16(0));
        QCOMPARE(r.city, QStringLiteral("Asti"));
        QCOMPARE(r.companyName, QStringLiteral("Rossi S.r.l."));
        // The save keeps the password written through the other handle instead of the one the
        // window loaded, and G.dataz.rb carries it as well.
        QCOMPARE(r.companyPassword, password);
        QVERIFY(VerifyCompanyPassword(QStringLiteral("nuova"), r.companyPassword));
        QCOMPARE(G.dataz.rb.companyPassword, password);
    }
};

TAVRO_QTEST_MAIN(CompanyWindowsTest)
#include "qtest_company_windows.moc"
