#include "shared/QtItalian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Texts that Qt 6 asks for under a context of its own while the catalogues
// of the machine still hold them under the context they had before (the
// file dialog's "Folder", "Drive", "Shortcut" came from the file dialog).
class OlderContexts : public QTranslator {
public:
    OlderContexts(const QTranslator* base, QObject* parent) : QTranslator(parent), base_(base) {}
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") == 0 || qstrcmp(context, "QFileIconProvider") == 0)
            return base_->translate("QFileDialog", source, disambiguation, n);
        return {};
    }
    bool isEmpty() const override { return false; }

private:
    const QTranslator* base_;
};

}  // namespace

bool LoadQtItalianTranslations(QCoreApplication& app) {
    static const char* const Property = "tavroQtItalian";
    // Dates, month and day names and numbers of Qt's own widgets follow the
    // default locale, whatever the machine's.
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QLocale::setDefault(italian);
    if (app.property(Property).toBool()) return true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The base catalogue first; the modules' catalogues add their own
    // contexts and are passed over where the machine lacks them.
    const QTranslator* base = nullptr;
    for (const char* catalogue : {"qtbase", "qtmultimedia"}) {
        auto* t = new QTranslator(&app);
        if (t->load(italian, QLatin1String(catalogue), QStringLiteral("_"), folder) && app.installTranslator(t)) {
            if (QLatin1String(catalogue) == QLatin1String("qtbase")) base = t;
        } else {
            delete t;
        }
    }
    if (base) app.installTranslator(new OlderContexts(base, &app));
    app.setProperty(Property, base != nullptr);
    return base != nullptr;
}
