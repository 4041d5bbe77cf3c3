// The number fields of the windows as the operator fills them: "Incolla" of
// the edit menu, chosen with the mouse, takes or refuses what Ctrl+V takes or
// refuses (a number too long for its field is refused whole with one beep,
// never cut short), a percentage that has no sign refuses a minus, a
// separator refused in a count refuses its decimals until the operator
// corrects, and never cuts a code.

#include "app/PopupMenus.h"
#include "assets/REGBENE.h"
#include "company/Parges.h"
#include "documents/internal/DOCDOC.h"
#include "labels/ETIC.h"
#include "vat/registers/rtiva.h"
#include "warehouse/REGMAG.h"
#include "warehouse/REGMOVM.h"

#include "tests/support/Adapter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTabWidget>
#include <QTest>

namespace {

// Brings forward the tab pages that hold `field`.
void showPagesOf(QWidget* window, QWidget* field) {
    for (QWidget* p = field; p && p != window; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(p);
}

}  // namespace

class TestNumberFields : public QObject, testsupport::ProgramFrame {
    Q_OBJECT

    // Opens `window` (a modal one modeless, so that the test drives it) and
    // enters `name` by Tab, as the operator does.
    QLineEdit* enter(const QString& window, const QString& name) {
        QWidget* w = windows::open(window, windows::Modality::Modeless);
        if (!w) return nullptr;
        QApplication::setActiveWindow(w->window());
        if (!QTest::qWaitForWindowActive(w->window())) return nullptr;
        testsupport::Settle();
        auto* field = frame->control<QLineEdit>(window, name);
        if (!field) return nullptr;
        showPagesOf(w, field);
        testsupport::Settle();
        field->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        return field->hasFocus() ? field : nullptr;
    }

private slots:
    void initTestCase() {
        windows::registerWindowClass<REGMOVM>();
        windows::registerWindowClass<REGMAG>();
        windows::registerWindowClass<DOCDOC>();
        windows::registerWindowClass<ETIC>();
        windows::registerWindowClass<REGBENE>();
        windows::registerWindowClass<rtiva>();
        windows::registerWindowClass<Parges>();
    }
    void init() {
        startFrame();
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
    }
    void cleanup() {
        if (app::PopupMenus() && app::PopupMenus()->shownMenu()) app::PopupMenus()->shownMenu()->close();
        stopFrame();
    }

