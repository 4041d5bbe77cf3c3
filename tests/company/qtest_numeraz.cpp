// The numbered sheets: the entry checks with their messages, and the pages
// sent straight to the printer, one per number, with the number at its column.

#include "company/NUMERAZ.h"
#include "company/NUMERAZSheets.h"
#include "shared/ANTEP.h"
#include "shared/WindowRegistry.h"
#include "tests/support/Adapter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

namespace {

using testsupport::Child;

// Clears the field and then types key by key, so the field's own length limit and character filter
// apply as they would for an operator; setText would bypass them. windowAsItOpens shows the
// effect: "123456789" typed into text10 leaves "1234567", and "1x234" typed into text20 leaves
// "123".
void type(QWidget* w, const char* name, const QString& text) {
    auto* field = Child<QLineEdit>(w, name);
    field->clear();
    QTest::keyClicks(field, text);
}

}  // namespace

// Every test function gets a fresh TestData from init() and opens the window by its registered
// name. cleanup() unloads every window and the preview between tests.
class NumerazTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    // Holds the texts of messages that arrived with no answer queued on the responder. cleanup()
    // fails the test when this list is not empty.
    QStringList unexpected;
    // Holds the names of modal windows shown during the test. The hook closes each one as soon as
    // it appears, so no test waits on a modal, and sheetsGoStraightToThePrinter can check that
    // nothing was shown.
    QStringList modals;

    // qFatal stops the whole run here, because every later Child lookup in the test would need
    // this window.
    QWidget* openWindow() {
        QWidget* w = windows::open(QStringLiteral("NUMERAZ"));
        if (!w) qFatal("NUMERAZ did not open");
        return w;
    }

    // What the pages hold, as printed.
    QList<QStringList> pages() const {
        QList<QStringList> out;
        // Returns an empty list when no preview window is loaded, before PreviewWindow() is
        // touched.
        if (!PreviewWindowLoaded()) return out;
        const print::PrintDocument& doc = PreviewWindow().document();
        // Adds one QStringList per page, in page order, so p[i] is the sheet for the i-th number
        // printed.
        for (int i = 0; i < doc.pageCount(); ++i) out << doc.pageLines(i);
        return out;
    }

public:
    // The window registers itself from its own file: refer to it so that the
    // file is part of this test.
    NumerazTest() { keep_ = &NUMERAZ::PrintNumberedSheets; }

private:
    void (NUMERAZ::*keep_)() = nullptr;


