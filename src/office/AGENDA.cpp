// AGENDA: the diary window.
#include "office/AGENDA.h"

#include "office/Diary.h"
#include "shared/RtfText.h"
#include "platform/Platform.h"
#include "shared/ANTEP.h"
#include "shared/EntryFields.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QIcon>
#include <QLineEdit>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace {
// Archive number given to every ReportStatus of this window.
constexpr int kArchive = 21;

// Capitalises the first letter of the month button's caption, found by its Qt object name, and of
// each entry of its menu; without that child nothing changes.
void CapitaliseMonths(QCalendarWidget* calendar) {
    auto capital = [](QString t) {
        if (!t.isEmpty()) t[0] = t[0].toUpper();
        return t;
    };
    if (auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))) {
        month->setText(capital(month->text()));
        if (QMenu* menu = month->menu())
            for (QAction* a : menu->actions()) a->setText(capital(a->text()));
    }
}
}  // namespace

// Builds the calendar, the day scroll bar, the tool buttons, the search box and the page editor,
// wires them, opens the diary archive and shows today's page.
AGENDA::AGENDA(QWidget* parent)
    : windows::Form({.name = "AGENDA", .title = QStringLiteral("Agenda"), .twipsSize = {12000, 5400},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .escapeCloses = true,
                     .editMenu = true},
                    parent) {
    CSCalendar1 = add<QCalendarWidget>("CSCalendar1", {120, 120, 4200, 3600});
    CSCalendar1->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    CSCalendar1->setFirstDayOfWeek(Qt::Sunday);
    CSCalendar1->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    CSCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    CSCalendar1->setDateRange(office::DateOfDayNumber(office::kFirstDiaryDay),
                              office::DateOfDayNumber(office::kLastDiaryDay));
    // The months written as the agenda writes them ("Gennaio" … "Dicembre"),
    // where the Italian locale gives them in small letters.
    CapitaliseMonths(CSCalendar1);
    // Turning the calendar's page sets the month caption again, so the capitalising is repeated
    // after every turn.
    connect(CSCalendar1, &QCalendarWidget::currentPageChanged, this, [this] { CapitaliseMonths(CSCalendar1); });
    HPScroll = add<QScrollBar>("HPScroll", {120, 3780, 4200, 255});
    HPScroll->setOrientation(Qt::Horizontal);
    // The bar's value is a day number in the same range as the calendar; a step or a page moves 30
    // days.
    HPScroll->setRange(office::kFirstDiaryDay, office::kLastDiaryDay);
    HPScroll->setSingleStep(30);
    HPScroll->setPageStep(30);

    // Left edge of the next tool button: each one is 480 twips wide and moves it on by 510,
    // leaving a gap of 30.
    int x = 4500;
    auto tool = [&](const char* name, const QString& tip, const QString& caption) {
        auto* b = add<QToolButton>(name, caption, {x, 120, 480, 420});
        b->setToolTip(tip);
        x += 510;
        return b;
    };
    XPButton203 = tool("XPButton203", QStringLiteral("Font e colore"), QStringLiteral("F"));
    XPButton201 = tool("XPButton201", QStringLiteral("Allinea a sinistra"), QStringLiteral("\u2261"));
    XPButton202 = tool("XPButton202", QStringLiteral("Centra"), QStringLiteral("\u2263"));
    XPButton204 = tool("XPButton204", QStringLiteral("Allinea a destra"), QStringLiteral("\u2261"));
    XPButton206 = tool("XPButton206", QStringLiteral("Stampa"), QString());
    // No installed font has a printer glyph: a missing one shows as an
    // empty box, so the button shows the program's own picture.
    XPButton206->setIcon(QIcon(PrinterPicture()));
    XPButton206->setIconSize(QSize(24, 24));
    XPButton207 = tool("XPButton207", QStringLiteral("Data odierna"), QStringLiteral("\u25C9"));
    text1 = add<QLineEdit>("text1", {x + 60, 150, 2400, 345});
    text1->setMaxLength(100);
    text1->setText(QStringLiteral("Testo da ricercare"));
    x += 2520;
    XPButton2013 = tool("XPButton2013", QStringLiteral("Ricerca indietro"), QStringLiteral("\u25C0"));
    XPButton2012 = tool("XPButton2012", QStringLiteral("Ricerca avanti"), QStringLiteral("\u25B6"));
    RichTextBox1 = add<QTextEdit>("RichTextBox1", {4500, 660, 7380, 4620});
    RichTextBox1->setAcceptRichText(true);
    RichTextBox1->installEventFilter(this);
    // Zero-sized and hidden, so it takes no mouse click; its clicked signal creates the archive.
    command1 = add<QPushButton>("command1", QStringLiteral("Command1"), {0, 0, 0, 0});
    command1->hide();

    connect(CSCalendar1, &QCalendarWidget::selectionChanged, this, &AGENDA::LoadDiaryDay);
    // The scroll bar moves the calendar, whose change loads the day.
    connect(HPScroll, &QScrollBar::valueChanged, this,
            [this](int day) { CSCalendar1->setSelectedDate(office::DateOfDayNumber(day)); });
    // Every edit of the text stores the page at once.
    connect(RichTextBox1, &QTextEdit::textChanged, this, &AGENDA::registragg);
    connect(XPButton201, &QToolButton::clicked, this, [this] { align(Qt::AlignLeft); });
    connect(XPButton202, &QToolButton::clicked, this, [this] { align(Qt::AlignHCenter); });
    connect(XPButton204, &QToolButton::clicked, this, [this] { align(Qt::AlignRight); });
    connect(XPButton203, &QToolButton::clicked, this, &AGENDA::chooseFont);
    connect(XPButton206, &QToolButton::clicked, this, &AGENDA::printDay);
    connect(XPButton207, &QToolButton::clicked, this, &AGENDA::goToToday);
    connect(XPButton2012, &QToolButton::clicked, this, [this] { search(true); });
    connect(XPButton2013, &QToolButton::clicked, this, [this] { search(false); });
    connect(command1, &QPushButton::clicked, this, &AGENDA::createArchive);

    // The archive stays open while the window is shown; a failed open is
    // reported and the window opens all the same.
    gg_.open(1291);
    // The archive is opened before today's page is loaded, so the first read can succeed.
    goToToday();
}

