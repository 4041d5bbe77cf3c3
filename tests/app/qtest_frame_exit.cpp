// The exit of the program: the question while other windows are open, the
// backup reminder from the backup date file, the archives closed, the file
// `www`, and the backup window that keeps the program open.

#include "shared/State.h"
#include "tests/support/Adapter.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QTextStream>
#include <QIODevice>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using testsupport::FrameAdapter;
using testsupport::TestData;
using windows::Modality;

namespace {

// The exact question shown when other windows are still open at exit; it is compared whole, so any
// change to the program's wording must be made here too.
const QString kOtherWindows = QStringLiteral("Le finestre non risultano tutte chiuse. Terminare Tavro");
// Expected reminder when the backup date file is absent or holds no readable date; the
// noBackupDateFile rows cover the absent, empty, non-date and impossible-date cases.
const QString kNeverMade = QStringLiteral("Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?");
// Written to the error log only when an old-date reminder is answered No; the other tests check
// that it is absent.
const QString kLogLine = QStringLiteral("Uscita dal programma senza fare backup");

// Truncates, so text from an earlier write to the same path is gone. A failed open is recorded by
// QVERIFY but returns only from this helper, and the caller goes on.
void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// The "<missing>" result lets one QCOMPARE check both that the file is absent and what it holds; a
// file really containing that text would look the same.
QString fileText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
    return QString::fromUtf8(f.readAll());
}

// Joins the parts with no separators, so the fiscal year and company code become a prefix of
// BK.DAT inside the data directory.
QString backupDateFile() { return G.DataPath + G.FiscalYear + G.CompanyCode + QStringLiteral("BK.DAT"); }

// A started program on company AB, year 2024, today 15/03/2024, reminder
// after 30 days; the backup window is a stand-in.
struct Running {
    // Declared before frame because members are built in declaration order and frame is built from
    // data. The true argument contrasts with exitBeforeAnyCompany, which passes false and has no
    // company.
    TestData data{true};
    FrameAdapter frame{data};
    // mcfv is registered modeless so otherWindowsOpen can leave it open through b1. BACK1 is
    // registered modal because the backup reminder opens it.
    explicit Running(int reminderDays = 30) {
        frame.registerStandIn(QStringLiteral("mcfv"), Modality::Modeless);
        frame.registerStandIn(QStringLiteral("BACK1"), Modality::Modal);
        frame.start();
        // Only what the exit shows counts here, not the company choice at start.
        frame.forgetModalShown();
        // Set after start, so this date and the reminder days are the values the exit reads. Every
        // day count in these tests is measured from 15/03/2024.
        G.TodayText = QStringLiteral("15/03/2024");
        G.param.rb.backupReminderDays = qint16(reminderDays);
    }
    // archivesOpen needs all five handles set and archivesClosed needs all five cleared, so a
    // half-closed state makes both false.
    bool archivesOpen() const {
        return G.dataz.handle && G.civa.handle && G.ct.handle && G.pc.handle && G.pr.handle;
    }
    bool archivesClosed() const {
        return !G.dataz.handle && !G.civa.handle && !G.ct.handle && !G.pc.handle && !G.pr.handle;
    }
};

}  // namespace

class TestFrameExit : public QObject {
    Q_OBJECT
private slots:
    void recentBackupEndsWithoutQuestions();
    void otherWindowsOpen();
    void noBackupDateFile_data();
    void noBackupDateFile();
    void oldBackupAnsweredNo();
    void oldBackupAnsweredYesKeepsTheProgram();
    void reminderDays_data();
    void reminderDays();
    void exitBeforeAnyCompany();
    void linkPlantedAtWwwIsNotFollowed();
};

void TestFrameExit::recentBackupEndsWithoutQuestions() {
    // Fresh Running per pass: first the main window is closed, then tool bar button 0 is clicked,
    // and both must end in the same way.
    for (bool byButton : {false, true}) {
        Running r;
        // 10/03/2024 is five days before today, under the 30-day reminder, so no question is
        // asked; the trailing CRLF must not spoil the date.
        writeFile(backupDateFile(), QStringLiteral("10/03/2024\r\n"));
        QVERIFY(r.archivesOpen());
        if (byButton) QVERIFY(r.frame.clickButton(0));
        else r.frame.closeMainWindow();
        QVERIFY(r.data.responder.messages().empty());
        QVERIFY(r.frame.ended());
        QVERIFY(r.archivesClosed());
        // The www file is written with a single line ending in a newline.
        QCOMPARE(fileText(G.DataPath + QStringLiteral("www")), QStringLiteral("Azienda di prova\n"));
        QVERIFY(!r.data.errorLog().contains(kLogLine));
    }
}

