// The pop-up menus: their items and captions, the right button that shows
// them, and what each item does to the control with the focus, the notes
// boxes, the chart of the active window and the cells of the spreadsheet.

#include "app/PopupMenus.h"
#include "shared/ANTEP.h"
#include "shared/Foglio.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/WindowRoutines.h"
#include "shared/spreadsheet/SheetView.h"
#include "tests/support/Adapter.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using testsupport::TestData;

// A chart control as the article card will carry it.
class ChartStandIn : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The last value passed to setChartType, starting at 0 so a test can tell whether any call
    // arrived at all.
    int type = 0;
    // One entry per invokable call, in call order ("type", "copy", "print"); the chart test
    // compares the whole list, so an extra call or a missing call shows up.
    QStringList calls;
    // Q_INVOKABLE lets the dispatching code reach these methods by name through the meta-object
    // system without knowing this class.
    Q_INVOKABLE void setChartType(int t) {
        type = t;
        calls << QStringLiteral("type");
    }
    Q_INVOKABLE void copyToClipboard() { calls << QStringLiteral("copy"); }
    Q_INVOKABLE void printChart() { calls << QStringLiteral("print"); }
};

namespace {

// A platform whose font-and-colour dialog answers as the test says.
class FontPlatform : public testsupport::RecordingPlatform {
public:
    // When false, chooseTextStyle returns false without writing to the style, as a cancelled
    // dialog would.
    bool accept = true;
    // The answer written into the style on acceptance; the notes test checks for this family, 16
    // points and bold on the selection.
    QString family = QStringLiteral("DejaVu Serif");
    int size = 16;
    bool bold = true;
    // The style as it came in, before any answer, so the test can check that the dialog started
    // from the selection's own font.
    QString presetFamily;
    int presetSize = 0;
    bool chooseTextStyle(platform::TextStyle& style) override {
        presetFamily = style.family;
        // qRound turns the fractional point size into an int, so a preset of 11.0 compares equal
        // to 11.
        presetSize = qRound(style.pointSize);
        // Returning before any field is written leaves the caller's style exactly as passed in.
        if (!accept) return false;
        style.family = family;
        style.pointSize = size;
        style.bold = bold;
        return true;
    }
};

// Builds one line per action, either "-" for a separator or "caption|data", joined by newlines; an
// action captioned Taglia with data popa gives "Taglia|popa", so one comparison checks order,
// captions and keys together.
QString describe(const QMenu* m) {
    QStringList out;
    for (const QAction* a : m->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char('|') + a->data().toString());
    return out.join(QLatin1Char('\n'));
}

}  // namespace

// Each test gets a fresh TestData and a freshly built popup component from init, and cleanup tears
// both down again.
class TestPopups : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestData> data_;
    std::unique_ptr<QWidget> main_;
    // Each modal shown during a test, recorded by the hook set in init as "name:" followed by
    // G.SizeDialogMode at the moment it was shown.
    QStringList modals_;

    // Returns null both when no menu is open and when no popup component exists, so it can be
    // called safely after the component has been destroyed.
    QMenu* shown() { return app::PopupMenus() ? app::PopupMenus()->shownMenu() : nullptr; }
    void closeMenus() {
        if (QMenu* m = shown()) m->close();
        // Processing events lets the close take effect, so the next shown() check sees no open
        // menu.
        QCoreApplication::processEvents();
    }

    // A window with a text box, a rich-text box and a spin box on the screen.
    struct Fields {
        QWidget window;
        QLineEdit* line;
        QTextEdit* rich;
        QSpinBox* spin;
        // Builds the three fields in a layout, hands each to UseEditPopupMenu and waits for the
        // window to become active, because the edit items act on whichever widget has the focus.
        Fields() {
            auto* l = new QVBoxLayout(&window);
            line = new QLineEdit(&window);
            line->setObjectName(QStringLiteral("text1"));
            rich = new QTextEdit(&window);
            spin = new QSpinBox(&window);
            l->addWidget(line);
            l->addWidget(rich);
            l->addWidget(spin);
            for (QWidget* w : {static_cast<QWidget*>(line), static_cast<QWidget*>(rich), static_cast<QWidget*>(spin)})
                UseEditPopupMenu(w);
            window.show();
            window.activateWindow();
            // A window that never becomes active only produces a warning; the checks that depend
            // on focus may then fail further on.
            if (!QTest::qWaitForWindowActive(&window)) qWarning("the fields' window did not become active");
        }
    };

    // Every spreadsheet check goes through SpreadsheetWindow()->F1Book1.
    sheet::SheetView* sheet() { return SpreadsheetWindow()->F1Book1; }
    QString cellText(int r, int c) { return sheet()->text(r, c); }
    // What the cells hold, cell by cell.
    QStringList snapshot() {
        QStringList out;
        // Each entry reads "row,col=edit text"; comparing the list from before an action with the
        // list after it reveals any cell that was added, removed or changed.
        for (const auto& [pos, cell] : sheet()->sheet().cells())
            out << QStringLiteral("%1,%2=%3").arg(pos.first).arg(pos.second).arg(sheet()->sheet().editText(pos.first, pos.second));
        return out;
    }
    // Returns an empty string both for an absent cell and for a cell that is not a formula, so the
    // sum test can compare against its expected formula directly.
    QString formulaAt(int r, int c) {
        const sheet::Cell* cell = sheet()->sheet().cell(r, c);
        return cell && cell->kind == sheet::Kind::Formula ? cell->formula : QString();
    }

