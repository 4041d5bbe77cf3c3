// The article-code field as an operator meets it: F5 and F6 open the two
// article lookups on the typed text, Enter, a double-click or Esc hand back,
// F7 opens the advanced lookup where the field offers it (a beep while the
// program lacks it), the hint follows the focus and the field's leave
// handling runs after every lookup.

#include "warehouse/ArticleCodeField.h"
#include "warehouse/ricercam.h"
#include "warehouse/ricercam2.h"
#include "warehouse/ricercam7.h"

#include "shared/EntryFields.h"
#include "shared/StatusHint.h"
#include "shared/WindowRegistry.h"
#include "tests/support/Adapter.h"
#include "tests/warehouse/StockKit.h"

#include <QDialog>
#include <QLabel>
#include <QCoreApplication>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <functional>
#include <memory>

// An ArticleCodeField is built with a plain line edit beside it in a host widget. The modal-shown
// hook records each lookup's name, heading, rows and selected row, then runs inList or presses
// Return in the list.
class ArticleFieldTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    // These are the texts of messages the responder did not expect. cleanup fails the test if any
    // were recorded.
    QStringList unexpected;
    std::function<void(LookupList*)> inList;
    QStringList listsShown;
    QStringList rows;
    QString heading;
    // -2 means no list was shown. -1 means a list was shown with no row selected.
    int selected = -2;

    std::unique_ptr<QWidget> host;
    ArticleCodeField* field = nullptr;
    QLineEdit* other = nullptr;
    QStringList leaves;  // the field's text at each run of its leave handling

    // The leave check records the text at each run and refuses only "NO". The refusal tests rely
    // on this.
    void makeField(bool advanced) {
        host = std::make_unique<QWidget>();
        field = new ArticleCodeField(host.get());
        field->setAdvancedLookup(advanced);
        other = new QLineEdit(host.get());
        other->move(0, 40);
        field->setLeaveCheck([this] {
            leaves << field->text();
            return field->text() != QStringLiteral("NO");
        });
        host->show();
        QApplication::setActiveWindow(host.get());
        field->setFocus();
        QCoreApplication::processEvents();
    }

    // setText followed by a single key gives the lookup the whole typed text at once, without
    // running the field's per-key input.
    void press(Qt::Key key, const QString& typed) {
        field->setText(typed);
        QTest::keyClick(field, key);
    }

public:
    ArticleFieldTest() {
        keep_ = {[]() -> QWidget* { return new ricercam; }, []() -> QWidget* { return new ricercam2; }};
    }

private:
    std::vector<QWidget* (*)()> keep_;

