// The agenda window: the page of a day stored as it is typed, the calendar
// and its scroll bar, the search and the print.

#include "office/AGENDA.h"
#include "office/Diary.h"
#include "shared/ANTEP.h"
#include "shared/RtfText.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "shared/archive/Vmx.h"
#include "shared/print/PrintDocument.h"
#include "tests/office/OfficeWindowKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QFontMetrics>
#include <QTest>
#include <memory>

using testsupport::FrameAdapter;
using testsupport::TestData;

// Drives the agenda window through the frame. Each test starts a fresh frame and data directory in
// init() and stops them in cleanup(). Pages are read and written straight in the "gg" archive to
// check what the window stores.
class AgendaTest : public QObject, public OfficeWindowKit {
    Q_OBJECT


    template <class T> T* control(const char* name) {
        // A missing control stops the whole run with qFatal rather than failing one test, so
        // callers can use the pointer at once.
        T* c = frame->control<T>(QStringLiteral("AGENDA"), QLatin1String(name));
        if (!c) qFatal("no control AGENDA.%s", name);
        return c;
    }
    // Opens the agenda through menu key v1; the first test also reaches it through frame button 5.
    void openAgenda() {
        if (!frame->trigger(QStringLiteral("v1"))) qFatal("menu key v1");
        if (!frame->window(QStringLiteral("AGENDA"))) qFatal("AGENDA did not open");
    }
    // Every page of the archive: key and plain text.
    QStringList pages() {
        // When the archive does not open, a single "(no archive)" entry comes back, so a
        // comparison with an empty list fails instead of passing.
        Table<DiaryRecord> gg("gg");
        if (gg.open() != vmx::Ok) return {QStringLiteral("(no archive)")};
        QStringList out;
        DiaryRecord r;
        QString key;
        // Walks the archive from first to next until the status is no longer Ok. Each key,
        // trimmed, is the day number padded to eight digits followed by the user, such as
        // "00034700amministratore" for 1 January 1995.
        for (qint16 st = gg.first(r, &key); st == vmx::Ok; st = gg.next(r, &key)) out << key.trimmed() + ":" + r.plainText;
        return out;
    }
    // Stores a page directly in the archive, passing the same text for both text arguments of
    // StoreDiaryPage.
    void put(const QDate& day, const QString& user, const QString& text) {
        Table<DiaryRecord> gg("gg");
        QCOMPARE(gg.open(), qint16(vmx::Ok));
        QCOMPARE(office::StoreDiaryPage(gg, office::DayNumber(day), user, text, text), qint16(vmx::Ok));
    }
    // Moves to a day by setting the scroll bar to its day number; the calendar and page follow the
    // scroll bar.
    void show(const QDate& day) { control<QScrollBar>("HPScroll")->setValue(office::DayNumber(day)); }

private slots:
    void initTestCase() { windows::registerWindowClass<AGENDA>(); }

    // The current user is set to "amministratore", the user that appears in stored keys, and
    // messages() empties the record.
    void init() {
        QVERIFY(startFrame());
        G.CurrentUser = QStringLiteral("amministratore");
        messages();
    }
    void cleanup() { stopFrame(); }

    void opensOnTodayWithTheCalendarsRange() {
        QVERIFY(frame->clickButton(5));
        QVERIFY(frame->window(QStringLiteral("AGENDA")));
        windows::unloadAll();
        openAgenda();
        auto* calendar = control<QCalendarWidget>("CSCalendar1");
        auto* scroll = control<QScrollBar>("HPScroll");
        QCOMPARE(frame->window(QStringLiteral("AGENDA"))->windowTitle(), QStringLiteral("Agenda"));
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        QCOMPARE(calendar->minimumDate(), QDate(1995, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2050, 12, 31));
        QCOMPARE(calendar->firstDayOfWeek(), Qt::Sunday);
        QCOMPARE(calendar->locale().language(), QLocale::Italian);
        QCOMPARE(scroll->value(), office::DayNumber(QDate::currentDate()));
        // The range matches the calendar's: 34700 is DayNumber of 1 January 1995. 55153 is 20453
        // days later, which is 31 December 2050.
        QCOMPARE(scroll->minimum(), 34700);
        QCOMPARE(scroll->maximum(), 55153);
        // Both the arrow and the page step move 30 days.
        QCOMPARE(scroll->singleStep(), 30);
        QCOMPARE(scroll->pageStep(), 30);
        QCOMPARE(control<QLineEdit>("text1")->text(), QStringLiteral("Testo da ricercare"));
        // command1 exists but is hidden; the last test clicks it anyway.
        QVERIFY(!control<QPushButton>("command1")->isVisible());
        QVERIFY(messages().isEmpty());
    }

