// The deadline print window driven as the operator drives it: opened by its
// menu key, its choices and what each one changes, the date checks (again on
// "OK"), the lists and statements it prints or previews, and a statement page
// drawn as a person sees it.

#include "deadlines/Deadlines.h"
#include "deadlines/STSCAD.h"
#include "parties/ricerca2.h"
#include "parties/ricerca3.h"
#include "shared/ANTEP.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "shared/print/PageModel.h"
#include "shared/print/PrintDocument.h"
#include "shared/records/AccountRecord.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"
#include "tests/support/Waits.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QChar>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

namespace {

// The lines of every page of the document last composed.
QList<QStringList> composedPages() {
    QList<QStringList> pages;
    // With no preview window loaded this returns an empty list, so a test expecting one page fails
    // on its size check instead of reaching into a window that is not there.
    if (!PreviewWindowLoaded()) return pages;
    const print::PrintDocument& doc = PreviewWindow().document();
    // Pages are appended in index order, so pages[0] is always the first page of the composed
    // document.
    for (int i = 0; i < doc.pageCount(); ++i) pages << doc.pageLines(i);
    return pages;
}

// Runs `action` on the first modal window that shows, then closes it; a
// watchdog closes it when the action never comes.  `name` gets its name.
std::shared_ptr<QString> whenModalShown(std::function<void(QWidget*)> action) {
    // The name is written into this shared string from the timer callback, so the caller can still
    // read it after this function returns; it stays empty when no modal window was caught.
    auto shown = std::make_shared<QString>();
    auto* poll = new QTimer;
    // The timer fires from whatever event loop is running, including one a modal window runs while
    // the click or key that opened it has not yet returned.
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action, shown] {
        QWidget* w = QApplication::activeModalWidget();
        // No visible modal window yet: keep polling every 5 ms.
        if (!w || !w->isVisible()) return;
        // Polling stops before the action runs, so a modal window the action itself opens is not
        // caught as well; the timer has no parent, so deleteLater is what frees it.
        poll->stop();
        poll->deleteLater();
        *shown = w->objectName();
        if (action) action(w);
        // A preview window is closed through its own unload; any other window is closed only if
        // the action left it visible.
        if (auto* antep = qobject_cast<ANTEP*>(w)) antep->unload();
        else if (w->isVisible()) w->close();
    });
    poll->start();
    // The watchdog uses poll as its context, so it is dropped once poll is deleted; it acts only
    // when nothing was caught within 10 s, closing any modal window so the test cannot hang.
    QTimer::singleShot(10000, poll, [poll] {
        poll->stop();
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    return shown;
}

// The rule line of a statement page: 87 copies of one character, expected whole as the first,
// fourth and second-to-last lines of the page.
const QString kRule(87, QChar(0x00AF));

}  // namespace

class STSCADTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    // Texts of messages the responder had no prepared answer for; cleanup fails the test when any
    // are left.
    QStringList unexpected;
    // Key counter for seeded deadlines, reset per test so the five deadlines in init get keys
    // 00000001 to 00000005.
    int nextKey = 1;

    // A QCOMPARE failure here returns from this helper only; the test goes on but is marked
    // failed.
    void party(Table<AccountRecord>& pc, const char* code, const char* name, const char* kind) {
        AccountRecord r;
        r.accountName = QString::fromUtf8(name);
        r.accountKind = QLatin1String(kind);
        QCOMPARE(pc.put(QLatin1String(code), r, vmx::Add), qint16(0));
    }
    // `paid` left empty makes an open deadline. The invoice date is fixed at 15/01/2024, which is
    // why every statement line shows it.
    void deadline(deadlines::Side side, const char* number, const char* party, double amount, const char* due,
                  const char* paid = "") {
        DeadlineRecord d;
        d.invoiceNumber = QLatin1String(number);
        d.invoiceDate = QStringLiteral("20240115");
        d.partyCode = QLatin1String(party);
        d.amount = amount;
        d.dueDate = QLatin1String(due);
        d.paymentDate = QLatin1String(paid);
        // Party code followed by due date, e.g. "00060" + "20240305" gives "0006020240305".
        d.partyDueKey = d.partyCode + d.dueDate;
        d.paymentKind = QStringLiteral("rd");
        // Zero-padded to 8 digits: nextKey 3 gives "00000003", and the counter moves on after use.
        const QString key = QStringLiteral("%1").arg(nextKey++, 8, 10, QLatin1Char('0'));
        if (side == deadlines::Side::Customers) {
            // Each table is opened inside its own branch and goes out of scope once the record is
            // put.
            Table<DeadlineRecord> sd("sd");
            QCOMPARE(sd.open(), qint16(0));
            QCOMPARE(sd.put(key, d, vmx::Add), qint16(0));
        } else {
            Table<SupplierDeadlineRecord> sf("sf");
            QCOMPARE(sf.open(), qint16(0));
            // Supplier deadlines are built as customer records and converted, so both sides share
            // one set of field values.
            QCOMPARE(sf.put(key, deadlines::ToSupplierRecord(d), vmx::Add), qint16(0));
        }
    }

    STSCAD* openWindow() {
        // qFatal ends the whole run, since every later step needs the window.
        auto* w = qobject_cast<STSCAD*>(windows::open(QStringLiteral("STSCAD")));
        if (!w) qFatal("STSCAD did not open");
        // Activating and waiting lets key clicks and focus changes reach the window; Settle then
        // runs the events still pending.
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w)) qFatal("STSCAD not active");
        testsupport::Settle();
        return w;
    }
    // The operator moves from the field that has the focus to `next`.
    void moveTo(QWidget* next) {
        // Focus is given with the tab reason, as when the operator tabs out of a field, which is
        // what triggers the date check in dateChecks.
        next->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
    }
    // Texts are compared in order and then cleared, so the next check starts from none.
    void expectMessages(const QStringList& texts) {
        QCOMPARE(data->responder.texts(), texts);
        data->responder.clear();
    }

