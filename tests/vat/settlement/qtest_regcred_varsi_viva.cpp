// The previous year's balance, the change of a settlement balance and the VAT
// position, opened from the main window's menu keys "e10", "e14" and "e8" and
// driven through their named controls.

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/SalesRegisterLine.h"
#include "tests/support/Adapter.h"
#include "vat/registers/VatSlots.h"
#include "vat/settlement/REGCRED.h"
#include "vat/settlement/VIVA.h"
#include "vat/settlement/VatBalances.h"
#include "vat/settlement/varsi.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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

// Slot i holds i * 10.5, so every slot from 1 to 13 differs: slot 1 is 10,50, slot 2 is 21,00,
// slot 3 is 31,50 and slot 13 is 136,50. Slot 0 stays zero. A test that changes one slot can
// compare the whole array and see that no other slot moved.
settlement::BalanceSlots Distinct() {
    settlement::BalanceSlots s{};
    for (int i = 1; i <= 13; ++i) s[i] = i * 10.5;
    return s;
}

// Overwrites record "1" of the balance archive "si", which holds all thirteen slots in one record,
// with the given array.
void StoreBalances(const settlement::BalanceSlots& saved) {
    Table<VatBalanceRecord> si("si");
    QCOMPARE(si.open(), qint16(vmx::Ok));
    QCOMPARE(si.put(QStringLiteral("1"), settlement::BalanceRecordOf(saved), vmx::Store), qint16(vmx::Ok));
}

// Reads the slots back through settlement::ReadBalances into an array that starts at zero, so
// tests compare against what the windows actually wrote.
settlement::BalanceSlots Stored() {
    settlement::BalanceSlots s{};
    settlement::ReadBalances(s, 0);
    return s;
}

// Writes a code row with rate 22 and the given non-deductible percent under the slot's key in the
// open code table. The flush makes the row visible to the windows' later reads.
void PutCode(int slot, const QString& code, qint16 percent) {
    VatCodeRecord r{code, 22, percent, QString()};
    vmx::VmxPut(G.civa.handle, vat::SlotKey(slot), r, vmx::Store);
    vmx::VmxFlush(G.civa.handle);
}

// Fills only month, code and VAT amount. The key is EightDigits(key), so key 1 in "ia" and key 1
// in "iv" are separate records of separate archives.
template <class R>
void PutLine(const char* archive, int key, const char* month, const char* code, double vat) {
    Table<R> t(archive);
    QCOMPARE(t.open(), qint16(vmx::Ok));
    R r;
    r.month = QLatin1String(month);
    r.vatCode = QLatin1String(code);
    r.vatAmount = vat;
    QCOMPARE(t.put(EightDigits(key), r, vmx::Store), qint16(vmx::Ok));
}

// Selecting everything first makes the typed text replace the old content. The field then filters
// each key as it arrives, so a truncated result shows the field's own limit.
void Retype(QLineEdit* f, const QString& text) {
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, text);
}

// Presses 8 pixels from the left edge at mid height, rather than at the widget centre.
void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }

// Closes a modal window when its handler ends, also on a failed check.
struct CloseAtEnd {
    // A QPointer becomes null once the window is destroyed, so the destructor never touches a
    // deleted widget.
    QPointer<QWidget> w;
    // Runs when the modal handler returns, including an early return after a failed check. Closing
    // the still-visible window ends its modal loop, so the trigger that showed it returns.
    ~CloseAtEnd() {
        if (w && w->isVisible()) w->close();
    }
};

}  // namespace

// Every test starts from a fresh TestData and frame, with the balances set to Distinct(). Cleanup
// fails a test that left unexpected messages behind.
class BalanceWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    // Built over *data, so it must be released before data; cleanup resets it first.
    std::unique_ptr<FrameAdapter> frame;

    // qFatal ends the whole run, so a misspelled or missing control name can never reach the
    // checks as a null pointer.
    template <class T> T* control(const QString& window, const QString& name) {
        T* c = frame->control<T>(window, name);
        if (!c) qFatal("%s has no %s", qPrintable(window), qPrintable(name));
        return c;
    }
    // Reads labels of the VIVA window only.
    QString text(const char* label) { return control<QLabel>("VIVA", QLatin1String(label))->text(); }