    // Every tool button shows a picture or glyphs its font holds: none is
    // an empty box.  The print button has its picture.
    void everyToolButtonShowsWhatItsFontHolds() {
        openAgenda();
        const char* const names[] = {"XPButton203", "XPButton201", "XPButton202", "XPButton204",
                                     "XPButton206", "XPButton207", "XPButton2013", "XPButton2012"};
        // Each of the eight buttons needs an icon or text, and every character of its text must be
        // in its font; a failure names the button and the code point in hex.
        for (const char* name : names) {
            auto* b = control<QToolButton>(name);
            QVERIFY2(!b->icon().isNull() || !b->text().isEmpty(), name);
            const QFontMetrics fm(b->font());
            for (const uint c : b->text().toUcs4())
                QVERIFY2(fm.inFontUcs4(c), qPrintable(QStringLiteral("%1 U+%2").arg(QLatin1String(name)).arg(c, 4, 16)));
        }
        auto* print = control<QToolButton>("XPButton206");
        QVERIFY(!print->icon().isNull());
        QCOMPARE(print->toolTip(), QStringLiteral("Stampa"));
    }

    // Steps of 30 days: 11 December 2026 plus 30 is 10 January 2027, and the month button turns
    // from "Dicembre" to "Gennaio". A page step back and an arrow step back give 11 November 2026.
    void theScrollBarStepsThirtyDays() {
        openAgenda();
        auto* calendar = control<QCalendarWidget>("CSCalendar1");
        auto* scroll = control<QScrollBar>("HPScroll");
        auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        show(QDate(2026, 12, 11));
        QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 11));
        QCOMPARE(month->text(), QStringLiteral("Dicembre"));
        scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(calendar->selectedDate(), QDate(2027, 1, 10));
        QCOMPARE(month->text(), QStringLiteral("Gennaio"));
        scroll->triggerAction(QAbstractSlider::SliderPageStepSub);
        scroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(calendar->selectedDate(), QDate(2026, 11, 11));
        // A day chosen in the calendar leaves the scroll bar where it was.
        calendar->setSelectedDate(QDate(2026, 3, 1));
        // The scroll bar stays at 11 November even though the calendar now shows 1 March, so the
        // next arrow step goes from 11 November to 11 December.
        QCOMPARE(scroll->value(), office::DayNumber(QDate(2026, 11, 11)));
        scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 11));
        // At each end of the range a further step leaves the day unchanged.
        show(QDate(1995, 1, 1));
        scroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(calendar->selectedDate(), QDate(1995, 1, 1));
        show(QDate(2050, 12, 31));
        scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(calendar->selectedDate(), QDate(2050, 12, 31));
        // Showing days without typing stores no page.
        QVERIFY(pages().isEmpty());
    }

    // Typing "Dentista" on 1 January 1995 stores the page at once. Deleting all its text leaves
    // the stored page unchanged, and showing the day again brings "Dentista" back.
    void typingStoresThePageAndEmptyingItKeepsTheText() {
        openAgenda();
        auto* page = control<QTextEdit>("RichTextBox1");
        show(QDate(1995, 1, 1));
        QVERIFY(page->toPlainText().isEmpty());
        QVERIFY(pages().isEmpty());  // a day without a page writes nothing
        page->setFocus();
        QTest::keyClicks(page, QStringLiteral("Dentista"));
        QCOMPARE(pages(), QStringList{QStringLiteral("00034700amministratore:Dentista")});
        page->selectAll();
        QTest::keyClick(page, Qt::Key_Delete);
        QVERIFY(page->toPlainText().isEmpty());
        QCOMPARE(pages(), QStringList{QStringLiteral("00034700amministratore:Dentista")});
        show(QDate(1995, 1, 2));
        QVERIFY(page->toPlainText().isEmpty());
        show(QDate(1995, 1, 1));
        QCOMPARE(page->toPlainText(), QStringLiteral("Dentista"));
        // Closing with Esc stores the page shown and closes the archive.
        QTest::keyClicks(page, QStringLiteral("!"));
        // Esc closes the window; posted deferred deletions are then delivered so the window is
        // gone before the archive is read.
        QTest::keyClick(frame->window(QStringLiteral("AGENDA")), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frame->openWindows().contains(QStringLiteral("AGENDA")));
        QCOMPARE(pages(), QStringList{QStringLiteral("00034700amministratore:Dentista!")});
        QVERIFY(messages().isEmpty());
    }

    // Four pages hold "bonifico" in various cases; the one on 5 December belongs to "mario". From
    // 11 December, the forward button XPButton2012 skips the day shown and lands on 4 January
    // 2027. There it selects "Bonifico" from position 3, so the match ignores case.
    void theSearchGoesBothWaysPassingTheShownDayAndOtherUsers() {
        put(QDate(2026, 12, 1), QStringLiteral("amministratore"), QStringLiteral("Pagare il BONIFICO"));
        put(QDate(2026, 12, 5), QStringLiteral("mario"), QStringLiteral("bonifico"));
        put(QDate(2026, 12, 11), QStringLiteral("amministratore"), QStringLiteral("bonifico, bonifico"));
        put(QDate(2027, 1, 4), QStringLiteral("amministratore"), QStringLiteral("Il Bonifico"));
        openAgenda();
        auto* calendar = control<QCalendarWidget>("CSCalendar1");
        auto* scroll = control<QScrollBar>("HPScroll");
        auto* page = control<QTextEdit>("RichTextBox1");
        control<QLineEdit>("text1")->setText(QStringLiteral("bonifico"));
        show(QDate(2026, 12, 11));
        control<QToolButton>("XPButton2012")->click();
        QCOMPARE(calendar->selectedDate(), QDate(2027, 1, 4));
        QCOMPARE(scroll->value(), office::DayNumber(QDate(2027, 1, 4)));
        QCOMPARE(page->textCursor().selectedText(), QStringLiteral("Bonifico"));
        QCOMPARE(page->textCursor().selectionStart(), 3);
        // Going back from 4 January reaches 11 December and selects its first match, at position
        // 0. The next step back passes mario's 5 December page and reaches 1 December.
        control<QToolButton>("XPButton2013")->click();
        QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 11));
        QCOMPARE(page->textCursor().selectionStart(), 0);
        control<QToolButton>("XPButton2013")->click();
        QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 1));  // mario's page passed over
        QCOMPARE(page->textCursor().selectedText(), QStringLiteral("BONIFICO"));
        QVERIFY(messages().isEmpty());

        // With no earlier match, the search beeps once and shows "Fine ricerca" titled "Agenda",
        // leaving the day and page as they were.
        const int beeps = data->platform.beeps;
        control<QToolButton>("XPButton2013")->click();
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(data->responder.messages().size(), size_t(1));
        QCOMPARE(data->responder.messages()[0].text, QStringLiteral("Fine ricerca"));
        QCOMPARE(data->responder.messages()[0].buttons, 64);
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Agenda"));
        QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 1));
        QCOMPARE(page->toPlainText(), QStringLiteral("Pagare il BONIFICO"));
        messages();
        // An empty search text does nothing.
        control<QLineEdit>("text1")->clear();
        // With the search text cleared, the forward button leaves the day alone and shows no
        // message.
        control<QToolButton>("XPButton2012")->click();
        QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 1));
        QVERIFY(messages().isEmpty());
    }

    void printsTheShownDayWithItsHeading() {
        put(QDate(2026, 12, 11), QStringLiteral("amministratore"), QStringLiteral("Chiusura trimestre"));
        openAgenda();
        show(QDate(2026, 12, 11));
        const size_t printed = data->platform.prints.size();
        control<QToolButton>("XPButton206")->click();
        QCOMPARE(data->platform.prints.size(), printed + 1);
        const print::PrintDocument& doc = PreviewWindow().document();
        QVERIFY(!doc.preview());
        QCOMPARE(doc.pageCount(), 1);
        const QStringList lines = doc.pageLines(0);
        QVERIFY2(lines.size() >= 4, qPrintable(lines.join('|')));
        QCOMPARE(lines[0].trimmed(), QString());
        QCOMPARE(lines[1].trimmed(), QStringLiteral("Data: 11/12/2026"));
        QCOMPARE(lines[2].trimmed(), QString());
        QVERIFY2(lines.join('|').contains(QStringLiteral("Chiusura trimestre")), qPrintable(lines.join('|')));
        QVERIFY(messages().isEmpty());
    }

    void fontAndColourGiveTheSevenValuesToTheSelection() {
        openAgenda();
        auto* page = control<QTextEdit>("RichTextBox1");
        show(QDate(2026, 12, 11));
        page->setFocus();
        QTest::keyClicks(page, QStringLiteral("Scadenze"));
        page->selectAll();
        data->platform.styleDialog = [](platform::TextStyle& s) {
            // The stubbed dialog replaces the style with this family, size, four flags and colour,
            // and confirms. 0xC00000 reaches the text as red 0xC0, green 0 and blue 0.
            s = {QStringLiteral("DejaVu Serif"), 14, true, true, true, true, 0xC00000};
            return true;
        };
        control<QToolButton>("XPButton203")->click();
        // stylesShown records what the dialog was given: the selection's own family, no bold, no
        // strike and colour 0.
        QCOMPARE(data->platform.stylesShown.size(), size_t(1));
        // The dialog started from the selection's own values.
        QCOMPARE(data->platform.stylesShown[0].family, page->document()->defaultFont().family());
        QVERIFY(!data->platform.stylesShown[0].bold);
        QVERIFY(!data->platform.stylesShown[0].strike);
        QCOMPARE(data->platform.stylesShown[0].colour, 0u);
        QTextCursor at(page->document());
        at.setPosition(3);
        const QTextCharFormat f = at.charFormat();
        QCOMPARE(f.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
        QCOMPARE(f.fontPointSize(), 14.0);
        QVERIFY(f.fontWeight() >= QFont::Bold && f.fontItalic() && f.fontUnderline() && f.fontStrikeOut());
        QCOMPARE(f.foreground().color(), QColor(0xC0, 0, 0));
        // Stored at once, formats and all.
        Table<DiaryRecord> gg("gg");
        // The page is stored as soon as the style is applied, and its rich text keeps the font,
        // strike, underline and colour.
        QCOMPARE(gg.open(), qint16(vmx::Ok));
        DiaryRecord stored;
        QCOMPARE(gg.find(office::DiaryKey(office::DayNumber(QDate(2026, 12, 11)), G.CurrentUser), stored),
                 qint16(vmx::Ok));
        const rtf::Document doc = rtf::Read(stored.richText.toUtf8());
        QCOMPARE(doc.plainText(), QStringLiteral("Scadenze"));
        QCOMPARE(doc.paragraphs[0].runs[0].font, QStringLiteral("DejaVu Serif"));
        QVERIFY(doc.paragraphs[0].runs[0].strike && doc.paragraphs[0].runs[0].underline);
        QCOMPARE(doc.paragraphs[0].runs[0].colour, 0xC00000u);

        // Cancel on a selection of two sizes: the values it shares go back,
        // the size it mixes is left alone, never made empty.
        QTextCursor second(page->document());
        // Characters 4 to 8 are set to 20 points, so the selection holds both 14 and 20. With no
        // dialog stub the dialog is cancelled. It was given a size of 0 for the mixed size, with
        // the shared family and bold. Afterwards position 2 stays at 14 and position 6 at 20.
        second.setPosition(4);
        second.setPosition(8, QTextCursor::KeepAnchor);
        QTextCharFormat big;
        big.setFontPointSize(20);
        second.mergeCharFormat(big);
        page->selectAll();
        data->platform.styleDialog = nullptr;
        control<QToolButton>("XPButton203")->click();
        QCOMPARE(data->platform.stylesShown.size(), size_t(2));
        QCOMPARE(data->platform.stylesShown[1].family, QStringLiteral("DejaVu Serif"));
        QCOMPARE(data->platform.stylesShown[1].pointSize, 0.0);
        QVERIFY(data->platform.stylesShown[1].bold);
        at.setPosition(2);
        QCOMPARE(at.charFormat().fontPointSize(), 14.0);
        at.setPosition(6);
        QCOMPARE(at.charFormat().fontPointSize(), 20.0);
        QCOMPARE(at.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
        QVERIFY(messages().isEmpty());
    }

    // With a page stored on 11 December 2026, whose day number is 46367, clicking the hidden
    // command reports a message and leaves the archive's single page as it was.
    void theHiddenCommandNeverCreatesOverTheArchive() {
        put(QDate(2026, 12, 11), QStringLiteral("amministratore"), QStringLiteral("resta"));
        openAgenda();
        control<QPushButton>("command1")->click();
        QVERIFY(!messages().isEmpty());  // the refusal is reported
        QCOMPARE(pages(), QStringList{QStringLiteral("00046367amministratore:resta")});
    }
};

// Runs AgendaTest's slots; the .moc include that follows is needed because the Q_OBJECT class is
// declared in this .cpp file.
TAVRO_QTEST_MAIN(AgendaTest)
#include "qtest_agenda.moc"
