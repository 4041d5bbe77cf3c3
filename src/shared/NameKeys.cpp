// Names as the operator reads them.
#include "shared/NameKeys.h"

#include <QHash>
#include <QStringList>

namespace names {

namespace {

// Each character is folded on its own, so that a key is as long as its
// name and the case forms of a name are those of its characters.
char16_t fold(char16_t c) { return char16_t(QChar::toCaseFolded(char32_t(c))); }

// The characters of the basic plane grouped by their folded form, for the
// forms that more than one character folds to.
const QHash<char16_t, QString>& formsByFold() {
    static const QHash<char16_t, QString> forms = [] {
        QHash<char16_t, QString> all;
        for (char32_t u = 0; u <= 0xFFFF; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF) continue;
            all[fold(char16_t(u))] += QChar(char16_t(u));
        }
        QHash<char16_t, QString> several;
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (it.value().size() > 1) several.insert(it.key(), it.value());
        return several;
    }();
    return forms;
}

}  // namespace

QString NameKey(const QString& name) {
    QString key = name.trimmed();
    for (QChar& c : key) c = QChar(fold(c.unicode()));
    return key;
}

bool SameName(const QString& a, const QString& b) { return NameKey(a) == NameKey(b); }

QString CaseForms(QChar c) {
    // Built in ascending order of the characters.
    return formsByFold().value(fold(c.unicode()), QString(c));
}

const QString& BlankCharacters() {
    static const QString blanks = [] {
        QString all;
        for (char32_t u = 0; u <= 0xFFFF; ++u)
            if (QChar::isSpace(u)) all += QChar(char16_t(u));
        return all;
    }();
    return blanks;
}

QString CompleteFromNames(const QStringList& names, const QString& typed) {
    if (typed.isEmpty()) return QString();
    if (names.contains(typed)) return typed;
    for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (const QString& n : names)
            if (n.startsWith(typed, cs)) return n;
    return QString();
}

}  // namespace names