void AGENDA::LoadDiaryDay() {
    // The day is taken from the calendar here, and every later store of the page goes under it.
    currentDay_ = office::DayNumber(CSCalendar1->selectedDate());
    DiaryRecord page;
    // A read that fails shows an empty page; it is not reported.
    const qint16 st = gg_.isOpen() ? gg_.find(office::DiaryKey(currentDay_, G.CurrentUser), page) : qint16(-1);
    showPage(st == 0 ? page.richText : QString());
}

void AGENDA::showPage(const QString& richText) {
    // Showing the page is a change of it like any other: it writes back what
    // was read, or nothing for an empty page; once, not once for each piece
    // the page is built from.
    {
        // Blocked so the editor's textChanged does not store the page for each piece set into it.
        const QSignalBlocker quiet(RichTextBox1);
        rtf::SetNotes(RichTextBox1, richText.toUtf8());
    }
    // Stores the page once; StoreDiaryPage writes nothing for an empty plain text, so an empty
    // page read back is not stored.
    registragg();
}

void AGENDA::registragg() {
    // After the close the archive is shut, so nothing is stored; textChanged from the teardown
    // stops here.
    if (closed_) return;
    const qint16 st = office::StoreDiaryPage(gg_, currentDay_, G.CurrentUser, RichTextBox1->toPlainText(),
                                             QString::fromUtf8(rtf::Notes(RichTextBox1)));
    ReportStatus(st, OpWrite, kArchive, 1289);
}

