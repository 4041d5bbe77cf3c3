// The backup window, opened from its menu key and driven by its named
// controls: the names it proposes, the name check, and a backup that is
// recorded only when it was made.

#include "maintenance/BACK1.h"
#include "platform/CdWriter.h"
#include "shared/RoutineTexts.h"
#include "shared/WindowRegistry.h"
#include "tests/support/Adapter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <zip.h>

using testsupport::FrameAdapter;
using testsupport::TestData;

// A disc writer that records what it is asked and lets the test fire its
// events.
struct RecordedWriter : platform::CdWriter {
    // Devices handed back by devices(), in the order the window lists them in cboDevices.
    std::vector<platform::CdDevice> list;
    // Per device index, whether selectDevice succeeds; an index past the end is refused like a
    // false entry.
    std::vector<bool> accepted;
    // Returned by topSpeed(); with 48 the test expects the window to offer 48x down to 4x in steps
    // of 4, then 2x and 1x.
    int speed = 0;
    // Answer of writableDisc(); the test flips it between clicks to reach the "insert a recordable
    // CD" branch and then get past it.
    bool disc = false;
    // Returned by startWrite(), so a false value drives the window's path for a write that does
    // not start.
    bool starts = true;
    // Every index the window tried to select, refused ones included.
    std::vector<int> selected;
    // Each request passed to startWrite, kept so the test can check file, disc path, label and
    // speed.
    std::vector<platform::CdWriteRequest> writes;
    // The callbacks from the latest startWrite; the test calls progress, error and completed on
    // them to act as the drive.
    platform::CdWriteEvents events;
    // Installing in the constructor and clearing in the destructor means only one instance is live
    // at a time and it must outlive every window that writes through it.
    RecordedWriter() { platform::installCdWriter(this); }
    ~RecordedWriter() override { platform::installCdWriter(nullptr); }
    std::vector<platform::CdDevice> devices() override { return list; }
    // Records the attempt before answering, so refused selections also show up in selected.
    bool selectDevice(int i) override {
        selected.push_back(i);
        return i >= 0 && i < int(accepted.size()) && accepted[size_t(i)];
    }
    int topSpeed() override { return speed; }
    bool writableDisc() override { return disc; }
    bool startWrite(const platform::CdWriteRequest& r, const platform::CdWriteEvents& e) override {
        writes.push_back(r);
        events = e;
        return starts;
    }
};

namespace {

using testsupport::Child;

// A file that cannot be opened reads as "(missing)", so comparing it with expected text fails and
// shows that word instead of an empty array.
QByteArray fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// ZIP_CHECKCONS makes libzip check the archive's consistency on open; an archive that is absent or
// fails the check gives -1, which no expected count matches.
int zipEntries(const QString& file) {
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) return -1;
    const int n = int(zip_get_num_entries(za, 0));
    zip_close(za);
    return n;
}

// The combo's item captions in index order, for comparing whole lists at once.
QStringList texts(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

}  // namespace