void TestFrameExit::otherWindowsOpen() {
    Running r;
    // A backup date equal to today rules out the reminder, so the one message recorded must be the
    // other-windows question.
    writeFile(backupDateFile(), QStringLiteral("15/03/2024"));
    QVERIFY(r.frame.trigger(QStringLiteral("b1")));
    // Beeps are counted from after b1 opened its window, so the difference of 2 belongs to the
    // exit question alone.
    const int beeps = r.data.platform.beeps;
    // Answer 7 is queued before the close, so the question gets it when asked.
    r.data.responder.answer(7);
    r.frame.closeMainWindow();
    QCOMPARE(r.data.responder.messages().size(), std::size_t(1));
    QCOMPARE(r.data.responder.messages()[0].text, kOtherWindows);
    QCOMPARE(r.data.responder.messages()[0].buttons, 292);
    QCOMPARE(r.data.responder.messages()[0].title, QStringLiteral("Tavro"));
    QCOMPARE(r.data.platform.beeps - beeps, 2);
    // No: everything stays as it was.
    QVERIFY(!r.frame.ended());
    QVERIFY(r.frame.main()->isVisible());
    QCOMPARE(r.frame.openWindows(), QStringList{QStringLiteral("mcfv")});
    QVERIFY(r.archivesOpen());
    // www still absent shows that the No answer stopped the exit before anything was written.
    QCOMPARE(fileText(G.DataPath + QStringLiteral("www")), QStringLiteral("<missing>"));
    // Yes: the exit goes on, the open window is simply left behind.
    r.data.responder.answer(6);
    r.frame.closeMainWindow();
    QVERIFY(r.frame.ended());
    QVERIFY(r.archivesClosed());
    QCOMPARE(fileText(G.DataPath + QStringLiteral("www")), QStringLiteral("Azienda di prova\n"));
}

void TestFrameExit::noBackupDateFile_data() {
    QTest::addColumn<QString>("content");  // "<none>": no file
    QTest::newRow("no file") << "<none>";
    QTest::newRow("empty file") << "";
    QTest::newRow("not a date") << "mai\r\n";
    // February 2024 has 29 days, so 31/02/2024 cannot be parsed and must be treated like no date.
    QTest::newRow("impossible date") << "31/02/2024\r\n";
}

void TestFrameExit::noBackupDateFile() {
    QFETCH(QString, content);
    Running r;
    if (content != QLatin1String("<none>")) writeFile(backupDateFile(), content);
    r.data.responder.answer(7);
    r.frame.closeMainWindow();
    QCOMPARE(r.data.responder.messages().size(), std::size_t(1));
    QCOMPARE(r.data.responder.messages()[0].text, kNeverMade);
    // The reminder uses a different buttons value and title from the other-windows question.
    QCOMPARE(r.data.responder.messages()[0].buttons, 36);
    QCOMPARE(r.data.responder.messages()[0].title, QStringLiteral("Attenzione"));
    // Checked after the exit: the main window is still maximized.
    QVERIFY(r.frame.main()->isMaximized());
    QVERIFY(r.frame.ended());
    QVERIFY(!r.data.errorLog().contains(kLogLine));  // nothing logged without a date
    QVERIFY(r.archivesClosed());
    QCOMPARE(fileText(G.DataPath + QStringLiteral("www")), QStringLiteral("Azienda di prova\n"));
}

void TestFrameExit::oldBackupAnsweredNo() {
    Running r;
    // Only the part before the comma counts as the date. From 01/02/2024 to 15/03/2024 is 29 + 14
    // = 43 days, over 30, so the question names that date.
    writeFile(backupDateFile(), QStringLiteral("01/02/2024,altro\r\n"));
    r.data.responder.answer(7);
    r.frame.closeMainWindow();
    QCOMPARE(r.data.responder.messages().size(), std::size_t(1));
    QCOMPARE(r.data.responder.messages()[0].text,
             QStringLiteral("L'ultimo backup degli archivi è stato effettuato il 01/02/2024. Effettuarlo ora?"));
    QCOMPARE(r.data.responder.messages()[0].buttons, 36);
    QCOMPARE(r.data.responder.messages()[0].title, QStringLiteral("Attenzione"));
    QVERIFY(r.frame.ended());
    // Exactly one log entry, and the log also carries today's date.
    QCOMPARE(r.data.errorLog().count(kLogLine), 1);
    QVERIFY(r.data.errorLog().contains(QStringLiteral("15/03/2024")));
    QVERIFY(r.archivesClosed());
    QCOMPARE(fileText(G.DataPath + QStringLiteral("www")), QStringLiteral("Azienda di prova\n"));
}