private slots:
    void initTestCase() {
        // A test program links only what it names.
        windows::registerWindowClass<STSCAD>();
        // These are the lookup lists F5 opens in choicesEnableRenameAndEmpty.
        windows::registerWindowClass<ricerca2>();
        windows::registerWindowClass<ricerca3>();
    }

    void init() {
        // Fresh data per test; the globals below fix the date mask year, page length and printer
        // font, so the composed pages are the same on each run.
        data = std::make_unique<testsupport::TestData>();
        unexpected.clear();
        nextKey = 1;
        // A message with no prepared answer is recorded rather than failing at once; cleanup
        // reports all of them joined by '|'.
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        G.PrintLinesPerPage = 60;
        G.PrinterFontName = QStringLiteral("Courier New");
        G.PrinterFontSize = 10;
        testsupport::MakeCompanyRegister(G.CompanyCode, QStringLiteral("Azienda di prova"));
        {
            Table<AccountRecord> pc("pc");
            QCOMPARE(pc.open(), qint16(0));
            party(pc, "00060", "Rossi Mario", "c");
            party(pc, "00061", "Bianchi Anna", "c");
            party(pc, "00070", "Fornitura Carta S.p.A.", "f");
        }
        using deadlines::Side;
        // Customer 00060 owes 1234.50 open plus 100 paid, 00061 owes 300 open; supplier 00070 has
        // 620.80 paid and 55 open. Over March the customer total is 1634.50 and the supplier total
        // 675.80, as listsGoToThePrinter expects.
        deadline(Side::Customers, "00012", "00060", 1234.5, "20240305");
        deadline(Side::Customers, "00013", "00060", 100, "20240310", "20240312");
        deadline(Side::Customers, "00014", "00061", 300, "20240320");
        deadline(Side::Suppliers, "FT 2024/131", "00070", 620.8, "20240301", "20240305");
        deadline(Side::Suppliers, "A-77", "00070", 55, "20240315");
    }
    void cleanup() {
        // Windows and preview are unloaded and deferred deletes flushed before the message check,
        // so messages raised while unloading count too.
        windows::unloadAll();
        if (PreviewWindowLoaded()) PreviewWindow().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    void menuKeyOpensTheWindowAsItStarts() {
        testsupport::FrameAdapter frame(*data);
        QVERIFY(frame.start());
        // "f4" is the menu key the frame maps to this window.
        QVERIFY(frame.trigger(QStringLiteral("f4")));
        QVERIFY(frame.openWindows().contains(QStringLiteral("STSCAD")));
        auto* w = qobject_cast<STSCAD*>(frame.window(QStringLiteral("STSCAD")));
        QVERIFY(w);
        QCOMPARE(windows::registeredModality(QStringLiteral("STSCAD")), windows::Modality::Modeless);
        QCOMPARE(w->windowTitle(), QStringLiteral("Stampa scadenzario"));
        // QTRY because the focus reaches the from field only after the event loop has run.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->text1));
        QCOMPARE(w->text1->dateText(), G.DateMaskWithYear);
        QVERIFY(w->Option1->isChecked() && w->Option6->isChecked() && w->Option2->isChecked());
        QVERIFY(!w->Check1->isChecked());
        QCOMPARE(w->Option7->text(), QStringLiteral("Singolo cliente"));
        const std::pair<QWidget*, const char*> captions[] = {
            {w->Label1, "Dalla scadenza:"}, {w->Label2, "Alla scadenza:"}, {w->Option1, "Clienti"},
            {w->Option3, "Fornitori"},      {w->Option6, "Generale"},      {w->Option2, "Tutte"},
            {w->Option4, "Non pagate"},     {w->Option5, "Pagate"},        {w->Check1, "Anteprima di stampa"},
            {w->command1, "OK"},            {w->Command2, "&Annulla"},
        };
        for (const auto& [control, caption] : captions)
            QCOMPARE(control->property("text").toString(), QString::fromUtf8(caption));
        w->text2->setFocus();
        testsupport::Settle();
        // The screenshots are written to files only; nothing is compared against them.
        w->grab().save(testsupport::ShotFile(QStringLiteral("stscad-window.png")));
        frame.main()->grab().save(testsupport::ShotFile(QStringLiteral("stscad-frame.png")));
        // "Annulla" closes the window, seen as its absence from the frame's open windows.
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        testsupport::Settle();
        QVERIFY(!frame.openWindows().contains(QStringLiteral("STSCAD")));
        QVERIFY(frame.unexpectedMessages().isEmpty());
    }

    void choicesEnableRenameAndEmpty() {
        STSCAD* w = openWindow();
        QTest::mouseClick(w->Option4, Qt::LeftButton);
        QVERIFY(w->Option4->isChecked());
        // A name is typed before each switch to show which switches keep it and which empty it.
        w->text10->setText(QStringLiteral("Rossi Mario"));
        // A statement covers paid and open deadlines.
        QTest::mouseClick(w->Option7, Qt::LeftButton);
        QVERIFY(w->Option2->isChecked());
        QVERIFY(!w->Option4->isEnabled() && !w->Option5->isEnabled());
        QCOMPARE(w->text10->text(), QStringLiteral("Rossi Mario"));
        // Back to "Generale" re-enables the filters and empties the name.
        QTest::mouseClick(w->Option6, Qt::LeftButton);
        QVERIFY(w->Option4->isEnabled() && w->Option5->isEnabled());
        QVERIFY(w->text10->text().isEmpty());
        w->text10->setText(QStringLiteral("Rossi Mario"));
        // Changing side empties the name and renames the single-party choice.
        QTest::mouseClick(w->Option3, Qt::LeftButton);
        QCOMPARE(w->Option7->text(), QStringLiteral("Singolo fornitore"));
        QVERIFY(w->text10->text().isEmpty());
        // F5 in the party field: the supplier list now, the customer list
        // after "Clienti"; Esc there leaves the field empty.
        const struct {
            QRadioButton* side;
            const char* list;
        } lookups[] = {{w->Option3, "ricerca3"}, {w->Option1, "ricerca2"}};
        for (const auto& l : lookups) {
            QTest::mouseClick(l.side, Qt::LeftButton);
            w->text10->setFocus();
            w->text10->setText(QStringLiteral("Ros"));
            // The watcher is set before the key, since F5 does not return until the modal list
            // closes; with no action the list is closed unanswered, as Esc does.
            const auto shown = whenModalShown(nullptr);
            QTest::keyClick(w->text10, Qt::Key_F5);
            QCOMPARE(*shown, QLatin1String(l.list));
            QVERIFY(w->text10->text().isEmpty());
        }
        // The last lookup clicked "Clienti", so the caption is back to the customer one.
        QCOMPARE(w->Option7->text(), QStringLiteral("Singolo cliente"));
    }

    // What leaving the from date and pressing "OK" check, and what they
    // leave: the message, the field with the focus, whether anything printed.
    void dateChecks() {
        STSCAD* w = openWindow();
        const struct {
            const char* name;
            const char* from;  // typed into the field and left (null: untouched)
            const char* fromSet;  // set without leaving the field
            const char* to;
            const char* message;  // none: no message
            const char* focus;    // the field with the focus afterwards, or none
            bool printed;
            const char* fromAfter;  // the from field afterwards (null: not checked)
        } cases[] = {
            {"untouched from date becomes today", nullptr, nullptr, "31/03/2024", nullptr, nullptr, true, "15/03/2024"},
            // Refused, the cursor comes back into it with the date as
            // typed, never the year's preset, ready for the correction.
            {"invalid from date refused on leaving", "31/02/2024", nullptr, nullptr, "La data inserita non è valida",
             "text1", false, "31/02/2024"},
            // The refused date corrected first: left valid, then set wrong again.
            {"invalid from date refused again by OK", "05/03/2024", "32/01/2024", "31/03/2024",
             "La data inserita non è valida", "text1", false, nullptr},
            {"untouched end date", "01/03/2024", nullptr, "", "La data inserita non è valida", "text2", false, nullptr},
            {"end before start", "31/03/2024", nullptr, "01/03/2024", "La data finale è minore della data iniziale",
             "text2", false, nullptr},
            {"equal dates", "05/03/2024", nullptr, "05/03/2024", nullptr, nullptr, true, nullptr},
        };
        // The window stays open across cases, so prints and beeps are judged against counts taken
        // before each case, not from zero.
        for (const auto& c : cases) {
            data->responder.clear();
            const std::size_t prints = data->platform.prints.size();
            const int beeps = data->platform.beeps;
            // Prepares the reply to the expected message box so it is not recorded as unexpected.
            if (c.message) data->responder.answer(1);
            moveTo(w->text1);
            if (c.from) {
                w->text1->setCursorPosition(0);
                // Only digits are typed since the mask holds the slashes: "31/02/2024" is typed as
                // "31022024".
                QTest::keyClicks(w->text1, QString::fromLatin1(c.from).remove(QLatin1Char('/')));
                QCOMPARE(w->text1->dateText(), QLatin1String(c.from));
            }
            if (c.to) {
                moveTo(w->text2);
                // An empty `to` enters the end field without typing, leaving its mask, which is
                // the "untouched end date" case.
                if (*c.to) {
                    w->text2->setCursorPosition(0);
                    QTest::keyClicks(w->text2, QString::fromLatin1(c.to).remove(QLatin1Char('/')));
                }
            }
            // Set without leaving the field, so only the check run by "OK" can refuse it.
            if (c.fromSet) w->text1->setDateText(QLatin1String(c.fromSet));
            // With an end date the checks come from "OK"; otherwise only from leaving the from
            // field for the end field.
            if (c.to) QTest::mouseClick(w->command1, Qt::LeftButton);
            else moveTo(w->text2);
            testsupport::Settle();
            if (c.message) {
                QCOMPARE(data->responder.texts(), QStringList{QString::fromUtf8(c.message)});
                QCOMPARE(data->responder.messages().front().title, QStringLiteral("Errore"));
                QCOMPARE(data->responder.messages().front().buttons, 48);
                // A refused date also beeps the platform.
                QVERIFY2(data->platform.beeps > beeps, c.name);
            } else {
                QVERIFY2(data->responder.messages().empty(), c.name);
            }
            if (c.focus) QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(c.focus));
            // Any new print counts, so this compares whether something printed, not how much.
            QCOMPARE(data->platform.prints.size() > prints, c.printed);
            if (c.fromAfter) QCOMPARE(w->text1->dateText(), QLatin1String(c.fromAfter));
        }
    }

    // "Generale": the list of the side and filter chosen goes to the printer.
    void listsGoToThePrinter() {
        STSCAD* w = openWindow();
        const struct {
            QRadioButton* side;
            QRadioButton* filter;
            const char* title;
            QStringList starts;  // the detail lines begin so
            const char* total;
        } cases[] = {
            {w->Option1, w->Option2, "     SCADENZARIO CLIENTI           ", {"12 ", "13 ", "14 "}, "1.634,50"},
            {w->Option1, w->Option4, "     SCADENZARIO CLIENTI           ", {"12 ", "14 "}, "1.534,50"},
            {w->Option1, w->Option5, "     SCADENZARIO CLIENTI           ", {"13 "}, "100,00"},
            {w->Option3, w->Option2, "SCADENZARIO FORNITORI", {"FT 2024/131 ", "A-77 "}, "675,80"},
            {w->Option3, w->Option4, "SCADENZARIO FORNITORI", {"A-77 "}, "55,00"},
            {w->Option3, w->Option5, "SCADENZARIO FORNITORI", {"FT 2024/131 "}, "620,80"},
        };
        for (const auto& c : cases) {
            // Dates are set straight into the fields each time, with no leave checks, since the
            // window stays open between cases.
            w->text1->setDateText(QStringLiteral("01/03/2024"));
            w->text2->setDateText(QStringLiteral("31/03/2024"));
            QTest::mouseClick(c.side, Qt::LeftButton);
            QTest::mouseClick(c.filter, Qt::LeftButton);
            const std::size_t prints = data->platform.prints.size();
            QTest::mouseClick(w->command1, Qt::LeftButton);
            // Exactly one print per "OK".
            QCOMPARE(data->platform.prints.size(), prints + 1);
            const auto pages = composedPages();
            QCOMPARE(pages.size(), 1);
            QVERIFY(pages[0].at(1).contains(QLatin1String(c.title)));
            QVERIFY(pages[0].at(1).endsWith(QLatin1String("Pag.  1")));
            // Five heading lines come first and two closing lines last; for all customers the page
            // has 10 lines, so mid(5, 3) takes the three deadlines.
            const QStringList details = pages[0].mid(5, pages[0].size() - 7);
            QCOMPARE(details.size(), c.starts.size());
            // Detail lines start with the invoice number without its leading zeros: "00012" prints
            // as "12 ".
            for (int i = 0; i < details.size(); ++i) QVERIFY2(details[i].startsWith(c.starts[i]), qPrintable(details[i]));
            // Open customers: 1234.50 + 300 = 1534.50; paid suppliers: 620.80 alone.
            QCOMPARE(pages[0].last(), QStringLiteral("Totale importo: ") + QLatin1String(c.total));
            // Printing leaves the window open, so the next case reuses it.
            QVERIFY(w->isVisible());
        }
    }

    // "Singolo cliente" with the preview: the statement shows in the preview
    // and nothing goes to the printer; the page drawn as it will print.
    void statementInThePreview() {
        STSCAD* w = openWindow();
        w->text1->setDateText(QStringLiteral("01/03/2024"));
        w->text2->setDateText(QStringLiteral("31/03/2024"));
        QTest::mouseClick(w->Option7, Qt::LeftButton);
        w->text10->setText(QStringLiteral("Rossi Mario"));
        QTest::mouseClick(w->Check1, Qt::LeftButton);
        QList<QStringList> pages;
        // The pages are captured inside the action, while the preview is still open, because it is
        // closed right after.
        const auto shown = whenModalShown([&](QWidget* antep) {
            pages = composedPages();
            antep->grab().save(testsupport::ShotFile(QStringLiteral("stscad-preview.png")));
            // The page as it will print.
            QImage paper(1240, 1754, QImage::Format_RGB32);
            paper.fill(Qt::white);
            QPainter painter(&paper);
            // Scaled so the document's A4 page, measured in twips, fills the image.
            painter.scale(paper.width() / print::kA4WidthTwips, paper.height() / print::kA4HeightTwips);
            PreviewWindow().document().paintPage(painter, 0);
            painter.end();
            paper.save(testsupport::ShotFile(QStringLiteral("stscad-statement-page.png")));
        });
        QTest::mouseClick(w->command1, Qt::LeftButton);
        QCOMPARE(*shown, QStringLiteral("ANTEP"));
        // With the preview chosen nothing reaches the printer.
        QVERIFY(data->platform.prints.empty());
        QCOMPARE(pages.size(), 1);
        // The paid invoice 13 shows twice, once as owed and once as paid, so the debt is 1234.50 +
        // 100 − 100 = 1234.50; Bianchi Anna's deadline is absent.
        QCOMPARE(pages[0], (QStringList{
                               kRule, QStringLiteral("Data: 15/03/2024          CLIENTE: Rossi Mario"),
                               QStringLiteral("Azienda di prova"), kRule,
                               QStringLiteral("N. e data fatt.             Dare         Avere  Scadenza    Data pag.    Tipo"),
                               QStringLiteral("12     15/01/2024       1.234,50                05/03/2024               rd"),
                               QStringLiteral("13     15/01/2024         100,00                10/03/2024  12/03/2024   rd"),
                               QStringLiteral("13     15/01/2024                       100,00  10/03/2024  12/03/2024   rd"),
                               kRule, QStringLiteral("Totale a debito: 1.234,50")}));
        QVERIFY(w->isVisible());
    }

    // A statement of a name no account bears, after one of another party:
    // none of that party's deadlines; an empty name prints nothing at all.
    void statementOfAnUnknownNameAfterAnother() {
        STSCAD* w = openWindow();
        w->text1->setDateText(QStringLiteral("01/03/2024"));
        w->text2->setDateText(QStringLiteral("31/03/2024"));
        QTest::mouseClick(w->Option3, Qt::LeftButton);
        QTest::mouseClick(w->Option7, Qt::LeftButton);
        QCOMPARE(w->Option7->text(), QStringLiteral("Singolo fornitore"));
        w->text10->setText(QStringLiteral("Fornitura Carta S.p.A."));
        QTest::mouseClick(w->command1, Qt::LeftButton);
        QCOMPARE(data->platform.prints.size(), std::size_t(1));
        // Five heading lines, three detail lines (paid FT 2024/131 twice, open A-77 once) and two
        // closing lines; owed 620.80 − 620.80 + 55 = 55,00.
        QCOMPARE(composedPages().at(0).size(), 5 + 3 + 2);
        QCOMPARE(composedPages().at(0).last(), QStringLiteral("Totale a debito: 55,00"));
        // A part of the name matches no account: the page keeps only heading and close, and none
        // of the previous supplier's deadlines carry over.
        w->text10->setText(QStringLiteral("Fornitura Carta"));
        QTest::mouseClick(w->command1, Qt::LeftButton);
        QCOMPARE(data->platform.prints.size(), std::size_t(2));
        const QStringList page = composedPages().at(0);
        QCOMPARE(page.size(), 5 + 2);
        QCOMPARE(page.at(1), QStringLiteral("Data: 15/03/2024          Fornitore: Fornitura Carta"));
        QCOMPARE(page.last(), QStringLiteral("Totale a debito: 0,00"));
        // With an empty name "OK" neither prints nor shows a message; the count stays at the two
        // earlier prints.
        w->text10->clear();
        QTest::mouseClick(w->command1, Qt::LeftButton);
        QCOMPARE(data->platform.prints.size(), std::size_t(2));
        QVERIFY(data->responder.messages().empty());
    }
};

TAVRO_QTEST_MAIN(STSCADTest)
#include "qtest_stscad.moc"
