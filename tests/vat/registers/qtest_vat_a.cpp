// The VAT code table's editor and view, the protocol change and the receipts
// summary, opened from the main window's menu keys and driven through their
// named controls.

#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/Messages.h"
#include "shared/EntryFields.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/WindowRoutines.h"
#include "shared/records/SalesRegisterLine.h"
#include "tests/support/Adapter.h"
#include "vat/registers/ProtocolChange.h"
#include "vat/registers/RIEPCORR.h"
#include "vat/registers/VARPROT.h"
#include "vat/registers/rtiva.h"
#include "vat/registers/vistiva.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

#include <sqlite3.h>

using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

// Each call stores one slot under its slot key and flushes at once, so a test can seed any mix of
// slots before it triggers the menu key that opens the editor or the view.
void PutCode(int slot, const QString& code, double rate, qint16 percent, const QString& description) {
    VatCodeRecord r{code, rate, percent, description};
    vmx::VmxPut(G.civa.handle, vat::SlotKey(slot), r, vmx::Store);
    vmx::VmxFlush(G.civa.handle);
}

// Reads a slot back by its key; the two strings only receive values the tests don't use. The
// read's status is not checked, so the result is whatever VmxGet left in a default-constructed
// record.
VatCodeRecord Code(int slot) {
    VatCodeRecord r;
    QString f, p;
    vmx::VmxGet(G.civa.handle, 0, vmx::Find, vat::SlotKey(slot), f, p, r);
    return r;
}

// Closes a modal window when its handler ends, also on a failed check.
struct CloseAtEnd {
    // A QPointer, so the destructor sees null rather than a freed widget when the window deleted
    // itself on closing.
    QPointer<QWidget> w;
    // Runs when the modal handler returns, including an early return from a failed QCOMPARE inside
    // the lambda. Closing the window then ends the modal state, so frame->trigger can return.
    ~CloseAtEnd() {
        if (w && w->isVisible()) w->close();
    }
};

using testsupport::SaveImage;

// SQL run on the VAT code table's own database, with TABLE_NAME for its table.
void ExecOnCodeTable(const QByteArray& sql) {
    // Pending archive work is committed before a second sqlite connection is opened on the same
    // database.
    vmx::commitAll();
    // Gives the database file and the table name behind the "civa" archive; the SQL is run there
    // directly, beside the archive layer.
    const vmx::Location where = vmx::locate(ArchiveName(QStringLiteral("civa")));
    sqlite3* db = nullptr;
    sqlite3_open(where.database.toUtf8().constData(), &db);
    // If the file is locked, sqlite retries for up to 5000 ms before it reports the database as
    // busy.
    sqlite3_busy_timeout(db, 5000);
    QByteArray text = sql;
    // Every TABLE_NAME in the text becomes the real table name in double quotes, which sqlite
    // reads as an identifier.
    text.replace("TABLE_NAME", "\"" + where.table.toUtf8() + "\"");
    char* error = nullptr;
    // sqlite3_exec runs the semicolon-separated statements in order and stops at the first error.
    // It then sets `error` to a message that must be released with sqlite3_free.
    sqlite3_exec(db, text.constData(), nullptr, nullptr, &error);
    if (error) qWarning("%s", error);
    // QVERIFY in a void helper returns only from the helper. The failure is still recorded, but
    // the calling test goes on.
    QVERIFY(error == nullptr);
    sqlite3_free(error);
    sqlite3_close(db);
}

// Selecting all first makes the typed keys replace the whole field. The keys pass through the
// field's own key handling, as an operator's typing would.
void Retype(QLineEdit* f, const QString& text) {
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, text);
}

}  // namespace

// Each test starts from new data and a new frame, seeds archives, triggers a menu key and checks
// both the windows and what reached the archives.
class VatWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;

    // A misspelt window or control name aborts the whole run with a message, rather than handing a
    // null pointer to the test.
    template <class T> T* control(const QString& window, const QString& name) {
        T* c = frame->control<T>(window, name);
        if (!c) qFatal("%s has no %s", qPrintable(window), qPrintable(name));
        return c;
    }