private slots:
    // Qt Test runs this before each test function. The printer globals are set to fixed values so
    // that the expected pages and margins in the tests depend only on them.
    void init() {
        data = std::make_unique<testsupport::TestData>(true);
        unexpected.clear();
        modals.clear();
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        windows::setModalShownHook([this](const QString& name, QWidget* w) {
            modals << name;
            w->close();
        });
        G.PrinterFontName = QStringLiteral("Courier New");
        G.PrinterFontSize = 10;
        G.PrintLinesPerPage = 5;  // far fewer than a sheet may hold: no line count breaks a sheet
        // Margins are given as text with their unit. sheetsGoStraightToThePrinter reads the left
        // one back from the document in twips.
        G.LeftMarginText = QStringLiteral("15mm");
        G.TopMarginText = QStringLiteral("10mm");
    }

    // Qt Test runs this after each test function. Windows and the preview are unloaded and the
    // hook is removed before the unexpected-message check runs, and TestData is dropped last. A
    // failure lists the texts joined with '|', for example "a|b".
    void cleanup() {
        windows::unloadAll();
        if (PreviewWindowLoaded()) PreviewWindow().unload();
        windows::setModalShownHook(nullptr);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    // Checks the registry entry, the title and the first state of the controls. It then fills the
    // heading lines and saves a screenshot of the window as the operator first sees it.
    void windowAsItOpens() {
        QCOMPARE(windows::registeredModality(QStringLiteral("NUMERAZ")), windows::Modality::Modeless);
        QWidget* w = openWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Intestazione e numerazione fogli"));
        QCOMPARE(Child<QCheckBox>(w, "Check1")->text(), QStringLiteral("Stampa: 2024/numero"));
        QVERIFY(!Child<QCheckBox>(w, "Check1")->isChecked());
        QCOMPARE(Child<QLineEdit>(w, "text1")->maxLength(), 40);
        // Nine digits come back as seven, and the letter in "1x234" is refused, leaving "123".
        type(w, "text10", QStringLiteral("123456789"));
        QCOMPARE(Child<QLineEdit>(w, "text10")->text(), QStringLiteral("1234567"));
        type(w, "text20", QStringLiteral("1x234"));
        QCOMPARE(Child<QLineEdit>(w, "text20")->text(), QStringLiteral("123"));
        type(w, "text1", QStringLiteral("LIBRO GIORNALE"));
        type(w, "text2", QStringLiteral("Rossi S.r.l. - Via Roma 1 - Torino"));
        w->show();
        QVERIFY(w->grab().save(testsupport::ShotFile(QStringLiteral("numeraz.png"))));
    }

    // Each row expects exactly one message: the first check that fails, in the order initial
    // number, final number, column. The first row fills all three with "0" and still gets only the
    // initial-number message. In the last two rows the column must exceed the line's length
    // without its outer blanks: "  ABCDEFGH  " counts as 8, so column 7 is refused.
    void entryChecks_data() {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        const QString column = QStringLiteral("il numero della colonna di stampa della numerazione è errato. Deve essere "
                                              "maggiore della lunghezza della prima riga.");
        QTest::newRow("initial 0, the rest wrong too") << QString() << "0" << "0" << "0"
                                                       << "Non è stato inserito il numero iniziale";
        QTest::newRow("initial empty") << QString() << "" << "5" << "10" << "Non è stato inserito il numero iniziale";
        QTest::newRow("final 0") << QString() << "5" << "0" << "10" << "Non è stato inserito il numero finale";
        QTest::newRow("final below") << QString() << "10" << "9" << "10" << "Il numero finale è minore del numero iniziale";
        // The column is left empty here, and the expected text keeps its trailing space.
        QTest::newRow("column 0") << QString() << "1" << "2" << ""
                                  << "Non è stato inserito il numero della colonna di stampa della numerazione ";
        QTest::newRow("column before the end of the line") << "ABCDEFGH" << "1" << "2" << "7" << column;
        QTest::newRow("blanks around do not count") << "  ABCDEFGH  " << "1" << "2" << "7" << column;
    }
    // Types the entries through the window, queues one answer for the single expected message and
    // presses command1. It then checks the message, its buttons value of 48 and its empty title,
    // the two beeps, and that nothing was printed.
    void entryChecks() {
        QFETCH(QString, line1);
        QFETCH(QString, initial);
        QFETCH(QString, final);
        QFETCH(QString, column);
        QFETCH(QString, message);
        QWidget* w = openWindow();
        Child<QLineEdit>(w, "text1")->setText(line1);
        type(w, "text10", initial);
        type(w, "text11", final);
        type(w, "text20", column);
        data->responder.answer(1);
        const int beeps = data->platform.beeps;
        // command1 runs the checks and, when they pass, the printing.
        QTest::mouseClick(Child<QPushButton>(w, "command1"), Qt::LeftButton);
        QCOMPARE(data->responder.texts(), QStringList{message});
        QCOMPARE(data->responder.messages()[0].buttons, 48);
        QVERIFY(data->responder.messages()[0].title.isEmpty());
        QCOMPARE(data->platform.beeps, beeps + 2);  // its own and the message window's
        QVERIFY(data->platform.prints.empty());
        // The entries stay as typed and the window open.
        QCOMPARE(Child<QLineEdit>(w, "text10")->text(), initial);
        QVERIFY(windows::find(QStringLiteral("NUMERAZ")));
    }

    // Prints numbers 3 to 5 with the year checked. This gives one print job of three pages, one
    // per number, each of seven lines.
    void sheetsGoStraightToThePrinter() {
        QWidget* w = openWindow();
        type(w, "text1", QStringLiteral("ABCDEFGH"));
        type(w, "text2", QStringLiteral("Rossi S.r.l."));
        type(w, "text4", QStringLiteral("P.IVA 01234567890"));
        type(w, "text10", QStringLiteral("3"));
        type(w, "text11", QStringLiteral("5"));
        // Column 20 with the 8-character "ABCDEFGH" adds 12 blanks, so "2024/" starts right after
        // column 20.
        type(w, "text20", QStringLiteral("20"));
        type(w, "text21", QStringLiteral("3"));
        Child<QCheckBox>(w, "Check1")->setChecked(true);
        QTest::mouseClick(Child<QPushButton>(w, "command1"), Qt::LeftButton);

        QCOMPARE(int(data->platform.prints.size()), 1);
        QCOMPARE(data->platform.prints[0].pages, 3);
        QVERIFY(modals.isEmpty());  // the preview never opens
        // The preview window is loaded but never shown. pages() still reads the printed document
        // through it.
        QVERIFY(!PreviewWindow().isVisible());
        const QList<QStringList> p = pages();
        QCOMPARE(p.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(p[i], (QStringList{QString(), QString(), QString(),
                                        QStringLiteral("ABCDEFGH") + QString(12, QLatin1Char(' ')) + QStringLiteral("2024/") +
                                            QString::number(3 + i),
                                        QStringLiteral("Rossi S.r.l."), QString(), QStringLiteral("P.IVA 01234567890")}));
        // Printed with the parameters' margins and font.
        const print::PrintDocument& doc = PreviewWindow().document();
        QVERIFY(!doc.preview());
        QCOMPARE(doc.fontName(), QStringLiteral("Courier New"));
        // 15 mm at 1440 twips per inch is 15 × 1440 / 25.4 ≈ 850.39, which qRound makes 850.
        QCOMPARE(qRound(doc.marginLeft()), qRound(15 * 1440 / 25.4));
        QVERIFY(windows::find(QStringLiteral("NUMERAZ")));
    }

    // The blanks added after line1 number column minus the length of line1 without its outer
    // blanks; line1 itself is kept as typed. So "  AB" (2 once trimmed) at column 4 gets 2 blanks,
    // giving "  AB  7". An empty line at column 1 gets 1 blank, and "ABCDEFGH" at column 8 gets
    // none.
    void numberAtItsColumn_data() {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("withYear");
        QTest::addColumn<QString>("expected");
        QTest::newRow("column equal to the line") << "ABCDEFGH" << 8 << false << "ABCDEFGH7";
        QTest::newRow("empty line, column 1") << "" << 1 << false << " 7";
        QTest::newRow("with the year") << "ABCDEFGH" << 10 << true << "ABCDEFGH  2024/7";
        QTest::newRow("leading blanks kept as typed") << "  AB" << 4 << false << "  AB  7";
    }
    // Drives the layout functions directly, without the window. The entries must first pass
    // CheckNumberedSheets. The line is then built for number 7 with year "2024", which goes in
    // front of the number only when withYear is set.
    void numberAtItsColumn() {
        QFETCH(QString, line1);
        QFETCH(int, column);
        QFETCH(bool, withYear);
        QFETCH(QString, expected);
        company::NumberedSheetsEntries e;
        e.line1 = line1;
        e.initial = e.final = QStringLiteral("7");
        e.column = QString::number(column);
        e.withYear = withYear;
        QCOMPARE(company::CheckNumberedSheets(e), company::SheetsCheck::Ok);
        const QStringList lines = company::NumberedSheetLines(e, 7, QStringLiteral("2024"));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], expected);
    }

    // With the initial number equal to the final one, exactly one page is printed. text21 is left
    // empty here and the page has four lines, against seven in sheetsGoStraightToThePrinter where
    // text21 held 3.
    void oneNumberOnePage() {
        QWidget* w = openWindow();
        type(w, "text1", QStringLiteral("REGISTRO IVA"));
        type(w, "text10", QStringLiteral("1234"));
        type(w, "text11", QStringLiteral("1234"));
        type(w, "text20", QStringLiteral("30"));
        QTest::mouseClick(Child<QPushButton>(w, "command1"), Qt::LeftButton);
        QCOMPARE(int(data->platform.prints.size()), 1);
        const QList<QStringList> p = pages();
        QCOMPARE(p.size(), 1);
        // "REGISTRO IVA" has 12 characters, so column 30 adds 18 blanks. Check1 is unchecked, so
        // no year comes before 1234.
        QCOMPARE(p[0].first(), QStringLiteral("REGISTRO IVA") + QString(18, QLatin1Char(' ')) + QStringLiteral("1234"));
        QCOMPARE(p[0].size(), 4);
    }
};

TAVRO_QTEST_MAIN(NumerazTest)
#include "qtest_numeraz.moc"
