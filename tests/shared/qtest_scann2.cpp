// The folder chooser: the folder opened is the one chosen, "&Annulla" and
// the close box choose nothing, a drive that cannot be read is left at once.

#include "shared/SCANN2.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "tests/support/Adapter.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QStringLiteral>
#include <QTest>

// Each test builds its own chooser. The folder tree and current folder set up once in initTestCase
// serve them all, and the choice comes out through G.SelectedFolder.
class TestScann2 : public QObject {
    Q_OBJECT

private:
    // Holds Archivi/2023, Archivi/2024 and Immagini. It is removed with the test object.
    QTemporaryDir tree_;
    // The tree's path after QDir::cleanPath. It is also the process's current folder, and every
    // expected path is built from it.
    QString start_;

    // The row of Dir1 that holds `path`, -1 when none.
    static int rowOf(const SCANN2& w, const QString& path) {
        // Rows are matched on the full path kept under Qt::UserRole, not on their shown text.
        for (int i = 0; i < w.Dir1->count(); ++i)
            if (w.Dir1->item(i)->data(Qt::UserRole).toString() == path) return i;
        return -1;
    }
    static void openRow(SCANN2& w, int row) {
        QListWidgetItem* item = w.Dir1->item(row);
        // On a missing row QVERIFY returns from this helper only, and the calling test goes on.
        QVERIFY(item);
        // Opening a folder goes through itemActivated, as activating a row does. Setting the
        // current row alone does not open it.
        emit w.Dir1->itemActivated(item);
    }

private slots:
    void initTestCase() {
        QVERIFY(tree_.isValid());
        QDir d(tree_.path());
        QVERIFY(d.mkpath(QStringLiteral("Archivi/2023")));
        QVERIFY(d.mkpath(QStringLiteral("Archivi/2024")));
        QVERIFY(d.mkpath(QStringLiteral("Immagini")));
        // cleanPath drops a trailing separator and "." segments, so it compares exactly with
        // openFolder() and the paths stored in Dir1.
        start_ = QDir::cleanPath(tree_.path());
        // The chooser starts on the current folder, so this fixes where every chooser opens.
        QDir::setCurrent(start_);
    }

    void startsOnTheCurrentFolderWithItsPathAndSubfolders() {
        SCANN2 w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Selezione directory"));
        QCOMPARE(w.Label2->text(), QStringLiteral("Unità"));
        QCOMPARE(w.Label1->text(), QStringLiteral("Directory"));
        QCOMPARE(w.command1->text(), QStringLiteral("OK"));
        QCOMPARE(w.Command2->text(), QStringLiteral("&Annulla"));
        QCOMPARE(w.openFolder(), start_);
        const int here = rowOf(w, start_);
        QVERIFY(here >= 0);
        QCOMPARE(w.Dir1->currentRow(), here);
        // The folders above come first, the subfolders after, in name order.
        QVERIFY(rowOf(w, QFileInfo(start_).path()) == here - 1);
        QCOMPARE(rowOf(w, start_ + QStringLiteral("/Archivi")), here + 1);
        QCOMPARE(rowOf(w, start_ + QStringLiteral("/Immagini")), here + 2);
        QCOMPARE(w.Dir1->count(), here + 3);
        QVERIFY(w.Drive1->currentIndex() >= 0);
    }

