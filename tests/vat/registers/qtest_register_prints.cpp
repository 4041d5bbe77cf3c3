// The three VAT register windows opened from their menu keys and printed as
// the operator prints them: into the preview, then saved as PDF, printed or
// only closed; directly to the printer, also when the printer fails; the
// printed-up-to state stored only when a definitive register went out; and
// the options of the sheet numbering.

#include "vat/registers/RegisterWindow.h"
#include "vat/registers/STRIA.h"
#include "vat/registers/STRIC.h"
#include "vat/registers/STRIV.h"

#include "shared/ANTEP.h"
#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/print/PageModel.h"
#include "shared/records/AccountRecord.h"
#include "vat/registers/VatSlots.h"
#include "shared/WindowRoutines.h"
#include "tests/support/Adapter.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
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

void click(QWidget* w, const char* button) { QTest::mouseClick(Child<QPushButton>(w, button), Qt::LeftButton); }

// The text of a PDF file on the character grid of the 10-point print font.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-fixed"), QStringLiteral("6"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs `action` on the preview once it shows modally; the preview is closed
// afterwards if the action left it open, and a watchdog closes it if it
// never comes, so that a fault fails the test instead of hanging it.
std::shared_ptr<bool> whenPreviewShown(std::function<void(ANTEP*)> action) {
    auto done = std::make_shared<bool>(false);
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action, done] {
        auto* w = qobject_cast<ANTEP*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        *done = true;
        action(w);
        if (PreviewWindowLoaded() && &PreviewWindow() == w && w->isVisible()) w->unload();
    });
    poll->start();
    QTimer::singleShot(10000, [done] {
        if (*done) return;
        if (auto* w = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) w->unload();
    });
    return done;
}

CounterRecord counter(const char* key) {
    CounterRecord c;
    QString f, p;
    vmx::VmxGet(G.pr.handle, 0, vmx::Find, QLatin1String(key), f, p, c);
    return c;
}

}  // namespace

class RegisterPrintsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    std::unique_ptr<testsupport::FrameAdapter> frame;
    QTemporaryDir out;

    QWidget* openFromMenu(const char* key, const char* name) {
        if (!frame->trigger(QLatin1String(key)))
            qFatal("menu key %s: enabled %d, messages %s", key, int(frame->isEnabled(QLatin1String(key))),
                   qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        QWidget* w = frame->window(QLatin1String(name));
        if (!w) qFatal("%s did not open", name);
        return w;
    }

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
        for (const auto& c : codes) {
            VatCodeRecord r{QLatin1String(c.code), c.rate, c.nd, QLatin1String(c.description)};
            vmx::VmxPut(G.civa.handle, vat::SlotKey(c.slot), r, vmx::Store);
        }
        vmx::VmxClose(G.civa.handle);
        G.civa.handle = 0;

        Table<AccountRecord> pc("pc");
        pc.open();
        AccountRecord a;
        a.accountName = QStringLiteral("Rossi Mario");
        a.accountKind = QStringLiteral("c");
        pc.put(QStringLiteral("00100"), a);
        a.accountName = QStringLiteral("Grossisti Riuniti S.r.l.");
        a.accountKind = QStringLiteral("f");
        pc.put(QStringLiteral("00200"), a);

        Table<SalesRegisterLine> iv("iv");
        iv.open();
        const struct {
            const char* invoice;
            double taxable;
            const char* code;
            double vat;
        } sales[] = {{"00041", 1000, "22", 220}, {"00041", 200, "10", 20}, {"00042", 300, "E15", 0}};
        int k = 1;
        for (const auto& s : sales) {
            SalesRegisterLine l;
            l.month = QStringLiteral("03");
            l.registrationDate = QStringLiteral("04/03/2024");
            l.documentDate = l.registrationDate;
            l.invoiceNumber = QLatin1String(s.invoice);
            l.partyCode = QStringLiteral("00100");
            l.taxableAmount = s.taxable;
            l.vatCode = QLatin1String(s.code);
            l.vatRateText = s.vat == 0 ? QStringLiteral(" 0") : QStringLiteral(" %1").arg(s.vat * 100 / s.taxable);
            l.vatAmount = s.vat;
            l.registerKey = QStringLiteral("20240304") + l.invoiceNumber;
            iv.put(QStringLiteral(" %1").arg(k++), l);
        }
        Table<PurchaseRegisterLine> ia("ia");
        ia.open();
        PurchaseRegisterLine p;
        p.month = QStringLiteral("03");
        p.protocolNumber = QStringLiteral("00012");
        p.supplierInvoiceNumber = QStringLiteral("F/123");
        p.registrationDate = QStringLiteral("06/03/2024");
        p.documentDate = QStringLiteral("01/03/2024");
        p.partyCode = QStringLiteral("00200");
        p.taxableAmount = 500;
        p.vatCode = QStringLiteral("ND22");
        p.vatRateText = QStringLiteral(" 22");
        p.vatAmount = 110;
        p.registerKey = QStringLiteral("2024030600012");
        ia.put(QStringLiteral(" %1").arg(k++), p);
        Table<ReceiptsRegisterLine> ic("ic");
        ic.open();
        ReceiptsRegisterLine r;
        r.month = QStringLiteral("03");
        r.registrationDateKey = QStringLiteral("20240307");
        r.description = QStringLiteral("Incassi giornalieri");
        r.taxableAmount = 100;
        r.vatCode = QStringLiteral("22");
        r.vatRateText = QStringLiteral(" 22");
        r.vatAmount = 22;
        ic.put(QStringLiteral(" %1").arg(k++), r);
    }