private slots:
    // Runs once, before the first test.
    void initTestCase() {
        // The month options take their captions from the session's month
        // names, filled at start-up.
        FillMonthNames();
        // A test program links only what it names.
        windows::registerWindowClass<REGCRED>();
        windows::registerWindowClass<varsi>();
        windows::registerWindowClass<VIVA>();
    }

    // The fixed date 15/03/2024 decides the windows' default choices, March and the first quarter.
    // A non-zero code table handle is needed by PutCode.
    void init() {
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        QVERIFY(G.civa.handle != 0);
        // Shares the date text through the global G.
        G.TodayText = QStringLiteral("15/03/2024");
        StoreBalances(Distinct());
    }

    // Windows are unloaded before the message check, so messages they show while closing are
    // counted too.
    void cleanup() {
        windows::unloadAll();
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        frame.reset();
        data.reset();
    }

    void previousYearCreditIsStoredAndTheFieldStartsEmptyAgain() {
        QVERIFY(frame->trigger(QStringLiteral("e10")));
        QWidget* w = frame->window(QStringLiteral("REGCRED"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione credito Iva anno precedente"));
        QCOMPARE(control<QLabel>("REGCRED", "Label1")->text(), QStringLiteral("Importo:"));
        QCOMPARE(control<QPushButton>("REGCRED", "command1")->text(), QStringLiteral("OK"));
        QCOMPARE(control<QPushButton>("REGCRED", "Command2")->text(), QStringLiteral("&Annulla"));
        auto* text1 = control<AmountField>("REGCRED", "text1");
        // Whatever is stored, the field starts empty.
        QCOMPARE(text1->text(), QString());
        // Six digits before the comma at most; the keypad's decimal key types
        // the comma.
        Retype(text1, QStringLiteral("12345678"));
        // Of "12345678" only six digits are kept: "123456".
        QCOMPARE(text1->text(), QStringLiteral("123456"));
        Retype(text1, QStringLiteral("-1234"));
        QTest::keyClick(text1, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(text1, QStringLiteral("5"));
        // "-1234", then the keypad's period typed as a comma, then "5".
        QCOMPARE(text1->text(), QStringLiteral("-1234,5"));
        w->grab().save(testsupport::ShotFile(QStringLiteral("set-b-regcred.png")));
        Click(control<QPushButton>("REGCRED", "command1"));
        // Closed and unloaded.
        QTRY_VERIFY(!frame->window(QStringLiteral("REGCRED")));
        // Only slot 13 takes the typed amount. Slots 1 to 12 keep their Distinct values.
        settlement::BalanceSlots want = Distinct();
        want[13] = -1234.5;
        QCOMPARE(Stored(), want);

        // Reopening shows an empty field although slot 13 now holds -1234.5.
        QVERIFY(frame->trigger(QStringLiteral("e10")));
        QCOMPARE(control<AmountField>("REGCRED", "text1")->text(), QString());
        // "&Annulla" stores nothing.
        Retype(control<AmountField>("REGCRED", "text1"), QStringLiteral("99"));
        Click(control<QPushButton>("REGCRED", "Command2"));
        QTRY_VERIFY(!frame->openWindows().contains(QStringLiteral("REGCRED")));
        QCOMPARE(Stored(), want);
    }

    void previousYearCreditRefusesTextThatIsNoAmount() {
        QVERIFY(frame->trigger(QStringLiteral("e10")));
        auto* text1 = control<AmountField>("REGCRED", "text1");
        // A lone minus sign passes the key filter but is no amount.
        Retype(text1, QStringLiteral("-"));
        // Answers are queued before the click that shows the message, because the message is
        // modal.
        data->responder.answer(AnswerOk);
        Click(control<QPushButton>("REGCRED", "command1"));
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Importo non valido")});
        QVERIFY(frame->openWindows().contains(QStringLiteral("REGCRED")));
        QCOMPARE(Stored(), Distinct());
    }

    // The same handler serves both triggers of "e14". shown tells the first pass (monthly, March)
    // from the second (quarterly).
    void balanceChangeAsksAndWritesTheChosenPeriodsSlot() {
        int shown = 0;
        frame->onModal(QStringLiteral("varsi"), [&](QWidget* w) {
            CloseAtEnd closer{w};
            QPointer<QWidget> window(w);
            ++shown;
            QCOMPARE(w->windowTitle(), QStringLiteral("Variazione saldo liquidazione iva"));
            // Today is 15/03/2024: monthly, March and the first quarter.
            QVERIFY(control<QRadioButton>("varsi", "Option1")->isChecked());
            QVERIFY(control<QRadioButton>("varsi", "mese3")->isChecked());
            QVERIFY(control<QRadioButton>("varsi", "trim1")->isChecked());
            QCOMPARE(control<QRadioButton>("varsi", "mese9")->text(), QStringLiteral("Settembre"));
            QCOMPARE(control<QRadioButton>("varsi", "trim2")->text(), QStringLiteral("2°"));
            QCOMPARE(control<QLabel>("varsi", "Label3")->text(), QStringLiteral("Nuovo saldo:"));
            // Three pictures decorate the window, clear of the choices.
            for (const char* name : {"Image1", "Image2", "Image3"}) {
                auto* picture = control<QLabel>("varsi", QLatin1String(name));
                QVERIFY2(!picture->pixmap().isNull(), name);
                QVERIFY2(w->rect().contains(picture->geometry()), name);
                QVERIFY2(!picture->geometry().intersects(control<QGroupBox>("varsi", "Frame2")->geometry()), name);
            }
            w->grab().save(testsupport::ShotFile(QStringLiteral("vat-varsi.png")));
            auto* text1 = control<AmountField>("varsi", "text1");
            QCOMPARE(text1->text(), QString());
            // Eight digits before the comma.
            Retype(text1, QStringLiteral("-123456789"));
            QCOMPARE(text1->text(), QStringLiteral("-12345678"));
            Retype(text1, QStringLiteral("-150,25"));
            // On the first pass the same window is confirmed twice: "No", then "Yes". This records
            // two identical questions.
            if (shown == 1) {
                // "No": nothing written, the window stays with its choices.
                data->responder.answer(AnswerNo);
                Click(control<QPushButton>("varsi", "command1"));
                QVERIFY(window && window->isVisible());
                QCOMPARE(text1->text(), QStringLiteral("-150,25"));
                QCOMPARE(Stored(), Distinct());
                w->grab().save(testsupport::ShotFile(QStringLiteral("set-b-varsi.png")));
                data->responder.answer(AnswerYes);
                Click(control<QPushButton>("varsi", "command1"));
            } else {
                // Quarterly: the quarter counts, not the month.
                Click(control<QRadioButton>("varsi", "Option2"));
                Click(control<QRadioButton>("varsi", "trim4"));
                Click(control<QRadioButton>("varsi", "mese1"));
                QVERIFY(control<QRadioButton>("varsi", "Option2")->isChecked());
                QVERIFY(control<QRadioButton>("varsi", "trim4")->isChecked());
                data->responder.answer(AnswerYes);
                Click(control<QPushButton>("varsi", "command1"));
            }
            // After "Yes" the window has either been destroyed or hidden.
            QVERIFY(window.isNull() || !window->isVisible());
        });
        QVERIFY(frame->trigger(QStringLiteral("e14")));
        // The handler returns before trigger does, so only one pass has run here.
        QCOMPARE(shown, 1);
        const QStringList asked{QStringLiteral("Variare il saldo iva con il valore inserito?"),
                                QStringLiteral("Variare il saldo iva con il valore inserito?")};
        // Both questions come from the first pass. The second pass adds a third question that is
        // not checked.
        QCOMPARE(data->responder.texts(), asked);
        QCOMPARE(data->responder.messages()[0].buttons, int(MsgYesNoDefaultNo));
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Attenzione"));
        settlement::BalanceSlots want = Distinct();
        // Monthly March writes slot 3, the slot April reads as its carried-in balance.
        want[3] = -150.25;
        QCOMPARE(Stored(), want);

        QVERIFY(frame->trigger(QStringLiteral("e14")));
        QCOMPARE(shown, 2);
        // The fourth quarter writes slot 4 even though "mese1" was clicked after "trim4". Slot 3
        // keeps the first pass's -150.25.
        want[4] = -150.25;
        QCOMPARE(Stored(), want);
    }

    void balanceChangeWaitsUntilNoOtherWindowIsShown() {
        // VIVA stays open and non-modal while "e14" is triggered.
        QVERIFY(frame->trigger(QStringLiteral("e8")));
        data->responder.answer(AnswerOk);
        // Clears the record of modal windows shown, so the check below sees only what "e14"
        // caused.
        frame->forgetModalShown();
        frame->trigger(QStringLiteral("e14"));
        QVERIFY(!frame->modalShown().contains(QStringLiteral("varsi")));
        QCOMPARE(data->responder.texts(),
                 QStringList{QStringLiteral(
                     "Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta")});
    }

    void vatPositionShowsThePeriodAndClearsOnAnotherChoice() {
        // Slot 0 holds "22", which is fully deductible. Slot 1 holds "ND", with 100 percent
        // non-deductible, so its purchase VAT never counts.
        PutCode(0, QStringLiteral("22"), 0);
        PutCode(1, QStringLiteral("ND"), 100);
        settlement::BalanceSlots saved = Distinct();
        saved[3] = -1234.5;  // a debt carried into April
        StoreBalances(saved);
        // April purchases: 300 counted, 70 under the unknown code "XX" left out, and 40 under "ND"
        // left out. Purchase VAT is therefore 300,00.
        PutLine<PurchaseRegisterLine>("ia", 1, "04", "22", 300);
        PutLine<PurchaseRegisterLine>("ia", 2, "04", "XX", 70);  // a code missing from the table
        PutLine<PurchaseRegisterLine>("ia", 3, "04", "ND", 40);
        // Sales VAT under "ND" still counts: 2.000,00 for April. The May line of 1 counts only in
        // the second quarter.
        PutLine<SalesRegisterLine>("iv", 1, "04", "ND", 2000);
        PutLine<SalesRegisterLine>("iv", 2, "05", "22", 1);
        PutLine<ReceiptsRegisterLine>("ic", 1, "04", "", 100.25);

        QVERIFY(frame->trigger(QStringLiteral("e8")));
        auto* w = qobject_cast<VIVA*>(frame->window(QStringLiteral("VIVA")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Situazione Iva"));
        QVERIFY(control<QRadioButton>("VIVA", "Option1")->isChecked());
        QVERIFY(control<QRadioButton>("VIVA", "mese3")->isChecked());
        QVERIFY(control<QRadioButton>("VIVA", "trim1")->isChecked());
        const QStringList captions{text("Label1"), text("Label2"), text("Label3"), text("Label4"), text("Label5")};
        QCOMPARE(captions, (QStringList{"Saldo prec.:", "Iva acquisti:", "Iva vendite:", "Iva corrispettivi:",
                                        "Iva a credito:"}));
        // Nothing is computed at load.
        QCOMPARE(text("Label6"), QString());

        // The line whose code the table lacks is named once the figures show.
        const QString missing =
            QStringLiteral("Righe dei registri iva con codici non presenti nella tabella iva: XX");
        QStringList shownWith;
        // Captures Label7 at the moment the warning is shown, which proves the figures are filled
        // in before the message appears.
        data->responder.onMessage = [&](const testsupport::RecordedMessage&) { shownWith << text("Label7"); };
        data->responder.answer(AnswerOk);
        Click(control<QRadioButton>("VIVA", "mese4"));
        Click(control<QPushButton>("VIVA", "command1"));
        QCOMPARE(data->responder.texts(), QStringList{missing});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Attenzione"));
        QCOMPARE(shownWith, QStringList{QStringLiteral("300,00")});
        // The carried-in balance is shown with its sign.
        QCOMPARE(text("Label6"), QStringLiteral("-1.234,50"));
        QCOMPARE(text("Label7"), QStringLiteral("300,00"));
        QCOMPARE(text("Label8"), QStringLiteral("2.000,00"));
        QCOMPARE(text("Label9"), QStringLiteral("100,25"));
        QCOMPARE(text("Label5"), QStringLiteral("Iva a debito:"));
        // Worked example: -1234.5 + 300 - 2000 - 100.25 = -3034.75. A negative result is shown
        // without its sign under "Iva a debito:".
        QCOMPARE(text("Label10"), QStringLiteral("3.034,75"));
        w->grab().save(testsupport::ShotFile(QStringLiteral("set-b-viva.png")));

        // Another choice empties the values; the caption stays as computed.
        Click(control<QRadioButton>("VIVA", "Option2"));
        // Choosing quarterly clears the five value labels at once.
        for (const char* l : {"Label6", "Label7", "Label8", "Label9", "Label10"}) QCOMPARE(text(l), QString());
        QCOMPARE(text("Label5"), QStringLiteral("Iva a debito:"));

        // The second quarter: slot 1 carried in, April to June.
        Click(control<QRadioButton>("VIVA", "trim2"));
        data->responder.answer(AnswerOk);
        Click(control<QPushButton>("VIVA", "command1"));
        // The "XX" line falls in April, so the second quarter warns again.
        QCOMPARE(data->responder.texts(), (QStringList{missing, missing}));
        QCOMPARE(text("Label6"), QStringLiteral("10,50"));
        QCOMPARE(text("Label8"), QStringLiteral("2.001,00"));
        // Worked example: 10.5 (slot 1) + 300 - 2001 - 100.25 = -1790.75, shown as the debt
        // 1.790,75.
        QCOMPARE(text("Label10"), QStringLiteral("1.790,75"));
        QCOMPARE(text("Label5"), QStringLiteral("Iva a debito:"));

        // A period without lines: the carried-in credit, and "Iva a credito:".
        Click(control<QRadioButton>("VIVA", "trim3"));
        // No answer is queued here. The third quarter has no lines, so it shows no message, and
        // any message would fail cleanup.
        Click(control<QPushButton>("VIVA", "command1"));
        QCOMPARE(text("Label6"), QStringLiteral("21,00"));
        QCOMPARE(text("Label7"), QStringLiteral("0,00"));
        QCOMPARE(text("Label5"), QStringLiteral("Iva a credito:"));
        // With no lines the result is slot 2's 21,00. It is not negative, so the caption turns to
        // "Iva a credito:".
        QCOMPARE(text("Label10"), QStringLiteral("21,00"));
        w->grab().save(testsupport::ShotFile(QStringLiteral("set-b-viva-q3.png")));

        Click(control<QPushButton>("VIVA", "Command2"));
        QTRY_VERIFY(!frame->openWindows().contains(QStringLiteral("VIVA")));
        // Only computing and closing VIVA: the stored slots are the ones written before it opened.
        QCOMPARE(Stored(), saved);
    }
};

TAVRO_QTEST_MAIN(BalanceWindowsTest)
#include "qtest_regcred_varsi_viva.moc"