private slots:
    // Runs once, before the first test, so every test finds the four window classes when it
    // triggers their keys.
    void initTestCase() {
        // A test program links only what it names.
        windows::registerWindowClass<rtiva>();
        windows::registerWindowClass<vistiva>();
        windows::registerWindowClass<VARPROT>();
        windows::registerWindowClass<RIEPCORR>();
    }

    // TestData is built first because the frame is built on it. The check on G.civa.handle matters
    // because PutCode and Code write and read through that handle.
    void init() {
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        QVERIFY(G.civa.handle != 0);
        // As the company choice leaves it.
        G.DateMaskWithYear = QStringLiteral("__/__/") + G.FiscalYear;
    }

    // Windows are unloaded before the messages are checked, so messages raised while unloading
    // count too. The frame is reset before the data it was built on.
    void cleanup() {
        windows::unloadAll();
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        frame.reset();
        data.reset();
    }

    // Slots 0 and 4 are seeded; the editor opens modally from "e1", and the handler below does all
    // its work while the window is shown.
    void editorSavesTheTableTypedAfterRefusingADuplicate() {
        PutCode(0, QStringLiteral("22"), 22, 0, QStringLiteral("Ordinaria"));
        PutCode(4, QStringLiteral("Ind"), 10, 100, QStringLiteral("Indetraibile"));
        bool keptOpenAfterRefusal = false;
        bool closedAfterSave = false;
        // Registers the handler that runs once the window named rtiva is shown modally.
        // frame->trigger returns only after the modal loop has ended.
        frame->onModal(QStringLiteral("rtiva"), [&](QWidget* w) {
            CloseAtEnd closer{w};
            QPointer<QWidget> window(w);
            QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione tabella Iva"));
            // What the table holds.
            QCOMPARE(control<QLineEdit>("rtiva", "text1(0)")->text(), QStringLiteral("22"));
            // A stored rate of 22 shows as "22,0": one decimal, with a comma as the decimal mark.
            QCOMPARE(control<QLineEdit>("rtiva", "text2(0)")->text(), QStringLiteral("22,0"));
            // Slot 1 was never written, and its empty rate shows as "0,0".
            QCOMPARE(control<QLineEdit>("rtiva", "text2(1)")->text(), QStringLiteral("0,0"));
            // A rate shows its one decimal once left, "0,0" when emptied.
            for (const char* name : {"text2(2)", "text2(3)"}) {
                auto* rate = control<QLineEdit>("rtiva", name);
                Retype(rate, QLatin1String(name) == QLatin1String("text2(2)") ? QStringLiteral("5") : QString());
                // A FocusOut event is sent straight to the field, so the reformatting runs without
                // moving focus to another control.
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QCoreApplication::sendEvent(rate, &out);
            }
            QCOMPARE(control<QLineEdit>("rtiva", "text2(2)")->text(), QStringLiteral("5,0"));
            QCOMPARE(control<QLineEdit>("rtiva", "text2(3)")->text(), QStringLiteral("0,0"));
            // Slot 2 gets a code, so the 5 typed as its rate is stored with it (checked through
            // Code(2) below).
            Retype(control<QLineEdit>("rtiva", "text1(2)"), QStringLiteral("5"));  // a rate goes with its code
            // Slot 4 was stored with a non-deductible percent of 100, and its check box shows
            // ticked.
            QVERIFY(control<QCheckBox>("rtiva", "Check1(4)")->isChecked());
            QCOMPARE(control<QLineEdit>("rtiva", "text4(4)")->text(), QStringLiteral("Indetraibile"));
            // A code typed again in other letters is refused, named as typed in the
            // upper row; what was typed stays.
            Retype(control<QLineEdit>("rtiva", "text1(1)"), QStringLiteral("ind"));
            Retype(control<QLineEdit>("rtiva", "text2(1)"), QStringLiteral("7,3"));
            // Ticking Check1(1) stores 100 as that slot's non-deductible percent, as Code(1) shows
            // below.
            QTest::mouseClick(control<QCheckBox>("rtiva", "Check1(1)"), Qt::LeftButton);
            Retype(control<QLineEdit>("rtiva", "text4(1)"), QStringLiteral("Ridotta"));
            // This queued answer is for the duplicate message. The second save queues none, so any
            // message it raised would show up as unexpected in cleanup.
            data->responder.answer(AnswerOk);
            QTest::mouseClick(control<QPushButton>("rtiva", "command1"), Qt::LeftButton);
            // The QPointer is checked first because the window may already be deleted. The typed
            // "ind" must still be in its field after the refusal.
            keptOpenAfterRefusal = window && window->isVisible() &&
                                   control<QLineEdit>("rtiva", "text1(1)")->text() == QStringLiteral("ind");
            Retype(control<QLineEdit>("rtiva", "text1(1)"), QStringLiteral("7"));
            QTest::mouseClick(control<QPushButton>("rtiva", "command1"), Qt::LeftButton);
            closedAfterSave = window.isNull() || !window->isVisible();
        });
        QVERIFY(frame->trigger(QStringLiteral("e1")));
        QCOMPARE(frame->modalShown().last(), QStringLiteral("rtiva"));
        QVERIFY(keptOpenAfterRefusal);
        QVERIFY(closedAfterSave);
        // The expected text keeps two blanks before the count, exactly as the editor builds it.
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Il codice ind è stato inserito  2 volte")});
        const VatCodeRecord typed = Code(1);
        QCOMPARE(typed.vatCode, QStringLiteral("7"));
        // "7,3" typed with a comma is stored as 7.3.
        QCOMPARE(typed.vatRate, 7.3);
        QCOMPARE(typed.nonDeductiblePercent, qint16(100));
        QCOMPARE(typed.vatDescription, QStringLiteral("Ridotta"));
        // Slots left alone keep their codes, and slot 2 keeps the rate given back in the handler.
        QCOMPARE(Code(0).vatCode, QStringLiteral("22"));
        QCOMPARE(Code(2).vatRate, 5.0);
        QCOMPARE(Code(4).nonDeductiblePercent, qint16(100));
    }

    // A rate without a code is refused on its row; a code this year's
    // registers use is asked about before it goes, and No keeps it.
    void editorRefusesARateWithoutCodeAndAsksBeforeACodeInUseGoes() {
        PutCode(0, QStringLiteral("22"), 22, 0, QStringLiteral("Ordinaria"));
        PutCode(1, QStringLiteral("10"), 10, 0, QStringLiteral("Ridotta"));
        {
            // The braces end the table object's life before the editor opens.
            Table<SalesRegisterLine> iv("iv");
            QCOMPARE(iv.open(), qint16(vmx::Ok));
            SalesRegisterLine l;
            l.month = QStringLiteral("03");
            l.vatCode = QStringLiteral("22");
            // A sales register line of the year that uses code 22 is what makes removing "22"
            // trigger the question.
            QCOMPARE(iv.put(QStringLiteral(" 1"), l), qint16(vmx::Ok));
        }
        // The same question is expected twice: once when answered No and once when answered Yes.
        const QString question = QStringLiteral(
            "Codici iva usati nelle registrazioni dell'anno e tolti dalla tabella: 22. Senza di essi la liquidazione "
            "iva non conterà quelle righe. Registrare comunque la tabella?");
        bool focusAfterRate = false, focusAfterNo = false;
        bool openAfterNo = false, closedAfterYes = false;
        frame->onModal(QStringLiteral("rtiva"), [&](QWidget* w) {
            CloseAtEnd closer{w};
            QPointer<QWidget> window(w);
            // Slot 5 was never written, so the rate typed here has no code beside it.
            auto* rate = control<QLineEdit>("rtiva", "text2(5)");
            Retype(rate, QStringLiteral("4"));
            data->responder.answer(AnswerOk);
            QTest::mouseClick(control<QPushButton>("rtiva", "command1"), Qt::LeftButton);
            // Lets queued events run, so a focus change the refusal made has taken effect before
            // focus is read.
            QApplication::processEvents();
            // After the refusal, focus lands on the code field of the same row.
            focusAfterRate = QApplication::focusWidget() == control<QWidget>("rtiva", "text1(5)");
            // Blanks around the code are dropped on saving; Code(5) reads back "4".
            Retype(control<QLineEdit>("rtiva", "text1(5)"), QStringLiteral(" 4 "));
            // "22" emptied and " 10" typed for "10": only "22" leaves the table.
            auto* first = control<QLineEdit>("rtiva", "text1(0)");
            first->setFocus();
            first->selectAll();
            // Backspace on the selected text empties the code of row 0.
            QTest::keyClick(first, Qt::Key_Backspace);
            // The rate of row 0 is set to 0, so the emptied row is not refused as a rate without a
            // code.
            Retype(control<QLineEdit>("rtiva", "text2(0)"), QStringLiteral("0"));
            // " 10" trims to the stored "10", so row 1 does not count as a code removed.
            Retype(control<QLineEdit>("rtiva", "text1(1)"), QStringLiteral(" 10"));
            // No stops the save and keeps the window open with the emptied code.
            data->responder.answer(AnswerNo);
            QTest::mouseClick(control<QPushButton>("rtiva", "command1"), Qt::LeftButton);
            QApplication::processEvents();
            openAfterNo = window && window->isVisible() && control<QLineEdit>("rtiva", "text1(0)")->text().isEmpty();
            focusAfterNo = QApplication::focusWidget() == control<QWidget>("rtiva", "text1(0)");
            // Yes goes ahead with the table as typed, and the editor closes.
            data->responder.answer(AnswerYes);
            QTest::mouseClick(control<QPushButton>("rtiva", "command1"), Qt::LeftButton);
            closedAfterYes = window.isNull() || !window->isVisible();
        });
        QVERIFY(frame->trigger(QStringLiteral("e1")));
        QCOMPARE(data->responder.texts(),
                 (QStringList{QStringLiteral("Aliquota senza codice iva: inserire il codice o azzerare l'aliquota"), question, question}));
        // The question offers Yes and No, with No as the default.
        QCOMPARE(data->responder.messages()[1].buttons, int(MsgYesNoDefaultNo));
        QVERIFY(focusAfterRate);
        QVERIFY(openAfterNo);
        QVERIFY(focusAfterNo);
        QVERIFY(closedAfterYes);
        // Codes are stored trimmed.
        QCOMPARE(Code(0).vatCode, QString());
        QCOMPARE(Code(1).vatCode, QStringLiteral("10"));
        QCOMPARE(Code(5).vatCode, QStringLiteral("4"));
        QCOMPARE(Code(5).vatRate, 4.0);
    }

    // "Command2" leaves the editor without writing, so the "21" typed over slot 0's "22" never
    // reaches the table.
    void editorCancelStoresNothing() {
        PutCode(0, QStringLiteral("22"), 22, 0, QStringLiteral("Ordinaria"));
        frame->onModal(QStringLiteral("rtiva"), [&](QWidget* w) {
            CloseAtEnd closer{w};
            QPointer<QWidget> window(w);
            Retype(control<QLineEdit>("rtiva", "text1(0)"), QStringLiteral("21"));
            SaveImage(w, "vat-a-rtiva.png");
            QTest::mouseClick(control<QPushButton>("rtiva", "Command2"), Qt::LeftButton);
        });
        QVERIFY(frame->trigger(QStringLiteral("e1")));
        QCOMPARE(Code(0).vatCode, QStringLiteral("22"));
    }

    // A save the archive refuses takes nothing: the editor stays open with
    // what was typed, and closes on the save that goes through.
    void editorStaysOpenAfterAFailedWrite() {
        // Every slot holds a code, so every row of the editor takes part in the save.
        for (int i = 0; i < vat::kSlotCount; ++i) PutCode(i, QStringLiteral("v%1").arg(i), 10, 0, QStringLiteral("vecchio"));
        // The two triggers make the database abort any insert or update whose vatCode is 'GUASTO'.
        // Only that value fails, and only at the archive write, after the editor's own checks have
        // passed.
        ExecOnCodeTable("CREATE TRIGGER refuse_ins BEFORE INSERT ON TABLE_NAME WHEN NEW.vatCode = 'GUASTO' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                        "CREATE TRIGGER refuse_upd BEFORE UPDATE ON TABLE_NAME WHEN NEW.vatCode = 'GUASTO' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        bool keptOpen = false, closedAfterSave = false;
        frame->onModal(QStringLiteral("rtiva"), [&](QWidget* w) {
            CloseAtEnd closer{w};
            QPointer<QWidget> window(w);
            // A good change on slot 2 and a refused one on slot 7 go into the same save.
            Retype(control<QLineEdit>("rtiva", "text1(2)"), QStringLiteral("n2"));
            Retype(control<QLineEdit>("rtiva", "text1(7)"), QStringLiteral("GUASTO"));
            // The answer for the archive error message, whose title is checked below.
            data->responder.answer(AnswerOk);
            QTest::mouseClick(control<QPushButton>("rtiva", "command1"), Qt::LeftButton);
            keptOpen = window && window->isVisible() &&
                       control<QLineEdit>("rtiva", "text1(7)")->text() == QStringLiteral("GUASTO") &&
                       control<QLineEdit>("rtiva", "text1(2)")->text() == QStringLiteral("n2");
            // "n7" passes the triggers, so this second save goes through and closes the editor.
            Retype(control<QLineEdit>("rtiva", "text1(7)"), QStringLiteral("n7"));
            QTest::mouseClick(control<QPushButton>("rtiva", "command1"), Qt::LeftButton);
            closedAfterSave = window.isNull() || !window->isVisible();
        });
        QVERIFY(frame->trigger(QStringLiteral("e1")));
        QVERIFY(keptOpen);
        QVERIFY(closedAfterSave);
        // The failed save raises exactly one message, and the retry raises none.
        QCOMPARE(data->responder.messages().size(), std::size_t(1));
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore durante operazione sugli archivi"));
        QCOMPARE(Code(2).vatCode, QStringLiteral("n2"));
        QCOMPARE(Code(7).vatCode, QStringLiteral("n7"));
    }

    // Slot 6 has a rate and a percent but no code, and slot 1 was never written; the view shows
    // both rows empty.
    void viewShowsTheTableAndTheEditorWaitsForIt() {
        PutCode(0, QStringLiteral("22"), 22, 0, QStringLiteral("Ordinaria"));
        PutCode(3, QStringLiteral("R7"), 7.3, 0, QStringLiteral("Ridotta"));
        PutCode(5, QStringLiteral("Ind"), 10, 100, QStringLiteral("Indetraibile"));
        PutCode(6, QString(), 4, 100, QStringLiteral("libero"));
        QVERIFY(frame->trigger(QStringLiteral("e2")));
        QVERIFY(frame->openWindows().contains(QStringLiteral("vistiva")));
        QWidget* view = frame->window(QStringLiteral("vistiva"));
        QCOMPARE(view->windowTitle(), QStringLiteral("Tabella Iva"));
        // At the top of the main window's area, 400 twips from its left edge.
        QCOMPARE(view->parentWidget()->pos(), QPoint(twips(400), 0));
        struct Row {
            int slot;
            const char* code;
            const char* rate;
            bool x;
            const char* description;
        };
        // The view shows rates without a trailing ",0" ("22", "7,3"), unlike the editor's "22,0".
        for (const Row& r : {Row{0, "22", "22", false, "Ordinaria"}, Row{3, "R7", "7,3", false, "Ridotta"},
                             Row{5, "Ind", "10", true, "Indetraibile"}, Row{6, "", "", false, ""},
                             Row{1, "", "", false, ""}}) {
            const QString i = QString::number(r.slot);
            QCOMPARE(control<QLabel>("vistiva", "Label1(" + i + ")")->text(), QLatin1String(r.code));
            QCOMPARE(control<QLabel>("vistiva", "Label2(" + i + ")")->text(), QLatin1String(r.rate));
            // The X is visible for slot 5, whose percent is 100, and hidden for slot 6, whose
            // percent of 100 has no code.
            QCOMPARE(control<QLabel>("vistiva", "Label3(" + i + ")")->isVisible(), r.x);
            QCOMPARE(control<QLabel>("vistiva", "Label4(" + i + ")")->text(), QLatin1String(r.description));
        }
        QCOMPARE(control<QLabel>("vistiva", "Label3(5)")->text(), QStringLiteral("X"));
        SaveImage(view, "vat-a-vistiva.png");
        // The editor does not open while the view is shown.
        data->responder.answer(AnswerOk);
        // Clears the record of modal windows shown earlier, so an empty list below can only mean
        // the editor did not open.
        frame->forgetModalShown();
        QVERIFY(frame->trigger(QStringLiteral("e1")));
        QVERIFY(frame->modalShown().isEmpty());
        QCOMPARE(data->responder.texts().last(),
                 QStringLiteral("Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta"));
        // Esc closes the view.
        QTest::keyClick(view, Qt::Key_Escape);
        // Polled, because the view may close only after events have been processed.
        QTRY_VERIFY(!frame->openWindows().contains(QStringLiteral("vistiva")));
    }

    void protocolChangeFromTheMenu() {
        Table<PurchaseRegisterLine> ia("ia");
        QCOMPARE(ia.open(), qint16(vmx::Ok));
        // Six purchase lines with protocols 00001 to 00006, registered on the 11th to the 16th of
        // February. Each register key is the date key followed by the protocol number.
        for (int p = 1; p <= 6; ++p) {
            PurchaseRegisterLine r;
            r.month = QStringLiteral("02");
            r.protocolNumber = FiveDigits(p);
            r.registrationDate = QStringLiteral("1%1/02/2024").arg(p);
            r.registerKey = DateToKey(r.registrationDate) + r.protocolNumber;
            r.taxableAmount = p;
            QCOMPARE(ia.put(SignedNumberText(qint64(p)), r, vmx::Add), qint16(vmx::Ok));
        }
        // Closed here so the window works on the lines on its own.
        ia.close();
        QVERIFY(frame->trigger(QStringLiteral("e13")));
        QWidget* w = frame->window(QStringLiteral("VARPROT"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Variazione numero di protocollo registro iva acquisti"));
        QCOMPARE(control<QLabel>("VARPROT", "Label1")->text(), QStringLiteral("Numero di protocollo da rendere libero:"));
        auto* text1 = control<QLineEdit>("VARPROT", "text1");
        // No edit menu on its field.
        auto menus = std::make_shared<QStringList>();
        // Records the name of any popup menu the right click asks for; the list must stay empty.
        setPopupMenuShower([menus](const QString& name) { *menus << name; });
        QTest::mousePress(text1, Qt::RightButton);
        setPopupMenuShower(nullptr);
        QVERIFY(menus->isEmpty());
        // A protocol nobody holds: refused, the number stays; the refusal is
        // not shown under the hourglass.
        bool hourglassAtMessage = false;
        // Notes whether an override cursor is set at the moment any message is shown.
        data->responder.onMessage = [&](const testsupport::RecordedMessage&) {
            hourglassAtMessage = hourglassAtMessage || QApplication::overrideCursor() != nullptr;
        };
        // No line holds protocol 9.
        Retype(text1, QStringLiteral("9"));
        data->responder.answer(AnswerOk);
        QTest::mouseClick(control<QPushButton>("VARPROT", "command1"), Qt::LeftButton);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Protocollo non registrato")});
        QCOMPARE(text1->text(), QStringLiteral("9"));
        QVERIFY(!hourglassAtMessage);
        QVERIFY(!QApplication::overrideCursor());

        // Freeing 3 moves 3 and every higher protocol up by one: 3→4, 4→5, 5→6, 6→7. On success
        // the field is emptied.
        Retype(text1, QStringLiteral("3"));
        QTest::mouseClick(control<QPushButton>("VARPROT", "command1"), Qt::LeftButton);
        QCOMPARE(text1->text(), QString());
        SaveImage(w, "vat-a-varprot.png");
        QCOMPARE(ia.open(), qint16(vmx::Ok));
        QStringList protocols, keys;
        PurchaseRegisterLine r;
        // Reads every line in the table's order until first or next returns a status other than
        // Ok.
        for (qint16 st = ia.first(r); st == vmx::Ok; st = ia.next(r)) {
            protocols << r.protocolNumber;
            keys << r.registerKey;
        }
        QCOMPARE(protocols, (QStringList{"00001", "00002", "00004", "00005", "00006", "00007"}));
        // The line of 13/02 now has protocol 00004, and its register key is rebuilt as 20240213
        // followed by 00004.
        QCOMPARE(keys.at(2), QStringLiteral("2024021300004"));
        QVERIFY(!QApplication::overrideCursor());
        // With 99999 in use nothing can move up: refused, also without the hourglass.
        {
            // Protocol 99999 is the highest five-digit number, so a line holding it has no number
            // to move up to.
            PurchaseRegisterLine last;
            last.month = QStringLiteral("03");
            last.protocolNumber = FiveDigits(99999);
            last.registrationDate = QStringLiteral("01/03/2024");
            last.registerKey = DateToKey(last.registrationDate) + last.protocolNumber;
            QCOMPARE(ia.put(QStringLiteral(" 99"), last, vmx::Add), qint16(vmx::Ok));
            ia.close();
        }
        Retype(text1, QStringLiteral("2"));
        data->responder.answer(AnswerOk);
        QTest::mouseClick(control<QPushButton>("VARPROT", "command1"), Qt::LeftButton);
        QCOMPARE(data->responder.texts().last(), vat::LastProtocolInUseMessage());
        QVERIFY(!hourglassAtMessage);
        // The refused number stays in the field, as it did after the first refusal.
        QCOMPARE(text1->text(), QStringLiteral("2"));
        data->responder.onMessage = nullptr;
        QTest::mouseClick(control<QPushButton>("VARPROT", "Command2"), Qt::LeftButton);
        QTRY_VERIFY(!frame->openWindows().contains(QStringLiteral("VARPROT")));
    }

    void receiptsSummaryShowsEveryRate() {
        // Nine codes c0 to c8, one per rate. Slot 9 adds a second code, V22, also at 22 %.
        const double rates[] = {22, 10, 5, 4, 0, 21, 20, 19, 12};
        for (int i = 0; i < 9; ++i) PutCode(i, QStringLiteral("c%1").arg(i), rates[i], 0, QString());
        PutCode(9, QStringLiteral("V22"), 22, 0, QString());
        {
            Table<DocumentRecord> xx("xx");
            QCOMPARE(xx.open(), qint16(vmx::Ok));
            DocumentRecord d;
            d.slotNumber[12] = QStringLiteral("00001");
            d.slotDate[12] = QStringLiteral("20240310");
            for (int i = 0; i < 9; ++i) {
                // Each of the first nine buckets holds 100 of taxable and VAT equal to its rate,
                // so its total is 100 plus the rate; for 12 % that gives 112,00.
                d.bucketRate[i] = rates[i];
                d.bucketTaxable[i] = 100;
                d.bucketVat[i] = rates[i];
            }
            // 10.06 of takings under the second code at 22 %.
            d.bucketRate[9] = 22;
            d.bucketTaxable[9] = 10.06;
            d.bucketVat[9] = 0;
            QCOMPARE(xx.put(QStringLiteral("00000001"), d, vmx::Add), qint16(vmx::Ok));
        }
        QVERIFY(frame->trigger(QStringLiteral("e9")));
        auto* w = qobject_cast<RIEPCORR*>(frame->window(QStringLiteral("RIEPCORR")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Riepilogo iva corrispettivi"));
        w->text1->setDateText(QStringLiteral("01/03/2024"));
        w->text2->setDateText(QStringLiteral("31/03/2024"));
        QTest::mouseClick(w->command1, Qt::LeftButton);
        // Ten buckets carry only nine distinct rates, so the two buckets at 22 % share one row.
        QCOMPARE(w->rowCount(), 9);
        QCOMPARE(control<QLabel>("RIEPCORR", "Aliquota(1)")->text(), QStringLiteral("22"));
        // The 22 % row adds 122 from bucket 0 and 10.06 from bucket 9, giving 132,06. It is shown
        // split into 108,24 of taxable and 23,82 of VAT, which add back to 132,06.
        QCOMPARE(control<QLabel>("RIEPCORR", "Totale(1)")->text(), QStringLiteral("132,06"));
        QCOMPARE(control<QLabel>("RIEPCORR", "imponibile(1)")->text(), QStringLiteral("108,24"));
        QCOMPARE(control<QLabel>("RIEPCORR", "Iva(1)")->text(), QStringLiteral("23,82"));
        QCOMPARE(control<QLabel>("RIEPCORR", "Aliquota(9)")->text(), QStringLiteral("12"));
        QCOMPARE(control<QLabel>("RIEPCORR", "Totale(9)")->text(), QStringLiteral("112,00"));
        // Grand total: 900 of taxable, plus 113 of VAT (22+10+5+4+0+21+20+19+12), plus 10.06,
        // gives 1.023,06.
        QCOMPARE(control<QLabel>("RIEPCORR", "Label3")->text(), QStringLiteral("1.023,06"));
        QCoreApplication::processEvents();
        SaveImage(w, "vat-a-riepcorr.png");
        // Entering a date clears the rows and offers the year's mask.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        // FocusIn is sent straight to the date field, which is what clears the rows and the total.
        QCoreApplication::sendEvent(w->text2, &in);
        QCOMPARE(w->rowCount(), 0);
        QCOMPARE(w->Label3->text(), QString());
        QCOMPARE(w->text2->dateText(), G.DateMaskWithYear);
        // "Alla data:" left as the mask takes the from date: one day.
        w->text1->setDateText(QStringLiteral("10/03/2024"));
        QTest::mouseClick(w->command1, Qt::LeftButton);
        QCOMPARE(w->text2->dateText(), QStringLiteral("10/03/2024"));
        QCOMPARE(w->rowCount(), 9);
        // From 11/03 with the "to" date left as the mask, the span is the 11th alone, so no rows
        // appear. The total now shows "0,00", where the focus-in left it empty.
        w->text1->setDateText(QStringLiteral("11/03/2024"));
        w->text2->setDateText(G.DateMaskWithYear);
        QTest::mouseClick(w->command1, Qt::LeftButton);
        QCOMPARE(w->rowCount(), 0);
        QCOMPARE(w->Label3->text(), QStringLiteral("0,00"));
        // A span outside the documents shows nothing.
        w->text1->setDateText(QStringLiteral("01/04/2024"));
        w->text2->setDateText(QStringLiteral("30/04/2024"));
        QTest::mouseClick(w->command1, Qt::LeftButton);
        QCOMPARE(w->rowCount(), 0);
        QCOMPARE(w->Label3->text(), QStringLiteral("0,00"));
        // "OK" takes the dates as they stand: dates of another year give no
        // message (they are checked as their fields are left), only no rows.
        w->text1->setDateText(QStringLiteral("01/03/2023"));
        w->text2->setDateText(QStringLiteral("31/03/2023"));
        QTest::mouseClick(w->command1, Qt::LeftButton);
        QVERIFY(data->responder.messages().empty());
        QCOMPARE(w->rowCount(), 0);
        QCOMPARE(w->Label3->text(), QStringLiteral("0,00"));
    }
};

TAVRO_QTEST_MAIN(VatWindowsTest)
#include "qtest_vat_a.moc"
