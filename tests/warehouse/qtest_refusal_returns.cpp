// What the operator meets after a refusal in the article entry and the stock
// movement entry, with the program's own message window closed by Enter or
// by a click: the refused field gets the cursor back as the operator's Tab
// enters it, an amount, a code or the typed text of a list with its whole
// content selected, so the value typed next replaces the refused one, and
// the date as it was refused, the cursor on the day, so the day and the
// month typed keep the year; and a page of list prices opened on the price
// used last is selected by the first click.

#include "tests/warehouse/ArticleKit.h"
#include "warehouse/ArticleCodeField.h"
#include "tests/warehouse/StockKit.h"
#include "warehouse/REGMAG.h"
#include "warehouse/REGMOVM.h"
#include "warehouse/ricercam.h"
#include "warehouse/ricercam2.h"

#include "shared/EntryFields.h"
#include "shared/State.h"
#include "tests/support/Adapter.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Waits.h"
#include "tests/support/Typing.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

using testsupport::FrameAdapter;
using testsupport::RealMessages;
using testsupport::TestData;

class RefusalReturnsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;

    QWidget* open(const char* key, const char* name) {
        if (!frame->trigger(QLatin1String(key))) qFatal("menu key %s", key);
        QWidget* w = frame->window(QLatin1String(name));
        if (!w) qFatal("window %s did not open", name);
        QApplication::setActiveWindow(w->window());
        if (!QTest::qWaitForWindowActive(w->window())) qFatal("window %s not active", name);
        testsupport::Settle();
        return w;
    }
    void enter(QLineEdit* field, const QString& text) { testsupport::EnterAndTab(field, text); }