bool AGENDA::eventFilter(QObject* watched, QEvent* e) {
    // Entered and left, not interrupted: a message (an archive error of the
    // store itself among them), a menu or another window meanwhile stores
    // nothing again.
    if (watched == RichTextBox1 && FocusIs(watched, e, kMoves)) {
        // Gaining focus takes the day from the calendar again; losing it stores the page.
        if (e->type() == QEvent::FocusIn) currentDay_ = office::DayNumber(CSCalendar1->selectedDate());
        else registragg();
    }
    return windows::Form::eventFilter(watched, e);
}

void AGENDA::align(Qt::Alignment a) {
    RichTextBox1->setAlignment(a);
    // Stored here after the formatting change, not left to textChanged.
    registragg();
}

void AGENDA::chooseFont() {
    rtf::ChooseSelectionStyle(RichTextBox1);
    registragg();
}

// Prints the selected day at once, not in preview: a bold heading with the date as two-digit day
// and month and four-digit year, then the page's rich text; the printer font and size fall back to
// Courier New 10 when not set.
void AGENDA::printDay() {
    const QDate day = CSCalendar1->selectedDate();
    print::PrintDocument& doc = PreviewWindow().document();
    doc.setMarginLeft(G.LeftMarginText);
    doc.setMarginTop(G.TopMarginText);
    doc.setOrientation(G.param.rb.printOrientation);
    doc.setFontName(G.PrinterFontName.isEmpty() ? QStringLiteral("Courier New") : G.PrinterFontName);
    doc.setFontSize(G.PrinterFontSize > 0 ? float(G.PrinterFontSize) : 10.0f);
    doc.setPreview(false);
    doc.startDoc();
    doc.setFontBold(true);
    doc.printLine(QString());
    doc.printLine(QStringLiteral("Data: ") + day.toString(QStringLiteral("dd/MM/yyyy")));
    doc.printLine(QString());
    doc.setFontBold(false);
    doc.printRichText(*RichTextBox1->document());
    doc.endDoc();
}

void AGENDA::goToToday() {
    const QDate today = QDate::currentDate();
    CSCalendar1->setSelectedDate(today);
    // Selecting a date already selected changes nothing in the calendar and so loads nothing; this
    // call loads the page either way.
    LoadDiaryDay();
    // Blocked so the bar's valueChanged does not select the date a second time.
    const QSignalBlocker quiet(HPScroll);
    HPScroll->setValue(office::DayNumber(today));
}

void AGENDA::search(bool forward) {
    const QString s = text1->text();
    if (s.isEmpty()) return;
    // The walk starts from the day selected in the calendar, not from the day last stored.
    const auto hit = office::SearchDiary(gg_, office::DayNumber(CSCalendar1->selectedDate()), G.CurrentUser, s, forward);
    if (!hit) {
        // The message beeps as it opens.
        ShowMessage(QStringLiteral("Fine ricerca"), 64, QStringLiteral("Agenda"));
        return;
    }
    // A different date makes the calendar load that day through its signal; showPage below then
    // shows the found page again.
    CSCalendar1->setSelectedDate(office::DateOfDayNumber(hit->day));
    {
        const QSignalBlocker quiet(HPScroll);
        HPScroll->setValue(hit->day);
    }
    showPage(hit->page.richText);
    QTextCursor c(RichTextBox1->document());
    // Selects the found text: the position is in the plain text, so a hit at 12 of a four-letter
    // text selects from 12 to 16.
    c.setPosition(hit->position);
    c.setPosition(hit->position + int(s.size()), QTextCursor::KeepAnchor);
    RichTextBox1->setTextCursor(c);
}

void AGENDA::createArchive() { ReportStatus(office::CreateDiaryArchive(), OpCreate, kArchive, 1290); }

void AGENDA::closeEvent(QCloseEvent* e) {
    if (!closed_) {
        // Stores the last state of the page, then marks the window closed so no store follows, and
        // shuts the archive only once, even if a second close event comes.
        registragg();
        closed_ = true;
        gg_.close(1293);
    }
    windows::Form::closeEvent(e);
}

TAVRO_REGISTER_WINDOW(AGENDA)