private slots:
    // The lookup articles are stored with a row limit of 10 and no earlier rows, so every matching
    // row fits in the lists below.
    void init() {
        data = std::make_unique<testsupport::TestData>(true);
        unexpected.clear();
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        stockkit::StoreArticles(stockkit::LookupArticles());
        G.param.rb.lookupRowLimit = 10;
        G.param.rb.lookupShowPrevious = 0;
        rows.clear();
        listsShown.clear();
        leaves.clear();
        heading.clear();
        selected = -2;
        inList = nullptr;
        // Windows that are not a LookupList are closed at once. For a list, the selected row
        // counts only when its current item is also selected.
        windows::setModalShownHook([this](const QString& name, QWidget* w) {
            listsShown << name;
            auto* list = qobject_cast<LookupList*>(w);
            if (!list) {
                w->close();
                return;
            }
            testsupport::ViewRows list1(list->List1);
            rows = list1.texts();
            if (auto* label = list->findChild<QLabel*>(QStringLiteral("Label1"))) heading = label->text();
            selected = list1->currentItem() && list1->currentItem()->isSelected() ? list1->currentRow() : -1;
            if (inList) inList(list);
            else QTest::keyClick(list->List1, Qt::Key_Return);
        });
    }

    // The hook is removed before the host and the windows go, so no late window reaches it. The
    // unexpected messages are checked while data still exists.
    void cleanup() {
        windows::setModalShownHook(nullptr);
        host.reset();
        windows::unloadAll();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    // Both lookups must be registered as modal, because the hook only sees modal windows.
    void theListsAreModalWithTheirNames() {
        for (const char* name : {"ricercam", "ricercam2"})
            QCOMPARE(windows::registeredModality(QLatin1String(name)), windows::Modality::Modal);
    }

    // Description rows pad the description to 31 characters before the code; code rows pad the
    // code to 14. F5 "Rondelle" lists from Rondelle on, while F5 "Chiodi" starts at "Chiodi &
    // viti" and lists all five. F6 "R" starts at R7, and "Z" lies past V9, so it lists nothing and
    // chooses nothing.
    void keysOpenTheirListAndTheCodeComesBack_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("chosen");
        const QString d = QStringLiteral("Descrizione") + QString(20, QLatin1Char(' ')) + QStringLiteral("Codice");
        const QString c = QStringLiteral("Codice") + QString(8, QLatin1Char(' ')) + QStringLiteral("Descrizione");
        auto byDescription = [](const char* desc, const char* code) {
            return QString::fromUtf8(desc).leftJustified(31) + QString::fromUtf8(code);
        };
        QTest::newRow("F5 on a description") << int(Qt::Key_F5) << "Rondelle" << "ricercam" << d
                                             << QStringList{byDescription("Rondelle", "R7"),
                                                            byDescription("Viti a legno", "V9")}
                                             << "R7";
        QTest::newRow("F5 on a code with &") << int(Qt::Key_F5) << "Chiodi" << "ricercam" << d
                                             << QStringList{byDescription("Chiodi & viti", "C&D1"),
                                                            byDescription("Dadi", "A100"),
                                                            byDescription("Dadi", "A101"),
                                                            byDescription("Rondelle", "R7"),
                                                            byDescription("Viti a legno", "V9")}
                                             << "C&D1";
        QTest::newRow("F6 on the beginning of a code") << int(Qt::Key_F6) << "R" << "ricercam2" << c
                                                       << QStringList{"R7            Rondelle", "V9            Viti a legno"}
                                                       << "R7";
        QTest::newRow("F6 beyond the last code: nothing") << int(Qt::Key_F6) << "Z" << "ricercam2" << c
                                                          << QStringList{} << "";
    }
    // The search text reaches the lookup through G.LookupSearchText. The first row is preselected
    // whenever there are rows, and Return brings back that row's code.
    void keysOpenTheirListAndTheCodeComesBack() {
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, list);
        QFETCH(QString, heading);
        QFETCH(QStringList, rows);
        QFETCH(QString, chosen);
        makeField(false);
        press(Qt::Key(key), typed);
        QCOMPARE(listsShown, QStringList{list});
        QCOMPARE(G.LookupSearchText, typed);
        QCOMPARE(this->heading, heading);
        QCOMPARE(this->rows, rows);
        QCOMPARE(selected, rows.isEmpty() ? -1 : 0);
        QCOMPARE(field->text(), chosen);
        // The leave handling ran once, on the code chosen.
        QCOMPARE(leaves, QStringList{chosen});
    }

    // One earlier row and a limit of 1 give three rows with "Dadi" second and selected. Return
    // then picks A100.
    void earlierRowsSelectTheSearchedArticle() {
        G.param.rb.lookupShowPrevious = 1;
        G.param.rb.lookupRowLimit = 1;
        makeField(false);
        press(Qt::Key_F5, QStringLiteral("Dadi"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(selected, 1);
        QCOMPARE(field->text(), QStringLiteral("A100"));
    }

    // A limit of 0 still lists the searched article itself.
    void aRowLimitOfZeroListsTheSearchedArticleAlone() {
        G.param.rb.lookupRowLimit = 0;
        makeField(false);
        press(Qt::Key_F6, QStringLiteral("C&D1"));
        QCOMPARE(rows, QStringList{QStringLiteral("C&D1          Chiodi & viti")});
        QCOMPARE(field->text(), QStringLiteral("C&D1"));
    }

    void doubleClickChoosesEscapeGivesNothing() {
        makeField(false);
        // F6 on "A" lists codes in order, A100 then A101. The double-click on row 1 therefore
        // chooses A101.
        inList = [](LookupList* l) {
            const QRect r = l->List1->visualRect(l->List1->model()->index(1, 0));
            QTest::mouseClick(l->List1->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(l->List1->viewport(), Qt::LeftButton, {}, r.center());
        };
        press(Qt::Key_F6, QStringLiteral("A"));
        QCOMPARE(field->text(), QStringLiteral("A101"));

        // Esc empties both the field and G.LookupResult. The leave handling still runs, on the
        // empty text.
        inList = [](LookupList* l) { QTest::keyClick(l->List1, Qt::Key_Escape); };
        press(Qt::Key_F5, QStringLiteral("Dadi"));
        QCOMPARE(field->text(), QString());
        QCOMPARE(G.LookupResult, QString());
        QCOMPARE(leaves, (QStringList{QStringLiteral("A101"), QString()}));
    }

    void aRefusedCodeKeepsTheFocusInTheField() {
        makeField(false);
        G.LookupResult = QStringLiteral("NO");
        // A lookup that hands back a code the leave handling refuses.
        windows::registerWindow(QStringLiteral("ricercam2"), [] { return static_cast<QWidget*>(new QDialog); },
                                windows::Modality::Modal);
        inList = nullptr;
        windows::setModalShownHook([](const QString&, QWidget* w) {
            G.LookupResult = QStringLiteral("NO");
            w->close();
        });
        press(Qt::Key_F6, QStringLiteral("x"));
        // The real class is registered again right after press, before the checks. A failing
        // QCOMPARE returns from the slot, and this order keeps the stub from staying registered.
        windows::registerWindowClass<ricercam2>();
        QCOMPARE(field->text(), QStringLiteral("NO"));
        QCOMPARE(leaves, QStringList{QStringLiteral("NO")});
        QCOMPARE(host->focusWidget(), static_cast<QWidget*>(field));
    }

    void f7BeepsWhenTheAdvancedLookupIsMissing() {
        makeField(true);
        // A program without the advanced lookup.
        windows::unregisterWindow(QStringLiteral("ricercam7"));
        press(Qt::Key_F7, QStringLiteral("Dadi"));
        QCOMPARE(data->platform.beeps, 1);
        QVERIFY(listsShown.isEmpty());
        QCOMPARE(field->text(), QStringLiteral("Dadi"));
        QVERIFY(leaves.isEmpty());

        // Once registered it is found by its name.
        windows::registerWindow(QStringLiteral("ricercam7"), [] { return static_cast<QWidget*>(new QDialog); },
                                windows::Modality::Modal);
        press(Qt::Key_F7, QStringLiteral("Dadi"));
        windows::registerWindowClass<ricercam7>();
        QCOMPARE(listsShown, QStringList{QStringLiteral("ricercam7")});
        QCOMPARE(data->platform.beeps, 1);
        QCOMPARE(G.LookupSearchText, QStringLiteral("Dadi"));
        QCOMPARE(leaves, QStringList{QString()});
    }

    // Where the field does not offer the advanced lookup, F7 is ignored silently.
    void f7DoesNothingWhereTheFieldDoesNotOfferIt() {
        makeField(false);
        press(Qt::Key_F7, QStringLiteral("Dadi"));
        QCOMPARE(data->platform.beeps, 0);
        QVERIFY(listsShown.isEmpty());
        QCOMPARE(field->text(), QStringLiteral("Dadi"));
    }

    void theHintFollowsTheFocus_data() {
        QTest::addColumn<bool>("advanced");
        // With advanced true the default hint names F5 F6 F7, and without it F5 only. setHint(F5)
        // overrides the default even when F7 is offered.
        QTest::addColumn<int>("hint");  // -1: as the lookups say
        QTest::addColumn<QString>("shown");
        QTest::newRow("F5 F6 F7") << true << -1 << "F5 F6 F7 ricerca facilitata";
        QTest::newRow("F5 F6") << false << -1 << "F5 ricerca facilitata";
        QTest::newRow("F5 F6 F7 with the F5 hint") << true << int(ArticleCodeField::Hint::F5) << "F5 ricerca facilitata";
    }
    // The hint appears only while the field has the focus. processEvents delivers the focus events
    // before each check.
    void theHintFollowsTheFocus() {
        QFETCH(bool, advanced);
        QFETCH(int, hint);
        QFETCH(QString, shown);
        makeField(advanced);
        if (hint >= 0) field->setHint(ArticleCodeField::Hint(hint));
        other->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(StatusHintText(), QString());
        field->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(StatusHintText(), shown);
        other->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(StatusHintText(), QString());
    }

    // R7 passes, so the focus stays on the other edit. "NO" is refused and the focus is pulled
    // back, which QTRY waits for.
    void leavingTheFieldRunsItsCheck() {
        makeField(false);
        field->setText(QStringLiteral("R7"));
        other->setFocus();
        QTRY_COMPARE(leaves, QStringList{QStringLiteral("R7")});
        QVERIFY(other->hasFocus());
        field->setFocus();
        field->setText(QStringLiteral("NO"));
        other->setFocus();
        QTRY_COMPARE(leaves.size(), 2);
        QTRY_VERIFY(field->hasFocus());
    }

    // The leave check is also added to the window's FieldChecks. runAll runs it once on the
    // current text without any focus change, and the host is never shown.
    void theWindowsChecksRunItAgainOnSave() {
        host = std::make_unique<QWidget>();
        auto* checks = new FieldChecks(host.get());
        field = new ArticleCodeField(host.get());
        field->setLeaveCheck([this] {
            leaves << field->text();
            return true;
        }, checks);
        field->setText(QStringLiteral("A100"));
        QVERIFY(checks->runAll());
        QCOMPARE(leaves, QStringList{QStringLiteral("A100")});
    }
};

TAVRO_QTEST_MAIN(ArticleFieldTest)
#include "qtest_article_field.moc"