private slots:
    void init() {
        windows::registerWindowClass<REGMAG>();
        windows::registerWindowClass<REGMOVM>();
        windows::registerWindowClass<ricercam>();
        windows::registerWindowClass<ricercam2>();
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        G.param.rb.nameCompletionOn = 0;
        G.param.rb.priceDecimals = 2;
        articletest::PutVat(QStringLiteral("01"), QStringLiteral("22"));
        stockkit::StoreParties({{"00101", "Alba Forniture", "f", "TO", 2}});
        stockkit::StoreArticles({{"A1", "Dadi", "", "", {}}});
    }
    void cleanup() {
        windows::unloadAll();
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        frame.reset();
        data.reset();
    }

    // A value refused, the message window closed, a good value typed: the
    // field shows the good value alone.
    void theNextKeysReplaceWhatWasRefused_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("byRegistra");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QString amount = QStringLiteral("Importo non valido");
        for (const char* by : {"Enter", "click"}) {
            QTest::addRow("REGMAG list price 1, %s", by)
                << "REGMAG" << "listino(1)" << "1,234.5" << false << amount << "1,50" << "1,50";
            QTest::addRow("REGMAG barcode at Registra, %s", by)
                << "REGMAG" << "text2" << "800123456789" << true << "Codice a barre non valido" << "8001234567897"
                << "8001234567897";
            QTest::addRow("REGMOVM quantity, %s", by) << "REGMOVM" << "text5" << "2,5.55" << false << amount << "100"
                                                      << "100,00";
            QTest::addRow("REGMOVM price, %s", by) << "REGMOVM" << "text6" << "1,234.5" << false << amount << "0,60"
                                                   << "0,60";
            QTest::addRow("REGMOVM date, %s", by) << "REGMOVM" << "text2" << "00/00/0000" << false
                                                  << "La data inserita non è valida" << "15032024" << "15/03/2024";
            QTest::addRow("REGMOVM date April has not, %s", by) << "REGMOVM" << "text2" << "31/04/2024" << false
                                                                << "La data inserita non è valida" << "1412"
                                                                << "14/12/2024";
        }
    }
    void theNextKeysReplaceWhatWasRefused() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, refused);
        QFETCH(bool, byRegistra);
        QFETCH(QString, message);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const auto how = QByteArray(QTest::currentDataTag()).endsWith("Enter") ? RealMessages::Close::Enter
                                                                               : RealMessages::Close::Click;
        QWidget* w = nullptr;
        if (window == QLatin1String("REGMAG")) {
            auto* regmag = static_cast<REGMAG*>(open("p2", "REGMAG"));
            w = regmag;
            regmag->page.text1->setText(QStringLiteral("B7"));
            regmag->page.text4->setText(QStringLiteral("Viti"));
            regmag->page.Combo1->setEditText(QStringLiteral("01"));
        } else {
            auto* regmovm = static_cast<REGMOVM*>(open("p6", "REGMOVM"));
            w = regmovm;
            enter(regmovm->text1, QStringLiteral("Alba Forniture"));
            if (field != QLatin1String("text2")) enter(regmovm->text2, QStringLiteral("15/03/2024"));
            enter(regmovm->text4, QStringLiteral("A1"));
            if (field == QLatin1String("text6")) enter(regmovm->text5, QStringLiteral("2"));
        }
        auto* f = frame->control<QLineEdit>(window, field);
        QVERIFY(f);
        if (auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("TabPro1"))) {
            tabs->setCurrentWidget(f->parentWidget());
            testsupport::Settle();
        }
        f->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        if (auto* date = qobject_cast<DateField*>(f)) date->setDateText(refused);
        else f->setText(refused);
        {
            RealMessages messages(how, data->responder);
            if (byRegistra) QTest::mouseClick(frame->control<QPushButton>(window, QStringLiteral("command1")), Qt::LeftButton);
            else QTest::keyClick(f, Qt::Key_Tab);
            testsupport::Settle();
            QVERIFY(messages.backIn(f));
            QCOMPARE(messages.texts, QStringList{message});
            if (auto* date = qobject_cast<DateField*>(f)) {
                testsupport::Settle();
                // The refused date as typed, never the year's preset.
                QCOMPARE(date->dateText(), refused);
                QCOMPARE(date->cursorPosition(), 0);
                QVERIFY2(!date->hasSelectedText(), qPrintable(date->selectedText()));
            } else {
                QCOMPARE(f->selectedText(), f->text());
            }
            QTest::keyClicks(f, typed);
            QCOMPARE(qobject_cast<DateField*>(f) ? qobject_cast<DateField*>(f)->dateText() : f->text(),
                     qobject_cast<DateField*>(f) ? shown : typed);
            if (!byRegistra) {
                QTest::keyClick(f, Qt::Key_Tab);
                testsupport::Settle();
            }
            QCOMPARE(messages.shown, 1);
        }
        QCOMPARE(qobject_cast<DateField*>(f) ? qobject_cast<DateField*>(f)->dateText() : f->text(), shown);
    }

    // A VAT code refused at Registra (pressed by its Alt key): after the
    // message the typed text of the list is selected whole, so the code
    // typed next replaces the refused one instead of joining it, and leaving
    // it by Tab and coming back selects it whole too.
    void aVatCodeRefusedComesBackSelectedWhole_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Enter") << int(RealMessages::Close::Enter);
        QTest::newRow("click") << int(RealMessages::Close::Click);
    }
    void aVatCodeRefusedComesBackSelectedWhole() {
        QFETCH(int, how);
        auto* w = static_cast<REGMAG*>(open("p2", "REGMAG"));
        w->page.text1->setText(QStringLiteral("B7"));
        w->page.text4->setText(QStringLiteral("Viti"));
        QComboBox* vat = w->page.Combo1;
        vat->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QTest::keyClicks(vat->lineEdit(), QStringLiteral("2222"));
        {
            RealMessages messages(RealMessages::Close(how), data->responder);
            QTest::keyClick(vat->lineEdit(), Qt::Key_R, Qt::AltModifier);
            testsupport::Settle();
            QVERIFY(messages.backIn(vat));
            testsupport::Settle();
            QCOMPARE(messages.texts, QStringList{QStringLiteral("Codice iva non valido")});
            QCOMPARE(vat->currentText(), QStringLiteral("2222"));
            QCOMPARE(vat->lineEdit()->selectedText(), QStringLiteral("2222"));
            QTest::keyClicks(vat->lineEdit(), QStringLiteral("01"));
            QCOMPARE(vat->currentText(), QStringLiteral("01"));
            QCOMPARE(messages.shown, 1);
        }
        QTest::keyClick(vat->lineEdit(), Qt::Key_Tab);
        testsupport::Settle();
        vat->setFocus(Qt::BacktabFocusReason);
        testsupport::Settle();
        QCOMPARE(vat->lineEdit()->selectedText(), QStringLiteral("01"));
    }

    // The page of list prices opens with the cursor in the price used last;
    // the operator's click there selects it, and the price typed replaces it.
    void theListPricesPageOpensOnAPriceTheFirstClickSelects() {
        auto* w = static_cast<REGMAG*>(open("p2", "REGMAG"));
        QTabWidget* tabs = w->page.TabPro1;
        auto* price3 = frame->control<AmountField>(QStringLiteral("REGMAG"), QStringLiteral("listino(3)"));
        tabs->setCurrentWidget(price3->parentWidget());
        testsupport::Settle();
        price3->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(price3, QStringLiteral("3"));
        QTest::keyClick(price3, Qt::Key_Tab);
        testsupport::Settle();
        QCOMPARE(price3->text(), QStringLiteral("3,00"));
        price3->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        // Back on the first page, then the page of list prices clicked open.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
        testsupport::Settle();
        QVERIFY(tabs->currentIndex() == 0);
        w->page.text4->setFocus(Qt::MouseFocusReason);
        testsupport::Settle();
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        testsupport::Settle();
        QTRY_VERIFY(price3->hasFocus());
        QTest::mouseClick(price3, Qt::LeftButton, {}, QPoint(price3->width() - 4, price3->height() / 2));
        testsupport::Settle();
        QCOMPARE(price3->selectedText(), QStringLiteral("3,00"));
        QTest::keyClicks(price3, QStringLiteral("4,00"));
        QCOMPARE(price3->text(), QStringLiteral("4,00"));
    }
};

TAVRO_QTEST_MAIN(RefusalReturnsTest)
#include "qtest_refusal_returns.moc"
