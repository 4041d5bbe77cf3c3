#include "shared/QtItalian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool LoadQtItalianTranslations(QCoreApplication& app) {
    static const char* const Property = "tavroQtItalian";
    if (app.property(Property).toBool()) return true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    // The base catalogue first; the modules' catalogues add their own
    // contexts and are passed over where the machine lacks them.
    bool base = false;
    for (const char* catalogue : {"qtbase", "qtmultimedia"}) {
        auto* t = new QTranslator(&app);
        if (t->load(italian, QLatin1String(catalogue), QStringLiteral("_"), folder) && app.installTranslator(t)) {
            if (QLatin1String(catalogue) == QLatin1String("qtbase")) base = true;
        } else {
            delete t;
        }
    }
    app.setProperty(Property, base);
    return base;
}
