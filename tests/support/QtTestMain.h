#pragma once
// A QtTest main in the program's conditions: offscreen, Italian locale, Qt's
// own texts (dialogs, standard menus and buttons) in Italian.

#include "shared/QtItalian.h"

#include <QApplication>
#include <QLocale>
#include <QtTest>

#define TAVRO_QTEST_MAIN(TestClass)                                            \
    int main(int argc, char** argv) {                                          \
        qputenv("QT_QPA_PLATFORM", "offscreen");                               \
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));        \
        QApplication app(argc, argv);                                          \
        LoadQtItalianTranslations(app);                                        \
        TestClass tc;                                                          \
        QTEST_SET_MAIN_SOURCE_PATH                                             \
        return QTest::qExec(&tc, argc, argv);                                  \
    }