class Back1Test : public QObject {
    Q_OBJECT

private slots:
    // onModal registers the handler before trigger() opens the window from menu key v16; seen
    // confirms the handler really ran.
    void proposesNamesFromTheChoice() {
        TestData data;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        bool seen = false;
        frame.onModal(QStringLiteral("BACK1"), [&](QWidget* w) {
            seen = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("Backup archivi"));
            // The folder proposed is the data folder's parent, not the
            // program's own folder.
            QDir parent(data.dir());
            // cdUp fails only when the data folder is a root, and then the expected folder would
            // be wrong.
            QVERIFY(parent.cdUp());
            QCOMPARE(qobject_cast<BACK1*>(w)->destination(), parent.absolutePath());
            QCOMPARE(Child<QComboBox>(w, "Combo1")->currentText(), QStringLiteral("Azienda di prova"));
            QCOMPARE(Child<QComboBox>(w, "Combo2")->currentText(), QStringLiteral("2024"));
            auto* text1 = Child<QLineEdit>(w, "text1");
            QCOMPARE(text1->text(), QStringLiteral("Backup archivi Azienda di prova 2024"));
            QVERIFY(Child<QCheckBox>(w, "check2")->isChecked());
            auto* check3 = Child<QCheckBox>(w, "Check3");
            QVERIFY(!check3->isChecked());
            // Ticking Check3 swaps the proposal to a name for the whole program folder; unticking
            // does not restore the first proposal, and gives a name without "archivi".
            check3->click();
            QCOMPARE(text1->text(), QStringLiteral("Backup archivi directory Tavro"));
            check3->click();
            QCOMPARE(text1->text(), QStringLiteral("Backup Azienda di prova 2024"));
            w->close();
        });
        QVERIFY(frame.trigger(QStringLiteral("v16")));
        QVERIFY(seen);
        // Every message box shown had to be one the test expected.
        QVERIFY(frame.unexpectedMessages().isEmpty());
    }

    void backsUpAndRecordsOnlyWhatWasMade() {
        TestData data;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        QTemporaryDir dest;
        // This makes the name "taken.zip" impossible to write as a file in the destination.
        QDir().mkdir(dest.path() + QStringLiteral("/taken.zip"));  // a folder holds the name: that backup fails
        const QString dateFile = data.dir() + QStringLiteral("2024ABBK.DAT");
        frame.onModal(QStringLiteral("BACK1"), [&](QWidget* w) {
            auto* back = qobject_cast<BACK1*>(w);
            // Backups from here on go into the temporary folder rather than the proposed one.
            QVERIFY(back->openDestination(dest.path()));
            auto* text1 = Child<QLineEdit>(w, "text1");
            auto* ok = Child<QPushButton>(w, "command1");

            // A name with a point is refused.
            text1->setText(QStringLiteral("copia.1"));
            // Queues the button that the next message box returns; each box consumes one queued
            // answer in order.
            data.responder.answer(1);
            ok->click();
            QCOMPARE(data.responder.texts().value(0),
                     QStringLiteral("Nel nome del file di backup non è possibile utilizzare i seguenti caratteri:  . * ? < > / | \""));
            QCOMPARE(data.responder.messages().at(0).buttons, 48);
            QCOMPARE(data.responder.messages().at(0).title, QStringLiteral("Errore"));
            // Clears the recorded messages so the next step's texts() starts at index 0.
            data.responder.clear();

            // A backup that cannot be written records nothing.
            text1->setText(QStringLiteral("taken"));
            data.responder.answer(1);
            ok->click();
            QCOMPARE(data.responder.texts(), QStringList{QStringLiteral("Il backup non è stato effettuato")});
            QCOMPARE(data.responder.messages().at(0).buttons, 48);
            // The date file must not exist after a failed backup; it is written only once a zip
            // has been made.
            QVERIFY(!QFile::exists(dateFile));
            QVERIFY(!data.errorLog().contains(QStringLiteral("Effettuato backup")));
            data.responder.clear();

            // One that is made is recorded: the date file and the log entry.
            text1->setText(QStringLiteral("Backup archivi Azienda di prova 2024"));
            data.responder.answer(1);
            // One answer covers the single confirmation message the successful backup shows.
            ok->click();
            // It says where the file went.
            QCOMPARE(data.responder.texts(),
                     QStringList{QStringLiteral("Operazione effettuata\nFile di backup: ") + dest.path() +
                                 QStringLiteral("/Backup archivi Azienda di prova 2024.zip")});
            QCOMPARE(data.responder.messages().at(0).buttons, 64);
            // The bar is expected back at 0 once the backup is over.
            QCOMPARE(Child<QProgressBar>(w, "ProgressBar1")->value(), 0);
            w->close();
        });
        QVERIFY(frame.trigger(QStringLiteral("v16")));
        // The count is taken after the window has closed, from the zip the third attempt wrote.
        QCOMPARE(zipEntries(dest.path() + QStringLiteral("/Backup archivi Azienda di prova 2024.zip")), 3);
        QCOMPARE(fileText(dateFile), (G.TodayText + QStringLiteral("\r\n")).toUtf8());  // the day the program started
        QVERIFY(data.errorLog().contains(QStringLiteral("\r\nEffettuato backup Azienda di prova\r\n")));
        QVERIFY(frame.unexpectedMessages().isEmpty());
    }

    void writesTheBackupToADiscThroughTheWriter() {
        TestData data;
        // Declared before frame so it is destroyed after it and stays installed while any window
        // can still call it.
        RecordedWriter writer;
        writer.list = {{QStringLiteral("D"), QStringLiteral("LETTORE DVD")}, {QStringLiteral("E"), QStringLiteral("MASTERIZZATORE 1.0")}};
        // Device 0 is refused and device 1 accepted, so the window's first automatic pick fails
        // and WriterDeviceIndex stays -1.
        writer.accepted = {false, true};
        writer.speed = 48;
        writer.disc = true;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        const QString temp = data.dir() + QStringLiteral("Temp/Backup archivi Azienda di prova 2024.zip");
        frame.onModal(QStringLiteral("BACK1"), [&](QWidget* w) {
            auto* back = qobject_cast<BACK1*>(w);
            auto* devices = Child<QComboBox>(w, "cboDevices");
            auto* speeds = Child<QComboBox>(w, "cboWriteSpeed");
            QCOMPARE(texts(devices), (QStringList{"D: LETTORE DVD", "E: MASTERIZZATORE 1.0"}));
            // The first device is refused: no writer, and the default speed.
            QCOMPARE(back->WriterDeviceIndex, -1);
            QCOMPARE(texts(speeds), QStringList{QStringLiteral("Default")});
            // The device list stays disabled until disc writing is chosen with Check4.
            QVERIFY(!devices->isEnabled());
            auto* check4 = Child<QCheckBox>(w, "Check4");
            auto* check1 = Child<QCheckBox>(w, "Check1");
            // Check1 is ticked first to show that choosing the disc clears and disables it, as the
            // two cannot be combined.
            check1->setChecked(true);
            check4->click();
            QVERIFY(devices->isEnabled() && Child<QLineEdit>(w, "text90")->isEnabled());
            QVERIFY(!Child<QComboBox>(w, "Drive1")->isEnabled());
            QVERIFY(!check1->isChecked() && !check1->isEnabled());
            data.responder.answer(1);
            // With no accepted device the window refuses to start and says so, without calling
            // startWrite.
            Child<QPushButton>(w, "command1")->click();
            QCOMPARE(data.responder.texts(),
                     QStringList{QStringLiteral("Non esiste, o non è stato selezionato, un masterizzatore supportato")});
            QCOMPARE(data.responder.messages().at(0).buttons, 64);
            data.responder.clear();
            devices->setCurrentIndex(1);
            // setCurrentIndex alone does not emit activated, and the window reacts to activated,
            // so the test emits it by hand.
            emit devices->activated(1);
            QCOMPARE(back->WriterDeviceIndex, 1);
            QCOMPARE(texts(speeds), (QStringList{"48x", "44x", "40x", "36x", "32x", "28x", "24x", "20x", "16x", "12x", "8x",
                                                  "4x", "2x", "1x"}));
            // With no writable disc the next click stops at the insert-disc message.
            writer.disc = false;
            data.responder.answer(1);
            Child<QPushButton>(w, "command1")->click();
            QCOMPARE(data.responder.texts(), QStringList{QStringLiteral("Inserire un CD registrabile prima di proseguire")});
            data.responder.clear();
            writer.disc = true;
            Child<QLineEdit>(w, "text90")->setText(QStringLiteral("BACKUP"));
            // Index 2 of 48x, 44x, 40x picks 40x, which reaches the request as speed 40.
            speeds->setCurrentIndex(2);
            // No answer is queued here, because a write that starts shows no message until the
            // writer reports back.
            Child<QPushButton>(w, "command1")->click();
            // The write has started: the window waits for the writer.
            QVERIFY(data.responder.messages().empty());
            QCOMPARE(int(writer.writes.size()), 1);
            QCOMPARE(writer.writes[0].file, temp);
            // On the disc the zip goes to the root, under its own file name, behind a backslash.
            QCOMPARE(writer.writes[0].discPath, QStringLiteral("\\Backup archivi Azienda di prova 2024.zip"));
            QCOMPARE(writer.writes[0].volumeLabel, QStringLiteral("BACKUP"));
            QCOMPARE(writer.writes[0].speed, 40);
            // The zip is built in the data folder's Temp subfolder and stays there while the disc
            // is written.
            QVERIFY(QFile::exists(temp));
            QVERIFY(!Child<QPushButton>(w, "command1")->isEnabled() && !Child<QPushButton>(w, "Command2")->isEnabled());
            QCOMPARE(Child<QLabel>(w, "Label50")->text(), QStringLiteral("Scrittura su disco"));
            // The date file is there as soon as the zip is.
            QCOMPARE(fileText(data.dir() + QStringLiteral("2024ABBK.DAT")), (G.TodayText + QStringLiteral("\r\n")).toUtf8());
            // The writer's 60 is expected to show as 30 on the window's bar.
            writer.events.progress(60);
            QCOMPARE(Child<QProgressBar>(w, "ProgressBar1")->value(), 30);
            data.responder.answer(1);
            // An error event is shown with CdWriterErrorText for its two codes; the buttons come
            // back and the status label is emptied.
            writer.events.error(2, 0, QString());
            QCOMPARE(data.responder.texts(), QStringList{CdWriterErrorText(2, 0)});
            QCOMPARE(data.responder.messages().at(0).title, QStringLiteral("Operazione di scrittura non effettuata causa errore"));
            QCOMPARE(data.responder.messages().at(0).buttons, 48);
            QVERIFY(Child<QPushButton>(w, "command1")->isEnabled() && Child<QPushButton>(w, "Command2")->isEnabled());
            QCOMPARE(Child<QLabel>(w, "Label50")->text(), QString());
            data.responder.clear();
            // Once more, to the end.
            Child<QPushButton>(w, "command1")->click();
            data.responder.answer(1);
            writer.events.completed();
            QCOMPARE(data.responder.texts(), QStringList{QStringLiteral("Operazione di scrittura su CD completata")});
            QCOMPARE(Child<QProgressBar>(w, "ProgressBar1")->value(), 0);
            data.responder.clear();
            // A write that does not start gives the window back.
            writer.starts = false;
            data.responder.answer(1);
            Child<QPushButton>(w, "command1")->click();
            QCOMPARE(data.responder.texts(), QStringList{QStringLiteral("Disc Write could not be started.")});
            QCOMPARE(data.responder.messages().at(0).buttons, 16);
            QVERIFY(Child<QPushButton>(w, "command1")->isEnabled());
            w->close();
        });
        QVERIFY(frame.trigger(QStringLiteral("v16")));
        QVERIFY(frame.unexpectedMessages().isEmpty());
    }

    void theDiscIsNotOfferedOnVista() {
        TestData data;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        // Set after start() but before the window opens, since the window reads the version when
        // it is built.
        G.WindowsVersionName = QStringLiteral("Vista");
        frame.onModal(QStringLiteral("BACK1"), [&](QWidget* w) {
            for (const char* name : {"Check4", "cboDevices", "cboWriteSpeed", "text90"})
                QVERIFY2(!Child<QWidget>(w, name)->isVisibleTo(w), name);
            QVERIFY(Child<QWidget>(w, "Check1")->isVisibleTo(w));
            w->close();
        });
        QVERIFY(frame.trigger(QStringLiteral("v16")));
    }

    void multivolumeAsksForEachDisk() {
        TestData data;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        QTemporaryDir dest;
        frame.onModal(QStringLiteral("BACK1"), [&](QWidget* w) {
            QVERIFY(qobject_cast<BACK1*>(w)->openDestination(dest.path()));
            // Check1 asks for the backup on several disks; one answer goes to the disk-1 prompt
            // and one to the final message.
            Child<QCheckBox>(w, "Check1")->setChecked(true);
            data.responder.answer(1);
            data.responder.answer(1);
            Child<QPushButton>(w, "command1")->click();
            w->close();
        });
        QVERIFY(frame.trigger(QStringLiteral("v16")));
        QCOMPARE(data.responder.texts(),
                 (QStringList{QStringLiteral("Inserire il disco numero 1"),
                              QStringLiteral("Operazione effettuata\nFile di backup: ") + dest.path() +
                                  QStringLiteral("/Backup archivi Azienda di prova 2024.zip")}));
        // The first message, the disk prompt, carries the program title rather than an error or
        // information title.
        QCOMPARE(data.responder.messages().at(0).title, QStringLiteral("Tavro"));
        QCOMPARE(zipEntries(dest.path() + QStringLiteral("/Backup archivi Azienda di prova 2024.zip")), 3);
    }
};

TAVRO_QTEST_MAIN(Back1Test)
#include "qtest_back1.moc"