    void incollaTakesWhatCtrlVTakes_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("held");     // the field's text, the cursor at its end
        QTest::addColumn<QString>("pasted");   // what the clipboard holds
        QTest::addColumn<QString>("shown");    // the field's text afterwards
        QTest::addColumn<int>("beeps");
        QTest::newRow("13 digits into the movement's document number")
            << "REGMOVM" << "text3" << "" << "1234567890123" << "" << 1;
        QTest::newRow("7 digits into the till's number") << "DOCDOC" << "text1" << "" << "1234567" << "" << 1;
        QTest::newRow("1234567 into the till's quantity") << "DOCDOC" << "Quantita" << "" << "1234567" << "" << 1;
        QTest::newRow("1234 into the number of labels") << "ETIC" << "text7" << "" << "1234" << "" << 1;
        QTest::newRow("a digit past a number's length") << "ETIC" << "text7" << "123" << "4" << "123" << 1;
        QTest::newRow("letters into the till's quantity") << "DOCDOC" << "Quantita" << "3" << "2x" << "3" << 1;
        QTest::newRow("digits that fit the document number") << "REGMOVM" << "text3" << "12" << "345" << "12345" << 0;
        QTest::newRow("digits that fit the number of labels") << "ETIC" << "text7" << "1" << "23" << "123" << 0;
        // A field that says nothing of a paste it refuses (its validator
        // alone): the menu says it.
        QTest::newRow("letters into millimetres") << "ETIC" << "text3" << "1" << "abc" << "1" << 1;
        // An amount field beeps a paste it refuses itself: the menu no more.
        QTest::newRow("too many decimals into an amount")
            << "REGMOVM" << "text5" << "" << "1,2345678" << "" << 1;
    }
    void incollaTakesWhatCtrlVTakes() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, held);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        QLineEdit* f = enter(window, field);
        QVERIFY(f);
        f->setText(held);
        f->end(false);
        QApplication::clipboard()->setText(pasted);
        messages();
        const int before = data->platform.beeps;

        // The right button shows the edit menu; "Incolla" is clicked in it.
        QTest::mousePress(f, Qt::RightButton);
        QMenu* menu = app::PopupMenus()->shownMenu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("PopMenu1"));
        QAction* incolla = menu->findChild<QAction*>(QStringLiteral("popc"));
        QVERIFY(incolla);
        QCOMPARE(incolla->text(), QStringLiteral("Incolla"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(incolla).center());
        testsupport::Settle();

        QVERIFY(!app::PopupMenus()->shownMenu());
        QCOMPARE(f->text(), shown);
        QCOMPARE(data->platform.beeps - before, beeps);
        QCOMPARE(messages(), QStringList());
    }

    // A minus is refused with one beep; the digit after it takes the field's
    // whole content, which entering the field selected.
    void aPercentageWithoutSignRefusesAMinus_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::newRow("the till's discount") << "DOCDOC" << "Sconto1";
        QTest::newRow("the asset's rate") << "REGBENE" << "text9";
        QTest::newRow("a VAT code's rate") << "rtiva" << "text2(0)";
        QTest::newRow("the withholding rate") << "Parges" << "TEXT901";
    }
    void aPercentageWithoutSignRefusesAMinus() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QLineEdit* f = enter(window, field);
        QVERIFY(f);
        messages();
        const int before = data->platform.beeps;
        QTest::keyClick(f, Qt::Key_Minus);
        QCOMPARE(data->platform.beeps - before, 1);
        QTest::keyClick(f, Qt::Key_5);
        QCOMPARE(f->text(), QStringLiteral("5"));
        QCOMPARE(data->platform.beeps - before, 1);
        QCOMPARE(messages(), QStringList());
    }

    // A whole quantity or count has no decimals: a point or a comma is
    // refused with a beep and so are the digits typed after it ("2.5" stays
    // 2, never 25).  A code or a number refuses a stray character alone and
    // takes the digits after it, so the code typed is the code judged.
    void aSeparatorCutsACountNeverACode_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        struct Field {
            const char* what;
            const char* window;
            const char* field;
            bool count;
        };
        const Field fields[] = {{"the till's quantity", "DOCDOC", "Quantita", true},
                                {"the number of labels", "ETIC", "text7", true},
                                {"the till's whole discount", "DOCDOC", "Sconto1", true},
                                {"the article's barcode", "REGMAG", "text2", false},
                                {"the movement's document number", "REGMOVM", "text3", false},
                                {"the till's number", "DOCDOC", "text1", false}};
        for (const Field& f : fields)
            for (const char* typed : {"2.5", "2,5"})
                QTest::addRow("%s: %s", f.what, typed)
                    << f.window << f.field << typed << (f.count ? "2" : "25") << (f.count ? 2 : 1);
        QTest::newRow("the article's barcode: 400638,1333931")
            << "REGMAG" << "text2" << "400638,1333931" << "4006381333931" << 1;
    }
    void aSeparatorCutsACountNeverACode() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        QLineEdit* f = enter(window, field);
        QVERIFY(f);
        messages();
        f->selectAll();
        const int before = data->platform.beeps;
        for (QChar c : typed) QTest::keyClick(f, c.toLatin1());
        QCOMPARE(f->text(), shown);
        QCOMPARE(data->platform.beeps - before, beeps);
        QCOMPARE(messages(), QStringList());
    }

    // The digits typed after a refused comma are its decimals, refused too,
    // until the operator corrects: Delete (even with nothing after the
    // cursor), a click in the field, a paste over its text, or leaving it
    // and coming back.  The digits typed then are taken.
    void aCorrectionEndsTheDecimalsOfARefusedComma_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("corrected");  // before the digit
        struct Field {
            const char* what;
            const char* window;
            const char* field;
        };
        const Field fields[] = {{"the number of labels", "ETIC", "text7"},
                                {"the till's whole discount", "DOCDOC", "Sconto1"}};
        for (const Field& f : fields) {
            QTest::addRow("%s: Delete", f.what) << f.window << f.field << "Delete" << "2";
            QTest::addRow("%s: a click", f.what) << f.window << f.field << "click" << "2";
            QTest::addRow("%s: a paste", f.what) << f.window << f.field << "paste" << "3";
            QTest::addRow("%s: left", f.what) << f.window << f.field << "left" << "2";
        }
    }
    void aCorrectionEndsTheDecimalsOfARefusedComma() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, ending);
        QFETCH(QString, corrected);
        QLineEdit* f = enter(window, field);
        QVERIFY(f);
        messages();
        f->selectAll();
        const int before = data->platform.beeps;
        QTest::keyClicks(f, QStringLiteral("2,5"));
        QCOMPARE(f->text(), QStringLiteral("2"));
        QCOMPARE(data->platform.beeps - before, 2);
        if (ending == QLatin1String("Delete")) {
            QTest::keyClick(f, Qt::Key_Delete);
        } else if (ending == QLatin1String("click")) {
            QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(f->width() - 3, f->height() / 2));
            testsupport::Settle();
            f->deselect();
            f->end(false);
        } else if (ending == QLatin1String("paste")) {
            QApplication::clipboard()->setText(QStringLiteral("3"));
            f->selectAll();
            // Ctrl+V as the keyboard sends it: the control character U+0016 is its text.
            QTest::sendKeyEvent(QTest::Click, f, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
        } else {
            QTest::keyClick(f, Qt::Key_Backtab);
            testsupport::Settle();
            QVERIFY(!f->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            testsupport::Settle();
            QVERIFY(f->hasFocus());
            f->deselect();
            f->end(false);
        }
        QCOMPARE(f->text(), corrected);
        QTest::keyClicks(f, QStringLiteral("5"));
        QCOMPARE(f->text(), corrected + QStringLiteral("5"));
        QCOMPARE(data->platform.beeps - before, 2);
        QCOMPARE(messages(), QStringList());
    }
};

TAVRO_QTEST_MAIN(TestNumberFields)
#include "qtest_number_fields.moc"
