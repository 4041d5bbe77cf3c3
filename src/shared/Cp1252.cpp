// The Windows-1252 code page.
#include "shared/Cp1252.h"

namespace cp1252 {

namespace {
// The characters of 0x80..0x9F (0: unassigned there); the other bytes are
// the Latin-1 characters of the same number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

QChar FromByte(uchar b) {
    if (b >= 0x80 && b < 0xA0) {
        const char16_t c = kHigh[b - 0x80];
        return c ? QChar(c) : QChar(0xFFFD);
    }
    return QChar(b);
}

int ToByte(QChar c) {
    const ushort u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] && kHigh[i] == u) return 0x80 + i;
    return -1;
}

QString Decode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) out += FromByte(uchar(b));
    return out;
}

qsizetype Encode(const QString& text, QByteArray& out) {
    // One byte per character: the bytes are written in place, not appended
    // one by one (a telematic file holds a hundred million of them).
    const qsizetype start = out.size();
    const qsizetype n = text.size();
    out.resize(start + n);
    char* to = out.data() + start;
    const QChar* from = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const ushort u = from[i].unicode();
        const int b = u < 0x80 ? int(u) : ToByte(from[i]);
        if (b < 0) {
            out.truncate(start);
            return i;
        }
        to[i] = char(b);
    }
    return -1;
}

bool CanEncode(const QString& text) {
    for (QChar c : text)
        if (ToByte(c) < 0) return false;
    return true;
}

}  // namespace cp1252
