// The year counters window: what it shows, "&Variazione" and "OK" storing
// the numbers typed, closing without storing.

#include "accounts/PROGRES.h"
#include "shared/Dates.h"
#include "shared/Table.h"
#include "tests/support/Adapter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

// Each test opens the PROGRES window on the counters seeded in init and checks what it shows or
// stores.
class ProgresTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    // Texts of the messages that the responder reported as unexpected; cleanup fails the test when
    // any were gathered.
    QStringList unexpected;

    // A helper that returns a pointer cannot use QVERIFY, which needs a void function, so a failed
    // open aborts the run with qFatal.
    PROGRES* open() {
        auto* w = qobject_cast<PROGRES*>(windows::open(QStringLiteral("PROGRES")));
        if (!w) qFatal("PROGRES did not open");
        return w;
    }
    // Selecting everything first makes the keys replace the shown number instead of being added to
    // it.
    static void retype(QLineEdit* f, const QString& text) {
        f->selectAll();
        QTest::keyClicks(f, text);
    }

public:
    ProgresTest() { keep_ = &PROGRES::confirm; }

private:
    // Holds the member pointer only to refer to PROGRES::confirm; it is never called.
    void (PROGRES::*keep_)() = nullptr;

private slots:
    // The counter key i gets the number i + 1 and the text "t" followed by i, so fv1 holds 2 and
    // "t1". The fields prot, fv, bv, co, rr, ord, bc and of then show 1 through 8.
    void init() {
        data = std::make_unique<testsupport::TestData>(true);
        unexpected.clear();
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        FillMonthNames();
        const char* keys[] = {"prot1", "fv1", "bv", "co", "co1", "or", "bc", "of"};
        for (int i = 0; i < 8; ++i) data->setCounter(QLatin1String(keys[i]), i + 1, QStringLiteral("t%1").arg(i));
        // Month counter "2" is shown as "Febbraio", the second of the month names filled just
        // above.
        data->setCounter(QStringLiteral("regia1"), 0, QStringLiteral("2"));
        data->setCounter(QStringLiteral("regiv1"), 0, QStringLiteral("0"));
    }

    void cleanup() {
        windows::unloadAll();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    // Opening through the frame's menu key must reach the same window and values as opening it
    // directly.
    void fromTheMenuKey() {
        testsupport::FrameAdapter frame(*data);
        QVERIFY(frame.start());
        QVERIFY(frame.trigger(QStringLiteral("c3a")));
        QVERIFY(frame.openWindows().contains(QStringLiteral("PROGRES")));
        QCOMPARE(frame.control<QLineEdit>(QStringLiteral("PROGRES"), QStringLiteral("fv"))->text(), QStringLiteral("2"));
        QCOMPARE(frame.control<QLabel>(QStringLiteral("PROGRES"), QStringLiteral("Label2(7)"))->text(),
                 QStringLiteral("Offerta"));
        QCOMPARE(frame.control<QLabel>(QStringLiteral("PROGRES"), QStringLiteral("ria(1)"))->text(),
                 QStringLiteral("Febbraio"));
    }

    // Until "&Variazione" is pressed, every counter field is read-only and drawn on a grey base.
    void showsTheCountersLocked() {
        PROGRES* w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Progressivi contabili"));
        const std::pair<QLineEdit*, QString> shown[] = {{w->prot, "1"}, {w->fv, "2"}, {w->bv, "3"}, {w->co, "4"},
                                                        {w->rr, "5"},   {w->ord, "6"}, {w->bc, "7"}, {w->of, "8"}};
        for (const auto& [f, v] : shown) {
            QCOMPARE(f->text(), v);
            QVERIFY(f->isReadOnly());
            QCOMPARE(f->palette().color(QPalette::Base), QColor(224, 224, 224));
        }
        QCOMPARE(w->ria->text(), QStringLiteral("Febbraio"));
        QCOMPARE(w->riv->text(), QString());  // never printed
        QCOMPARE(w->Label1->text(), QStringLiteral(" Iva acquisti                Iva vendite       "));
        QStringList labels;
        for (QLabel* l : w->findChildren<QLabel*>(QStringLiteral("Label2"))) labels << l->text();
        QCOMPARE(labels, (QStringList{"Prot.", "Fattura", "Offerta", "Conf.ord.", "DDT", "Corrisp.", "Ordine forn.",
                                      "Bolla carico"}));
        w->show();
        w->grab().save(testsupport::ShotFile(QStringLiteral("progres.png")));
    }

    // A month number with no name, here 14, empties only its own label, while ria keeps
    // "Febbraio".
    void aMonthOutsideTheListShowsEmpty() {
        data->setCounter(QStringLiteral("regiv1"), 0, QStringLiteral("14"));
        PROGRES* w = open();
        QCOMPARE(w->riv->text(), QString());
        QCOMPARE(w->ria->text(), QStringLiteral("Febbraio"));
    }

    // command1 unlocks the fields and disables itself, and Command2 stores and closes. The
    // unchanged prot1 keeps 1, fv1 keeps its text "t1", and the next number drawn for fv1 follows
    // the stored 125, giving 126.
    void changedNumbersAreStored() {
        PROGRES* w = open();
        QTest::mouseClick(w->command1, Qt::LeftButton);
        QVERIFY(!w->command1->isEnabled());
        QVERIFY(!w->fv->isReadOnly());
        retype(w->fv, QStringLiteral("125"));
        retype(w->bc, QStringLiteral("40"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QVERIFY(!windows::visibleWindows().contains(QStringLiteral("PROGRES")));
        QCOMPARE(data->counter(QStringLiteral("fv1")), 125);
        QCOMPARE(data->counter(QStringLiteral("bc")), 40);
        QCOMPARE(data->counter(QStringLiteral("prot1")), 1);
        CounterRecord r;
        Table<CounterRecord> pr("pr");
        QCOMPARE(pr.open(), qint16(vmx::Ok));
        QCOMPARE(pr.find(QStringLiteral("fv1"), r), qint16(vmx::Ok));
        QCOMPARE(r.counterText, QStringLiteral("t1"));
        qint32 next = 0;
        QCOMPARE(DrawNumber(G.pr.handle, QStringLiteral("fv1"), 1, 2, next), qint16(vmx::Ok));
        QCOMPARE(next, 126);
    }

    void closingWithoutChangeStoresNothing_data() {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("button");
        QTest::newRow("OK without Variazione") << false << "Command2";
        QTest::newRow("Annulla after changes") << true << "Command3";
    }
    // In both rows the window closes and fv1 keeps its seeded 2: OK stores nothing while the
    // fields are locked, and Annulla discards 999.
    void closingWithoutChangeStoresNothing() {
        QFETCH(bool, change);
        QFETCH(QString, button);
        PROGRES* w = open();
        if (change) {
            QTest::mouseClick(w->command1, Qt::LeftButton);
            retype(w->fv, QStringLiteral("999"));
        } else {
            QTest::keyClicks(w->fv, QStringLiteral("9"));  // locked: nothing typed
            QCOMPARE(w->fv->text(), QStringLiteral("2"));
        }
        // The button is found by the object name given in the data row.
        QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton);
        QVERIFY(!windows::visibleWindows().contains(QStringLiteral("PROGRES")));
        QCOMPARE(data->counter(QStringLiteral("fv1")), 2);
    }

    // The fields are numeric fields: empty is 0 and a fraction is rounded
    // half to even; no value is tested.
    void numbersAreReadAsTheNumericFieldsHoldThem() {
        struct Case {
            const char* typed;
            qint32 stored;
        };
        // "12,5" and "13.5" show that both decimal separators are read. 12.5 rounds down to the
        // even 12 and 13.5 rounds up to the even 14.
        const Case cases[] = {{"", 0}, {"12,5", 12}, {"13.5", 14}, {"-3", -3}};
        for (const Case& c : cases) {
            // OK closes the window, so each case opens a new one. QTRY_VERIFY retries until the
            // registry no longer finds the old window before the next case begins.
            PROGRES* w = open();
            QTest::mouseClick(w->command1, Qt::LeftButton);
            // setText puts an empty or negative value into the field exactly as written, without
            // typing.
            w->of->setText(QLatin1String(c.typed));
            QTest::mouseClick(w->Command2, Qt::LeftButton);
            QCOMPARE(data->counter(QStringLiteral("of")), c.stored);
            QTRY_VERIFY(!windows::find(QStringLiteral("PROGRES")));
        }
    }
};

TAVRO_QTEST_MAIN(ProgresTest)
#include "qtest_progres.moc"
