/*
 * Reads and writes the single line of the rr file. RrItem takes the line's first item, plain or
 * quoted; RrLineFor builds the line RrItem reads back unchanged; RrFolder adds one final slash.
 */
#include "shared/RrFile.h"

QString RrItem(const QString& line) {
    QString text = line;
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
    if (!text.startsWith(QLatin1Char('"'))) {
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        return comma < 0 ? text : text.left(comma);
    }
    QString item;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('"')) {
            item.append(text.at(i));
        } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
            item.append(QLatin1Char('"'));
            ++i;
        } else {
            break;  // the closing quote
        }
    }
    return item;
}

QString RrLineFor(const QString& item) {
    // An item with a comma, a leading quote or a line end would not read back whole, so it is
    // quoted: a,b becomes "a,b".
    if (RrItem(item) == item && !item.contains(QLatin1Char('\n')) && !item.contains(QLatin1Char('\r'))) return item;
    QString quoted = item;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString RrFolder(const QString& item) {
    if (item.isEmpty() || item.endsWith(QLatin1Char('/'))) return item;
    return item + QLatin1Char('/');
}
