// The price-list windows opened from their menu keys and driven through
// their named controls: the update (AGGLIST) with its question, filters and
// percentages; the calculated print (CALCLIST) showing what the update then
// stores; the print of a list (STALIST) page by page and read back from its
// PDF; the copy and swap of two lists (COPIALIS).

#include "shared/ANTEP.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/print/PrintDocument.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Waits.h"
#include "tests/warehouse/StockKit.h"
#include "warehouse/AGGLIST.h"
#include "warehouse/CALCLIST.h"
#include "warehouse/COPIALIS.h"
#include "warehouse/PriceLists.h"
#include "warehouse/STALIST.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QChar>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using namespace stockkit;
using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

// The lines of every page of the document last printed.
QList<QStringList> printedPages() {
    QList<QStringList> pages;
    // Without a loaded preview window the result is an empty list, so a comparison against the
    // expected pages fails instead of touching a window that is not there.
    if (!PreviewWindowLoaded()) return pages;
    const print::PrintDocument& doc = PreviewWindow().document();
    for (int i = 0; i < doc.pageCount(); ++i) pages << doc.pageLines(i);
    return pages;
}

// The text of a PDF file on the character grid of the 10-point print font.
QString pdfText(const QString& path) {
    // If pdftotext cannot start or gives no output within 30 seconds, the result is an empty
    // string, and the checks on the PDF text then fail with that text shown.
    QProcess p;
    // -fixed 6 sets a character pitch of 6 points, the advance of a 10-point Courier character, so
    // columns in the PDF come back as the same runs of blanks the printed lines have.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-fixed"), QStringLiteral("6"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The rule line is both the first and fourth heading line, and it also closes each page's details,
// which is why every expected page ends with it.
const QString kRule(65, QChar(0x00AF));
// The column titles are the fifth and last heading line; the PDF check counts "Codice" to learn
// how many pages were printed.
const QString kTitles = QStringLiteral("Codice        Descrizione                            Prezzo");

ArticleRecord PutPriced(const QString& code, const QString& description, double p1, const QString& category = QString(),
                        const QString& alternative = QString()) {
    // List 2 is always set one unit above list 1, so a test can tell which list was used: B20
    // prints 0,58 from list 1 and 1,58 from list 2.
    ArticleRecord a = PutArticle(code, 4);
    a.description = description;
    a.category = category;
    a.alternativeDescription = alternative;
    a.priceList[1] = p1;
    a.priceList[2] = p1 + 1;
    Put("ma", code, a);
    return a;
}

QString Detail(const QString& code, const QString& description, const QString& price) {
    // The 14, 31 and 14 columns add up to a 59-character detail line. leftJustified does not
    // truncate here, so a longer code or description would push the price to the right.
    return code.leftJustified(14) + description.leftJustified(31) + price.rightJustified(14);
}

}  // namespace

class PriceListWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;
    // The name of the window last opened; control, field and click look their controls up in it.
    QString window;
    // The print captures go into this temporary directory, which is removed at the end unless
    // TAVRO_KEEP_PRINTS is set.
    QTemporaryDir out;

    template <class T> T* control(const char* name) {
        // qFatal stops the whole run instead of failing one test, because a control name that is
        // not found would make every later step meaningless.
        T* c = frame->control<T>(window, QLatin1String(name));
        if (!c) qFatal("%s.%s not found", qPrintable(window), name);
        return c;
    }
    QLineEdit* field(const char* name) { return control<QLineEdit>(name); }
    void open(const char* key, const char* name) {
        // The name is set before the trigger so that the window's lookup and the error message
        // both refer to the window being opened.
        window = QLatin1String(name);
        if (!frame->trigger(QLatin1String(key))) qFatal("menu key %s did not open %s", key, name);
        QWidget* w = frame->window(window);
        if (!w) qFatal("%s did not open", name);
        // The window is made active so that the focus changes and key clicks the tests send reach
        // its fields.
        QApplication::setActiveWindow(w->window());
        testsupport::Settle();
    }
    void type(const char* name, const QString& text) {
        auto* f = field(name);
        f->setFocus();
        testsupport::Settle();
        // The old content is selected first, so the keys replace it; typing goes through the
        // field's own key handling (length limit, refused letters, beeps), while setText elsewhere
        // deliberately bypasses it.
        f->selectAll();
        QTest::keyClicks(f, text);
    }
    // A button pressed; an option or box chosen as by its click.
    void click(const char* name) {
        auto* b = control<QAbstractButton>(name);
        // A push button gets a real mouse click, so the focus moves and the checks run when a
        // field is left; options and boxes use click() so that exclusive radio groups switch.
        if (qobject_cast<QPushButton*>(b)) QTest::mouseClick(b, Qt::LeftButton);
        else b->click();
        testsupport::Settle();
    }
    QString heading2Stored(const QString& list, const QString& filters) {
        // The list number and the filters follow the fixed text, separated by two blanks; with no
        // filters, "  " gives a line ending in four blanks.
        return QStringLiteral("Data: 15/03/2024        LISTINO PREZZI:") + list + QStringLiteral("  ") + filters;
    }
    QStringList heading(const QString& line2) {
        // Five heading lines, so the details start at index 5 on every page, hence mid(5) and
        // value(5) below.
        return {kRule, line2, QStringLiteral("Azienda di prova"), kRule, kTitles};
    }

