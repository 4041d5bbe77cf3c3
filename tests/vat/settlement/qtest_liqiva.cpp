// The settlement windows opened from their menu keys and run as the operator
// runs them: LIQIVA (or its twin LIQIVAXX, as the parameters say) from "e6",
// with its option rules, a definitive month into the preview and its balance
// stored, the refusal of a ventilation without an amount; LIQIVA1 from "e7"
// for the year.  The settlement page and the windows are saved as pictures
// for a look (testsupport::ShotFile).

#include "vat/settlement/LIQIVA.h"
#include "vat/settlement/LIQIVA1.h"
#include "vat/settlement/LIQIVAXX.h"

#include "shared/ANTEP.h"
#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/print/PageModel.h"
#include "vat/registers/VatSlots.h"
#include "vat/settlement/VatBalances.h"
#include "tests/support/Adapter.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using testsupport::Child;

// Presses the named child button with the left mouse button.
void click(QWidget* w, const char* control) { QTest::mouseClick(Child<QAbstractButton>(w, control), Qt::LeftButton); }

// Runs `action` on the preview once it shows modally, then closes it; a
// watchdog closes it if it never comes, so that a fault fails the test
// instead of hanging it.
std::shared_ptr<bool> whenPreviewShown(std::function<void(ANTEP*)> action) {
    // The flag is shared because the timer lambdas outlive this call. The caller checks it after
    // the click that opened the preview returns.
    auto done = std::make_shared<bool>(false);
    // Polling every 5 ms works while the preview runs modally inside the click, because timers
    // keep firing in that inner event loop. Once the timer has found a visible preview, it stops
    // and deletes itself.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action, done] {
        auto* w = qobject_cast<ANTEP*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        *done = true;
        action(w);
        // The action may already have closed the preview, so it is unloaded only if it is still
        // the loaded, visible preview window.
        if (PreviewWindowLoaded() && &PreviewWindow() == w && w->isVisible()) w->unload();
    });
    poll->start();
    // If no preview has shown after 10 seconds, any modal preview active then is unloaded. The
    // flag stays false, and the test fails on it.
    QTimer::singleShot(10000, [done] {
        if (*done) return;
        if (auto* w = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) w->unload();
    });
    return done;
}

// Every line of the composed document, page after page.
QStringList documentLines(ANTEP* p) {
    QStringList all;
    for (int i = 0; i < p->document().pageCount(); ++i) all << p->document().pageLines(i);
    return all;
}

