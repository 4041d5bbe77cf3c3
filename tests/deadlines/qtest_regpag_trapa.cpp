// The payment-condition editor and the transfer of open deadlines, opened
// from the main window's menu keys and driven through their named controls.

#include "deadlines/DeadlineRecords.h"
#include "deadlines/REGPAG.h"
#include "deadlines/TRAPA.h"
#include "shared/Catalogue.h"
#include "shared/Table.h"
#include "shared/records/YearControlRecord.h"
#include "tests/support/Adapter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

// Option buttons and check boxes take a click on their box or caption, so the
// click goes to the box, at the left.
void click(QWidget* w) {
    // Only a radio button or a check box is clicked at x = 6, inside its indicator and halfway
    // down. Any other widget is clicked at the centre of its rect.
    const bool box = qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, box ? QPoint(6, w->height() / 2) : w->rect().center());
}

// Clicks the first row whose text matches exactly, on the viewport where the items are painted, so
// the list's own mouse handling selects it. On no match, QVERIFY2 records the failure and returns
// from this helper without clicking.
void clickRow(QListWidget* list, const QString& text) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
}

// All row texts in display order, so a comparison checks both the content and the sequence of the
// list.
QStringList rows(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// The status of FindPaymentTerm is ignored. The deletion check below relies on the record coming
// back with an empty paymentTermName once the condition is gone.
PaymentTermRecord storedTerm(const QString& name) {
    PaymentTermRecord r;
    deadlines::FindPaymentTerm(name, r);
    return r;
}

}  // namespace

// Each slot gets a new TestData and a started FrameAdapter from init, and cleanup drops them, so
// one slot's archive writes and open windows are not carried into the next.
class RegpagTrapaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;

    // Finds a named control of a named window. A missing one stops the whole run with qFatal,
    // because every later step of the slot would dereference the pointer.
    template <class T> T* control(const char* window, const char* name) {
        T* c = frame->control<T>(QLatin1String(window), QLatin1String(name));
        if (!c) qFatal("%s.%s not found", window, name);
        return c;
    }

