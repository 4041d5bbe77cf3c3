// The notes windows: the notebook's pages shown and stored for each tab and
// page, the notecards reopening on their last tab, the parameter choosing
// the window, the pop-up menu's font and print, and the frameless window
// dragged by its tabs.

#include "office/NOTES.h"
#include "office/NOTES2.h"
#include "office/Notes.h"
#include "office/NotesWindows.h"
#include "app/PopupMenus.h"
#include "shared/ANTEP.h"
#include "shared/Catalogue.h"
#include "shared/RtfText.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "shared/archive/Vmx.h"
#include "tests/office/OfficeWindowKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using testsupport::FrameAdapter;
using testsupport::TestData;

// Drives the notebook window NOTES and the notecard window NOTES2 through the frame, checking what
// they store in the "nn" archive. A page's key is 1000 + tab×100 + page in the notebook, so 1110
// is tab 1, page 10. It is 2000 + tab×100 in the notecards, so 2300 is tab 3.
class NotesTest : public QObject, public OfficeWindowKit {
    Q_OBJECT


    // Every stored page: key and plain text.
    QStringList pages() {
        // Pages are stored as rich text; each one is read back and reduced to plain text for
        // comparison.
        Table<NoteRecord> nn("nn");
        if (nn.open() != vmx::Ok) return {QStringLiteral("(no archive)")};
        QStringList out;
        NoteRecord r;
        QString key;
        for (qint16 st = nn.first(r, &key); st == vmx::Ok; st = nn.next(r, &key))
            out << key.trimmed() + ":" + rtf::Read(r.noteText.toUtf8()).plainText();
        return out;
    }
    // Stores one left-aligned paragraph of a single run holding the text, written as rich text.
    void put(const QString& key, const QString& text) {
        Table<NoteRecord> nn("nn");
        QCOMPARE(nn.open(), qint16(vmx::Ok));
        rtf::Document doc;
        rtf::Run run;
        run.text = text;
        doc.paragraphs.push_back({rtf::Alignment::Left, {run}});
        QCOMPARE(office::StoreNotePage(nn, key, QString::fromUtf8(rtf::Write(doc))), qint16(vmx::Ok));
    }
    // notesKind 1 selects the notebook; it is opened through menu key v6.
    NOTES* notebook() {
        G.param.rb.notesKind = 1;
        if (!frame->trigger(QStringLiteral("v6"))) qFatal("menu key v6");
        auto* w = qobject_cast<NOTES*>(frame->window(QStringLiteral("NOTES")));
        if (!w) qFatal("NOTES did not open");
        return w;
    }
    // notesKind 2 selects the notecards; they are opened through frame button 6.
    NOTES2* notecards() {
        G.param.rb.notesKind = 2;
        if (!frame->clickButton(6)) qFatal("button 6");
        auto* w = qobject_cast<NOTES2*>(frame->window(QStringLiteral("NOTES2")));
        if (!w) qFatal("NOTES2 did not open");
        return w;
    }
    // Moves the cursor to the end first, so typed text is appended to what the box shows.
    static void type(QTextEdit* box, const QString& text) {
        QTextCursor c = box->textCursor();
        c.movePosition(QTextCursor::End);
        box->setTextCursor(c);
        QTest::keyClicks(box, text);
    }

private slots:
    // LastNotecardTab is reset so the notecards open on their first tab unless a test reopens
    // them.
    void init() {
        QVERIFY(startFrame());
        G.LastNotecardTab = 0;
        data->responder.clear();
    }
    void cleanup() { stopFrame(); }

    void theParameterChoosesTheWindow() {
        struct Case {
            double kind;
            const char* window;
        };
        // Kinds 0 and 1 open NOTES and 2 opens NOTES2; 3 and -1 open nothing. Each kind is tried
        // both through the button and through the menu key.
        for (const Case& c : {Case{0, "NOTES"}, Case{1, "NOTES"}, Case{2, "NOTES2"}, Case{3, ""}, Case{-1, ""}}) {
            for (bool button : {false, true}) {
                G.param.rb.notesKind = c.kind;
                if (button) frame->clickButton(6);
                else frame->trigger(QStringLiteral("v6"));
                // Filtering on "NOTES" also keeps "NOTES2", since the filter matches a substring.
                QStringList notes = frame->openWindows().filter(QStringLiteral("NOTES"));
                QCOMPARE(notes, *c.window ? QStringList{QLatin1String(c.window)} : QStringList{});
                closeAll();
            }
        }
        QVERIFY(data->responder.messages().empty());
    }

