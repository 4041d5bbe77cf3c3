// The account report windows driven as the operator drives them: the chart
// print, the account card with its refusals, the on-screen summary and the
// general summary print, each checked on the pages it sent to the printer.

#include "accounts/RIEP1.h"
#include "accounts/STASCHE.h"
#include "accounts/STPC.h"
#include "accounts/riep2.h"
#include "shared/ANTEP.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QChar>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

namespace {

using testsupport::Child;

// Presses the push button that has the given object name inside w.
void click(QWidget* w, const char* button) { QTest::mouseClick(Child<QPushButton>(w, button), Qt::LeftButton); }

// The lines of every page of the document last printed.
QList<QStringList> printedPages() {
    // Without a loaded preview there are no pages, so the tests comparing counts fail instead of
    // dereferencing a missing window.
    QList<QStringList> pages;
    if (!PreviewWindowLoaded()) return pages;
    const print::PrintDocument& doc = PreviewWindow().document();
    for (int i = 0; i < doc.pageCount(); ++i) pages << doc.pageLines(i);
    return pages;
}

// A line of 95 macron characters (U+00AF), which frames the chart print above and below.
const QString kOverline(95, QChar(0x00AF));

}  // namespace

// init stores a small chart with register lines, and each test drives one report window and
// compares the printed lines or the shown values.
class ReportWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    QStringList unexpected;

    // Writes one chart record under its code. A summary ("m") sorts by its own code followed by
    // 00000, and any other account by its group followed by its code. For example, Ricavi gets
    // 0005100000 and Vendite merci gets 0005100052, just after it.
    void account(Table<AccountRecord>& pc, const char* code, const char* name, const char* kind, const char* nature,
                 const char* group) {
        AccountRecord r;
        r.accountName = QString::fromUtf8(name);
        r.accountKind = QLatin1String(kind);
        r.accountNature = QLatin1String(nature);
        r.groupCode = QLatin1String(group);
        r.orderingKey = r.accountKind == QLatin1String("m") ? QLatin1String(code) + QStringLiteral("00000")
                                                            : r.groupCode + QLatin1String(code);
        pc.put(QLatin1String(code), r);
    }