void TestFrameExit::oldBackupAnsweredYesKeepsTheProgram() {
    Running r;
    writeFile(backupDateFile(), QStringLiteral("01/02/2024"));
    // The backup window writes today's date when it has done its work.
    r.frame.onModal(QStringLiteral("BACK1"), [](QWidget* w) {
        QVERIFY(G.BackupInProgress == 1);
        writeFile(backupDateFile(), G.TodayText);
        w->close();
    });
    r.data.responder.answer(6);
    r.frame.closeMainWindow();
    QCOMPARE(r.frame.modalShown(), QStringList{QStringLiteral("BACK1")});
    QVERIFY(!r.frame.ended());
    QVERIFY(r.archivesOpen());
    // The flag stays 1 after BACK1 closes, the exit is abandoned and the archives stay open.
    QCOMPARE(G.BackupInProgress, qint16(1));
    QCOMPARE(fileText(G.DataPath + QStringLiteral("www")), QStringLiteral("<missing>"));
    QVERIFY(!r.data.errorLog().contains(kLogLine));
    // The next exit finds the new date and ends without asking.
    r.frame.closeMainWindow();
    QCOMPARE(r.data.responder.messages().size(), std::size_t(1));
    QCOMPARE(G.BackupInProgress, qint16(0));
    QVERIFY(r.frame.ended());
    QVERIFY(r.archivesClosed());
}

void TestFrameExit::reminderDays_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("lastBackup");
    QTest::addColumn<bool>("asked");
    // 15/02 to 15/03/2024 is 29 days because of 29 February, under 30; 14/02 makes 30, and
    // reaching the limit is enough to ask.
    QTest::newRow("just under") << 30 << "15/02/2024" << false;  // 29 days
    QTest::newRow("exactly") << 30 << "14/02/2024" << true;      // 30 days, across 29 February
    // With zero days, a backup made today (0 elapsed) is still asked about, while a date one day
    // ahead gives a negative count and no question.
    QTest::newRow("zero, today") << 0 << "15/03/2024" << true;
    QTest::newRow("zero, future date") << 0 << "16/03/2024" << false;
}

void TestFrameExit::reminderDays() {
    QFETCH(int, days);
    QFETCH(QString, lastBackup);
    QFETCH(bool, asked);
    Running r(days);
    writeFile(backupDateFile(), lastBackup);
    // An answer is queued only for rows that expect the question; the message count and the log
    // line must both follow asked.
    if (asked) r.data.responder.answer(7);
    r.frame.closeMainWindow();
    QCOMPARE(r.data.responder.messages().size(), std::size_t(asked ? 1 : 0));
    QCOMPARE(r.data.errorLog().contains(kLogLine), asked);
    QVERIFY(r.frame.ended());
}

void TestFrameExit::exitBeforeAnyCompany() {
    // No company chosen yet: the date file is the data directory's "BK.DAT".
    TestData data(false);
    FrameAdapter frame(data);
    QVERIFY(frame.start());
    G.TodayText = QStringLiteral("15/03/2024");
    writeFile(G.DataPath + QStringLiteral("BK.DAT"), QStringLiteral("14/03/2024"));
    // 14/03 is one day before 15/03, under 5, so no question.
    G.param.rb.backupReminderDays = 5;
    frame.closeMainWindow();
    QVERIFY(data.responder.messages().empty());
    QVERIFY(frame.ended());
    // With no company chosen, www holds only the newline.
    QCOMPARE(fileText(G.DataPath + QStringLiteral("www")), QStringLiteral("\n"));
    // Only dataz and civa are checked here, not the five handles archivesClosed looks at.
    QVERIFY(!G.dataz.handle && !G.civa.handle);
}

void TestFrameExit::linkPlantedAtWwwIsNotFollowed() {
    Running r;
    writeFile(backupDateFile(), QStringLiteral("10/03/2024\r\n"));
    const QString outside = G.DataPath + QStringLiteral("Temp/fuori.txt");
    writeFile(outside, QStringLiteral("altro file\n"));
    QVERIFY(QFile::link(outside, G.DataPath + QStringLiteral("www")));
    r.frame.closeMainWindow();
    QVERIFY(r.frame.ended());
    // The target keeps its text, and www is now a regular file holding the name line.
    QCOMPARE(fileText(outside), QStringLiteral("altro file\n"));
    QVERIFY(!QFileInfo(G.DataPath + QStringLiteral("www")).isSymLink());
    QCOMPARE(fileText(G.DataPath + QStringLiteral("www")), QStringLiteral("Azienda di prova\n"));
}

TAVRO_QTEST_MAIN(TestFrameExit)
#include "qtest_frame_exit.moc"