    // The notebook opens on tab 0, page 1, shown in the right box in Arial 9.75. The left box is
    // read-only there. Typing "!" stores key 1001 at once.
    void theNotebookOpensOnItsFirstPageStoredBefore() {
        put(QStringLiteral("1001"), QStringLiteral("primo foglio"));
        NOTES* w = notebook();
        QCOMPARE(w->Tab1->count(), 5);
        QCOMPARE(w->Tab1->tabText(0), QStringLiteral("Note 1"));
        QCOMPARE(w->Tab1->tabText(4), QStringLiteral("Note 5"));
        QCOMPARE(w->Tab1->tabTextColor(0), QColor(0, 0, 0));
        QCOMPARE(w->Tab1->tabColour(0), windows::ParameterColour(12648447));
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        auto* frameOf = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(frameOf && (frameOf->windowFlags() & Qt::FramelessWindowHint));
        QCOMPARE(w->activeTab(), 0);
        QCOMPARE(w->activePage(), 1);
        // The page on view is shown before it can be edited.
        QCOMPARE(w->RichTextBox2->toPlainText(), QStringLiteral("primo foglio"));
        // Page 1 of tab 0 already shows the text stored under key 1001 before anything is typed.
        QCOMPARE(w->RichTextBox2->document()->defaultFont().family(), QStringLiteral("Arial"));
        QCOMPARE(w->RichTextBox2->document()->defaultFont().pointSizeF(), 9.75);
        QVERIFY(w->RichTextBox1->isReadOnly());
        type(w->RichTextBox2, QStringLiteral("!"));
        QCOMPARE(pages(), QStringList{QStringLiteral("1001:primo foglio!")});
        QVERIFY(data->responder.messages().empty());
    }

