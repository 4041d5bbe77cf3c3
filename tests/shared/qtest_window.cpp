// The window base and the control builder: what every window gets from them
// (controls made with name, caption and twips rectangle, the keypad comma,
// the edit menu, Esc, a button's Alt key, the placement in the main window's
// area, the colours of the parameters).

#include "shared/FocusChanges.h"
#include "shared/Messages.h"
#include "shared/Twips.h"
#include "shared/Window.h"
#include "shared/WindowRoutines.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Support.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

class Plain : public windows::Form {
public:
    explicit Plain(const windows::WindowSetup& s) : windows::Form(s) {
        field = add<QLineEdit>("text1", {240, 240, 2000, 315});
    }
    QLineEdit* field;
};

// A window built by `build` on first show: where does the focus go?
class Built : public windows::Form {
public:
    explicit Built(const std::function<void(Built*)>& build) : windows::Form({.name = "Built"}) { build(this); }
    template <class W> W* control(const char* name, int top) { return add<W>(name, {240, top, 2000, 315}); }
};

// A window that takes its size from its layout, placed by the area rule.
class LaidOut : public windows::Form {
public:
    explicit LaidOut(Qt::WindowFlags flags = {})
        : windows::Form({.name = "LaidOut", .placement = windows::Placement::Area, .flags = flags}) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLineEdit(this));
        setMinimumSize(300, 120);
    }
};

class Asking : public windows::Dialog {
public:
    Asking() : windows::Dialog({.name = "Asking"}) {}
};

// A field's leave handling, as a window has it: `left` runs whenever the
// field loses the cursor.
class OnLeave : public QObject {
public:
    OnLeave(QWidget* field, std::function<void()> left) : QObject(field), left_(std::move(left)) {
        field->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) left_();
        return false;
    }

private:
    std::function<void()> left_;
};

}  // namespace

