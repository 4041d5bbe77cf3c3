#pragma once
// A QtTest main in the program's conditions: offscreen, Italian locale, Qt's
// own texts (dialogs, standard menus and buttons) in Italian.
//
// The window tests of a folder are built into one program (with
// TAVRO_QTEST_REGISTRY defined): there each test file registers its class by
// name, and the program's main (tests/support/qtest_registry_main.cpp) runs
// the class named by its first argument, so that every file's tests still run
// in a process of their own.  Built alone, the file has its own main.

#include "shared/QtItalian.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

namespace testsupport {
// Runs one registered test class: argc/argv as QTest::qExec takes them.
using QtTestRunner = int (*)(int argc, char** argv);
// Records the runner of `testClass`; returns true (for a static initialiser).
bool RegisterQtTest(const char* testClass, QtTestRunner run);
} // namespace testsupport

#define TAVRO_QTEST_ITALIAN_BODY(TestClass)                                    \
    qputenv("QT_QPA_PLATFORM", "offscreen");                                   \
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));            \
    QApplication app(argc, argv);                                              \
    LoadQtItalianTranslations(app);                                            \
    TestClass tc;                                                              \
    QTEST_SET_MAIN_SOURCE_PATH                                                 \
    return QTest::qExec(&tc, argc, argv);

// What QTEST_MAIN does, for the tests that run with Qt's own settings.
#define TAVRO_QTEST_PLAIN_BODY(TestClass)                                      \
    QTest::Internal::callInitMain<TestClass>();                                \
    QApplication app(argc, argv);                                              \
    app.setAttribute(Qt::AA_Use96Dpi, true);                                   \
    TestClass tc;                                                              \
    QTEST_SET_MAIN_SOURCE_PATH                                                 \
    return QTest::qExec(&tc, argc, argv);

#ifdef TAVRO_QTEST_REGISTRY
#define TAVRO_QTEST_WITH_BODY(TestClass, BODY)                                 \
    static int tavroRunQtTest_##TestClass(int argc, char** argv) {             \
        BODY(TestClass)                                                        \
    }                                                                          \
    static const bool tavroQtTestRegistered_##TestClass =                      \
        testsupport::RegisterQtTest(#TestClass, &tavroRunQtTest_##TestClass);
#else
#define TAVRO_QTEST_WITH_BODY(TestClass, BODY)                                 \
    int main(int argc, char** argv) { BODY(TestClass) }
#endif

#define TAVRO_QTEST_MAIN(TestClass) TAVRO_QTEST_WITH_BODY(TestClass, TAVRO_QTEST_ITALIAN_BODY)
// The test runs as under QTEST_MAIN: Qt's default locale and texts.
#define TAVRO_QTEST_PLAIN_MAIN(TestClass) TAVRO_QTEST_WITH_BODY(TestClass, TAVRO_QTEST_PLAIN_BODY)