    void okWithoutOpeningReturnsTheCurrentFolder() {
        SCANN2 w;
        // A stale value is set first, so the test shows that OK overwrites it.
        G.SelectedFolder = QStringLiteral("qualcosa");
        // Highlighting a folder is not opening it.
        w.Dir1->setCurrentRow(rowOf(w, start_ + QStringLiteral("/Immagini")));
        QTest::mouseClick(w.command1, Qt::LeftButton);
        // OK reports the open folder in native separators, not the highlighted Immagini.
        QCOMPARE(G.SelectedFolder, QDir::toNativeSeparators(start_));
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void openedFolderIsChosen() {
        SCANN2 w;
        openRow(w, rowOf(w, start_ + QStringLiteral("/Archivi")));
        QCOMPARE(w.openFolder(), start_ + QStringLiteral("/Archivi"));
        openRow(w, rowOf(w, start_ + QStringLiteral("/Archivi/2024")));
        // 2024 has no subfolders, so its own row is the last one.
        QCOMPARE(w.Dir1->count(), rowOf(w, start_ + QStringLiteral("/Archivi/2024")) + 1);  // no subfolders
        // Back up the path by its folders.
        openRow(w, rowOf(w, start_ + QStringLiteral("/Archivi")));
        openRow(w, rowOf(w, start_ + QStringLiteral("/Archivi/2023")));
        QTest::mouseClick(w.command1, Qt::LeftButton);
        QCOMPARE(G.SelectedFolder, start_ + QStringLiteral("/Archivi/2023"));
        QVERIFY(!G.SelectedFolder.endsWith(QLatin1Char('/')));
    }

    void cancelReturnsNothingAfterAnEarlierChoice() {
        // It is set before the chooser exists, so the cancel must clear a choice made earlier, not
        // one made in this dialog.
        G.SelectedFolder = start_ + QStringLiteral("/Immagini");
        SCANN2 w;
        openRow(w, rowOf(w, start_ + QStringLiteral("/Archivi")));
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QVERIFY(G.SelectedFolder.isEmpty());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void closeBoxChoosesNothing() {
        G.SelectedFolder = QStringLiteral("/tmp");
        SCANN2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Closing the native window bypasses Command2, yet the choice must still be emptied.
        w.windowHandle()->close();  // as the close box does
        QVERIFY(!w.isVisible());
        QVERIFY(G.SelectedFolder.isEmpty());
    }

    void unreadableDriveGoesBackSilently() {
        testsupport::TestData data(false);
        SCANN2 w;
        const int before = w.Drive1->currentIndex();
        // The item's data is a path that does not exist; its text is only a label.
        w.Drive1->addItem(QStringLiteral("/media/vuoto"), QStringLiteral("/nessuna/unita/qui"));
        w.Drive1->setCurrentIndex(w.Drive1->count() - 1);
        // Choosing the unreadable entry puts the combo straight back on the entry it had. The
        // folder list stays on start_, and no message or beep comes, as the checks below show.
        QCOMPARE(w.Drive1->currentIndex(), before);
        QCOMPARE(w.openFolder(), start_);
        QVERIFY(rowOf(w, start_ + QStringLiteral("/Archivi")) >= 0);
        QVERIFY(data.responder.messages().empty());
        QCOMPARE(data.platform.beeps, 0);
    }

    void readableDriveOpensItsRoot() {
        SCANN2 w;
        // A drive entry's data is the path opened. Here it is a plain folder, which then becomes
        // the first row of the list.
        w.Drive1->addItem(QStringLiteral("prova"), start_ + QStringLiteral("/Archivi"));
        w.Drive1->setCurrentIndex(w.Drive1->count() - 1);
        QCOMPARE(w.openFolder(), start_ + QStringLiteral("/Archivi"));
        QCOMPARE(w.Dir1->item(0)->data(Qt::UserRole).toString(), start_ + QStringLiteral("/Archivi"));
        QTest::mouseClick(w.command1, Qt::LeftButton);
        QCOMPARE(G.SelectedFolder, start_ + QStringLiteral("/Archivi"));
    }

    void driveRootKeepsItsSeparator() {
        // SelectedFolderText drops a trailing separator unless the path is only the root, and an
        // empty path stays empty.
        QCOMPARE(SelectedFolderText(QStringLiteral("/")), QStringLiteral("/"));
        QCOMPARE(SelectedFolderText(QStringLiteral("/home/dati/")), QStringLiteral("/home/dati"));
        QCOMPARE(SelectedFolderText(QString()), QString());
    }

    void shownModallyByNameThroughTheRegistry() {
        QVERIFY(windows::isRegistered(QStringLiteral("SCANN2")));
        QCOMPARE(windows::registeredModality(QStringLiteral("SCANN2")), windows::Modality::Modal);
        // The hook gets the chooser once it is shown modally, and the test makes its choice there:
        // it opens Immagini and presses OK. The result is read only after open returns.
        windows::setModalShownHook([this](const QString& name, QWidget* w) {
            QCOMPARE(name, QStringLiteral("SCANN2"));
            auto* chooser = qobject_cast<SCANN2*>(w);
            QVERIFY(chooser);
            openRow(*chooser, rowOf(*chooser, start_ + QStringLiteral("/Immagini")));
            QTest::mouseClick(chooser->command1, Qt::LeftButton);
        });
        windows::open(QStringLiteral("SCANN2"));
        // The hook is cleared at once, so later modal windows don't run it.
        windows::setModalShownHook(nullptr);
        QCOMPARE(G.SelectedFolder, start_ + QStringLiteral("/Immagini"));
        // After OK the chooser is no longer among the loaded windows.
        QVERIFY(windows::loadedWindows().isEmpty() || !windows::loadedWindows().contains(QStringLiteral("SCANN2")));
    }

    void look() {
        SCANN2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A screenshot is saved for viewing; nothing in it is compared.
        w.grab().save(testsupport::ShotFile(QStringLiteral("scann2.png")));
    }
};

TAVRO_QTEST_MAIN(TestScann2)
#include "qtest_scann2.moc"