class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void builderMakesTheControlAsStated() {
        QWidget parent;
        const windows::TwipsRect r{240, 480, 1320, 405};
        const QRect px(twips(240), twips(480), twips(1320), twips(405));
        auto* label = windows::Make<QLabel>(&parent, "Label1", QStringLiteral("Azienda"), r);
        auto* button = windows::Make<QPushButton>(&parent, "command1", QStringLiteral("OK"), r);
        auto* frame = windows::Make<QGroupBox>(&parent, "Frame2", QStringLiteral("Sfondo finestra"), r);
        auto* box = windows::Make<QCheckBox>(&parent, "Check1", QStringLiteral("Stampa griglia"), r);
        auto* field = windows::Make<QLineEdit>(&parent, "text1", r);
        const std::tuple<QWidget*, QString, QString> made[] = {
            {label, QStringLiteral("Label1"), label->text()},
            {button, QStringLiteral("command1"), button->text()},
            {frame, QStringLiteral("Frame2"), frame->title()},
            {box, QStringLiteral("Check1"), box->text()},
            {field, QStringLiteral("text1"), field->text()},
        };
        const QString captions[] = {QStringLiteral("Azienda"), QStringLiteral("OK"), QStringLiteral("Sfondo finestra"),
                                    QStringLiteral("Stampa griglia"), QString()};
        for (std::size_t i = 0; i < std::size(made); ++i) {
            const auto& [w, name, caption] = made[i];
            QCOMPARE(w->parentWidget(), &parent);
            QCOMPARE(w->objectName(), name);
            QCOMPARE(caption, captions[i]);
            QCOMPARE(w->geometry(), px);
        }
        QCOMPARE(windows::Make<QWidget>(&parent, QStringLiteral("Line%1").arg(3))->objectName(), QStringLiteral("Line3"));
    }

    void keypadDecimalKeyTypesAComma_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<QString>("typed");
        QTest::newRow("keypad point") << int(Qt::Key_Period) << true << "12,";
        QTest::newRow("keypad comma") << int(Qt::Key_Comma) << true << "12,";
        QTest::newRow("main point") << int(Qt::Key_Period) << false << "12.";
        QTest::newRow("keypad digit") << int(Qt::Key_5) << true << "125";
    }
    void keypadDecimalKeyTypesAComma() {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(QString, typed);
        Plain w({.name = "Plain"});
        windows::UseKeypadComma(&w);
        w.show();
        w.field->setText(QStringLiteral("12"));
        w.field->setFocus();
        QTest::keyClick(w.field, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(w.field->text(), typed);
    }

    void editMenuOnTheFieldsOnceShown() {
        QStringList shown;
        setPopupMenuShower([&](const QString& name) { shown << name; });
        Plain w({.name = "Plain", .editMenu = true});
        UseEditPopupMenu(w.field);  // given twice: still one menu a click
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.hide();
        w.show();
        QTest::mouseClick(w.field, Qt::RightButton);
        QCOMPARE(shown, QStringList{QStringLiteral("PopMenu1")});
        setPopupMenuShower(nullptr);
    }

    void escapeClosesOnlyWhereStated() {
        Plain closing({.name = "Plain", .escapeCloses = true});
        Plain staying({.name = "Plain"});
        for (Plain* w : {&closing, &staying}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QTest::keyClick(w, Qt::Key_Escape);
        }
        QVERIFY(!closing.isVisible());
        QVERIFY(staying.isVisible());
    }

    void areaPlacementCentresAcrossAnEighthDown() {
        QMdiArea area;
        area.resize(1000, 800);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        windows::setMdiArea(&area);
        Plain w({.name = "Plain", .twipsSize = {6000, 3000}, .placement = windows::Placement::Area});
        windows::setMdiArea(nullptr);
        const QSize free = area.viewport()->size() - QSize(400, 200);
        QCOMPARE(w.pos(), QPoint(free.width() / 2, free.height() / 8));
        QCOMPARE(w.size(), QSize(400, 200));
    }

    // A button's Alt key takes the cursor from the field to the button
    // first, so the field's leave handling runs before the button acts: a
    // button it leaves alone is clicked once, one it hides or disables is
    // not clicked, then or later.
    void altKeyClicksOnlyAButtonTheLeaveLeaves_data() {
        QTest::addColumn<QString>("leave");
        QTest::addColumn<int>("clicks");
        QTest::newRow("button left alone") << "nothing" << 1;
        QTest::newRow("button hidden") << "hide" << 0;
        QTest::newRow("button disabled") << "disable" << 0;
    }
    void altKeyClicksOnlyAButtonTheLeaveLeaves() {
        QFETCH(QString, leave);
        QFETCH(int, clicks);
        QLineEdit* field = nullptr;
        QPushButton* save = nullptr;
        Built w([&](Built* b) {
            field = b->control<QLineEdit>("text1", 240);
            b->control<QLineEdit>("text2", 600);
            save = b->control<QPushButton>("command1", 960);
            save->setText(QStringLiteral("&Registra"));
        });
        int left = 0;
        new OnLeave(field, [&] {
            ++left;
            if (leave == QLatin1String("hide")) save->hide();
            if (leave == QLatin1String("disable")) save->setEnabled(false);
        });
        QSignalSpy clicked(save, &QPushButton::clicked);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        QTest::keyClick(field, Qt::Key_R, Qt::AltModifier);
        QCOMPARE(left, 1);
        // No click is still to come: it would hold the button down.
        QVERIFY(!save->isDown());
        testsupport::Settle();
        QCOMPARE(clicked.count(), clicks);
    }

    // With a pop-up menu open over a field, an Alt key and a letter that an
    // item of the menu takes choose that item: the window's refusal of a
    // stray Alt letter stands aside, nothing beeps and nothing is typed into
    // the field.  The Alt key is held from before the menu opened (as Alt
    // and a letter open a menu of the menu bar): Alt pressed anew while a
    // menu is open closes it, as Qt's menus do.
    void anOpenMenuTakesItsAltLetter() {
        QLineEdit* field = nullptr;
        Built w([&](Built* b) {
            field = b->control<QLineEdit>("text1", 240);
            b->control<QPushButton>("command1", 600)->setText(QStringLiteral("&Registra"));
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        field->setText(QStringLiteral("Rossi"));
        QMenu menu(&w);
        menu.addAction(QStringLiteral("&Taglia"));
        QAction* copy = menu.addAction(QStringLiteral("&Copia"));
        QSignalSpy chosen(copy, &QAction::triggered);
        menu.popup(field->mapToGlobal(QPoint(4, 4)));
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(&menu));
        const quint64 beeps = BeepsSoFar();
        // The key goes to the open menu, as the window system hands it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::AltModifier, QStringLiteral("c"));
        QApplication::sendEvent(QApplication::activePopupWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_C, Qt::AltModifier, QStringLiteral("c"));
        if (QWidget* popup = QApplication::activePopupWidget()) QApplication::sendEvent(popup, &release);
        QCOMPARE(chosen.count(), 1);
        QTRY_VERIFY(!menu.isVisible());
        QCOMPARE(BeepsSoFar(), beeps);
        QCOMPARE(field->text(), QStringLiteral("Rossi"));
    }

    // The first show puts the focus in the first field of the tab chain.
    void focusGoesToTheFirstFieldOnFirstShow_data() {
        QTest::addColumn<std::function<void(Built*)>>("build");
        QTest::addColumn<QString>("focused");
        using B = std::function<void(Built*)>;
        QTest::newRow("fields in order") << B([](Built* w) {
            w->control<QLineEdit>("text1", 240);
            w->control<QLineEdit>("text2", 600);
        }) << "text1";
        QTest::newRow("tab bar first") << B([](Built* w) {
            auto* tabs = w->control<QTabWidget>("TabPro1", 240);
            tabs->resize(400, 300);
            auto* page = new QWidget;
            windows::Make<QLineEdit>(page, "text1");
            tabs->addTab(page, QStringLiteral("Anagrafica"));
            auto* hidden = new QWidget;
            windows::Make<QLineEdit>(hidden, "text9");
            tabs->addTab(hidden, QStringLiteral("Note"));
        }) << "text1";
        QTest::newRow("list before the field") << B([](Built* w) {
            w->control<QListWidget>("List1", 240);
            w->control<QLineEdit>("text1", 600);
        }) << "text1";
        QTest::newRow("buttons and options passed over") << B([](Built* w) {
            w->control<QPushButton>("command1", 240);
            w->control<QRadioButton>("Option1", 600);
            w->control<QCheckBox>("Check1", 900);
            w->control<QComboBox>("Combo1", 1200);
        }) << "Combo1";
        QTest::newRow("read-only and disabled fields passed over") << B([](Built* w) {
            w->control<QLineEdit>("text6", 240)->setReadOnly(true);
            w->control<QLineEdit>("text7", 600)->setEnabled(false);
            w->control<QLineEdit>("text8", 900)->hide();
            w->control<QLineEdit>("text1", 1200);
        }) << "text1";
        QTest::newRow("a list alone") << B([](Built* w) {
            w->control<QPushButton>("command1", 240);
            w->control<QListWidget>("List1", 600);
        }) << "List1";
        QTest::newRow("the window's own choice") << B([](Built* w) {
            w->control<QLineEdit>("text1", 240);
            w->control<QLineEdit>("text2", 600)->setFocus();
        }) << "text2";
        QTest::newRow("focus already on an option button") << B([](Built* w) {
            w->control<QRadioButton>("Option1", 240)->setFocus();
            w->control<QLineEdit>("text1", 600);
        }) << "text1";
        QTest::newRow("nothing to type in") << B([](Built* w) { w->control<QPushButton>("command1", 240); })
                                             << "command1";
    }
    void focusGoesToTheFirstFieldOnFirstShow() {
        QFETCH(std::function<void(Built*)>, build);
        QFETCH(QString, focused);
        Built w(build);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    }

    // A field whose leave shows a message in the program's own window (closed
    // by Enter) and then either sends the cursor back into the field itself,
    // refusing its value, or refuses nothing; a box clicked from the field
    // (quickly, pressed while the message comes and goes, let go while the
    // message is up, or reached by Tab and given Space at once).  The refusal takes the click: the box stays
    // as it was and the cursor is back in the field.  A message that refuses
    // nothing leaves the click to the box, ticked at that click.
    void aBoxClickedOverALeavesMessage_data() {
        QTest::addColumn<bool>("refuses");
        QTest::addColumn<QString>("how");
        for (const bool refuses : {true, false})
            for (const char* how : {"click", "held", "human", "Space"})
                QTest::addRow("%s, %s", refuses ? "refused" : "refusing nothing", how) << refuses
                                                                                        << QString::fromLatin1(how);
    }
    void aBoxClickedOverALeavesMessage() {
        QFETCH(bool, refuses);
        QFETCH(QString, how);
        testsupport::ScriptedResponder responder;
        Built w([](Built* b) {
            b->control<QLineEdit>("text1", 240);
            b->control<QCheckBox>("Check1", 600);
        });
        auto* field = w.findChild<QLineEdit*>(QStringLiteral("text1"));
        auto* box = w.findChild<QCheckBox*>(QStringLiteral("Check1"));
        // As the window's checks run, once the focus change is over.
        OnFocusLeave(field, kOwnMoves, [field, refuses] {
            QTimer::singleShot(0, field, [field, refuses] {
                ShowMessage(QStringLiteral("Valore non valido"), MsgExclamation, QStringLiteral("Errore"));
                if (refuses) field->setFocus();
            });
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("99"));
        testsupport::RealMessages messages(testsupport::RealMessages::Close::Enter, responder);
        const QPoint mark(6, box->height() / 2);
        if (how == QLatin1String("held")) {
            QTest::mousePress(box, Qt::LeftButton, {}, mark);
            QTRY_COMPARE(messages.shown, 1);
            QTRY_VERIFY(QApplication::activeWindow() == &w);
            testsupport::Settle();
            QTest::mouseRelease(box, Qt::LeftButton, {}, mark);
        } else if (how == QLatin1String("human")) {
            // Let go while the message is up: the window system gives the
            // release to the window behind it, blocked.
            const QPoint at = box->mapTo(&w, mark);
            QWindow* const behind = w.windowHandle();
            messages.whileUp = [behind, at] { QTest::mouseRelease(behind, Qt::LeftButton, {}, at); };
            QTest::mousePress(box, Qt::LeftButton, {}, mark);
        } else if (how == QLatin1String("Space")) {
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Space);
        } else {
            QTest::mouseClick(box, Qt::LeftButton, {}, mark);
        }
        QTRY_COMPARE(messages.shown, 1);
        QTRY_VERIFY(QApplication::activeWindow() == &w);
        testsupport::Settle();
        QCOMPARE(messages.texts, QStringList{QStringLiteral("Valore non valido")});
        QCOMPARE(box->isChecked(), !refuses);
        QCOMPARE(QApplication::focusWidget(), refuses ? static_cast<QWidget*>(field) : static_cast<QWidget*>(box));
        QCOMPARE(field->text(), QStringLiteral("99"));
    }

    void focusIsPlacedOnlyOnTheFirstShow() {
        Built w([](Built* b) {
            b->control<QLineEdit>("text1", 240);
            b->control<QLineEdit>("text2", 600);
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* second = w.findChild<QLineEdit*>(QStringLiteral("text2"));
        second->setFocus();
        w.hide();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.focusWidget(), second);
    }

    // Pages remember the field the cursor was last in on them, and give it
    // the cursor again when they come forward over the page that has it;
    // a page forgotten gives it to its first field, as one that never had
    // it.  Only the field the window's cursor is in now is kept, also when
    // the window is behind another one as it puts its cursor there.
    void forgottenPagesGiveTheCursorToTheirFirstField_data() {
        QTest::addColumn<bool>("stacked");  // a stacked widget, else a tab control
        QTest::addColumn<bool>("forget");
        QTest::addColumn<bool>("behind");
        QTest::addColumn<QString>("entered");
        QTest::newRow("tab page remembered") << false << false << false << "b2";
        QTest::newRow("tab page forgotten") << false << true << false << "b1";
        QTest::newRow("tab page forgotten behind another window") << false << true << true << "b1";
        QTest::newRow("stacked page remembered") << true << false << false << "b2";
        QTest::newRow("stacked page forgotten") << true << true << false << "b1";
    }
    void forgottenPagesGiveTheCursorToTheirFirstField() {
        QFETCH(bool, stacked);
        QFETCH(bool, forget);
        QFETCH(bool, behind);
        QFETCH(QString, entered);
        QTabWidget* tabs = nullptr;
        QStackedWidget* stack = nullptr;
        QWidget* pages[2] = {};
        Built w([&](Built* b) {
            if (stacked) {
                stack = b->control<QStackedWidget>("Stack1", 240);
                for (QWidget*& p : pages) stack->addWidget(p = new QWidget);
            } else {
                tabs = b->control<QTabWidget>("TabPro1", 240);
                pages[0] = AddTabPage(tabs, QStringLiteral("Uno"));
                pages[1] = AddTabPage(tabs, QStringLiteral("Due"));
            }
            b->resize(600, 400);
            (stacked ? static_cast<QWidget*>(stack) : tabs)->setGeometry(10, 10, 500, 300);
            const char* names[2][2] = {{"a1", "a2"}, {"b1", "b2"}};
            for (int p = 0; p < 2; ++p)
                for (int f = 0; f < 2; ++f)
                    windows::Make<QLineEdit>(pages[p], names[p][f], windows::TwipsRect{120, 120 + f * 480, 2000, 315});
        });
        auto bringForward = [&](int page) {
            if (stacked) stack->setCurrentIndex(page);
            else QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
            testsupport::Settle();
        };
        auto* a1 = w.findChild<QLineEdit*>(QStringLiteral("a1"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The last entry ended on the second page's second field.
        bringForward(1);
        QTest::mouseClick(w.findChild<QLineEdit*>(QStringLiteral("b2")), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("b2"));
        // The window starts the next on the first page.
        QWidget other;
        if (behind) {
            other.show();
            QApplication::setActiveWindow(&other);
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        if (stacked) stack->setCurrentIndex(0);
        else tabs->setCurrentIndex(0);
        a1->setFocus();
        if (forget) ForgetPagesCursor(&w);
        QCOMPARE(w.focusWidget(), a1);
        QCOMPARE(pages[0]->focusWidget(), a1);
        if (behind) {
            other.hide();
            QApplication::setActiveWindow(&w);
            QVERIFY(QTest::qWaitForWindowActive(&w));
        }
        QTRY_COMPARE(QApplication::focusWidget(), a1);
        bringForward(1);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), entered);
    }

    // The pages of a dialog the window owns are the dialog's: emptying the
    // window leaves what they remember.
    void aDialogsPagesAreNotTheWindows() {
        Built w([](Built* b) { b->control<QLineEdit>("text1", 240); });
        QDialog dialog(&w);
        auto* tabs = new QTabWidget(&dialog);
        auto* page = AddTabPage(tabs, QStringLiteral("Uno"));
        auto* field = new QLineEdit(page);
        field->setFocus();  // remembered by the page while the dialog is hidden
        QCOMPARE(page->focusWidget(), field);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ForgetPagesCursor(&w);
        QCOMPARE(page->focusWidget(), field);
    }

    // Through the registry, in the main window's area: centred across and an
    // eighth of the free height down, whether the window states a size in
    // twips or takes it from its layout; a window that moved itself stays.
    void areaWindowsPlacedAnEighthDown_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("size from the layout") << 0;
        QTest::newRow("size in twips") << 1;
        QTest::newRow("moved itself") << 2;
    }
    void areaWindowsPlacedAnEighthDown() {
        QFETCH(int, kind);
        QMdiArea area;
        area.resize(1000, 800);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        windows::setMdiArea(&area);
        windows::registerWindow(
            QStringLiteral("Placed"),
            [kind]() -> QWidget* {
                if (kind == 0) return new LaidOut;
                auto* w = new Plain({.name = "Placed", .twipsSize = {6000, 3000}, .placement = windows::Placement::Area});
                if (kind == 2) w->move(w->x(), 10);
                return w;
            },
            windows::Modality::Modeless);
        QWidget* w = windows::open(QStringLiteral("Placed"));
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        const QSize free = area.viewport()->size() - sub->size();
        if (kind == 2) QCOMPARE(sub->pos().y(), 10);
        else QCOMPARE(sub->pos(), QPoint(free.width() / 2, free.height() / 8));
        windows::unloadAll();
        windows::unregisterWindow(QStringLiteral("Placed"));
        windows::setMdiArea(nullptr);
    }

    // The frame in the area carries the title-bar boxes the window states.
    void frameCarriesTheStatedBoxes() {
        QMdiArea area;
        area.resize(1000, 800);
        area.show();
        windows::setMdiArea(&area);
        const Qt::WindowFlags noMinMax =
            Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        windows::registerWindow(QStringLiteral("Stated"), [noMinMax] { return new LaidOut(noMinMax); },
                                windows::Modality::Modeless);
        windows::registerWindow(QStringLiteral("Plain"), [] { return new LaidOut; }, windows::Modality::Modeless);
        auto frameOf = [](const char* name) {
            return qobject_cast<QMdiSubWindow*>(windows::open(QLatin1String(name))->parentWidget());
        };
        QMdiSubWindow* stated = frameOf("Stated");
        QMdiSubWindow* plain = frameOf("Plain");
        QVERIFY(stated && plain);
        QVERIFY(!(stated->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(stated->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(stated->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(plain->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(plain->windowFlags() & Qt::WindowMaximizeButtonHint);
        // Nor does its system menu offer them.
        QStringList offered;
        for (QAction* a : stated->systemMenu()->actions())
            if (a->isVisible() && !a->isSeparator()) offered << a->text().remove(u'&');
        for (const QString& box : {QStringLiteral("Minimize"), QStringLiteral("Maximize"), QStringLiteral("Minimizza"),
                                   QStringLiteral("Massimizza")})
            QVERIFY2(!offered.contains(box), qPrintable(offered.join(u',')));
        windows::unloadAll();
        windows::unregisterWindow(QStringLiteral("Stated"));
        windows::unregisterWindow(QStringLiteral("Plain"));
        windows::setMdiArea(nullptr);
    }

    void modalityFollowsTheKindOfWindow() {
        QCOMPARE(Plain::modality, windows::Modality::Modeless);
        QCOMPARE(Asking::modality, windows::Modality::Modal);
    }

    void parameterColours_data() {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("red in the low byte") << qint32(0x0000FF) << QColor(255, 0, 0);
        QTest::newRow("blue in the high byte") << qint32(0xFF0000) << QColor(0, 0, 255);
        QTest::newRow("mixed") << qint32(0x4080C0) << QColor(0xC0, 0x80, 0x40);
    }
    void parameterColours() {
        QFETCH(qint32, value);
        QFETCH(QColor, colour);
        QCOMPARE(windows::ParameterColour(value), colour);
        QCOMPARE(windows::ParameterColourValue(colour), value);
    }
    void systemColourOfTheParameters() {
        QCOMPARE(windows::ParameterColour(qint32(0x8000000C)), QApplication::palette().color(QPalette::Dark));
    }
};

TAVRO_QTEST_PLAIN_MAIN(TestWindow)
#include "qtest_window.moc"