private slots:
    // A company with revenues and costs, a supplier, and register lines.
    void init() {
        data = std::make_unique<testsupport::TestData>();
        unexpected.clear();
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        testsupport::MakeCompanyRegister(G.CompanyCode, QStringLiteral("Azienda di prova"));
        G.PrintLinesPerPage = 65;
        G.PrinterFontName = QStringLiteral("Courier New");
        G.PrinterFontSize = 10;
        {
            Table<AccountRecord> pc("pc");
            QCOMPARE(pc.open(), qint16(0));
            // Two summary accounts with one account each, plus a supplier whose kind "f" is left
            // out of the chart print.
            account(pc, "00051", "Ricavi", "m", "r", "00051");
            account(pc, "00052", "Vendite merci", "cc", "r", "00051");
            account(pc, "00053", "Costi", "m", "c", "00053");
            account(pc, "00054", "Acquisti merci", "cc", "c", "00053");
            account(pc, "00057", "Fornitore Uno", "f", "", "00002");
        }
        {
            // A purchase of 1,300 on Acquisti merci (00054) from Fornitore Uno, registered on
            // 10/03/2024. Its register key joins that date as 20240310 with protocol 00012.
            Table<PurchaseRegisterLine> ia("ia");
            QCOMPARE(ia.open(), qint16(0));
            PurchaseRegisterLine l;
            l.protocolNumber = QStringLiteral("00012");
            l.supplierInvoiceNumber = QStringLiteral("F/123");
            l.documentDate = QStringLiteral("05/03/2024");
            l.partyCode = QStringLiteral("00057");
            l.taxableAmount = 1300;
            l.registrationDate = QStringLiteral("10/03/2024");
            l.counterAccountCode = QStringLiteral("00054");
            l.registerKey = QStringLiteral("2024031000012");
            ia.put(QStringLiteral(" 1"), l);
        }
        {
            // A sale of 1,000 on Vendite merci (00052) on 02/02/2024, which falls outside the
            // March span of the general summary.
            Table<SalesRegisterLine> iv("iv");
            QCOMPARE(iv.open(), qint16(0));
            SalesRegisterLine l;
            l.invoiceNumber = QStringLiteral("00001");
            l.documentDate = QStringLiteral("02/02/2024");
            l.taxableAmount = 1000;
            l.registrationDate = QStringLiteral("02/02/2024");
            l.counterAccountCode = QStringLiteral("00052");
            l.registerKey = QStringLiteral("2024020200001");
            iv.put(QStringLiteral(" 2"), l);
        }
    }
    // Windows removed with deleteLater are deleted by the DeferredDelete events sent here, before
    // data is released.
    void cleanup() {
        windows::unloadAll();
        if (PreviewWindowLoaded()) PreviewWindow().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    // Option1 replaces the default Option2. Names then come in order: accounts carry their
    // registered totals in Italian format ("1.300,00"), summaries are marked with '*' and have no
    // amount, and the supplier is absent.
    void chartPrintByNameGoesToThePrinter() {
        auto* w = new STPC;
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("Stampa Piano dei Conti"));
        QVERIFY(Child<QRadioButton>(w, "Option2")->isChecked());
        QVERIFY(!Child<QCheckBox>(w, "Check3")->isChecked());
        Child<QRadioButton>(w, "Option1")->setChecked(true);
        // The QPointer goes null if the window is deleted, so the check after printing accepts
        // either deletion or hiding.
        QPointer<STPC> alive(w);
        click(w, "command1");
        QCOMPARE(data->platform.prints.size(), std::size_t(1));
        const auto pages = printedPages();
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].mid(2), (QStringList{QStringLiteral("Azienda di prova"), kOverline,
                                               QStringLiteral("Descrizione                         Totale importi registrati"),
                                               QStringLiteral(" Acquisti merci                            1.300,00"),
                                               QStringLiteral("*Costi"), QStringLiteral("*Ricavi"),
                                               QStringLiteral(" Vendite merci                             1.000,00"),
                                               kOverline}));
        // The window goes once it has printed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive.isNull() || !alive->isVisible());
    }

    // The card for Acquisti merci lists the one purchase: registration date, protocol 12 without
    // its leading zeros, document date, supplier invoice, supplier name and amount. A blank line
    // and the total follow it. Unlike the chart print, the window stays open.
    void accountCardPrintsAndStaysForAnother() {
        auto* w = new STASCHE;
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("Scheda contabile"));
        QCOMPARE(Child<DateField>(w, "text2")->dateText(), QStringLiteral("01/01/2024"));
        QCOMPARE(Child<DateField>(w, "text3")->dateText(), QStringLiteral("15/03/2024"));
        Child<QLineEdit>(w, "text1")->setText(QStringLiteral("Acquisti merci"));
        click(w, "command1");
        QCOMPARE(data->platform.prints.size(), std::size_t(1));
        const auto pages = printedPages();
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].at(1), QStringLiteral("Data: 15/03/2024                          SCHEDA CONTABILE: Acquisti merci"));
        QCOMPARE(pages[0].mid(5), (QStringList{QStringLiteral("10/03/2024     12 05/03/2024 F/123            Fornitore "
                                                              "Uno                       1.300,00"),
                                               QString(), QStringLiteral("Totale: 1.300,00")}));
        QVERIFY(w->isVisible());
        // The printed page as a person sees it.
        QImage paper(1240, 1754, QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        // The scale maps A4 measured in twips onto the 1240 x 1754 pixel image.
        painter.scale(paper.width() / print::kA4WidthTwips, paper.height() / print::kA4HeightTwips);
        PreviewWindow().document().paintPage(painter, 0);
        painter.end();
        paper.save(testsupport::ShotFile(QStringLiteral("accounts-card-page.png")));
    }

    // A summary account or an unknown name is refused with a beep alone. An invalid day, an empty
    // date mask or an end before the start gets a beep and one message. No case prints.
    void accountCardRefusesAnUnknownAccountAndABadSpan() {
        auto* w = new STASCHE;
        w->show();
        auto* text1 = Child<QLineEdit>(w, "text1");
        auto* text2 = Child<DateField>(w, "text2");
        auto* text3 = Child<DateField>(w, "text3");
        const struct {
            const char* account;
            const char* first;
            const char* last;
            const char* message;  // none: a beep alone
        } cases[] = {
            {"Costi", "01/01/2024", "31/03/2024", nullptr},  // a summary account
            {"Nessuno", "01/01/2024", "31/03/2024", nullptr},
            {"Acquisti merci", "32/01/2024", "31/03/2024", "La data inserita non è valida"},
            {"Acquisti merci", "01/01/2024", "__/__/____", "La data inserita non è valida"},
            {"Acquisti merci", "31/03/2024", "01/03/2024", "La data finale è minore della data iniziale"},
        };
        for (const auto& c : cases) {
            // Clearing the responder and reading the beep count for each case means each check
            // counts only that case's own messages and beeps.
            data->responder.clear();
            const int beeps = data->platform.beeps;
            // An answer is queued only for the cases where a message is expected.
            if (c.message) data->responder.answer(1);
            text1->setText(QString::fromUtf8(c.account));
            text2->setDateText(QLatin1String(c.first));
            text3->setDateText(QLatin1String(c.last));
            click(w, "command1");
            // The account name is printed on failure to identify the case.
            QVERIFY2(data->platform.prints.empty(), c.account);
            QVERIFY(data->platform.beeps > beeps);
            if (c.message) {
                QCOMPARE(data->responder.messages().size(), std::size_t(1));
                QCOMPARE(data->responder.messages()[0].text, QString::fromUtf8(c.message));
            } else {
                QVERIFY(data->responder.messages().empty());
            }
        }
    }

    // Each list holds its summary account with its total. The result is revenues 1,000 minus costs
    // 1,300, which gives -300,00.
    void summaryWindowShowsRevenuesCostsAndANegativeResult() {
        auto* w = new RIEP1;
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("Riepilogo costi e ricavi"));
        QCOMPARE(Child<QLabel>(w, "Label2")->text(), QStringLiteral("Ricavi"));
        QCOMPARE(Child<QLabel>(w, "Label1")->text(), QStringLiteral("Costi"));
        auto* list1 = Child<QListWidget>(w, "List1");
        auto* list2 = Child<QListWidget>(w, "list2");
        QCOMPARE(list1->count(), 1);
        QCOMPARE(list1->item(0)->text(), QStringLiteral("Ricavi                              1.000,00"));
        QCOMPARE(list2->count(), 1);
        QCOMPARE(list2->item(0)->text(), QStringLiteral("Costi                               1.300,00"));
        QCOMPARE(Child<QLabel>(w, "Label3")->text(), QStringLiteral("1.000,00"));
        QCOMPARE(Child<QLabel>(w, "Label4")->text(), QStringLiteral("1.300,00"));
        QCOMPARE(Child<QLabel>(w, "Label5")->text(), QStringLiteral("-300,00"));
        w->grab().save(testsupport::ShotFile(QStringLiteral("accounts-RIEP1.png")));
    }

    // First the end (01/02) is before the start (01/03), so the window shows one message and
    // prints nothing. Then, with the end set to 31/03, the span covers only the purchase of 10/03,
    // so revenues are 0,00 and the result is 0 − 1,300 = -1.300,00.
    void generalSummaryPrintsTheSpanAndRefusesAReversedOne() {
        auto* w = new riep2;
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("Stampa riepilogo generale"));
        Child<DateField>(w, "text1")->setDateText(QStringLiteral("01/03/2024"));
        Child<DateField>(w, "text2")->setDateText(QStringLiteral("01/02/2024"));
        // The one answer for the refusal message expected next.
        data->responder.answer(1);
        click(w, "command1");
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("La data finale è minore della data iniziale")});
        QVERIFY(data->platform.prints.empty());

        // The start stays at 01/03/2024; only the end changes.
        Child<DateField>(w, "text2")->setDateText(QStringLiteral("31/03/2024"));
        click(w, "command1");
        QCOMPARE(data->platform.prints.size(), std::size_t(1));
        const auto pages = printedPages();
        QCOMPARE(pages.size(), 1);
        // The sale of February lies outside the span.
        QCOMPARE(pages[0].mid(5), (QStringList{QStringLiteral("Ricavi                                  0,00"),
                                               QString(45, QLatin1Char('-')),
                                               QStringLiteral("Totale ricavi:                          0,00"), QString(),
                                               QString(), QStringLiteral("Costi                               1.300,00"),
                                               QString(45, QLatin1Char('-')),
                                               QStringLiteral("Totale costi:                       1.300,00"), QString(),
                                               QString(), QStringLiteral("Ricavi - Costi:                    -1.300,00")}));
    }
};

TAVRO_QTEST_MAIN(ReportWindowsTest)
#include "qtest_reports_windows.moc"