private slots:
    void init() {
        // The windows' own files, linked into this test.
        windows::registerWindowClass<AGGLIST>();
        windows::registerWindowClass<CALCLIST>();
        windows::registerWindowClass<STALIST>();
        windows::registerWindowClass<COPIALIS>();
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        // The decimals, date, page length and printer font are fixed so that the printed lines and
        // the PDF layout are the same on every run.
        G.param.rb.priceDecimals = 2;
        G.TodayText = QStringLiteral("15/03/2024");
        G.PrintLinesPerPage = 65;
        G.PrinterFontName = QStringLiteral("Courier New");
        G.PrinterFontSize = 10;
        data->platform.printCaptureFolder = out.path();
        // For a person to look at the printed pages: TAVRO_KEEP_PRINTS keeps them.
        out.setAutoRemove(!qEnvironmentVariableIsSet("TAVRO_KEEP_PRINTS"));
        // The categories cover the filter cases: "VITI" and "viti" match the filter "Viti" as
        // whole texts, "VITIX" does not, and "**********" hides X99 from the prints. A30 is
        // negative and C40 is zero.
        PutPriced(QStringLiteral("V10"), QStringLiteral("Viti 10"), 12, QStringLiteral("VITI"), QStringLiteral("Screws 10"));
        PutPriced(QStringLiteral("B20"), QStringLiteral("Bulloni"), 0.58, QStringLiteral("viti"));
        PutPriced(QStringLiteral("A30"), QStringLiteral("Zeta"), -12.38, QStringLiteral("DADI"), QStringLiteral("Alpha"));
        PutPriced(QStringLiteral("X99"), QStringLiteral("Nascosto"), 5, QStringLiteral("**********"));
        PutPriced(QStringLiteral("C40"), QStringLiteral("Chiodi"), 0, QStringLiteral("VITIX"));
    }
    void cleanup() {
        // The preview is unloaded and deferred deletions are flushed before the frame and data are
        // released, so no window outlives the test data.
        if (PreviewWindowLoaded()) PreviewWindow().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The unexpected messages are read before the reset and checked after it, so a failed
        // check still releases the frame and data.
        const QStringList unexpected = frame->unexpectedMessages();
        frame.reset();
        data.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
    }

    void windowsOpenWithTheirDefaults_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // COPIALIS is not in this table because its fields open at 0; copyAndSwap checks that
        // instead.
        QTest::newRow("AGGLIST") << "sl3a" << "AGGLIST" << "Aggiorna listino ";
        QTest::newRow("CALCLIST") << "sl4a" << "CALCLIST" << "Stampa listino calcolato";
        QTest::newRow("STALIST") << "sl2a" << "STALIST" << "Stampa listino prezzi";
    }
    void windowsOpenWithTheirDefaults() {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        open(qPrintable(key), qPrintable(name));
        QCOMPARE(frame->window(window)->windowTitle(), caption);
        QCOMPARE(field("text1")->text(), QStringLiteral("1"));
        for (const char* f : {"text2", "text3", "text4"}) QVERIFY(field(f)->text().isEmpty());
        // Only AGGLIST and CALCLIST have the rounding options and the three percentages.
        if (name != QLatin1String("STALIST")) {
            QVERIFY(control<QRadioButton>("Option20")->isChecked());
            QCOMPARE(control<QRadioButton>("Option12")->text(), QStringLiteral("nnn10,00"));
            for (const char* f : {"Sconto1", "sconto2", "sconto3"}) QVERIFY(field(f)->text().isEmpty());
        }
        // Only CALCLIST and STALIST have the print options.
        if (name != QLatin1String("AGGLIST")) {
            QVERIFY(control<QRadioButton>("Option1")->isChecked());
            QVERIFY(control<QRadioButton>("Option4")->isChecked());
            QVERIFY(!control<QCheckBox>("Check1")->isChecked());
        }
        // Esc closes.
        QTest::keyClick(field("text2"), Qt::Key_Escape);
        testsupport::Settle();
        QVERIFY(!frame->openWindows().contains(name));
    }

    void updateAnsweredNoChangesNothing() {
        open("sl3a", "AGGLIST");
        type("Sconto1", QStringLiteral("+10"));
        const auto before = Articles();
        // With the answer No, no price of either list may change, and the percentage typed stays
        // in its field.
        data->responder.answer(AnswerNo);
        click("command1");
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Sostituire i prezzi con i nuovi calcolati ?")});
        QCOMPARE(data->responder.messages().front().buttons, qint16(MsgYesNoDefaultNo));
        QCOMPARE(data->responder.messages().front().title, QStringLiteral("Tavro"));
        for (const auto& [code, a] : Articles()) QCOMPARE(a.priceList, before.at(code).priceList);
        QCOMPARE(field("Sconto1")->text(), QStringLiteral("+10"));
    }

    void updateFiltersByWholeTextsAndRunsAgain() {
        open("sl3a", "AGGLIST");
        // The filter "Viti" selects V10 ("VITI") and B20 ("viti") only; A30 is "DADI", so it keeps
        // -12,38 and so does C40.
        type("text2", QStringLiteral("Viti"));
        type("Sconto1", QStringLiteral("+10"));
        type("sconto2", QStringLiteral("-5"));
        click("Option7");  // "nnnnn,n5"
        data->responder.answer(AnswerYes);
        click("command1");
        // V10: 12 × 1,10 × 0,95 = 12,54, which rounded to five cents is 12,55.
        QCOMPARE(Article(QStringLiteral("V10")).priceList[1], 12.55);  // 12.54 to the five cents
        QCOMPARE(Article(QStringLiteral("B20")).priceList[1], 0.6);    // 0.58 × 1.1 × 0.95 = 0.6061
        QCOMPARE(Article(QStringLiteral("C40")).priceList[1], 0.0);
        QCOMPARE(Article(QStringLiteral("A30")).priceList[1], -12.38);
        QCOMPARE(Article(QStringLiteral("V10")).priceList[2], 13.0);  // no other list
        // After a confirmed update the focus goes back to the list number.
        QTRY_VERIFY(field("text1")->hasFocus());
        // The fields stay: a second run applies the percentages again; without
        // a filter the articles of "**********" are updated too.
        field("text2")->clear();
        // The second run has no filter and no rounding, with only +10 left: X99 goes from 5 to 5,5
        // and A30 from -12,38 to -13,618.
        click("Option6");  // "Nessuno"
        field("sconto2")->clear();
        data->responder.answer(AnswerYes);
        click("command1");
        QCOMPARE(Article(QStringLiteral("V10")).priceList[1], warehouse::RecomputeListPrice(12.55, 10, 0, 0, warehouse::PriceListRounding::None));
        QCOMPARE(Article(QStringLiteral("X99")).priceList[1], 5.5);
        QCOMPARE(Article(QStringLiteral("A30")).priceList[1], -12.38 + 10 * -12.38 / 100);
        QCOMPARE(int(data->responder.messages().size()), 2);
        // One beep per question, and there were two questions.
        QCOMPARE(data->platform.beeps, 2);  // the question's, each time
    }

    // A key past a percentage's three characters beeps, the field keeping
    // what was typed before it; a percentage with decimals is applied with
    // them, the point typing the decimal comma.
    void percentagesAreNeverCutOrReadAsTheirWholePart() {
        open("sl3a", "AGGLIST");
        const int beeps = data->platform.beeps;
        // The fourth character of "-100" is refused with a beep, leaving "-10".
        type("Sconto1", QStringLiteral("-100"));
        QCOMPARE(field("Sconto1")->text(), QStringLiteral("-10"));
        QCOMPARE(data->platform.beeps - beeps, 1);
        // A decimal comma typed is accepted as it is.
        type("Sconto1", QStringLiteral("1,5"));
        QCOMPARE(field("Sconto1")->text(), QStringLiteral("1,5"));
        type("sconto2", QStringLiteral("2.5"));
        QCOMPARE(field("sconto2")->text(), QStringLiteral("2,5"));
        // Neither the comma nor the point beeped: only the refused fourth character did.
        QCOMPARE(data->platform.beeps - beeps, 1);
        data->responder.answer(AnswerYes);
        click("command1");
        // 12 × 1,015 × 1,025 = 12,4845, to the cent; the whole parts would
        // have given 12 × 1,01 × 1,02 = 12,36.
        QCOMPARE(Article(QStringLiteral("V10")).priceList[1], 12.48);
    }

    // A letter in a percentage is refused with a beep, as in every number
    // field: the update applies the percentages the fields show, never a
    // letter read as 0 %.
    void aLetterInAPercentageIsRefusedWithABeep() {
        open("sl3a", "AGGLIST");
        type("Sconto1", QStringLiteral("-5x"));
        type("sconto2", QStringLiteral("a"));
        type("sconto3", QStringLiteral("+1e"));
        // Each letter is dropped and beeps on its own, three in all, and no message is shown for
        // them.
        QCOMPARE(field("Sconto1")->text(), QStringLiteral("-5"));
        QCOMPARE(field("sconto2")->text(), QString());
        QCOMPARE(field("sconto3")->text(), QStringLiteral("+1"));
        QCOMPARE(data->platform.beeps, 3);
        QVERIFY(data->responder.messages().empty());
        data->responder.answer(AnswerYes);
        click("command1");
        // 12 × 0,95 × 1,01 = 11,514, to the cent.
        QCOMPARE(Article(QStringLiteral("V10")).priceList[1], 11.51);
    }

    // A click into the list number selects it: the number typed replaces it.
    void aClickIntoTheListNumberSelectsIt() {
        open("sl3a", "AGGLIST");
        // The focus starts in text2, so the click below is a focus change into text1, which is
        // what selects its content.
        field("text2")->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        // The click lands near the left edge, where a plain click would only place the cursor
        // before "1".
        QTest::mouseClick(field("text1"), Qt::LeftButton, {}, QPoint(3, field("text1")->height() / 2));
        testsupport::Settle();
        QCOMPARE(field("text1")->selectedText(), QStringLiteral("1"));
        QTest::keyClicks(field("text1"), QStringLiteral("2"));
        QCOMPARE(field("text1")->text(), QStringLiteral("2"));
    }

    void aListNumberOutsideOneToFiftyIsRefusedOnLeavingAndAtOk() {
        open("sl3a", "AGGLIST");
        // The list number 0 is refused when the field is left: one beep, and the focus is put back
        // on it.
        type("text1", QStringLiteral("0"));
        field("text2")->setFocus();
        testsupport::Settle();
        QCOMPARE(data->platform.beeps, 1);
        QTRY_VERIFY(field("text1")->hasFocus());
        // Typed without leaving the field: "OK" checks it again, asks nothing.
        field("text1")->setText(QStringLiteral("51"));
        click("command1");
        QCOMPARE(data->platform.beeps, 2);
        QVERIFY(data->responder.messages().empty());
        field("text1")->setText(QStringLiteral("1"));
        click("Command2");
        open("sl2a", "STALIST");
        // An empty list number in STALIST is refused the same way: a third beep and nothing
        // printed.
        field("text1")->setText(QString());
        click("command1");
        QCOMPARE(data->platform.beeps, 3);
        QVERIFY(data->platform.prints.empty());
    }

    void storedListPagesAndTheirPdf() {
        G.PrintLinesPerPage = 6;  // two detail lines a page
        open("sl2a", "STALIST");
        click("command1");
        // Four articles are printed in code order (A30, B20, C40, V10) and X99 is left out, so
        // with two details a page there are two full pages and a third page with only the heading
        // and the closing rule.
        QCOMPARE(int(data->platform.prints.size()), 1);
        const QString h2 = heading2Stored(QStringLiteral("1"), QStringLiteral("  "));
        const QList<QStringList> expected{
            heading(h2) + QStringList{Detail(QStringLiteral("A30"), QStringLiteral("Zeta"), QStringLiteral("-12,38")),
                                      Detail(QStringLiteral("B20"), QStringLiteral("Bulloni"), QStringLiteral("0,58")), kRule},
            heading(h2) + QStringList{Detail(QStringLiteral("C40"), QStringLiteral("Chiodi"), QStringLiteral("0,00")),
                                      Detail(QStringLiteral("V10"), QStringLiteral("Viti 10"), QStringLiteral("12,00")), kRule},
            heading(h2) + QStringList{kRule},
        };
        QCOMPARE(printedPages(), expected);
        // What the printer got, read back from the PDF.
        const QString text = pdfText(data->platform.prints.back().captured);
        QVERIFY2(text.contains(QStringLiteral("LISTINO PREZZI:1")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Azienda di prova")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("V10\\s+Viti 10\\s+12,00"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("A30\\s+Zeta\\s+-12,38"))));
        QVERIFY(!text.contains(QStringLiteral("Nascosto")));
        // Three "Codice" means three headings, one per page.
        QCOMPARE(text.count(QStringLiteral("Codice")), 3);
    }

    void storedListWithItsChoices() {
        open("sl2a", "STALIST");
        type("text1", QStringLiteral("2"));
        // On list 2 the filter "viti" keeps B20 and V10 only, which are printed at 1,58 and 13,00.
        type("text2", QStringLiteral("viti"));
        control<QCheckBox>("Check2")->setChecked(true);  // "Solo se prezzo >0"
        click("Option5");                                 // by description
        click("command1");
        const QString h2 = heading2Stored(QStringLiteral("2"), QStringLiteral("viti  "));
        // C40 is "VITIX": whole texts only; B20's 1,58 and V10's 13,00 by description.
        QCOMPARE(printedPages(),
                 (QList<QStringList>{heading(h2) + QStringList{
                      Detail(QStringLiteral("B20"), QStringLiteral("Bulloni"), QStringLiteral("1,58")),
                      Detail(QStringLiteral("V10"), QStringLiteral("Viti 10"), QStringLiteral("13,00")), kRule}}));
        // Only prices above 0 of list 1: the zero and the negative one go.
        type("text1", QStringLiteral("1"));
        field("text2")->clear();
        click("command1");
        QStringList codes;
        // The first three characters of each line after the heading; the last one is the rule's.
        for (const QString& l : printedPages().value(0).mid(5)) codes << l.left(3);
        QCOMPARE(codes, (QStringList{QStringLiteral("B20"), QStringLiteral("V10"), kRule.left(3)}));

        // "Alternativa" forces the code order until "Principale" is chosen again.
        control<QCheckBox>("Check2")->setChecked(false);
        click("Option2");
        // Choosing the alternative description forces the code order and disables the description
        // order.
        QVERIFY(control<QRadioButton>("Option4")->isChecked());
        QVERIFY(!control<QRadioButton>("Option5")->isEnabled());
        // With six price decimals the price column stays empty, and each article without an
        // alternative description prints a blank one.
        G.param.rb.priceDecimals = 6;  // no prices at all
        click("command1");
        const QStringList page = printedPages().value(0);
        QCOMPARE(page.mid(5, 4), (QStringList{Detail(QStringLiteral("A30"), QStringLiteral("Alpha"), QString()),
                                               Detail(QStringLiteral("B20"), QString(), QString()),
                                               Detail(QStringLiteral("C40"), QString(), QString()),
                                               Detail(QStringLiteral("V10"), QStringLiteral("Screws 10"), QString())}));
        click("Option1");
        // Going back to the main description enables the description order again, but the code
        // order stays chosen.
        QVERIFY(control<QRadioButton>("Option5")->isEnabled());
        QVERIFY(control<QRadioButton>("Option4")->isChecked());
    }

    void previewShowsTheList() {
        open("sl2a", "STALIST");
        // Check1 sends the print to the preview instead of the printer.
        control<QCheckBox>("Check1")->setChecked(true);
        QStringList shown;
        // The preview is modal, so click() below does not return while it is open. The timer runs
        // inside its loop every 5 ms, copies page 0 once the preview is visible, and then unloads
        // it so that click returns.
        auto* poll = new QTimer(this);
        poll->setInterval(5);
        connect(poll, &QTimer::timeout, this, [&shown, poll] {
            auto* w = qobject_cast<ANTEP*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible()) return;
            poll->stop();
            shown = w->document().pageLines(0);
            w->unload();
        });
        poll->start();
        click("command1");
        // The timer is stopped here as well, in case the preview never appeared.
        poll->stop();
        // Index 5 is the first detail line after the five heading lines.
        QCOMPARE(shown.value(5), Detail(QStringLiteral("A30"), QStringLiteral("Zeta"), QStringLiteral("-12,38")));
        QVERIFY(data->platform.prints.empty());
    }

    void calculatedListShowsWhatTheUpdateThenStores() {
        open("sl4a", "CALCLIST");
        type("text6", QStringLiteral("Listino estate"));  // 14 characters: 8 blanks
        type("Sconto1", QStringLiteral("+10"));
        type("sconto2", QStringLiteral("-5"));
        click("Option7");
        click("command1");
        // The title typed in text6 replaces the list and filters of the stored heading, after 15
        // blanks.
        const QString h2 = QStringLiteral("Data: 15/03/2024") + QString(15, QLatin1Char(' ')) + QStringLiteral("Listino estate");
        QCOMPARE(printedPages(),
                 (QList<QStringList>{heading(h2) + QStringList{
                      Detail(QStringLiteral("A30"), QStringLiteral("Zeta"), QStringLiteral("-12,95")),
                      Detail(QStringLiteral("B20"), QStringLiteral("Bulloni"), QStringLiteral("0,60")),
                      Detail(QStringLiteral("C40"), QStringLiteral("Chiodi"), QStringLiteral("0,00")),
                      Detail(QStringLiteral("V10"), QStringLiteral("Viti 10"), QStringLiteral("12,55")), kRule}}));
        // The calculated print does not store anything: V10 still has its 12 on list 1.
        QCOMPARE(Article(QStringLiteral("V10")).priceList[1], 12.0);  // nothing stored

        // The same choices in the update store what was printed.
        open("sl3a", "AGGLIST");
        type("Sconto1", QStringLiteral("+10"));
        type("sconto2", QStringLiteral("-5"));
        click("Option7");
        data->responder.answer(AnswerYes);
        click("command1");
        QCOMPARE(Article(QStringLiteral("A30")).priceList[1], -12.95);
        QCOMPARE(Article(QStringLiteral("B20")).priceList[1], 0.6);
        QCOMPARE(Article(QStringLiteral("V10")).priceList[1], 12.55);
    }

    void copyAndSwap() {
        open("sl5a", "COPIALIS");
        QCOMPARE(frame->window(window)->windowTitle(), QStringLiteral("Copia listino prezzi"));
        // COPIALIS opens with 0 in both fields, unlike the other windows, which open with 1.
        QCOMPARE(field("text1")->text(), QStringLiteral("0"));
        QCOMPARE(field("text2")->text(), QStringLiteral("0"));
        // An empty source is 0: a beep and the focus on it, no question.
        field("text1")->clear();
        type("text2", QStringLiteral("2"));
        click("command1");
        QCOMPARE(data->platform.beeps, 1);
        QTRY_VERIFY(field("text1")->hasFocus());
        type("text1", QStringLiteral("1"));
        // A destination of 51 is outside 1 to 50: a beep, the focus on that field, and still no
        // question.
        type("text2", QStringLiteral("51"));
        click("command1");
        QCOMPARE(data->platform.beeps, 2);
        QTRY_VERIFY(field("text2")->hasFocus());
        QVERIFY(data->responder.messages().empty());

        // No keeps everything and the numbers.
        type("text2", QStringLiteral("2"));
        data->responder.answer(AnswerNo);
        click("command1");
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Copiare il listino prezzi indicato ?")});
        // With No, list 2 keeps V10's 13 and both fields keep their numbers.
        QCOMPARE(Article(QStringLiteral("V10")).priceList[2], 13.0);
        QCOMPARE(field("text1")->text(), QStringLiteral("1"));

        // The swap, twice.
        control<QCheckBox>("Check1")->setChecked(true);
        data->responder.answer(AnswerYes);
        click("command1");
        // The swap exchanges the lists: V10 has 13 and 12, and X99's list 1 becomes the 6 that was
        // on list 2.
        QCOMPARE(Article(QStringLiteral("V10")).priceList[1], 13.0);
        QCOMPARE(Article(QStringLiteral("V10")).priceList[2], 12.0);
        QCOMPARE(Article(QStringLiteral("X99")).priceList[1], 6.0);
        // After a swap that was carried out, both numbers are cleared while the swap box stays
        // ticked, so they must be typed again.
        QVERIFY(field("text1")->text().isEmpty() && field("text2")->text().isEmpty());
        QVERIFY(control<QCheckBox>("Check1")->isChecked());
        type("text1", QStringLiteral("1"));
        type("text2", QStringLiteral("2"));
        data->responder.answer(AnswerYes);
        click("command1");
        // A second swap brings back the prices from before the first.
        QCOMPARE(Article(QStringLiteral("V10")).priceList[1], 12.0);
        QCOMPARE(Article(QStringLiteral("V10")).priceList[2], 13.0);
        // A copy.
        control<QCheckBox>("Check1")->setChecked(false);
        type("text1", QStringLiteral("1"));
        type("text2", QStringLiteral("2"));
        data->responder.answer(AnswerYes);
        click("command1");
        // A copy makes list 2 equal to list 1 for every article, and list 1 itself is not changed.
        for (const auto& [code, a] : Articles()) QCOMPARE(a.priceList[2], a.priceList[1]);
        QCOMPARE(Article(QStringLiteral("V10")).priceList[1], 12.0);
    }
};

TAVRO_QTEST_MAIN(PriceListWindowsTest)
#include "qtest_price_list_windows.moc"