public:
    // The windows register themselves from their own files: referring to
    // them links those in.
    RegisterPrintsTest() {
        static QWidget* (*const makers[])() = {[]() -> QWidget* { return new STRIV; },
                                               []() -> QWidget* { return new STRIA; },
                                               []() -> QWidget* { return new STRIC; }};
        keep_ = makers;
    }

private:
    QWidget* (*const* keep_)() = nullptr;

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>(true);
        FillMonthNames();
        G.PrintLinesPerPage = 60;
        G.PrinterFontName = QStringLiteral("Courier New");
        G.PrinterFontSize = 10;
        data->setCounter(QStringLiteral("regiv1"), 40, QStringLiteral("02"));
        data->setCounter(QStringLiteral("regia1"), 0, QString());
        writeData();
        frame = std::make_unique<testsupport::FrameAdapter>(*data);
        // The company's address lines for the heading.
        CompanyRecord c = G.dataz.rb;
        c.address = QStringLiteral("Via Roma 12");
        c.city = QStringLiteral("20121 Milano MI");
        c.vatNumber = QStringLiteral("01234567890");
        vmx::VmxPut(G.dataz.handle, G.CompanyCode, c, vmx::Store);
        vmx::VmxFlush(G.dataz.handle);
        QVERIFY(frame->start());
        // As the company choice leaves it.
        G.dataz.rb = c;
        // The start takes today from the clock; the windows choose today's month.
        G.TodayText = QStringLiteral("15/03/2024");
        data->platform.printCaptureFolder = out.path();
    }
    void cleanup() {
        if (PreviewWindowLoaded()) PreviewWindow().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList unexpected = frame->unexpectedMessages();
        frame.reset();
        data.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
    }

    // Opening shows the state and proposes the next number; the month of
    // today is chosen, whatever the state.
    void salesOpensWithTheState() {
        QWidget* w = openFromMenu("e3", "STRIV");
        QCOMPARE(w->windowTitle(), QStringLiteral("Stampa registro iva vendite"));
        QCOMPARE(Child<QLabel>(w, "Label2")->text(), QStringLiteral("Febbraio"));
        QCOMPARE(Child<QLineEdit>(w, "text2")->text(), QStringLiteral("41"));
        QVERIFY(Child<QRadioButton>(w, "mese3")->isChecked());
        QVERIFY(Child<QCheckBox>(w, "Check3")->isChecked());
        QVERIFY(!Child<QCheckBox>(w, "Check1")->isChecked());
        QCOMPARE(Child<QCheckBox>(w, "Check5")->text(), QStringLiteral("Stampa: 2024/numero"));
        QVERIFY(!Child<QCheckBox>(w, "Check5")->isEnabled());
        QVERIFY(!Child<QLineEdit>(w, "text10")->isEnabled());
        w->grab().save(testsupport::ShotFile(QStringLiteral("vat-striv.png")));
        QWidget* a = openFromMenu("e4", "STRIA");
        QCOMPARE(Child<QLabel>(a, "Label2")->text(), QString());  // never printed
        QCOMPARE(Child<QLineEdit>(a, "text2")->text(), QStringLiteral("1"));
        QVERIFY(!a->findChild<QCheckBox*>(QStringLiteral("Check9")));
        QWidget* c = openFromMenu("e5", "STRIC");
        QVERIFY(!c->findChild<QLineEdit*>(QStringLiteral("text2")));
        QVERIFY(Child<QCheckBox>(c, "Check1")->isChecked());  // the company heading here
        c->grab().save(testsupport::ShotFile(QStringLiteral("vat-stric.png")));
    }

    // The right button opens the edit menu on the progressive number and the
    // first sheet's number, and on no other field.
    void editMenuOnTheNumberFieldsOnly() {
        auto shown = std::make_shared<QStringList>();
        setPopupMenuShower([shown](const QString& name) { *shown << name; });
        const struct {
            const char* key;
            const char* window;
            QStringList withMenu;
        } cases[] = {
            {"e3", "STRIV", {QStringLiteral("text2"), QStringLiteral("text10")}},
            {"e4", "STRIA", {QStringLiteral("text2"), QStringLiteral("text10")}},
            {"e5", "STRIC", {QStringLiteral("text10")}},
        };
        for (const auto& c : cases) {
            QWidget* w = openFromMenu(c.key, c.window);
            QStringList withMenu;
            for (QLineEdit* field : w->findChildren<QLineEdit*>()) {
                field->setEnabled(true);  // the sheet field is greyed until numbering is ticked
                shown->clear();
                QTest::mousePress(field, Qt::RightButton);
                if (*shown == QStringList{QStringLiteral("PopMenu1")}) withMenu << field->objectName();
            }
            withMenu.sort();
            QStringList want = c.withMenu;
            want.sort();
            QCOMPARE(withMenu, want);
        }
        setPopupMenuShower(nullptr);
    }

    void sheetOptionsFollowTheCompanyHeading() {
        QWidget* w = openFromMenu("e3", "STRIV");
        auto* check3 = Child<QCheckBox>(w, "Check3");
        auto* check4 = Child<QCheckBox>(w, "Check4");
        auto* check5 = Child<QCheckBox>(w, "Check5");
        auto* text10 = Child<QLineEdit>(w, "text10");
        QTest::mouseClick(check4, Qt::LeftButton);
        QVERIFY(text10->isEnabled());
        QVERIFY(check5->isEnabled());
        QTest::mouseClick(check5, Qt::LeftButton);
        QTest::mouseClick(check3, Qt::LeftButton);  // off
        QVERIFY(!check4->isChecked() && !check4->isEnabled());
        QVERIFY(!check5->isChecked() && !check5->isEnabled());
        QVERIFY(!text10->isEnabled());
        QCOMPARE(text10->palette().color(QPalette::Base), QColor(224, 224, 224));
        QTest::mouseClick(check3, Qt::LeftButton);  // on again: numbering still off
        QVERIFY(check4->isEnabled() && !check4->isChecked());

        // Numbering from sheet 0 is refused before anything prints.
        QTest::mouseClick(check4, Qt::LeftButton);
        text10->setText(QStringLiteral("0"));
        data->responder.answer(1);
        const int beeps = data->platform.beeps;
        click(w, "command1");
        QCOMPARE(data->platform.beeps, beeps + 2);  // its own, and the message window's
        QCOMPARE(data->responder.messages().back().text, QStringLiteral("Il numero di pagina iniziale non può essere zero"));
        QCOMPARE(data->responder.messages().back().title, QStringLiteral("Errore"));
        QVERIFY(data->platform.prints.empty());
        QVERIFY(!PreviewWindowLoaded() || PreviewWindow().document().pageCount() == 0);
    }

    // The definitive sales register previewed and saved as PDF: the state
    // records the month and the last number; the PDF reads back.
    void salesPreviewSavedAsPdfStoresTheState() {
        QWidget* w = openFromMenu("e3", "STRIV");
        Child<QCheckBox>(w, "Check2")->setChecked(true);
        Child<QCheckBox>(w, "Check1")->setChecked(true);
        const QString pdf = out.filePath(QStringLiteral("vendite.pdf"));
        data->platform.fileAnswers.push_back(pdf);
        // The heading prints the company as chosen for the session, not as the
        // company register holds it now.
        CompanyRecord elsewhere = G.dataz.rb;
        elsewhere.companyName = QStringLiteral("Cambiata altrove");
        vmx::VmxPut(G.dataz.handle, G.CompanyCode, elsewhere, vmx::Store);
        vmx::VmxFlush(G.dataz.handle);
        QStringList firstPage;
        auto done = whenPreviewShown([&](ANTEP* p) {
            firstPage = p->document().pageLines(0);
            p->grab().save(testsupport::ShotFile(QStringLiteral("vat-striv-preview.png")));
            // Not yet stored while the operator looks at it.
            QCOMPARE(counter("regiv1").counterText, QStringLiteral("02"));
            click(p, "Commad5");
            click(p, "Command3");
        });
        click(w, "command1");
        QVERIFY(*done);
        QVERIFY(firstPage.size() > 12);
        QCOMPARE(firstPage.at(1).trimmed(), QStringLiteral("REGISTRO IVA VENDITE    Mese: Marzo  Anno: 2024"));
        QCOMPARE(firstPage.mid(2, 4), (QStringList{QStringLiteral("Azienda di prova"), QStringLiteral("Via Roma 12"),
                                                  QStringLiteral("20121 Milano MI"), QStringLiteral("P.IVA 01234567890")}));
        QCOMPARE(G.dataz.rb.companyName, QStringLiteral("Azienda di prova"));
        QCOMPARE(firstPage.at(10).left(16), QStringLiteral("00041 04/03/2024"));
        QCOMPARE(counter("regiv1").counterValue, 42);
        QCOMPARE(counter("regiv1").counterText, QStringLiteral("03"));
        // The PDF's text, its runs of blanks made one.
        const QString text = pdfText(pdf).simplified();
        QVERIFY2(text.contains(QStringLiteral("REGISTRO IVA VENDITE Mese: Marzo Anno: 2024")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("00041 04/03/2024 41 04/03/2024")));
        QVERIFY(text.contains(QStringLiteral("Rossi Mario")));
        QVERIFY(text.contains(QStringLiteral("T O T A L I")));
        // The window stays with its entries.
        QVERIFY(w->isVisible());
        QCOMPARE(Child<QLineEdit>(w, "text2")->text(), QStringLiteral("41"));
    }

    // The state moves only when the definitive register went out.
    void stateOnlyWhenThePrintWentOut() {
        const struct {
            const char* what;
            bool preview;
            bool printSucceeds;
            const char* previewButton;  // the button pressed in the preview
            bool stored;
            bool printerChosen = true;  // the answer of the printer dialog ("S&tampante")
        } cases[] = {
            {"preview closed", true, true, "Command3", false},
            {"preview printed", true, true, "command1", true},
            {"preview printed, printer fails", true, false, "command1", false},
            {"printer dialog cancelled", true, true, "Command2", false, false},
            {"printer chosen", true, true, "Command2", true, true},
            {"direct print", false, true, nullptr, true},
            {"direct print fails", false, false, nullptr, false},
        };
        for (const auto& c : cases) {
            data->setCounter(QStringLiteral("regia1"), 0, QString());
            data->platform.printSucceeds = c.printSucceeds;
            data->platform.printerDialogAccepts = c.printerChosen;
            if (!c.printSucceeds) data->responder.answer(1);  // "Non è stato possibile stampare …"
            QWidget* w = openFromMenu("e4", "STRIA");
            Child<QCheckBox>(w, "Check2")->setChecked(c.preview);
            Child<QCheckBox>(w, "Check1")->setChecked(true);
            const std::size_t prints = data->platform.prints.size();
            std::shared_ptr<bool> done;
            if (c.preview) done = whenPreviewShown([&](ANTEP* p) { click(p, c.previewButton); });
            click(w, "command1");
            if (done) QVERIFY2(*done, c.what);
            QCOMPARE(data->platform.prints.size(), prints + (c.printSucceeds && (!c.preview || c.stored) ? 1 : 0));
            const CounterRecord s = counter("regia1");
            QCOMPARE(s.counterText, c.stored ? QStringLiteral("03") : QString());
            QCOMPARE(s.counterValue, c.stored ? 1 : 0);
            // The closed preview goes now: a new one made while it lingers
            // as the active window would be made its child, and go with it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        data->platform.printerDialogAccepts = true;
        // The last print that went out was captured: the purchase register.
        const QString captured = data->platform.prints.back().captured;
        const QString text = pdfText(captured);
        QVERIFY2(text.contains(QStringLiteral("REGISTRO IVA ACQUISTI")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Grossisti Riuniti S.r.l.")));
        QVERIFY(text.contains(QStringLiteral("IVA INDETRAIBILE")));
    }

    // Without "Stampa definitiva" nothing is stored, also when printed.
    void provisionalPrintLeavesTheState() {
        QWidget* w = openFromMenu("e3", "STRIV");
        click(w, "command1");
        QCOMPARE(data->platform.prints.size(), std::size_t(1));
        QCOMPARE(counter("regiv1").counterValue, 40);
        QCOMPARE(counter("regiv1").counterText, QStringLiteral("02"));
    }

    // The definitive purchase register saved with "Crea PDF" from the
    // preview: the state is stored and the PDF reads back.
    void purchasePreviewSavedAsPdfStoresTheState() {
        QWidget* w = openFromMenu("e4", "STRIA");
        Child<QCheckBox>(w, "Check2")->setChecked(true);
        Child<QCheckBox>(w, "Check1")->setChecked(true);
        const QString pdf = out.filePath(QStringLiteral("acquisti.pdf"));
        data->platform.fileAnswers.push_back(pdf);
        auto done = whenPreviewShown([&](ANTEP* p) {
            QCOMPARE(counter("regia1").counterText, QString());
            click(p, "Commad5");
            click(p, "Command3");
        });
        click(w, "command1");
        QVERIFY(*done);
        QCOMPARE(counter("regia1").counterValue, 1);
        QCOMPARE(counter("regia1").counterText, QStringLiteral("03"));
        const QString text = pdfText(pdf).simplified();
        QVERIFY2(text.contains(QStringLiteral("REGISTRO IVA ACQUISTI Mese: Marzo Anno: 2024")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("00001 06/03/2024 12 01/03/2024 F/123")));
        QVERIFY(text.contains(QStringLiteral("Grossisti Riuniti S.r.l.")));
        QVERIFY(text.contains(QStringLiteral("IVA INDETRAIBILE")));
        QVERIFY(data->platform.prints.empty());
    }

    // The window shows a line's failed code read and the gap it makes in
    // the order of the lines, once the hourglass is gone.
    void salesShowsCodeErrorsAndGapsInLineOrder() {
        {
            Table<SalesRegisterLine> iv("iv");
            iv.open();
            SalesRegisterLine l;
            l.month = QStringLiteral("03");
            l.registrationDate = QStringLiteral("08/03/2024");
            l.documentDate = l.registrationDate;
            l.invoiceNumber = QStringLiteral("00044");
            l.partyCode = QStringLiteral("00100");
            l.taxableAmount = 100;
            l.vatCode = QStringLiteral("XX");
            l.vatAmount = 22;
            l.registerKey = QStringLiteral("20240308") + l.invoiceNumber;
            iv.put(QStringLiteral(" 90"), l);
        }
        bool hourglass = false;
        data->responder.onMessage = [&](const testsupport::RecordedMessage&) {
            hourglass = hourglass || QApplication::overrideCursor() != nullptr;
        };
        QWidget* w = openFromMenu("e3", "STRIV");
        data->responder.answer(1);
        data->responder.answer(1);
        click(w, "command1");
        data->responder.onMessage = nullptr;
        const auto& shown = data->responder.messages();
        QCOMPARE(shown.size(), std::size_t(2));
        QVERIFY2(shown[0].text.contains(QStringLiteral("Posizione:  803")), qPrintable(shown[0].text));
        QCOMPARE(shown[1].text, QStringLiteral("Salto fattura dal numero: 42- 44"));
        QVERIFY(!hourglass);
        QCOMPARE(data->platform.prints.size(), std::size_t(1));
    }

    void receiptsPreviewAndPdf() {
        QWidget* w = openFromMenu("e5", "STRIC");
        Child<QCheckBox>(w, "Check2")->setChecked(true);
        const QString pdf = out.filePath(QStringLiteral("corrispettivi.pdf"));
        data->platform.fileAnswers.push_back(pdf);
        QStringList firstPage;
        auto done = whenPreviewShown([&](ANTEP* p) {
            firstPage = p->document().pageLines(0);
            // A page as a person sees it.
            QImage paper(1240, 1754, QImage::Format_RGB32);
            paper.fill(Qt::white);
            QPainter painter(&paper);
            painter.scale(paper.width() / print::kA4WidthTwips, paper.height() / print::kA4HeightTwips);
            p->document().paintPage(painter, 0);
            painter.end();
            paper.save(testsupport::ShotFile(QStringLiteral("vat-receipts-page.png")));
            click(p, "Commad5");
        });
        click(w, "command1");
        QVERIFY(*done);
        QCOMPARE(firstPage.at(8).left(50), QStringLiteral("07/03  ") +
                                               QStringLiteral("Incassi giornalieri").leftJustified(30) +
                                               QStringLiteral("   100,00  22"));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("REGISTRO IVA CORRISPETTIVI")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Incassi giornalieri")));
    }
};

TAVRO_QTEST_MAIN(RegisterPrintsTest)
#include "qtest_register_prints.moc"
