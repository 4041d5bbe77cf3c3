// The window base and the control builder: what every window gets from them
// (controls made with name, caption and twips rectangle, the keypad comma,
// the edit menu, Esc, the placement in the main window's area, the colours
// of the parameters).

#include "shared/Twips.h"
#include "shared/Window.h"
#include "shared/WindowRoutines.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest>

namespace {

class Plain : public windows::Form {
public:
    explicit Plain(const windows::WindowSetup& s) : windows::Form(s) {
        field = add<QLineEdit>("text1", {240, 240, 2000, 315});
    }
    QLineEdit* field;
};

class Asking : public windows::Dialog {
public:
    Asking() : windows::Dialog({.name = "Asking"}) {}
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

QTEST_MAIN(TestWindow)
#include "qtest_window.moc"