    // Each PageForward click moves two pages, so one click from page 1 shows pages 2 and 3 and
    // four more reach page 10. At page 10 the right box is read-only and empty, and "perso" typed
    // into it is not stored.
    void eachPairOfPagesIsShownAndStoredApart() {
        put(QStringLiteral("1110"), QStringLiteral("ultima della seconda"));
        NOTES* w = notebook();
        w->PageForward->click();
        QCOMPARE(w->activePage(), 2);
        QCOMPARE(w->Label1->text(), QStringLiteral("2"));
        QCOMPARE(w->Label2->text(), QStringLiteral("3"));
        type(w->RichTextBox1, QStringLiteral("due"));
        type(w->RichTextBox2, QStringLiteral("tre"));
        for (int i = 0; i < 4; ++i) w->PageForward->click();
        QCOMPARE(w->activePage(), 10);
        QVERIFY(w->RichTextBox2->isReadOnly());
        QCOMPARE(w->RichTextBox2->toPlainText(), QString());
        type(w->RichTextBox1, QStringLiteral("dieci"));
        type(w->RichTextBox2, QStringLiteral("perso"));
        // Page 0 of the third tab shows the last page of the second, and keeps
        // nothing typed there.
        w->Tab1->setCurrentIndex(2);
        // A newly chosen tab starts on page 1. Going back to page 0 shows the previous tab's last
        // page, here key 1110, read-only in both boxes.
        QCOMPARE(w->activeTab(), 2);
        QCOMPARE(w->activePage(), 1);
        w->PageBack->click();
        QCOMPARE(w->activePage(), 0);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("ultima della seconda"));
        QVERIFY(w->RichTextBox1->isReadOnly() && w->RichTextBox2->isReadOnly());
        type(w->RichTextBox1, QStringLiteral(" cambiata"));
        w->turnTo(2, 0);
        w->RichTextBox1->setReadOnly(false);  // whatever reaches the box at page 0 is not stored
        type(w->RichTextBox1, QStringLiteral(" cambiata"));
        // Neither " cambiata" typed at page 0 nor "perso" appears; the stored keys are 1002, 1003,
        // 1010 and 1110.
        QCOMPARE(pages(), (QStringList{QStringLiteral("1002:due"), QStringLiteral("1003:tre"),
                                       QStringLiteral("1010:dieci"), QStringLiteral("1110:ultima della seconda")}));
        // Back to the first tab: its pages come back.
        w->turnTo(0, 3);
        // turnTo(0, 3) shows the pair 2 and 3 of tab 0 again.
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("due"));
        QCOMPARE(w->RichTextBox2->toPlainText(), QStringLiteral("tre"));
        // A page never written shows empty.
        w->turnTo(4, 6);
        // turnTo(4, 6) shows a pair never written, so both boxes are empty.
        QCOMPARE(w->RichTextBox1->toPlainText(), QString());
        QCOMPARE(w->RichTextBox2->toPlainText(), QString());
        QVERIFY(data->responder.messages().empty());
    }

    // The notecards have eight tabs and use keys of their own, so the notebook's 1001 does not
    // show. Closing with Esc stores tab 0 under 2000 and tab 3 under 2300 and sets LastNotecardTab
    // to 3. Reopening then shows tab 3 with its text.
    void theNotecardsKeepApartAndReopenOnTheirLastTab() {
        put(QStringLiteral("1001"), QStringLiteral("quaderno"));
        NOTES2* w = notecards();
        QCOMPARE(w->Tab1->count(), 8);
        QCOMPARE(w->Tab1->tabText(7), QStringLiteral("Scheda 8"));
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w->activeTab(), 0);
        QCOMPARE(w->RichTextBox1->toPlainText(), QString());  // not the notebook's first page
        type(w->RichTextBox1, QStringLiteral("scheda uno"));
        w->Tab1->setCurrentIndex(3);
        QCOMPARE(w->RichTextBox1->toPlainText(), QString());
        type(w->RichTextBox1, QStringLiteral("quattro"));
        QTest::keyClick(w, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frame->openWindows().contains(QStringLiteral("NOTES2")));
        QCOMPARE(G.LastNotecardTab, qint16(3));
        QCOMPARE(pages(), (QStringList{QStringLiteral("1001:quaderno"), QStringLiteral("2000:scheda uno"),
                                       QStringLiteral("2300:quattro")}));
        w = notecards();
        QCOMPARE(w->activeTab(), 3);
        QCOMPARE(w->Tab1->currentIndex(), 3);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("quattro"));
        QVERIFY(data->responder.messages().empty());
    }

    void thePopupMenusFontAndPrint() {
        NOTES* w = notebook();
        type(w->RichTextBox2, QStringLiteral("grassetto"));
        // The right button names the box and shows the notes menu.
        QTest::mousePress(w->RichTextBox2->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        // A right click on the right box records it as target 2 and shows the menu named PopMenu7;
        // reset() clears the shown menu before the items are dispatched.
        QCOMPARE(G.NotesPopupTarget, qint16(2));
        QVERIFY(app::PopupMenus()->shownMenu());
        QCOMPARE(app::PopupMenus()->shownMenu()->objectName(), QStringLiteral("PopMenu7"));
        app::PopupMenus()->reset();
        w->RichTextBox2->selectAll();
        data->platform.styleDialog = [](platform::TextStyle& s) {
            s.bold = true;
            s.colour = 0x0000FF;
            return true;
        };
        // Item pop7e opens the font dialog with the box's Arial 9.75, and the stub makes the
        // selection bold and blue. Item pop7f prints the page without a preview.
        app::DispatchPopupItem(QStringLiteral("pop7e"));
        QCOMPARE(data->platform.stylesShown.size(), size_t(1));
        QCOMPARE(data->platform.stylesShown[0].family, QStringLiteral("Arial"));
        QCOMPARE(data->platform.stylesShown[0].pointSize, 9.75);
        const size_t printed = data->platform.prints.size();
        app::DispatchPopupItem(QStringLiteral("pop7f"));
        QCOMPARE(data->platform.prints.size(), printed + 1);
        QVERIFY(!PreviewWindow().document().preview());
        QVERIFY(PreviewWindow().document().pageLines(0).join('|').contains(QStringLiteral("grassetto")));

        // The formatted page comes back from the archive as it was.
        closeAll();
        // After all windows close and the notebook reopens, position 3 still reads bold, blue and
        // Arial from the stored page.
        w = notebook();
        QTextCursor at(w->RichTextBox2->document());
        at.setPosition(3);
        QVERIFY(at.charFormat().fontWeight() >= QFont::Bold);
        QCOMPARE(at.charFormat().foreground().color(), QColor(0, 0, 0xFF));
        QCOMPARE(at.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
        QVERIFY(data->responder.messages().empty());
    }

    // The frameless window moves by the press-to-release offset on the tabs. (100, 80) plus
    // (60−10, 25−5) gives (150, 100).
    void draggingTheTabsMovesTheWindow() {
        NOTES* w = notebook();
        QWidget* moved = w->parentWidget();
        moved->move(100, 80);
        QTest::mousePress(w->Tab1, Qt::LeftButton, {}, QPoint(10, 5));
        QTest::mouseRelease(w->Tab1, Qt::LeftButton, {}, QPoint(60, 25));
        QCOMPARE(moved->pos(), QPoint(150, 100));
        // Past the top left corner: at the corner.
        QTest::mousePress(w->Tab1, Qt::LeftButton, {}, QPoint(300, 5));
        // An offset of (−1200, −705) would go past the top left corner, so the window stops at (0,
        // 0).
        QTest::mouseRelease(w->Tab1, Qt::LeftButton, {}, QPoint(-900, -700));
        QCOMPARE(moved->pos(), QPoint(0, 0));
    }

    void withoutTheArchiveNothingIsStored() {
        // The "nn" archive is removed before opening. The open reports a message, and neither
        // typing nor turning the page stores anything or creates the archive again.
        QCOMPARE(vmx::VmxKill(ArchiveName(QStringLiteral("nn"))), qint16(vmx::Ok));
        NOTES* w = notebook();
        QVERIFY(!data->responder.messages().empty());  // the open is reported
        data->responder.clear();
        type(w->RichTextBox2, QStringLiteral("niente"));
        w->PageForward->click();
        QVERIFY(data->responder.messages().empty());
        QVERIFY(!vmx::archiveExists(ArchiveName(QStringLiteral("nn"))));
    }
};

TAVRO_QTEST_MAIN(NotesTest)
#include "qtest_notes.moc"