// Paints the first page into a white image, scaled from the A4 size in twips to the image's
// pixels, and saves it as a picture file.
void savePage(ANTEP* p, const QString& file) {
    QImage paper(1240, 1754, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.scale(paper.width() / print::kA4WidthTwips, paper.height() / print::kA4HeightTwips);
    p->document().paintPage(painter, 0);
    painter.end();
    paper.save(testsupport::ShotFile(file));
}

// The closed preview goes at once, as it has gone by the time an operator
// clicks again: a new preview takes the active window as its parent, and a
// preview still waiting for its deletion would take the new one with it.
void previewGone() {
    // Posted deletions are delivered now, and then the test waits until no modal window is active.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

// Reads the balance record kept under key "1". If that record is not found, every slot reads zero.
settlement::BalanceSlots storedBalances() {
    settlement::BalanceSlots s{};
    Table<VatBalanceRecord> si("si");
    si.open();
    VatBalanceRecord r;
    if (si.find(QStringLiteral("1"), r) == 0) s = settlement::BalanceSlotsOf(r);
    return s;
}

}  // namespace

// Each test function runs between init and cleanup, which build and tear down the test data, the
// archives and the frame.
class LiqivaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    std::unique_ptr<testsupport::FrameAdapter> frame;

    // Triggers a menu key and returns the window it opened, found by name. A failed trigger or a
    // missing window stops the run with qFatal, naming the messages the frame received.
    QWidget* openFromMenu(const char* key, const char* name) {
        if (!frame->trigger(QLatin1String(key)))
            qFatal("menu key %s: messages %s", key, qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        QWidget* w = frame->window(QLatin1String(name));
        if (!w) qFatal("%s did not open", name);
        return w;
    }

    // Writes what the settlements read: four VAT codes, register lines for March, July and August,
    // and a balance record.
    void writeData() {
        // The VAT codes, written before the start opens the table.
        OpenVatCodesArchive();
        const struct {
            int slot;
            const char* code;
            double rate;
            qint16 nd;
            const char* description;
        } codes[] = {{0, "22", 22, 0, "Aliquota 22%"}, {1, "10", 10, 0, "Aliquota 10%"},
                     {2, "E15", 0, 0, "Esente art.15"}, {3, "ND22", 22, 100, "Indetraibile"}};
        for (const auto& c : codes)
            vmx::VmxPut(G.civa.handle, vat::SlotKey(c.slot),
                        VatCodeRecord{QLatin1String(c.code), c.rate, c.nd, QLatin1String(c.description)}, vmx::Store);
        // The archive is closed and its handle zeroed, so the frame's start opens it again and
        // reads these codes.
        vmx::VmxClose(G.civa.handle);
        G.civa.handle = 0;

        // One counter numbers the lines of all three registers, giving keys " 1" to " 8".
        int k = 1;
        Table<PurchaseRegisterLine> ia("ia");
        ia.open();
        // In March the purchases VAT is 220 under "22", 44 under "ND22" (100 non-deductible) and 0
        // under "E15". July's "10" line counts for the year only.
        for (const auto& [month, code, taxable, vat] :
             {std::tuple{"03", "22", 1000.0, 220.0}, {"03", "ND22", 200.0, 44.0}, {"03", "E15", 300.0, 0.0},
              {"07", "10", 500.0, 50.0}}) {
            PurchaseRegisterLine l;
            l.month = QLatin1String(month);
            l.vatCode = QLatin1String(code);
            l.taxableAmount = taxable;
            l.vatAmount = vat;
            ia.put(QStringLiteral(" %1").arg(k++), l);
        }
        Table<SalesRegisterLine> iv("iv");
        iv.open();
        // March sales VAT is 660 + 50 = 710, and the August line adds 22 for the year only.
        for (const auto& [month, code, taxable, vat] :
             {std::tuple{"03", "22", 3000.0, 660.0}, {"03", "10", 500.0, 50.0}, {"08", "22", 100.0, 22.0}}) {
            SalesRegisterLine l;
            l.month = QLatin1String(month);
            l.vatCode = QLatin1String(code);
            l.taxableAmount = taxable;
            l.vatAmount = vat;
            iv.put(QStringLiteral(" %1").arg(k++), l);
        }
        Table<ReceiptsRegisterLine> ic("ic");
        ic.open();
        // One March receipt with VAT 22 under "22".
        ReceiptsRegisterLine r;
        r.month = QStringLiteral("03");
        r.vatCode = QStringLiteral("22");
        r.taxableAmount = 100;
        r.vatAmount = 22;
        ic.put(QStringLiteral(" %1").arg(k++), r);
        // Slot 2 holds 150, which the March run shows as the previous credit. Slot 13 holds 1500,
        // which the first-quarter and annual runs show.
        settlement::BalanceSlots held{};
        held[2] = 150;
        held[13] = 1500;
        Table<VatBalanceRecord> si("si");
        si.open();
        si.put(QStringLiteral("1"), settlement::BalanceRecordOf(held));
    }

public:
    // The windows register themselves from their own files: referring to
    // them links those in.
    LiqivaTest() {
        // The array is static and its address is kept in keep_, so the references to the three
        // constructors stay in the test.
        static QWidget* (*const makers[])() = {[]() -> QWidget* { return new LIQIVA; },
                                               []() -> QWidget* { return new LIQIVAXX; },
                                               []() -> QWidget* { return new LIQIVA1; }};
        keep_ = makers;
    }

private:
    QWidget* (*const* keep_)() = nullptr;

private slots:
    // Month names, the printer font and the data come before the frame is built. The company
    // record then gets the address, city and VAT number the page prints, and it is flushed before
    // the start.
    void init() {
        data = std::make_unique<testsupport::TestData>(true);
        FillMonthNames();
        G.PrinterFontName = QStringLiteral("Courier New");
        G.PrinterFontSize = 10;
        writeData();
        frame = std::make_unique<testsupport::FrameAdapter>(*data);
        CompanyRecord c = G.dataz.rb;
        c.address = QStringLiteral("Via Roma 12");
        c.city = QStringLiteral("20121 Milano MI");
        c.vatNumber = QStringLiteral("01234567890");
        vmx::VmxPut(G.dataz.handle, G.CompanyCode, c, vmx::Store);
        vmx::VmxFlush(G.dataz.handle);
        QVERIFY(frame->start());
        // The start takes today from the clock; the window chooses today's month.
        G.TodayText = QStringLiteral("15/03/2024");
        // The minimum debt is 25.82. Setting the window parameter to 0 makes "e6" open LIQIVA
        // unless a test sets it to 1.
        G.param.rb.minimumVatDebt = 25.82;
        G.param.rb.alternativeSettlementWindow = 0;
    }
    // Unexpected messages are collected before the frame and data are reset, and checked only
    // afterwards. A failing check then still leaves the next test a clean start.
    void cleanup() {
        if (PreviewWindowLoaded()) PreviewWindow().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList unexpected = frame->unexpectedMessages();
        frame.reset();
        data.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
    }

    // With today set to 15/03/2024, the window opens on monthly, March and the first quarter.
    void opensOnTodaysMonthAndKeepsTheOptionsConsistent() {
        QWidget* w = openFromMenu("e6", "LIQIVA");
        QCOMPARE(w->windowTitle(), QStringLiteral("Liquidazione Iva"));
        QVERIFY(Child<QRadioButton>(w, "Option1")->isChecked());
        QVERIFY(Child<QRadioButton>(w, "mese3")->isChecked());
        QVERIFY(Child<QRadioButton>(w, "trim1")->isChecked());
        QVERIFY(Child<QCheckBox>(w, "Check4")->isChecked());
        for (const char* box : {"Check1", "Check2", "Check3", "Check5", "Check6", "Check20"})
            QVERIFY2(!Child<QCheckBox>(w, box)->isChecked(), box);
        auto* check5 = Child<QCheckBox>(w, "Check5");
        auto* rate = Child<QLineEdit>(w, "text600");
        QVERIFY(!check5->isEnabled());
        QVERIFY(!rate->isEnabled());
        // The rate shows a comma for decimals.
        QCOMPARE(rate->text(), QStringLiteral("0,00"));
        w->grab().save(testsupport::ShotFile(QStringLiteral("vat-liqiva.png")));

        // Quarterly enables the interest box only; its tick enables the rate.
        click(w, "Option2");
        QVERIFY(check5->isEnabled());
        QVERIFY(!rate->isEnabled());
        click(w, "Check5");
        QVERIFY(rate->isEnabled());
        rate->clear();
        QTest::keyClicks(rate, QStringLiteral("1,50"));
        // Back to monthly: unticked, disabled, rate 0.
        click(w, "Option1");
        QVERIFY(!check5->isChecked());
        QVERIFY(!check5->isEnabled());
        QVERIFY(!rate->isEnabled());
        QCOMPARE(rate->text(), QStringLiteral("0,00"));
        click(w, "Option2");
        QVERIFY(check5->isEnabled());
        QVERIFY(!rate->isEnabled());

        // The ventilation fields come and go with their contents.
        auto* amount = Child<QLineEdit>(w, "text3");
        QVERIFY(amount->isHidden());
        click(w, "Check2");
        QVERIFY(!amount->isHidden());
        QVERIFY(!Child<QLineEdit>(w, "text8")->isHidden());
        QVERIFY(!Child<QLabel>(w, "Label3")->isHidden());
        QTest::keyClicks(amount, QStringLiteral("12"));
        // The keypad period enters the decimal comma, which gives "12,5".
        QTest::keyClick(amount, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(amount, QStringLiteral("5"));
        QCOMPARE(amount->text(), QStringLiteral("12,5"));
        Child<QLineEdit>(w, "text4")->setText(QStringLiteral("4"));
        w->grab().save(testsupport::ShotFile(QStringLiteral("vat-liqiva-ventilation.png")));
        // Unticking hides the fields and keeps what they held.
        click(w, "Check2");
        QVERIFY(amount->isHidden());
        QVERIFY(Child<QLineEdit>(w, "text4")->isHidden());
        QCOMPARE(amount->text(), QStringLiteral("12,5"));
        QCOMPARE(Child<QLineEdit>(w, "text4")->text(), QStringLiteral("4"));
    }

    // A definitive March into the preview: the page as composed, the balance
    // stored in March's slot, the window still open for another run.
    void definitiveMonthGoesToThePreviewAndStoresItsBalance() {
        // Check1 and Check3 are ticked, and text1 carries a note that the page prints near its
        // end.
        QWidget* w = openFromMenu("e6", "LIQIVA");
        click(w, "Check1");
        click(w, "Check3");
        Child<QLineEdit>(w, "text1")->setText(QStringLiteral("Versamento F24 del 16/04/2024"));
        QStringList lines;
        auto done = whenPreviewShown([&](ANTEP* p) {
            lines = documentLines(p);
            savePage(p, QStringLiteral("vat-liqiva-page.png"));
            p->grab().save(testsupport::ShotFile(QStringLiteral("vat-liqiva-preview.png")));
        });
        click(w, "command1");
        QVERIFY(*done);
        previewGone();
        QVERIFY(lines.size() > 60);
        QCOMPARE(lines.at(1), QString(28, QLatin1Char(' ')) + QStringLiteral("LIQUIDAZIONE IVA  Mese: Marzo  Anno: 2024"));
        QCOMPARE(lines.at(2), QStringLiteral("Azienda di prova"));
        QCOMPARE(lines.at(5), QStringLiteral("P.IVA 01234567890"));
        // 150 + 220 - 710 - 22 = -362: a debt above the minimum, nothing carried.
        QVERIFY(lines.contains(QStringLiteral("Credito precedente:         150,00")));
        QVERIFY(lines.contains(QStringLiteral("Iva a debito:               362,00")));
        QCOMPARE(lines.last(), QString());
        // The note is the second-last line, and the last line is empty.
        QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("Versamento F24 del 16/04/2024"));
        const settlement::BalanceSlots stored = storedBalances();
        // Slot 3 (March) stays 0 because the debt is paid rather than carried. Slots 2 and 13 keep
        // their values.
        QCOMPARE(stored[3], 0.0);
        QCOMPARE(stored[2], 150.0);
        QCOMPARE(stored[13], 1500.0);
        QVERIFY(frame->window(QStringLiteral("LIQIVA")));

        // Quarterly, first quarter: the previous year's credit comes in and
        // a credit goes out into slot 1.
        click(w, "Option2");
        QStringList quarter;
        auto again = whenPreviewShown([&](ANTEP* p) { quarter = documentLines(p); });
        click(w, "command1");
        QVERIFY(*again);
        QVERIFY(quarter.contains(QStringLiteral("Credito precedente:       1.500,00")));
        // 1500 + 220 - 710 - 22 = 988, a credit, stored in slot 1.
        QCOMPARE(storedBalances()[1], 1500 + 220 - 710 - 22.0);
    }

    // "10" emptied after its lines were registered: the run names it once,
    // before its report, and the report leaves its lines out.
    void aCodeEmptiedFromTheTableIsNamedBeforeTheReport() {
        // Storing a default record in slot 1 removes "10" from the table while its lines stay in
        // the registers.
        VatCodeRecord none;
        QCOMPARE(vmx::VmxPut(G.civa.handle, vat::SlotKey(1), none, vmx::Store), qint16(0));
        vmx::VmxFlush(G.civa.handle);
        QWidget* w = openFromMenu("e6", "LIQIVA");
        click(w, "Check3");
        bool previewBeforeNotice = false;
        // Records at each message whether the preview is already showing. It must not be, so the
        // notice comes first.
        data->responder.onMessage = [&](const testsupport::RecordedMessage&) {
            previewBeforeNotice = PreviewWindowLoaded() && PreviewWindow().isVisible();
        };
        // The answer for the notice window.
        data->responder.answer(1);
        QStringList lines;
        auto done = whenPreviewShown([&](ANTEP* p) { lines = documentLines(p); });
        click(w, "command1");
        QVERIFY(*done);
        previewGone();
        QCOMPARE(data->responder.texts(),
                 QStringList{QStringLiteral("Righe dei registri iva con codici non presenti nella tabella iva: 10")});
        QCOMPARE(data->responder.messages()[0].buttons, 48);
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Attenzione"));
        QVERIFY(!previewBeforeNotice);
        // Only the 660 under "22" is left; the 50 under "10" is left out of the sales.
        QVERIFY(lines.contains(QStringLiteral("Iva vendite:                660,00")));
    }

    // Ventilation ticked with no amount gives a refusal and no preview. Nothing is stored in
    // March's slot, and the window stays open.
    void aVentilationWithoutAmountIsRefused() {
        QWidget* w = openFromMenu("e6", "LIQIVA");
        click(w, "Check2");
        click(w, "Check1");
        data->responder.answer(1);
        click(w, "command1");
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Non è stato inserito l'importo")});
        QCOMPARE(data->responder.messages().at(0).title, QStringLiteral("Errore"));
        QVERIFY(!PreviewWindowLoaded() || !PreviewWindow().isVisible());
        QCOMPARE(storedBalances()[3], 0.0);
        QVERIFY(frame->window(QStringLiteral("LIQIVA")));
    }

    // The receipts amount takes two decimals and six digits before the
    // comma, the rate two and two; neither takes a sign.
    void theAmountFieldsTakeTheirBounds() {
        QWidget* w = openFromMenu("e6", "LIQIVA");
        click(w, "Check2");
        auto* amount = Child<QLineEdit>(w, "text3");
        // The minus is dropped and digits past the sixth are refused, so "-12345678" keeps
        // "123456". Then ",999" keeps only two decimals.
        QTest::keyClicks(amount, QStringLiteral("-12345678"));
        QCOMPARE(amount->text(), QStringLiteral("123456"));
        QTest::keyClicks(amount, QStringLiteral(",999"));
        QCOMPARE(amount->text(), QStringLiteral("123456,99"));
        click(w, "Option2");
        click(w, "Check5");
        auto* rate = Child<QLineEdit>(w, "text600");
        rate->clear();
        // "-99999" keeps "99", and ",505" adds only ",50".
        QTest::keyClicks(rate, QStringLiteral("-99999"));
        QCOMPARE(rate->text(), QStringLiteral("99"));
        QTest::keyClicks(rate, QStringLiteral(",505"));
        QCOMPARE(rate->text(), QStringLiteral("99,50"));
    }

    // The ventilation's refusal comes before the rate's; the twin closes
    // after either.
    void theVentilationIsRefusedBeforeTheRateAndTheTwinClosesAfterEither() {
        // Both cases set the unreadable rate ",,". Only the first also ticks ventilation, and it
        // gets the ventilation message alone.
        const struct {
            const char* name;
            bool ventilation;
            QString message;
        } cases[] = {
            {"ventilation without amount", true, QStringLiteral("Non è stato inserito l'importo")},
            {"unreadable rate", false, QStringLiteral("Il tasso di interesse non è valido")},
        };
        G.param.rb.alternativeSettlementWindow = 1;
        for (const auto& c : cases) {
            // A QPointer is used because the twin may be deleted once it closes. Posted deletions
            // are flushed before checking that it is gone or hidden.
            QPointer<QWidget> w = openFromMenu("e6", "LIQIVAXX");
            click(w, "Option2");
            click(w, "Check5");
            Child<QLineEdit>(w, "text600")->setText(QStringLiteral(",,"));
            if (c.ventilation) click(w, "Check2");
            data->responder.clear();
            data->responder.answer(1);
            click(w, "command1");
            QCOMPARE(data->responder.texts(), QStringList{c.message});
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(w.isNull() || !w->isVisible(), c.name);
        }
    }

    // With the parameter set, "e6" opens the twin: its frames, the rate
    // enabled in quarterly mode, and closing after every run.
    void theAlternativeWindowClosesAfterItsRun() {
        G.param.rb.alternativeSettlementWindow = 1;
        QPointer<QWidget> w = openFromMenu("e6", "LIQIVAXX");
        // LIQIVA is not opened beside the twin.
        QVERIFY(!frame->window(QStringLiteral("LIQIVA")));
        QCOMPARE(Child<QRadioButton>(w, "trim2")->text(), QStringLiteral(" 2°"));
        QVERIFY(!Child<QGroupBox>(w, "Frame3")->isEnabled());
        click(w, "Option2");
        QVERIFY(Child<QGroupBox>(w, "Frame3")->isEnabled());
        QVERIFY(!Child<QGroupBox>(w, "Frame2")->isEnabled());
        // Unlike in LIQIVA, the rate is enabled in quarterly mode without Check5 ticked.
        QVERIFY(Child<QLineEdit>(w, "text600")->isEnabled());
        QVERIFY(!Child<QCheckBox>(w, "Check5")->isChecked());
        w->grab().save(testsupport::ShotFile(QStringLiteral("vat-liqivaxx.png")));
        click(w, "Check2");
        data->responder.answer(1);
        click(w, "command1");
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Non è stato inserito l'importo")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull() || !w->isVisible());

        // A new twin is opened for the good run, since the previous one closed.
        w = openFromMenu("e6", "LIQIVAXX");
        click(w, "Check3");
        QStringList lines;
        auto done = whenPreviewShown([&](ANTEP* p) { lines = documentLines(p); });
        click(w, "command1");
        QVERIFY(*done);
        previewGone();
        QVERIFY(lines.contains(QString(28, QLatin1Char(' ')) + QStringLiteral("LIQUIDAZIONE IVA  Mese: Marzo  Anno: 2024")));
        // The twin closes after a good run too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull() || !w->isVisible());
    }

    // LIQIVA1 runs modally inside the trigger, so the whole run happens in the onModal callback.
    // Command2 closes the window so that the trigger returns.
    void theAnnualSettlementRunsFromItsMenuKey() {
        QStringList lines;
        bool shown = false;
        frame->onModal(QStringLiteral("LIQIVA1"), [&](QWidget* w) {
            shown = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("Liquidazione Iva annuale"));
            QCOMPARE(Child<QLabel>(w, "Label1")->text(), QStringLiteral("Dati riepilogativi iva 2024"));
            QVERIFY(Child<QCheckBox>(w, "Check3")->isChecked());
            QVERIFY(Child<QLineEdit>(w, "text3")->isHidden());
            w->grab().save(testsupport::ShotFile(QStringLiteral("vat-liqiva1.png")));
            click(w, "Check1");
            click(w, "Check6");
            auto done = whenPreviewShown([&](ANTEP* p) {
                lines = documentLines(p);
                savePage(p, QStringLiteral("vat-liqiva1-page.png"));
            });
            click(w, "command1");
            QVERIFY(*done);
            // Waits until the preview has closed and this window is the active modal one again.
            QTRY_VERIFY(QApplication::activeModalWidget() == w);
            QVERIFY(w->isVisible());  // open for another run
            click(w, "Command2");
        });
        QVERIFY(frame->trigger(QStringLiteral("e7")));
        QVERIFY(shown);
        QVERIFY(lines.contains(QString(35, QLatin1Char(' ')) + QStringLiteral("LIQUIDAZIONE IVA Anno: 2024")));
        // The year: purchases 220 + 50, sales 660 + 50 + 22, receipts 22.
        QVERIFY(lines.contains(QStringLiteral("Credito precedente:       1.500,00")));
        QVERIFY(lines.contains(QStringLiteral("Iva acquisti:               270,00")));
        QVERIFY(lines.contains(QStringLiteral("Iva vendite:                732,00")));
        // 1500 + 270 - 732 - 22 = 1016, a credit. ND22's 44 is not part of the purchases' 270.
        QVERIFY(lines.contains(QStringLiteral("Iva a credito:            1.016,00")));
        // The annual run leaves March's slot at 0.
        QCOMPARE(storedBalances()[3], 0.0);
    }
};

TAVRO_QTEST_MAIN(LiqivaTest)
#include "qtest_liqiva.moc"
