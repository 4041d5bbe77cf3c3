#pragma once
// What the window tests of the registrations share: typing as the operator
// does, each test's company year and program frame with the messages nobody
// queued an answer for, the controls of the window under test by name, and
// the review of the registrations driven to its "&Varia".

#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "tests/registrations/RegistrationKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <functional>
#include <memory>

namespace registrationtest {

inline void enter(QWidget* field) {
    field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// Lets the checks a key started run to their end.
inline void settle() { testsupport::Settle(); }

// Types `text` over what `field` holds and leaves it with Tab, letting the
// checks run.
inline void typeAndTab(QLineEdit* field, const QString& text) {
    enter(field);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    settle();
}

// Runs `drive` on the modal window of class W once it is shown.
template <class W> void whenShown(std::function<void(W*)> drive, bool* seen) {
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [drive, seen, poll] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w) {
            QTimer::singleShot(10, *poll);
            return;
        }
        *seen = true;
        drive(w);
    };
    QTimer::singleShot(0, *poll);
}

// A member of this type keeps the windows' registrations in the test binary.
template <class... W> struct KeepWindows {
    template <class T> static QWidget* make(QWidget* parent) { return new T(parent); }
    QWidget* (*makers[sizeof...(W)])(QWidget*) = {&make<W>...};
};

// The base of a window test class (beside QObject): its init() calls
// startOnCompanyYear(), puts its records, then activateMain(); its cleanup()
// calls finish().
class WindowKit {
public:
    // `window`: the registered name of the window under test.
    explicit WindowKit(const char* window) : window_(QLatin1String(window)) {}

protected:
    std::unique_ptr<testsupport::TestData> data;
    std::unique_ptr<testsupport::FrameAdapter> frame;
    QStringList unexpected;  // the texts of the messages nobody queued an answer for

    // A fresh company year and the program started on it, today 15/03/2024;
    // false when the start ended the program.
    bool startOnCompanyYear() {
        data = std::make_unique<testsupport::TestData>(true);
        unexpected.clear();
        frame = std::make_unique<testsupport::FrameAdapter>(*data);
        // After the adapter, which sets its own.
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        if (!frame->start()) return false;
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/") + G.FiscalYear;
        return true;
    }
    // The test's records written through and the main window active.
    bool activateMain() {
        vmx::VmxFlush(G.pc.handle);
        vmx::VmxFlush(G.civa.handle);
        QApplication::setActiveWindow(frame->main());
        return QTest::qWaitForWindowActive(frame->main());
    }
    void finish() {
        windows::unloadAll();
        frame.reset();
        data.reset();  // first: a failure here must not spoil the next test's start
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
    }

    template <class T> T* control(const QString& window, const QString& name) {
        T* c = frame->control<T>(window, name);
        if (!c) qFatal("%s.%s not found", qPrintable(window), qPrintable(name));
        return c;
    }
    template <class T> T* control(const QString& name) { return control<T>(window_, name); }
    QLineEdit* field(const char* name) { return control<QLineEdit>(window_, QLatin1String(name)); }
    // The element `i` of the column `column`, as "controp(0)".
    QLineEdit* row(const char* window, const char* column, int i) {
        return control<QLineEdit>(QLatin1String(window), QStringLiteral("%1(%2)").arg(QLatin1String(column)).arg(i));
    }
    QLineEdit* row(const char* column, int i) {
        return control<QLineEdit>(window_, QStringLiteral("%1(%2)").arg(QLatin1String(column)).arg(i));
    }
    static QWidget* focused() { return QApplication::focusWidget(); }

