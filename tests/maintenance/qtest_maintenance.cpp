// The rebuild, restore, deletion and copy windows, each opened from its menu
// key and driven through its named controls as an operator would.

#include "company/NewCompany.h"
#include "company/YearArchives.h"
#include "maintenance/BACK2.h"
#include "maintenance/Backup.h"
#include "maintenance/VALL2.h"
#include "maintenance/cancella.h"
#include "maintenance/copiapc.h"
#include "maintenance/Restore.h"
#include "shared/Catalogue.h"
#include "shared/archive/Records.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/CompanyRecord.h"
#include "shared/records/CounterRecord.h"
#include "shared/WindowRegistry.h"
#include "tests/support/Adapter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QFile>
#include <QIODevice>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

using testsupport::Child;

QStringList items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// On a missing caption QVERIFY2 fails the test and returns only from this helper, printing the
// text looked for.
void choose(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
    // As in the backup test, activated is emitted by hand because setCurrentIndex does not emit
    // it.
    emit combo->activated(i);
}

// A second company "Rossi" in slot CD, with the archives of its year 2024
// (and 2023 when asked); its code.
QString rossi(bool twoYears = false) {
    // The second company's register key; the tests build its file names from it, as year + code +
    // ".tdb".
    const QString code = QStringLiteral("CD");
    CompanyRecord r;
    r.companyName = QStringLiteral("Rossi");
    r.slotEverUsed = 1;
    r.companyActive = 1;
    // A failed write to the register aborts the whole test run through qFatal, not just the
    // current test.
    if (vmx::VmxPut(G.dataz.handle, code, r, vmx::Store) != 0) qFatal("no register slot");
    vmx::VmxFlush(G.dataz.handle);
    for (const QString& c : company::CompanyArchiveCodes())
        CreateArchive(c, company::CompanyArchiveName(code, c));
    // Year 2024 is always made; 2023 only with twoYears, which the deletion test needs to show
    // that the other year survives.
    for (const char* year : {"2024", "2023"}) {
        if (!twoYears && QLatin1String(year) == QLatin1String("2023")) continue;
        for (const QString& c : company::CompanyYearArchiveCodes())
            if (CreateArchive(c, company::CompanyYearArchiveName(QLatin1String(year), code, c)) != 0) qFatal("no year");
    }
    // Rossi's 2024 counter "conto" starts at 50, so the copy test can tell when it takes the
    // current company's 52.
    CounterRecord conto;
    conto.counterValue = 50;
    vmx::Handle h = 0;
    if (vmx::VmxOpen(company::CompanyYearArchiveName(QStringLiteral("2024"), code, QStringLiteral("pr")), 0, 3, h, QString()) != 0 ||
        vmx::VmxPut(h, QStringLiteral("conto"), conto, vmx::Store) != 0)
        qFatal("no counter");
    vmx::VmxClose(h);
    return code;
}

// Counts records by reading forward from the start; -1 when the archive cannot be opened, so
// missing and empty stay apart.
int records(const QString& archive) {
    vmx::Handle h = 0;
    if (vmx::VmxOpen(archive, 0, 3, h, QString()) != 0) return -1;
    vmx::VmxBOF(h, 0);
    AccountRecord r;
    QString f, k;
    int n = 0;
    while (vmx::VmxGet(h, 0, vmx::Next, QString(), f, k, r) == 0) ++n;
    vmx::VmxClose(h);
    return n;
}

}  // namespace

class MaintenanceWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // The windows under test are linked in, and so registered for their keys.
    void initTestCase() {
        // Touching each window's metaobject keeps its code linked in, so its key is registered
        // before any trigger.
        for (const QMetaObject* m : {&VALL2::staticMetaObject, &BACK2::staticMetaObject, &cancella::staticMetaObject,
                                     &copiapc::staticMetaObject})
            QVERIFY(m->className());
    }

    void rebuildShowsItsLinesAndCloses_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("lines");
        // The full run is expected to list 19 archives; with the version set to "Vista" the run
        // lists 14.
        QTest::newRow("full run") << QString() << 19;
        QTest::newRow("short run") << QStringLiteral("Vista") << 14;
    }
    void rebuildShowsItsLinesAndCloses() {
        QFETCH(QString, version);
        QFETCH(int, lines);
        TestData data;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        // Set after start() and before the window opens; an empty name chooses the full run.
        G.WindowsVersionName = version;
        // The agenda's archive, which its window makes on first use.
        if (!vmx::archiveExists(ArchiveName(QStringLiteral("gg")))) CreateArchive(QStringLiteral("gg"), ArchiveName(QStringLiteral("gg")));
        EnsureBankArchives();
        EnsureSalesOffersArchive();
        QStringList shown;
        // The list is copied when the closing message appears, while VALL2 is still registered; it
        // may be gone by the time trigger() returns.
        data.responder.onMessage = [&](const testsupport::RecordedMessage&) {
            if (QWidget* w = windows::find(QStringLiteral("VALL2"))) shown = items(Child<QListWidget>(w, "List1"));
        };
        frame.onModal(QStringLiteral("VALL2"), [&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Ricostruzione indici archivi"));
            QVERIFY(Child<QListWidget>(w, "List1")->font().family().contains(QStringLiteral("Courier")));
            data.responder.answer(1);
            Child<QPushButton>(w, "command1")->click();
            // The window may already have closed itself after a clean rebuild, so it is closed
            // only if still shown.
            if (w->isVisible()) w->close();
        });
        QVERIFY(frame.trigger(QStringLiteral("v12")));
        QCOMPARE(data.responder.texts(), QStringList{QStringLiteral("La ricostruzione degli indici è stata effettuata")});
        QCOMPARE(data.responder.messages().at(0).title, QString());
        QCOMPARE(shown.size(), lines);
        // The full run starts with the ct archive and the Vista run with pc, each line as "OK
        // archivio " + name + ".isd".
        QCOMPARE(shown.first(), ArchiveName(version.isEmpty() ? QStringLiteral("ct") : QStringLiteral("pc"))
                                    .prepend(QStringLiteral("OK archivio ")) + QStringLiteral(".isd"));
        QVERIFY(data.errorLog().contains(QStringLiteral("\r\nEffettuata ricostruzione indici \r\n")));
        // After the rebuild the shared archives are expected to be open again.
        QVERIFY(G.pr.handle && G.pc.handle && G.ct.handle && G.dataz.handle && G.civa.handle);
        QVERIFY(QFile::exists(data.dir() + QStringLiteral("tempma.tdb")));
        QVERIFY(frame.unexpectedMessages().isEmpty());
    }

    void rebuildWithErrorsStaysOpen() {
        TestData data;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        // The documents of the year are not there.
        QCOMPARE(vmx::VmxKill(ArchiveName(QStringLiteral("ic"))), 0);
        frame.onModal(QStringLiteral("VALL2"), [&](QWidget* w) {
            data.responder.answer(1);
            Child<QPushButton>(w, "command1")->click();
            QVERIFY(w->isVisible());
            const QStringList lines = items(Child<QListWidget>(w, "List1"));
            QCOMPARE(lines.size(), 19);
            // Error lines carry a trailing space after ".isd"; OK lines do not.
            QCOMPARE(lines.at(4), QStringLiteral("ERRORE su archivio ") + ArchiveName(QStringLiteral("ic")) + QStringLiteral(".isd "));
            QCOMPARE(lines.at(1), QStringLiteral("OK archivio ") + ArchiveName(QStringLiteral("pc")) + QStringLiteral(".isd"));
            w->close();
        });
        QVERIFY(frame.trigger(QStringLiteral("v12")));
        QCOMPARE(data.responder.texts(),
                 QStringList{QStringLiteral("Ci sono errori negli archivi. Rilanciare di nuovo la ricostruzione degli indici e "
                                            "verificare se il problema si risolve.")});
        QCOMPARE(data.responder.messages().at(0).title, QStringLiteral("Attenzione"));
        QVERIFY(data.errorLog().contains(QStringLiteral("\r\nEffettuata ricostruzione indici (errori)\r\n")));
        QVERIFY(G.pr.handle != 0);
    }

    void restorePutsTheBackupBackAndCloses() {
        TestData data;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        QTemporaryDir dest;
        const QString zip = dest.path() + QStringLiteral("/copia.zip");
        // The backup is made directly, without the backup window, so the restore has a known zip
        // to read.
        QCOMPARE(int(maintenance::RunBackup({data.dir(), "AB", "2024", true, false}, zip)), int(maintenance::BackupResult::Done));
        AccountRecord a;
        a.accountName = QStringLiteral("Dopo il backup");
        a.accountKind = QStringLiteral("cc");
        // An account added after the backup must be gone after the restore: pc goes from 1 record
        // to 0.
        QCOMPARE(vmx::VmxPut(G.pc.handle, QStringLiteral("00051"), a, vmx::Add), 0);
        vmx::VmxFlush(G.pc.handle);
        QCOMPARE(records(ArchiveName(QStringLiteral("pc"))), 1);
        // Beeps are counted from here, as opening the program may already have beeped.
        const int beeps = data.platform.beeps;
        frame.onModal(QStringLiteral("BACK2"), [&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Ripristino archivi"));
            QVERIFY(Child<QRadioButton>(w, "Option1")->isChecked());
            QVERIFY(Child<QCheckBox>(w, "Check1")->isChecked());
            QVERIFY(!Child<QLineEdit>(w, "text2")->isEnabled());
            // No file: a beep, nothing more.
            Child<QPushButton>(w, "Command2")->click();
            QCOMPARE(data.platform.beeps, beeps + 1);
            QVERIFY(data.responder.messages().empty());
            // "Directory alternativa" with no folder: a beep.
            Child<QLineEdit>(w, "text1")->setText(zip);
            // Option2 enables the alternative folder field; left empty, it makes the next click
            // beep too.
            Child<QRadioButton>(w, "Option2")->click();
            QVERIFY(Child<QLineEdit>(w, "text2")->isEnabled());
            Child<QPushButton>(w, "Command2")->click();
            QCOMPARE(data.platform.beeps, beeps + 2);
            Child<QRadioButton>(w, "Option1")->click();
            QVERIFY(!Child<QLineEdit>(w, "text2")->isEnabled());
            data.responder.answer(1);
            // The restore runs from the backup's own folder, and the window closes itself before
            // the final message returns.
            Child<QPushButton>(w, "Command2")->click();
            QVERIFY(!w->isVisible());
        });
        QVERIFY(frame.trigger(QStringLiteral("v17")));
        QCOMPARE(data.responder.texts(), QStringList{QStringLiteral("Ripristino effettuato")});
        QCOMPARE(data.responder.messages().at(0).buttons, 64);
        QCOMPARE(records(ArchiveName(QStringLiteral("pc"))), 0);
        // The log line says "(con dataz)" because Check1 was left ticked.
        QVERIFY(data.errorLog().contains(QStringLiteral("\r\nEffettuato ripristino dati (con dataz) ") + zip + QStringLiteral("\r\n")));
        QVERIFY(G.pr.handle && G.pc.handle && G.ct.handle && G.dataz.handle && G.civa.handle);
        QVERIFY(QFile::exists(data.dir() + QLatin1String(maintenance::kRegisterCopyFile)));
        QVERIFY(frame.unexpectedMessages().isEmpty());
    }

    void restoreOfABadFileSaysSoAndCloses() {
        TestData data;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        QTemporaryDir dest;
        const QString zip = dest.path() + QStringLiteral("/nulla.zip");
        // A file that is not a zip, so the restore cannot read it.
        QFile f(zip);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("niente");
        f.close();
        frame.onModal(QStringLiteral("BACK2"), [&](QWidget* w) {
            Child<QLineEdit>(w, "text1")->setText(zip);
            Child<QCheckBox>(w, "Check1")->setChecked(false);
            // Answer 0 to the first-disk prompt gives up the read, which leads to the failure
            // message.
            data.responder.answer(0);  // the first disk is not found: given up
            data.responder.answer(1);
            Child<QPushButton>(w, "Command2")->click();
            QVERIFY(!w->isVisible());
        });
        QVERIFY(frame.trigger(QStringLiteral("v17")));
        // The window's sentence first, then why.
        QCOMPARE(data.responder.texts(),
                 (QStringList{QStringLiteral("Inserire il primo disco "),
                              QStringLiteral("Il ripristino non è stato effettuato") + QChar(13) +
                                  QStringLiteral("Il file di backup non può essere letto, oppure la lettura è stata "
                                                 "annullata.")}));
        QCOMPARE(data.responder.messages().at(0).title, QStringLiteral("Tavro"));
        // A failed restore writes nothing about the restore to the log.
        QVERIFY(!data.errorLog().contains(QStringLiteral("ripristino")));
        QVERIFY(G.pr.handle != 0);
    }

    void deletionOfAnotherCompanysYear() {
        TestData data;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        // Two years, so deleting 2024 can be shown to leave 2023 in place.
        const QString code = rossi(true);
        const int beeps = data.platform.beeps;
        // Each call registers the handler, opens the window from v14 and closes it if the driving
        // code left it open.
        auto open = [&](const std::function<void(QWidget*)>& drive) {
            frame.onModal(QStringLiteral("cancella"), [&](QWidget* w) {
                drive(w);
                if (w->isVisible()) w->close();
            });
            QVERIFY(frame.trigger(QStringLiteral("v14")));
        };
        open([&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Cancellazione archivi"));
            auto* combo = Child<QComboBox>(w, "Combo1");
            // The company in use is not offered for deletion.
            QCOMPARE(combo->findText(QStringLiteral("Azienda di prova")), -1);
            // Nothing chosen.
            data.responder.answer(1);
            Child<QPushButton>(w, "command1")->click();
            QCOMPARE(data.responder.texts().value(0), QStringLiteral("Non è stata selezionata l'azienda"));
            // A name the register does not hold exactly: a beep.
            combo->setEditText(QStringLiteral("Ross"));
            Child<QComboBox>(w, "Combo2")->addItem(QStringLiteral("2024"));
            // (The message above beeps twice: its own beep and the window's.)
            Child<QPushButton>(w, "command1")->click();
            QCOMPARE(data.platform.beeps, beeps + 3);
            // The current company typed in: a beep.
            combo->setEditText(QStringLiteral("Azienda di prova"));
            Child<QPushButton>(w, "command1")->click();
            QCOMPARE(data.platform.beeps, beeps + 4);
            QCOMPARE(data.responder.messages().size(), size_t(1));
            // Rossi, answered No: nothing deleted, the window stays.
            choose(combo, QStringLiteral("Rossi"));
            QCOMPARE(Child<QComboBox>(w, "Combo2")->count(), 2);
            choose(Child<QComboBox>(w, "Combo2"), QStringLiteral("2024"));
            // The first confirmation gets 6 and the second 7, which the window takes as a refusal,
            // so nothing is deleted.
            data.responder.answer(6);
            data.responder.answer(7);
            Child<QPushButton>(w, "command1")->click();
            QVERIFY(w->isVisible());
            QVERIFY(QFile::exists(data.dir() + QStringLiteral("2024") + code + QStringLiteral(".tdb")));
            // Yes twice: the year goes, the window closes.
            data.responder.answer(6);
            data.responder.answer(6);
            Child<QPushButton>(w, "command1")->click();
            QVERIFY(!w->isVisible());
        });
        QStringList expected{QStringLiteral("Non è stata selezionata l'azienda"), QStringLiteral("Confermare la cancellazione ?"),
                             QStringLiteral("Riconfermare la cancellazione. I dati saranno completamente persi."),
                             QStringLiteral("Confermare la cancellazione ?"),
                             QStringLiteral("Riconfermare la cancellazione. I dati saranno completamente persi.")};
        QCOMPARE(data.responder.texts(), expected);
        // The first confirmation's button set, recorded at index 1 after the earlier error
        // message.
        QCOMPARE(data.responder.messages().at(1).buttons, 292);
        QVERIFY(!QFile::exists(data.dir() + QStringLiteral("2024") + code + QStringLiteral(".tdb")));
        QVERIFY(QFile::exists(data.dir() + QStringLiteral("2023") + code + QStringLiteral(".tdb")));
        QVERIFY(frame.unexpectedMessages().isEmpty());
    }

    void copyOfTheChartAndArticles() {
        TestData data;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        const QString code = rossi();
        AccountRecord a;
        a.accountName = QStringLiteral("Banca");
        a.accountKind = QStringLiteral("cc");
        QCOMPARE(vmx::VmxPut(G.pc.handle, QStringLiteral("00051"), a, vmx::Add), 0);
        a.accountName = QStringLiteral("Cliente");
        a.accountKind = QStringLiteral("c");
        QCOMPARE(vmx::VmxPut(G.pc.handle, QStringLiteral("00052"), a, vmx::Add), 0);
        vmx::VmxFlush(G.pc.handle);
        data.setCounter(QStringLiteral("conto"), 52);
        // Rossi's 2024 chart of accounts, the copy's target; its count is taken before the copy.
        const QString target = data.dir() + QStringLiteral("2024") + code + QStringLiteral("pc");
        const int before = records(target);
        frame.onModal(QStringLiteral("copiapc"), [&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Copia archivi"));
            auto* combo = Child<QComboBox>(w, "Combo1");
            QCOMPARE(combo->findText(QStringLiteral("Azienda di prova")), -1);
            // No target: "Archivi non presenti", the window stays.
            data.responder.answer(1);
            Child<QPushButton>(w, "command1")->click();
            QVERIFY(w->isVisible());
            // Check1 is enabled only once Check4 is ticked.
            QVERIFY(!Child<QCheckBox>(w, "Check1")->isEnabled());
            Child<QCheckBox>(w, "Check4")->click();
            auto* customers = Child<QCheckBox>(w, "Check1");
            QVERIFY(customers->isEnabled());
            // "Clienti" takes a click beyond its caption too, anywhere in
            // its rectangle; a second one gives the tick back.
            const QPoint beyond(customers->width() - 3, customers->height() / 2);
            QVERIFY(beyond.x() > 24 + customers->fontMetrics().horizontalAdvance(customers->text()));
            const bool ticked = customers->isChecked();
            // Two clicks at that point must toggle the tick and then restore it, leaving it as it
            // was before the copy.
            QTest::mouseClick(customers, Qt::LeftButton, {}, beyond);
            QCOMPARE(customers->isChecked(), !ticked);
            QTest::mouseClick(customers, Qt::LeftButton, {}, beyond);
            QCOMPARE(customers->isChecked(), ticked);
            choose(combo, QStringLiteral("Rossi"));
            // Rossi has only year 2024, so one year is offered.
            QCOMPARE(Child<QComboBox>(w, "Combo2")->count(), 1);
            Child<QComboBox>(w, "Combo2")->setCurrentIndex(0);
            Child<QPushButton>(w, "command1")->click();
            QVERIFY(!w->isVisible());
        });
        QVERIFY(frame.trigger(QStringLiteral("v13")));
        QCOMPARE(data.responder.texts(), QStringList{QStringLiteral("Archivi non presenti")});
        QCOMPARE(data.responder.messages().at(0).title, QStringLiteral("Errore"));
        // The copy is expected to add exactly one record to Rossi's chart of accounts.
        QCOMPARE(records(target), before + 1);
        vmx::Handle h = 0;
        QCOMPARE(vmx::VmxOpen(data.dir() + QStringLiteral("2024") + code + QStringLiteral("pr"), 0, 3, h, QString()), 0);
        CounterRecord c;
        QString f, k;
        // The counter read back from Rossi's 2024 archive must be 52, the current company's value,
        // not the 50 written by rossi().
        QCOMPARE(vmx::VmxGet(h, 0, vmx::Find, QStringLiteral("conto"), f, k, c), 0);
        vmx::VmxClose(h);
        QCOMPARE(c.counterValue, 52);
        QVERIFY(frame.unexpectedMessages().isEmpty());
    }
};

TAVRO_QTEST_MAIN(MaintenanceWindowsTest)
#include "qtest_maintenance.moc"
