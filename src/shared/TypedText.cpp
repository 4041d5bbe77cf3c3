#include "shared/TypedText.h"

namespace {

bool isLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isRefused(char16_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;  // control characters, NUL and tab among them
    if (c == 0x2028 || c == 0x2029) return true;             // line and paragraph separators
    // Marks and embeddings that change the direction of the text.
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

bool HasRefusedCharacters(const QString& text) {
    for (QChar c : text)
        if (isRefused(c.unicode())) return true;
    return false;
}

QString SingleLineText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (isLineBreak(c.unicode())) break;
        if (!isRefused(c.unicode())) out.append(c);
    }
    return out;
}