private slots:
    // Runs before every test: a fresh platform and responder, popup menus built on a new main
    // widget, an empty modal log and an empty clipboard.
    void init() {
        data_ = std::make_unique<TestData>();
        // Any message the responder was not told to expect fails the test at once, so an item that
        // pops up a message cannot pass unnoticed.
        data_->responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            QFAIL(qPrintable(QStringLiteral("unexpected message: ") + m.text));
        };
        main_ = std::make_unique<QWidget>();
        // The component is parented to main_, so resetting main_ in cleanup destroys it; cleanup
        // then verifies that PopupMenus() has noticed.
        app::BuildPopupMenus(main_.get());
        modals_.clear();
        // The hook stands in for the modal loop: it records the window's name and mode as the
        // window appears, then closes it so the test does not block.
        windows::setModalShownHook([this](const QString& name, QWidget* w) {
            modals_ << name + QLatin1Char(':') + QString::number(G.SizeDialogMode);
            w->close();
        });
        // Clearing prevents text left over from a previous test from satisfying a clipboard check.
        QGuiApplication::clipboard()->clear();
    }
    // Order matters: open menus are closed while their component still exists, the hook is removed
    // before windows are unloaded, and the component is destroyed with main_ before the test data
    // goes.
    void cleanup() {
        closeMenus();
        windows::setModalShownHook(nullptr);
        UnloadSpreadsheetWindow(false);
        windows::unloadAll();
        main_.reset();
        QVERIFY(!app::PopupMenus());
        data_.reset();
    }

    // Checks the component's name, the four menus in order, and each menu's captions with their
    // keys. PopMenu3 jumps from pop3p to pop3r, which is why unknownKeyDoesNothing can use pop3q
    // as a key that matches nothing.
    void menusItemsAndCaptions() {
        app::PopupComponent* c = app::PopupMenus();
        QVERIFY(c);
        QCOMPARE(c->objectName(), QStringLiteral("XPPop1"));
        QCOMPARE(c->menuNames(), (QStringList{QStringLiteral("PopMenu1"), QStringLiteral("PopMenu2"),
                                              QStringLiteral("PopMenu3"), QStringLiteral("PopMenu7")}));
        QCOMPARE(describe(c->menu(QStringLiteral("PopMenu1"))),
                 QStringLiteral("Taglia|popa\nCopia|popb\nIncolla|popc\n-\nSeleziona tutto|popd"));
        QCOMPARE(describe(c->menu(QStringLiteral("PopMenu2"))),
                 QStringLiteral("Grafico a barre|pop2a\nGrafico a linee|pop2b\nCopia|pop2c\nStampa|pop2d"));
        QCOMPARE(describe(c->menu(QStringLiteral("PopMenu3"))),
                 QStringLiteral("Inserisci cella (sposta a destra)|pop3a\nInserisci cella (sposta in basso)|pop3b\n"
                                "Inserisci riga|pop3c\nInserisci colonna|pop3d\n-\n"
                                "Elimina cella (sposta a sinistra)|pop3e\nElimina cella (sposta in alto)|pop3f\n"
                                "Elimina riga|pop3g\nElimina colonna|pop3h\n-\n"
                                "Altezza riga|pop3i\nLarghezza colonna|pop3l\nLarghezza colonna automatica|pop3m\n-\n"
                                "Formato numero|pop3n\nOrdinamento|pop3o\nSomma automatica|pop3p\n-\n"
                                "Impostazioni stampa|pop3r"));
        QCOMPARE(describe(c->menu(QStringLiteral("PopMenu7"))),
                 QStringLiteral("Taglia|pop7a\nCopia|pop7b\nIncolla|pop7c\nSeleziona tutto|pop7d\n-\n"
                                "Font|pop7e\nStampa|pop7f\nParametri|pop7g"));
        // Every item can be chosen.
        for (const QString& name : c->menuNames())
            for (const QAction* a : c->menu(name)->actions()) QVERIFY(a->isSeparator() || a->isEnabled());
    }

    // Each Show routine must open the menu with the matching objectName; the line edit holds the
    // focus, so the edit menu has a target.
    void eachRoutineShowsItsMenu() {
        Fields f;
        f.line->setFocus();
        // Plain function pointers, each paired with the objectName its menu must carry.
        const std::pair<void (*)(), const char*> routines[] = {{ShowEditPopupMenu, "PopMenu1"},
                                                               {ShowChartPopupMenu, "PopMenu2"},
                                                               {ShowSpreadsheetPopupMenu, "PopMenu3"},
                                                               {ShowNotesPopupMenu, "PopMenu7"}};
        for (const auto& [show, name] : routines) {
            show();
            QVERIFY(shown());
            QCOMPARE(shown()->objectName(), QLatin1String(name));
            if (std::string(name) == "PopMenu7") {
                // Images of the notes menu and the cell menu are saved through ShotFile.
                shown()->grab().save(testsupport::ShotFile(QStringLiteral("popmenu7.png")));
            } else if (std::string(name) == "PopMenu3") {
                shown()->grab().save(testsupport::ShotFile(QStringLiteral("popmenu3.png")));
            }
            // Closing before the next routine makes shown() report the menu that routine opened,
            // not the previous one.
            closeMenus();
        }
    }

    void rightButtonOnAFieldShowsTheEditMenu() {
        Fields f;
        f.spin->setFocus();
        // A left click must open nothing; only the right button shows PopMenu1.
        QTest::mousePress(f.line, Qt::LeftButton);
        QTest::mouseRelease(f.line, Qt::LeftButton);
        QVERIFY(!shown());
        QTest::mousePress(f.line, Qt::RightButton);
        QVERIFY(shown());
        QCOMPARE(shown()->objectName(), QStringLiteral("PopMenu1"));
        // Choosing an item works on the field that had the focus.
        f.line->setText(QStringLiteral("Rossi S.r.l."));
        // Deselecting first means any selection found afterwards can only come from the popd item.
        f.line->deselect();
        // The actions carry their key as objectName as well as data, which is how findChild
        // locates Select all here.
        shown()->findChild<QAction*>(QStringLiteral("popd"))->trigger();
        closeMenus();
        QCOMPARE(f.line->selectedText(), QStringLiteral("Rossi S.r.l."));
        QCOMPARE(f.line->selectionStart(), 0);

        // The right button is pressed on the rich-text box's viewport and on the spin box's first
        // child widget, the widgets that receive the mouse events, rather than on the outer
        // controls.
        for (QWidget* target : {static_cast<QWidget*>(f.rich->viewport()), f.spin->findChild<QWidget*>()}) {
            QVERIFY(target);
            QTest::mousePress(target, Qt::RightButton);
            QVERIFY(shown());
            QCOMPARE(shown()->objectName(), QStringLiteral("PopMenu1"));
            closeMenus();
        }
        f.window.close();
    }

    // Items are dispatched by key through DispatchPopupItem with no menu shown, so each one acts
    // on the focused widget alone.
    void editItemsOnTheFocusedField() {
        Fields f;
        QClipboard* cb = QGuiApplication::clipboard();
        f.line->setFocus();

        // Select all: from the first character over the whole text.
        f.line->setText(QStringLiteral("Via Roma 1"));
        // Selecting 2 characters from position 4 of "Via Roma 1" gives "Ro"; popd must widen the
        // selection to the whole text, starting at 0.
        f.line->setSelection(4, 2);
        app::DispatchPopupItem(QStringLiteral("popd"));
        QCOMPARE(f.line->selectionStart(), 0);
        QCOMPARE(f.line->selectedText(), QStringLiteral("Via Roma 1"));

        // Copy with nothing selected: the clipboard holds an empty text.
        cb->setText(QStringLiteral("prima"));
        f.line->deselect();
        app::DispatchPopupItem(QStringLiteral("popb"));
        // The clipboard held "prima" before, so an empty result shows that copying with no
        // selection overwrites the clipboard rather than leaving it alone.
        QCOMPARE(cb->text(), QString());

        // Copy and cut a selection.
        f.line->setSelection(4, 4);
        app::DispatchPopupItem(QStringLiteral("popb"));
        QCOMPARE(cb->text(), QStringLiteral("Roma"));
        QCOMPARE(f.line->text(), QStringLiteral("Via Roma 1"));
        // Selecting "Via " and cutting it leaves "Roma 1".
        f.line->setSelection(0, 4);
        app::DispatchPopupItem(QStringLiteral("popa"));
        QCOMPARE(cb->text(), QStringLiteral("Via "));
        QCOMPARE(f.line->text(), QStringLiteral("Roma 1"));

        // Paste replaces the selection; an empty clipboard empties it.
        f.line->setSelection(0, 4);
        app::DispatchPopupItem(QStringLiteral("popc"));
        QCOMPARE(f.line->text(), QStringLiteral("Via  1"));
        cb->clear();
        f.line->setSelection(0, 3);
        app::DispatchPopupItem(QStringLiteral("popc"));
        QCOMPARE(f.line->text(), QStringLiteral("  1"));

        // A read-only field gives its text but keeps it.
        f.line->setText(QStringLiteral("fisso"));
        f.line->setReadOnly(true);
        f.line->selectAll();
        // Cut on a read-only field still copies "fisso" but leaves the field's text unchanged.
        app::DispatchPopupItem(QStringLiteral("popa"));
        QCOMPARE(cb->text(), QStringLiteral("fisso"));
        QCOMPARE(f.line->text(), QStringLiteral("fisso"));
        f.line->setReadOnly(false);

        // A password never reaches the clipboard.
        f.line->setEchoMode(QLineEdit::Password);
        f.line->setText(QStringLiteral("segreto"));
        f.line->selectAll();
        app::DispatchPopupItem(QStringLiteral("popb"));
        // The clipboard held "fisso" before this, so it must end up empty, not keep the older
        // text.
        QCOMPARE(cb->text(), QString());
        f.line->setEchoMode(QLineEdit::Normal);

        // A rich-text box, by the notes menu's edit items too.
        f.rich->setFocus();
        f.rich->setPlainText(QStringLiteral("riga uno\nriga due"));
        // pop7d selects all, pop7b copies both lines with the newline kept, pop7a cuts them, and
        // pop7c pastes them back.
        app::DispatchPopupItem(QStringLiteral("pop7d"));
        app::DispatchPopupItem(QStringLiteral("pop7b"));
        QCOMPARE(cb->text(), QStringLiteral("riga uno\nriga due"));
        app::DispatchPopupItem(QStringLiteral("pop7a"));
        QVERIFY(f.rich->toPlainText().isEmpty());
        app::DispatchPopupItem(QStringLiteral("pop7c"));
        QCOMPARE(f.rich->toPlainText(), QStringLiteral("riga uno\nriga due"));

        // A control without text: cut and copy only empty the clipboard.
        auto* button = new QPushButton(&f.window);
        button->show();
        button->setFocus();
        cb->setText(QStringLiteral("resta?"));
        app::DispatchPopupItem(QStringLiteral("popa"));
        QVERIFY(cb->text().isEmpty());
        app::DispatchPopupItem(QStringLiteral("popc"));
        app::DispatchPopupItem(QStringLiteral("popd"));
        QCOMPARE(data_->platform.beeps, 0);
    }

    // The keys are near misses: a bare prefix, pop3q which no menu uses, an uppercase key
    // (matching is case-sensitive), an empty key, and pop7h and pop2e, each one past its menu's
    // last item.
    void unknownKeyDoesNothing() {
        Fields f;
        f.line->setFocus();
        f.line->setText(QStringLiteral("testo"));
        QGuiApplication::clipboard()->setText(QStringLiteral("appunti"));
        for (const char* key : {"pop", "pop3q", "POPA", "", "pop7h", "pop2e"}) app::DispatchPopupItem(QLatin1String(key));
        QCOMPARE(f.line->text(), QStringLiteral("testo"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("appunti"));
        QCOMPARE(data_->platform.beeps, 0);
        QVERIFY(modals_.isEmpty());
    }

    // Registers a modeless NOTES window with two named rich-text boxes; G.NotesPopupTarget picks
    // the box by number, 1 or 2, and the test checks that 3 and 0 do nothing.
    void notesFontAndPrintActOnTheBoxNamed() {
        FontPlatform fonts;
        windows::registerWindow(QStringLiteral("NOTES"),
                                [] {
                                    auto* w = new QWidget;
                                    auto* l = new QVBoxLayout(w);
                                    for (const char* name : {"RichTextBox1", "RichTextBox2"}) {
                                        auto* t = new QTextEdit(w);
                                        t->setObjectName(QLatin1String(name));
                                        l->addWidget(t);
                                    }
                                    return w;
                                },
                                windows::Modality::Modeless);
        QWidget* notes = windows::open(QStringLiteral("NOTES"));
        QVERIFY(notes);
        auto* box1 = notes->findChild<QTextEdit*>(QStringLiteral("RichTextBox1"));
        auto* box2 = notes->findChild<QTextEdit*>(QStringLiteral("RichTextBox2"));
        box1->setPlainText(QStringLiteral("Primo riquadro"));
        // Both spans use DejaVu Sans at 11 points, so the preset handed to the dialog can be
        // checked.
        box2->setHtml(QStringLiteral("<p><span style=\"font-family:'DejaVu Sans'; font-size:11pt\">Telefonare</span> "
                                     "<span style=\"font-family:'DejaVu Sans'; font-size:11pt\">domani</span></p>"));
        QTextCursor sel = box2->textCursor();
        sel.setPosition(0);
        // Positions 0 to 10 select "Telefonare", which is exactly 10 characters; position 14 falls
        // inside "domani", outside the selection.
        sel.setPosition(10, QTextCursor::KeepAnchor);
        box2->setTextCursor(sel);

        // Cancelled: the selection keeps its font; the dialog started from it.
        G.NotesPopupTarget = 2;
        fonts.accept = false;
        app::DispatchPopupItem(QStringLiteral("pop7e"));
        QCOMPARE(fonts.presetFamily, QStringLiteral("DejaVu Sans"));
        QCOMPARE(fonts.presetSize, 11);
        // A cursor placed at position 3 reports the format of the character just before it, which
        // lies inside the selection.
        QTextCursor probe(box2->document());
        probe.setPosition(3);
        QCOMPARE(probe.charFormat().fontPointSize(), 11.0);

        fonts.accept = true;
        // On acceptance, family, size and bold are applied to the selected characters only.
        app::DispatchPopupItem(QStringLiteral("pop7e"));
        probe.setPosition(3);
        QCOMPARE(probe.charFormat().fontPointSize(), 16.0);
        QCOMPARE(probe.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
        QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Bold));
        probe.setPosition(14);  // outside the selection
        QCOMPARE(probe.charFormat().fontPointSize(), 11.0);
        // The first box is left alone.
        QTextCursor other(box1->document());
        other.setPosition(3);
        QVERIFY(other.charFormat().fontPointSize() != 16.0);

        // Print: the whole text of the box named, straight to the printer.
        G.LeftMarginText = QStringLiteral("20mm");
        G.TopMarginText = QStringLiteral("15mm");
        G.NotesPopupTarget = 1;
        app::DispatchPopupItem(QStringLiteral("pop7f"));
        // Prints are read from fonts, the FontPlatform made at the start of this test: one job of
        // one page, with the preview window never shown.
        QCOMPARE(fonts.prints.size(), size_t(1));
        QCOMPARE(fonts.prints[0].pages, 1);
        QVERIFY(!PreviewWindow().isVisible());

        // Another target, or a notes window not loaded: nothing.
        G.NotesPopupTarget = 3;
        app::DispatchPopupItem(QStringLiteral("pop7f"));
        app::DispatchPopupItem(QStringLiteral("pop7e"));
        G.NotesPopupTarget = 0;
        app::DispatchPopupItem(QStringLiteral("pop7f"));
        QCOMPARE(fonts.prints.size(), size_t(1));
        // With the target at 0, the Parametri item opens no modal either.
        app::DispatchPopupItem(QStringLiteral("pop7g"));
        QVERIFY(modals_.isEmpty());
        // Unloading and unregistering NOTES keeps later tests from finding this window.
        windows::unloadAll();
        windows::unregisterWindow(QStringLiteral("NOTES"));
    }

    // The chart items find the object named VtChart1 in the active window and invoke its methods
    // by name; the card is a plain QWidget that carries one.
    void chartItemsActOnTheActiveWindowsChart() {
        QWidget card;
        auto* chart = new ChartStandIn(&card);
        chart->setObjectName(QStringLiteral("VtChart1"));
        card.show();
        card.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&card));
        // The test expects the bar item to pass 1 and the line item to pass 3 to setChartType.
        app::DispatchPopupItem(QStringLiteral("pop2a"));
        QCOMPARE(chart->type, 1);
        app::DispatchPopupItem(QStringLiteral("pop2b"));
        QCOMPARE(chart->type, 3);
        app::DispatchPopupItem(QStringLiteral("pop2c"));
        app::DispatchPopupItem(QStringLiteral("pop2d"));
        QCOMPARE(chart->calls, (QStringList{QStringLiteral("type"), QStringLiteral("type"), QStringLiteral("copy"),
                                            QStringLiteral("print")}));
        // A window without a chart: nothing happens.
        QWidget plain;
        plain.show();
        plain.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&plain));
        for (const char* key : {"pop2a", "pop2b", "pop2c", "pop2d"}) app::DispatchPopupItem(QLatin1String(key));
        // The count stays at 4, so nothing reached the chart of the inactive card.
        QCOMPARE(chart->calls.size(), 4);
    }

    void cellMenuFromTheSheetsRightButton() {
        sheet::SheetView* s = sheet();
        // A right press at (40,40) inside the sheet's viewport opens the cell menu.
        QTest::mousePress(s->viewport(), Qt::RightButton, {}, QPoint(40, 40));
        QVERIFY(shown());
        QCOMPARE(shown()->objectName(), QStringLiteral("PopMenu3"));
    }

    // Each case clears the sheet, writes "B2" into row 2, column 2, selects one cell and runs the
    // item. Inserting a cell at B2 and shifting right moves the text to (2,3); deleting the cell
    // at (2,1) and shifting left pulls it to (2,1); deleting row 1 moves it to (1,2).
    void cellInsertAndDelete() {
        struct Case {
            const char* key;
            int selRow, selCol;  // the cell selected
            int row, col;        // where the text of B2 goes
        };
        const Case cases[] = {
            {"pop3a", 2, 2, 2, 3}, {"pop3b", 2, 2, 3, 2}, {"pop3c", 2, 2, 3, 2}, {"pop3d", 2, 2, 2, 3},
            {"pop3e", 2, 1, 2, 1}, {"pop3f", 1, 2, 1, 2}, {"pop3g", 1, 1, 1, 2}, {"pop3h", 1, 1, 2, 1},
        };
        for (const Case& c : cases) {
            sheet::SheetView* s = sheet();
            s->clearRange(-1, -1, -1, -1, 1);
            s->setText(2, 2, QStringLiteral("B2"));
            s->setSelection(c.selRow, c.selCol, c.selRow, c.selCol);
            app::DispatchPopupItem(QLatin1String(c.key));
            // QVERIFY2 prints the key, so a failure names its case.
            QVERIFY2(cellText(c.row, c.col) == QLatin1String("B2"), c.key);
        }
    }

    // The grid holds r*10+col, so column A holds 11, 21, 31 (sum 63) and row 1 holds 11, 12, 13
    // (sum 36). A column's sum goes below it, overwriting the 999; a row's sum goes to its right.
    // A single cell beeps once and writes nothing; a 3x2 block changes nothing and does not beep.
    void automaticSum() {
        struct Case {
            int r1, c1, r2, c2;
            int row, col;  // 0: nothing written
            const char* formula;
            int beeps;
        };
        const Case cases[] = {
            {1, 1, 3, 1, 4, 1, "Sum(A1:A3)", 0},  // a column: below it
            {1, 1, 1, 3, 1, 4, "Sum(A1:C1)", 0},  // a row: right of it
            {2, 2, 2, 2, 0, 0, "", 1},            // one cell: beep only
            {1, 1, 3, 2, 0, 0, "", 0},            // a block: left alone
        };
        for (const Case& c : cases) {
            sheet::SheetView* s = sheet();
            s->clearRange(-1, -1, -1, -1, 1);
            for (int r = 1; r <= 3; ++r)
                for (int col = 1; col <= 3; ++col) s->setNumber(r, col, r * 10 + col);
            s->setNumber(4, 1, 999);  // the sum overwrites what was there
            // Taken before the selection, and compared in the cases where nothing may be written.
            const QStringList before = snapshot();
            // Beeps accumulate across cases, so each case checks only its own difference.
            const int beepsBefore = data_->platform.beeps;
            s->setSelection(c.r1, c.c1, c.r2, c.c2);
            app::DispatchPopupItem(QStringLiteral("pop3p"));
            QCOMPARE(data_->platform.beeps - beepsBefore, c.beeps);
            if (c.row) {
                QCOMPARE(formulaAt(c.row, c.col), QLatin1String(c.formula));
                double v = 0;
                QVERIFY(s->sheet().numericValue(c.row, c.col, v));
                // c1 == c2 marks the column case, whose expected total is 63; otherwise the row
                // total is 36.
                QCOMPARE(v, c.c1 == c.c2 ? 11.0 + 21 + 31 : 11.0 + 12 + 13);
            } else {
                QCOMPARE(snapshot(), before);
            }
        }
    }

    // Each item must open exactly one named modal; the hook records the name together with
    // G.SizeDialogMode at show time, so row height and column width both open fogliod1 but with
    // different modes.
    void sizeAndSettingsDialogs() {
        sheet();
        const std::pair<const char*, const char*> cases[] = {{"pop3i", "fogliod1:1"},
                                                             {"pop3l", "fogliod1:2"},
                                                             {"pop3n", "fogliod2:2"},
                                                             {"pop3o", "fogliod3:2"},
                                                             {"pop3r", "FOGLIO2:2"}};
        for (const auto& [key, expected] : cases) {
            // Cleared on every pass, so each item must account for exactly one modal.
            modals_.clear();
            app::DispatchPopupItem(QLatin1String(key));
            QCOMPARE(modals_, QStringList{QLatin1String(expected)});
        }
    }

    void automaticColumnWidth() {
        sheet::SheetView* s = sheet();
        s->clearRange(-1, -1, -1, -1, 1);
        // On an empty sheet, automatic width must show no message; the responder would fail the
        // test if it did.
        app::DispatchPopupItem(QStringLiteral("pop3m"));  // an empty sheet: nothing, no message
        s->setText(1, 2, QStringLiteral("Un testo molto più lungo della colonna"));
        const int before = s->colWidth(2);
        app::DispatchPopupItem(QStringLiteral("pop3m"));
        // Text much wider than the column must make automatic width grow column 2, without a beep.
        QVERIFY(s->colWidth(2) > before);
        QCOMPARE(data_->platform.beeps, 0);
    }

    // Building on another parent must yield a new component that PopupMenus() returns from then
    // on, with the same four menus, and the Show routines must use it.
    void rebuildingReplacesTheMenus() {
        app::PopupComponent* first = app::PopupMenus();
        QWidget other;
        app::PopupComponent* second = app::BuildPopupMenus(&other);
        QVERIFY(first != second);
        QCOMPARE(app::PopupMenus(), second);
        QCOMPARE(second->menuNames().size(), 4);
        ShowEditPopupMenu();
        QVERIFY(second->shownMenu());
        second->shownMenu()->close();
    }
};

// The moc file included below holds the meta-object code for the two Q_OBJECT classes defined in
// this .cpp file.
TAVRO_QTEST_MAIN(TestPopups)
#include "qtest_popups.moc"