private slots:
    // The two window classes are registered before the frame starts, so the menu keys "v3" and
    // "sv2" can open REGPAG and TRAPA. If start fails, QtTest skips the slot's body.
    void init() {
        windows::registerWindowClass<REGPAG>();
        windows::registerWindowClass<TRAPA>();
        data = std::make_unique<TestData>();
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
    }
    // Any message that was not answered ahead fails the slot, listed joined by '|'. The windows
    // are unloaded first, then the frame and the data are destroyed.
    void cleanup() {
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        windows::unloadAll();
        frame.reset();
        data.reset();
    }

    // Drives REGPAG from the "v3" key through a full round: a condition entered and stored, the
    // enabling rules of the options, a description-only condition, a duplicate refused, a
    // protected deletion and a real one, and closing.
    void conditionsAreInsertedShownAndDeleted() {
        QVERIFY(frame->trigger(QStringLiteral("v3")));
        QVERIFY(frame->openWindows().contains(QStringLiteral("REGPAG")));
        auto* w = qobject_cast<REGPAG*>(frame->window(QStringLiteral("REGPAG")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione condizioni pagamento"));
        auto* list = control<QListWidget>("REGPAG", "List1");
        auto* text1 = control<QLineEdit>("REGPAG", "text1");
        // Before anything is entered, the list holds this single condition.
        QCOMPARE(rows(list), QStringList{QStringLiteral("Rimessa diretta a vista")});
        // The defaults.
        for (const char* name : {"tipord", "rate1", "salto30", "giornodf"})
            QVERIFY2(control<QRadioButton>("REGPAG", name)->isChecked(), name);

        // Bank receipts in two instalments at the month's end, August and
        // December to the 15th: the second August choice unticks the first.
        text1->setFocus();
        QTest::keyClicks(text1, QStringLiteral("RB 60-90 fm"));
        // The stored values checked below follow from these four choices: paymentKind "rb", two
        // instalments, firstDueMonths 2 and dueDayRule 30.
        for (const char* name : {"tiporb", "rate2", "salto60", "giornofm"}) click(control<QRadioButton>("REGPAG", name));
        click(control<QCheckBox>("REGPAG", "Check1"));
        click(control<QCheckBox>("REGPAG", "Check4"));
        QVERIFY(!control<QCheckBox>("REGPAG", "Check1")->isChecked());
        click(control<QPushButton>("REGPAG", "command1"));
        PaymentTermRecord t = storedTerm(QStringLiteral("RB 60-90 fm"));
        QCOMPARE(t.paymentKind, QStringLiteral("rb"));
        QCOMPARE(int(t.instalmentCount), 2);
        QCOMPARE(int(t.firstDueMonths), 2);
        QCOMPARE(int(t.dueDayRule), 30);
        // Check4 is the August box left ticked, and augustRule comes back as 2. No skip box was
        // ticked, so skipAugust stays 0.
        QCOMPARE(int(t.augustRule), 2);
        QCOMPARE(int(t.skipAugust), 0);
        // Here the new row follows the existing one. After the deletion below the rows come back
        // in another order, so this comparison pins the order right after an insert.
        QCOMPARE(rows(list), (QStringList{QStringLiteral("Rimessa diretta a vista"), QStringLiteral("RB 60-90 fm")}));
        QVERIFY(text1->text().isEmpty());
        // The options keep their state for the next condition.
        QVERIFY(control<QRadioButton>("REGPAG", "tiporb")->isChecked());
        QVERIFY(control<QCheckBox>("REGPAG", "Check4")->isChecked());

        // "a vista" leaves only "data fattura" among the due options.
        click(control<QRadioButton>("REGPAG", "rate0"));
        QVERIFY(control<QRadioButton>("REGPAG", "giornodf")->isChecked());
        for (const char* name : {"salto30", "salto150", "giorno10", "giornofm"})
            QVERIFY2(!control<QRadioButton>("REGPAG", name)->isEnabled(), name);
        click(control<QRadioButton>("REGPAG", "rate3"));
        QVERIFY(control<QRadioButton>("REGPAG", "salto30")->isEnabled());

        // Description only: every choice is off, and nothing of it is stored.
        click(control<QCheckBox>("REGPAG", "Check3"));
        for (const char* name : {"tipord", "rate0", "salto60", "giornodf"})
            QVERIFY2(!control<QRadioButton>("REGPAG", name)->isEnabled(), name);
        QVERIFY(!control<QCheckBox>("REGPAG", "Check2")->isEnabled());
        QTest::keyClicks(text1, QStringLiteral("Bonifico"));
        click(control<QPushButton>("REGPAG", "command1"));
        t = storedTerm(QStringLiteral("Bonifico"));
        QCOMPARE(t.paymentTermName, QStringLiteral("Bonifico"));
        QVERIFY(t.paymentKind.isEmpty());
        QCOMPARE(int(t.instalmentCount + t.firstDueMonths + t.dueDayRule + t.augustRule + t.skipAugust), 0);
        click(control<QCheckBox>("REGPAG", "Check3"));
        QVERIFY(control<QRadioButton>("REGPAG", "tipord")->isEnabled());

        // A row shown, and inserted again: refused.
        clickRow(list, QStringLiteral("RB 60-90 fm"));
        QCOMPARE(text1->text(), QStringLiteral("RB 60-90 fm"));
        for (const char* name : {"tiporb", "rate2", "salto60", "giornofm"})
            QVERIFY2(control<QRadioButton>("REGPAG", name)->isChecked(), name);
        QVERIFY(control<QCheckBox>("REGPAG", "Check4")->isChecked());
        QVERIFY(!control<QCheckBox>("REGPAG", "Check3")->isChecked());
        QVERIFY(control<QRadioButton>("REGPAG", "giorno15")->isEnabled());
        w->grab().save(testsupport::ShotFile(QStringLiteral("regpag.png")));
        // Queues the answer for the one message the duplicate insert raises. A message with no
        // queued answer would end up in unexpectedMessages, which cleanup fails on.
        data->responder.answer(1);
        click(control<QPushButton>("REGPAG", "command1"));
        QCOMPARE(data->responder.texts().last(), QStringLiteral("Descrizione già registrata"));

        clickRow(list, QStringLiteral("Bonifico"));
        QVERIFY(control<QCheckBox>("REGPAG", "Check3")->isChecked());
        QVERIFY(!control<QRadioButton>("REGPAG", "tiporb")->isEnabled());
        // Moving from Bonifico to the zero-instalment condition leaves no state from the rows
        // shown before: rate0 and giornodf are on, salto30 is off, and Check4 is cleared.
        clickRow(list, QStringLiteral("Rimessa diretta a vista"));
        QVERIFY(control<QRadioButton>("REGPAG", "rate0")->isChecked());
        QVERIFY(control<QRadioButton>("REGPAG", "giornodf")->isChecked());
        QVERIFY(!control<QRadioButton>("REGPAG", "salto30")->isEnabled());
        QVERIFY(!control<QCheckBox>("REGPAG", "Check4")->isChecked());

        // The condition every account may name is kept, with a beep alone.
        const int beeps = data->platform.beeps;
        // Counts before the click, so that deleting the protected condition can be shown to add
        // one beep and no message.
        const qsizetype messages = data->responder.messages().size();
        click(control<QPushButton>("REGPAG", "Command2"));
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(data->responder.messages().size(), messages);
        // Deleting Bonifico rebuilds the list without it, empties the text, and leaves nothing to
        // find by its name.
        clickRow(list, QStringLiteral("Bonifico"));
        click(control<QPushButton>("REGPAG", "Command2"));
        QCOMPARE(rows(list), (QStringList{QStringLiteral("RB 60-90 fm"), QStringLiteral("Rimessa diretta a vista")}));
        QVERIFY(text1->text().isEmpty());
        QCOMPARE(storedTerm(QStringLiteral("Bonifico")).paymentTermName, QString());

        // A QPointer becomes null if the window is deleted, so the wait below can accept either a
        // deleted or a merely hidden window without dangling.
        QPointer<QWidget> window(w);
        click(control<QPushButton>("REGPAG", "Command3"));
        // QTRY_VERIFY keeps processing events until the close has taken effect.
        QTRY_VERIFY(window.isNull() || !window->isVisible());
    }

    // A condition shown in the editor and then removed from the archive behind it: reading it
    // again raises one message and clears every field and option.
    void aConditionThatCannotBeReadLeavesNothingShown() {
        {
            // The block ends the Table before the editor opens. The condition is stored under key
            // "0002" with augustRule 2, which shows as Check4 ticked.
            Table<PaymentTermRecord> cpag("cpag");
            QCOMPARE(cpag.open(), qint16(0));
            PaymentTermRecord t;
            t.paymentTermName = QStringLiteral("RB 60-90 fm");
            t.paymentKind = QStringLiteral("rb");
            t.instalmentCount = 2;
            t.firstDueMonths = 2;
            t.dueDayRule = 30;
            t.augustRule = 2;
            QCOMPARE(cpag.put(QStringLiteral("0002"), t, vmx::Add), qint16(0));
        }
        QVERIFY(frame->trigger(QStringLiteral("v3")));
        auto* list = control<QListWidget>("REGPAG", "List1");
        auto* text1 = control<QLineEdit>("REGPAG", "text1");
        clickRow(list, QStringLiteral("RB 60-90 fm"));
        QCOMPARE(text1->text(), QStringLiteral("RB 60-90 fm"));
        QVERIFY(control<QCheckBox>("REGPAG", "Check4")->isChecked());

        // Deleted at another workstation since the list was filled: the read
        // is reported and the condition shown before does not stay.
        {
            // Removes the key straight from the archive while the editor still lists the row.
            Table<PaymentTermRecord> cpag("cpag");
            QCOMPARE(cpag.open(), qint16(0));
            QCOMPARE(cpag.remove(QStringLiteral("0002")), qint16(0));
        }
        // One answer is queued for the read-error message that the second click raises.
        data->responder.answer(1);
        clickRow(list, QStringLiteral("RB 60-90 fm"));
        QCOMPARE(data->responder.messages().size(), qsizetype(1));
        // The message must carry this exact position text.
        QVERIFY(data->responder.messages().back().text.contains(QStringLiteral("Posizione:  1149")));
        QVERIFY(text1->text().isEmpty());
        for (const char* name : {"tipord", "tiporb", "rate2", "salto60", "giornofm"})
            QVERIFY2(!control<QRadioButton>("REGPAG", name)->isChecked(), name);
        for (const char* name : {"Check1", "Check2", "Check3", "Check4"})
            QVERIFY2(!control<QCheckBox>("REGPAG", name)->isChecked(), name);
    }

    // Builds a previous year beside the current one, runs the transfer opened by "sv2", and checks
    // that only the open deadline is copied and that a second run is refused.
    void openDeadlinesAreTransferredOnce() {
        // The company's previous year, 2023, with one open and one paid
        // customer deadline; the current year, 2024, not yet transferred.
        const ArchivePaths previous{G.DataPath, G.CompanyCode, QStringLiteral("2023")};
        // The previous year's ct, sd and sf archives are created under the 2023 path, so TRAPA has
        // a year to read from.
        for (const char* code : {"ct", "sd", "sf"})
            QCOMPARE(CreateArchive(QLatin1String(code), previous.archive(QLatin1String(code))), qint16(0));
        {
            Table<DeadlineRecord> sd("sd", previous);
            QCOMPARE(sd.open(), qint16(0));
            DeadlineRecord d;
            d.partyCode = QStringLiteral("00101");
            d.dueDate = QStringLiteral("20231215");
            d.amount = 40;
            d.paymentKind = QStringLiteral("rd");
            QCOMPARE(sd.put(QStringLiteral("00000001"), d, vmx::Add), qint16(0));
            // The same record is stored again, now with a payment date, so key 00000002 differs
            // from 00000001 only by being paid.
            d.paymentDate = QStringLiteral("20231216");
            QCOMPARE(sd.put(QStringLiteral("00000002"), d, vmx::Add), qint16(0));
        }
        // An empty year-control record "1" is stored in the current year and flushed, so the
        // transfer reads it as not yet done.
        QCOMPARE(vmx::VmxPut(G.ct.handle, QStringLiteral("1"), YearControlRecord{}, vmx::Store), qint16(0));
        vmx::VmxFlush(G.ct.handle);

        // With another window open the transfer does not open.
        QVERIFY(frame->trigger(QStringLiteral("v3")));
        // REGPAG is still open, so "sv2" raises the all-windows-closed message instead of showing
        // TRAPA. unloadAll then closes REGPAG for the real run.
        data->responder.answer(1);
        QVERIFY(frame->trigger(QStringLiteral("sv2")));
        QCOMPARE(data->responder.texts().last(),
                 QStringLiteral("Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta"));
        QVERIFY(!frame->modalShown().contains(QStringLiteral("TRAPA")));
        windows::unloadAll();

        bool shown = false;
        // The callback runs while TRAPA is shown modally. It checks the two year labels and the
        // once-only warning, then presses command1 to transfer.
        frame->onModal(QStringLiteral("TRAPA"), [&](QWidget* w) {
            shown = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("Trasferimento scadenzari"));
            QCOMPARE(control<QLabel>("TRAPA", "Label4")->text(), QStringLiteral("2023"));
            QCOMPARE(control<QLabel>("TRAPA", "Label6")->text(), QStringLiteral("2024"));
            QCOMPARE(control<QLabel>("TRAPA", "Label2")->text(),
                     QStringLiteral("L'operazione può essere effettuata una sola volta"));
            w->grab().save(testsupport::ShotFile(QStringLiteral("trapa.png")));
            click(control<QPushButton>("TRAPA", "command1"));
            if (w->isVisible()) {
                QFAIL("TRAPA stayed open");
                w->close();
            }
        });
        QVERIFY(frame->trigger(QStringLiteral("sv2")));
        QVERIFY(shown);
        // Only key 00000001, the open deadline, reaches the current year's customer archive. The
        // next read returns NotFound, so the paid deadline was not copied.
        deadlines::DeadlineArchive sd(deadlines::Side::Customers);
        QCOMPARE(sd.open(), qint16(0));
        DeadlineRecord copied;
        QString key;
        QCOMPARE(sd.first(copied, &key), qint16(0));
        QCOMPARE(key, QStringLiteral("00000001"));
        QCOMPARE(copied.dueDate, QStringLiteral("20231215"));
        QVERIFY(deadlines::IsOpen(copied));
        QCOMPARE(sd.next(copied, &key), qint16(vmx::NotFound));
        sd.close();
        YearControlRecord marker;
        QString f, p;
        QCOMPARE(vmx::VmxGet(G.ct.handle, 0, vmx::Find, QStringLiteral("1"), f, p, marker), qint16(0));
        QCOMPARE(marker.deadlinesTransferred, QStringLiteral("n"));

        // A second run is refused.
        shown = false;
        // For the refused run, TRAPA is shown again and the refusal message is answered. The
        // counter reads 1 after both runs, so the refused run numbered nothing.
        data->responder.answer(1);
        QVERIFY(frame->trigger(QStringLiteral("sv2")));
        QVERIFY(shown);
        QCOMPARE(data->responder.texts().last(), QStringLiteral("Operazione già effettuata"));
        QCOMPARE(data->counter(QStringLiteral("scaclird")), 1);
    }
};

TAVRO_QTEST_MAIN(RegpagTrapaTest)
#include "qtest_regpag_trapa.moc"
