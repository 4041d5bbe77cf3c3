// The backup window, opened from its menu key and driven by its named
// controls: the names it proposes, the name check, and a backup that is
// recorded only when it was made.

#include "maintenance/BACK1.h"
#include "shared/WindowRegistry.h"
#include "tests/support/Adapter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <zip.h>

using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

template <class T> T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return c;
}

QByteArray fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

int zipEntries(const QString& file) {
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) return -1;
    const int n = int(zip_get_num_entries(za, 0));
    zip_close(za);
    return n;
}

}  // namespace

class Back1Test : public QObject {
    Q_OBJECT

private slots:
    void proposesNamesFromTheChoice() {
        TestData data;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        bool seen = false;
        frame.onModal(QStringLiteral("BACK1"), [&](QWidget* w) {
            seen = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("Backup archivi"));
            QCOMPARE(child<QComboBox>(w, "Combo1")->currentText(), QStringLiteral("Azienda di prova"));
            QCOMPARE(child<QComboBox>(w, "Combo2")->currentText(), QStringLiteral("2024"));
            auto* text1 = child<QLineEdit>(w, "text1");
            QCOMPARE(text1->text(), QStringLiteral("Backup archivi Azienda di prova 2024"));
            QVERIFY(child<QCheckBox>(w, "check2")->isChecked());
            auto* check3 = child<QCheckBox>(w, "Check3");
            QVERIFY(!check3->isChecked());
            check3->click();
            QCOMPARE(text1->text(), QStringLiteral("Backup archivi directory Tavro"));
            check3->click();
            QCOMPARE(text1->text(), QStringLiteral("Backup Azienda di prova 2024"));
            w->close();
        });
        QVERIFY(frame.trigger(QStringLiteral("v16")));
        QVERIFY(seen);
        QVERIFY(frame.unexpectedMessages().isEmpty());
    }

    void backsUpAndRecordsOnlyWhatWasMade() {
        TestData data;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        QTemporaryDir dest;
        QDir().mkdir(dest.path() + QStringLiteral("/taken.zip"));  // a folder holds the name: that backup fails
        const QString dateFile = data.dir() + QStringLiteral("2024ABBK.DAT");
        frame.onModal(QStringLiteral("BACK1"), [&](QWidget* w) {
            auto* back = qobject_cast<BACK1*>(w);
            QVERIFY(back->openDestination(dest.path()));
            auto* text1 = child<QLineEdit>(w, "text1");
            auto* ok = child<QPushButton>(w, "command1");

            // A name with a point is refused.
            text1->setText(QStringLiteral("copia.1"));
            data.responder.answer(1);
            ok->click();
            QCOMPARE(data.responder.texts().value(0),
                     QStringLiteral("Nel nome del file di backup non è possibile utilizzare i seguenti caratteri:  . * ? < > / | \""));
            QCOMPARE(data.responder.messages().at(0).buttons, 48);
            QCOMPARE(data.responder.messages().at(0).title, QStringLiteral("Errore"));
            data.responder.clear();

            // A backup that cannot be written records nothing.
            text1->setText(QStringLiteral("taken"));
            data.responder.answer(1);
            ok->click();
            QCOMPARE(data.responder.texts(), QStringList{QStringLiteral("Il backup non è stato effettuato")});
            QCOMPARE(data.responder.messages().at(0).buttons, 48);
            QVERIFY(!QFile::exists(dateFile));
            QVERIFY(!data.errorLog().contains(QStringLiteral("Effettuato backup")));
            data.responder.clear();

            // One that is made is recorded: the date file and the log entry.
            text1->setText(QStringLiteral("Backup archivi Azienda di prova 2024"));
            data.responder.answer(1);
            ok->click();
            QCOMPARE(data.responder.texts(), QStringList{QStringLiteral("Operazione effettuata")});
            QCOMPARE(data.responder.messages().at(0).buttons, 64);
            QCOMPARE(child<QProgressBar>(w, "ProgressBar1")->value(), 0);
            w->close();
        });
        QVERIFY(frame.trigger(QStringLiteral("v16")));
        QCOMPARE(zipEntries(dest.path() + QStringLiteral("/Backup archivi Azienda di prova 2024.zip")), 3);
        QCOMPARE(fileText(dateFile), (G.TodayText + QStringLiteral("\r\n")).toUtf8());  // the day the program started
        QVERIFY(data.errorLog().contains(QStringLiteral("\r\nEffettuato backup Azienda di prova\r\n")));
        QVERIFY(frame.unexpectedMessages().isEmpty());
    }
};

TAVRO_QTEST_MAIN(Back1Test)
#include "qtest_back1.moc"