    // The cases of secondButtonFromTheTaxable(): the button clicked, its
    // Alt key pressed, or the button pressed and let go off it.
    static void secondButtonCases() {
        QTest::addColumn<QString>("how");
        QTest::newRow("clicked") << QStringLiteral("click");
        QTest::newRow("its Alt key") << QStringLiteral("Alt");
        QTest::newRow("pressed and let go off it") << QStringLiteral("off");
    }
    // The window opened from its menu key `key`, its head and first row's
    // account typed by `fillHead`, and a taxable amount typed in that row:
    // the second button ("&Annulla"), clicked or pressed by its Alt key,
    // closes the window at once, the code never entered on the way, nothing
    // beeping or asking.  Pressed and let go off it, it does not act: the
    // window stays and the amount is left then, whole: the total follows it
    // and the cursor goes on to the row's VAT code, where the operator's
    // next keys go; "&Registra" then stores the registration (`stored`
    // counts the register lines).
    void secondButtonFromTheTaxable(const char* key, const std::function<void()>& fillHead,
                                    const std::function<std::size_t()>& stored) {
        QFETCH(QString, how);
        QVERIFY(frame->trigger(QLatin1String(key)));
        settle();
        const QPointer<QWidget> w = frame->window(window_);
        QVERIFY(w);
        fillHead();
        QLineEdit* taxable = row("imponibile", 0);
        QLineEdit* code = row("codiva", 0);
        // (Told for as long as the field lives.)
        const auto codeEntries = std::make_shared<int>(0);
        OnFocusEntry(code, FocusChanges::fromInt(0x7f), [codeEntries] { ++*codeEntries; });
        QTest::mouseClick(taxable, Qt::LeftButton);
        settle();
        QTest::keyClicks(taxable, QStringLiteral("100"));
        // (The total follows the amount only once the amount is left.)
        QCOMPARE(field("text6")->text(), QString());
        auto* second = control<QPushButton>(QStringLiteral("Command2"));
        QCOMPARE(second->text(), QStringLiteral("&Annulla"));
        const int beeps = data->platform.beeps;
        data->responder.clear();
        if (how == QLatin1String("Alt")) QTest::keyClick(taxable, Qt::Key_A, Qt::AltModifier);
        else if (how == QLatin1String("off")) testsupport::PressAndLetGoOff(second);
        else QTest::mouseClick(second, Qt::LeftButton);
        settle();
        QCOMPARE(data->platform.beeps, beeps);
        QVERIFY(data->responder.messages().empty());
        if (how != QLatin1String("off")) {
            QTRY_VERIFY(!w || !w->isVisible());
            QCOMPARE(*codeEntries, 0);
            return;
        }
        QTRY_COMPARE(field("text6")->text(), QStringLiteral("100,00"));
        settle();
        QVERIFY(w && w->isVisible());
        QCOMPARE(focused(), static_cast<QWidget*>(code));
        QCOMPARE(*codeEntries, 1);
        QTest::keyClicks(focused(), QStringLiteral("22"));
        QCOMPARE(code->text(), QStringLiteral("22"));
        QTest::mouseClick(control<QPushButton>(QStringLiteral("command1")), Qt::LeftButton);
        settle();
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(QLatin1Char('|'))));
        QCOMPARE(stored(), std::size_t(1));
        QVERIFY(w && w->isVisible());
    }

    // The cases of refusedDateEnteredAgain(): the date typed, and the date
    // the field shows when it is refused.
    static void refusedDateCases() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zeros, which read as no date") << "0000" << "00/00/2024";
        QTest::newRow("a day April has not") << "3104" << "31/04/2024";
    }
    // The cursor back in the registration date: the date refused as it was
    // typed (`shown`), never the year's preset, on the day, nothing selected.
    void dateComesBack(DateField* date, const QString& shown) {
        QCOMPARE(focused(), static_cast<QWidget*>(date));
        QCOMPARE(date->dateText(), shown);
        QCOMPARE(date->cursorPosition(), 0);
        QVERIFY2(!date->hasSelectedText(), qPrintable(date->selectedText()));
    }
    // The registration date of the window, filled otherwise, typed over as
    // the case's `typed` (from the start of its preset mask) and left with
    // Tab, then typed so again and pressed to "&Registra": each time "La
    // data inserita non è valida" and the cursor back in the date showing
    // what was refused (dateComesBack); nothing written to the
    // window's register, whose lines of type Line are in archive `code`.
    // Then the day and the month of the 20th of March typed keep the year,
    // and "&Registra" stores that date.
    template <class Line> void refusedDateEnteredAgain(const char* code) {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const QString refused = QStringLiteral("La data inserita non è valida");
        auto registeredDates = [code] {
            QStringList dates;
            for (const auto& [key, line] : All<Line>(code)) dates << line.registrationDate;
            return dates;
        };
        auto* date = control<DateField>(QStringLiteral("text1"));
        auto* registra = control<QPushButton>(QStringLiteral("command1"));
        data->responder.clear();
        enter(date);
        for (bool byRegistra : {false, true}) {
            QTest::keyClicks(date, typed);
            QCOMPARE(date->dateText(), shown);
            data->responder.answer(AnswerOk);
            if (byRegistra) QTest::mouseClick(registra, Qt::LeftButton);
            else QTest::keyClick(date, Qt::Key_Tab);
            settle();
            QCOMPARE(data->responder.texts(), QStringList{refused});
            data->responder.clear();
            dateComesBack(date, shown);
        }
        QVERIFY(registeredDates().isEmpty());

        QTest::keyClicks(date, QStringLiteral("2003"));
        QTest::keyClick(date, Qt::Key_Tab);
        settle();
        QVERIFY(data->responder.messages().empty());
        QCOMPARE(date->dateText(), QStringLiteral("20/03/2024"));
        QVERIFY(focused() != date);
        registra->click();
        settle();
        const QStringList dates = registeredDates();
        QVERIFY(!dates.isEmpty());
        for (const QString& d : dates) QCOMPARE(d, QStringLiteral("20/03/2024"));
    }

    // The same date refused by "&Registra" with the program's own message
    // window, closed by Enter and then by a click: each time the cursor
    // comes back into the date as refused (dateComesBack), the whole date
    // typed next replaces it, and "&Registra" stores that one.
    template <class Line> void refusedDateReplacedAfterTheMessageWindow(const char* code) {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto* date = control<DateField>(QStringLiteral("text1"));
        auto* registra = control<QPushButton>(QStringLiteral("command1"));
        data->responder.clear();
        enter(date);
        for (auto how : {testsupport::RealMessages::Close::Enter, testsupport::RealMessages::Close::Click}) {
            QTest::keyClicks(date, typed);
            QCOMPARE(date->dateText(), shown);
            testsupport::RealMessages messages(how, data->responder);
            QTest::mouseClick(registra, Qt::LeftButton);
            settle();
            QVERIFY(messages.backIn(date));
            settle();
            QCOMPARE(messages.texts, QStringList{QStringLiteral("La data inserita non è valida")});
            dateComesBack(date, shown);
        }
        QVERIFY(All<Line>(code).empty());
        QTest::keyClicks(date, QStringLiteral("20032024"));
        QCOMPARE(date->dateText(), QStringLiteral("20/03/2024"));
        QTest::mouseClick(registra, Qt::LeftButton);
        settle();
        QVERIFY(data->responder.messages().empty());
        const auto lines = All<Line>(code);
        QVERIFY(!lines.empty());
        for (const auto& [key, line] : lines) QCOMPARE(line.registrationDate, QStringLiteral("20/03/2024"));
    }

    // In the review on the screen: the register chosen listed from `date`,
    // the date left with Tab.
    void listReviewFrom(const QString& date) {
        auto* d = control<DateField>(QStringLiteral("ANN"), QStringLiteral("text1"));
        enter(d);
        d->setDateText(date);
        QTest::keyClick(d, Qt::Key_Tab);
        QApplication::processEvents();
    }
    testsupport::ViewRows reviewList() {
        return testsupport::ViewRows(control<QWidget>(QStringLiteral("ANN"), QStringLiteral("List1")));
    }
    // "&Varia" on the row chosen: its revision opens (and is met by its handler).
    void pressVaria() {
        control<QPushButton>(QStringLiteral("ANN"), QStringLiteral("command1"))->click();
        QApplication::processEvents();
    }

private:
    QString window_;
};

}  // namespace registrationtest
