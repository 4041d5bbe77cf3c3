#pragma once
// Typed access to the archives: a record struct (see records/RecordFields.h)
// crosses into the library field by field, in layout order; an "A" field
// crosses as a JSON array.

#include "shared/archive/Vmx.h"
#include "shared/records/RecordFields.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace vmx {

namespace codec {

// A text as a JSON string.  Runs of characters that need no escape are
// encoded whole, so that a character outside the basic plane (two UTF-16
// units) comes out as its one UTF-8 sequence, as in a text column.
inline void appendJson(QByteArray& out, const QString& s) {
    out += '"';
    const QStringView all(s);
    qsizetype run = 0;  // where the characters taken as they are begin
    for (qsizetype i = 0; i < all.size(); ++i) {
        const char16_t u = all.at(i).unicode();
        if (u != '"' && u != '\\' && u >= 0x20) continue;
        out += all.mid(run, i - run).toUtf8();
        run = i + 1;
        if (u == '"' || u == '\\') {
            out += '\\';
            out += char(u);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(u));
            out += buf;
        }
    }
    out += all.mid(run).toUtf8();
    out += '"';
}
// A finite number (the writer refuses the others before it gets here), in
// the fewest digits that read back as the same double.  A negative zero is
// written with its point, so that it reads back as a double with its sign
// rather than as the integer 0.
inline void appendJson(QByteArray& out, double v) {
    if (v == 0 && std::signbit(v)) {
        out += "-0.0";
        return;
    }
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}
inline void appendJson(QByteArray& out, qint16 v) { out += QByteArray::number(v); }
inline void appendJson(QByteArray& out, qint32 v) { out += QByteArray::number(v); }

// False for a number JSON and the design do not hold (NaN, infinities).
inline bool finite(const QString&) { return true; }
inline bool finite(double v) { return std::isfinite(v); }
inline bool finite(qint16) { return true; }
inline bool finite(qint32) { return true; }
template <class T, std::size_t N> bool finite(const std::array<T, N>& a) {
    for (const T& e : a)
        if (!finite(e)) return false;
    return true;
}

template <class T, std::size_t N> QByteArray toJson(const std::array<T, N>& a) {
    QByteArray out;
    out.reserve(int(N) * 4 + 2);
    out += '[';
    for (std::size_t i = 0; i < N; ++i) {
        if (i) out += ',';
        appendJson(out, a[i]);
    }
    out += ']';
    return out;
}

// Reads the elements of a JSON array column one by one: texts with every
// escape (a character outside the basic plane may come as two "\\u" halves
// from another tool), numbers with their sign (a negative zero stays one,
// which a JSON document would turn into the integer 0), null as empty.  An
// element of another type reads as empty or 0; a text that is no JSON array
// is a damaged record.
class ArrayReader {
public:
    explicit ArrayReader(const QByteArray& json) : p_(json.constData()), end_(p_ + json.size()) {
        skipBlanks();
        ok_ = p_ < end_ && *p_ == '[';
        if (ok_) ++p_;
    }
    bool ok() const { return ok_; }
    // Moves to the next element: false at the array's end (or a fault).
    bool next() {
        if (!ok_) return false;
        skipBlanks();
        if (p_ < end_ && *p_ == ']') return false;
        if (!first_) {
            if (p_ >= end_ || *p_ != ',') return fail();
            ++p_;
            skipBlanks();
        }
        first_ = false;
        return p_ < end_ || fail();
    }
    void read(QString& out) {
        out.clear();
        if (*p_ != '"') {
            skipValue();
            return;
        }
        ++p_;
        const char* run = p_;
        while (p_ < end_ && *p_ != '"') {
            if (*p_ != '\\') {
                ++p_;
                continue;
            }
            out += QString::fromUtf8(run, p_ - run);
            if (++p_ >= end_) {
                fail();
                return;
            }
            const char e = *p_++;
            switch (e) {
            case 'b': out += QChar(8); break;
            case 'f': out += QChar(12); break;
            case 'n': out += QChar(10); break;
            case 'r': out += QChar(13); break;
            case 't': out += QChar(9); break;
            case 'u': {
                bool hex = end_ - p_ >= 4;
                const ushort unit = hex ? QByteArray(p_, 4).toUShort(&hex, 16) : 0;
                if (!hex) {
                    fail();
                    return;
                }
                out += QChar(unit);
                p_ += 4;
                break;
            }
            default: out += QLatin1Char(e);  // '"', '\\' and '/'
            }
            run = p_;
        }
        if (p_ >= end_) {
            fail();
            return;
        }
        out += QString::fromUtf8(run, p_ - run);
        ++p_;
    }
    void read(double& out) {
        // The usual element, a plain number ended by a comma, the bracket or
        // a blank, is converted in one pass; any other goes the long way.
        const char* at = p_ < end_ && *p_ == '-' ? p_ + 1 : p_;
        if (at < end_ && ((*at >= '0' && *at <= '9') || *at == '.')) {
            const auto r = std::from_chars(p_, end_, out);
            if (r.ec == std::errc() &&
                (r.ptr == end_ || *r.ptr == ',' || *r.ptr == ']' || *r.ptr == ' ' || *r.ptr == '\n' ||
                 *r.ptr == '\r' || *r.ptr == '\t')) {
                p_ = r.ptr;
                return;
            }
        }
        const auto [start, stop] = number();
        out = toDouble(start, stop);
    }
    void read(qint16& out) { out = qint16(integer()); }
    void read(qint32& out) { out = qint32(integer()); }

private:
    void skipBlanks() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool fail() {
        ok_ = false;
        return false;
    }
    static bool numberChar(char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E' || c == '+';
    }
    // The characters of a number element, read where they stand: every
    // array field read goes through here, and copying each element out to
    // convert it cost more than the reading of the record.
    std::pair<const char*, const char*> number() {
        const char* start = p_;
        while (p_ < end_ && numberChar(*p_)) ++p_;
        const char* stop = p_;
        if (stop == start) skipValue();
        return {start, stop};
    }
    // A leading "+" is taken, as the writer of an older file may have put
    // one; anything not wholly a number reads as 0.
    static const char* afterPlus(const char* start, const char* stop) {
        return stop - start > 1 && *start == '+' && start[1] != '-' && start[1] != '+' ? start + 1 : start;
    }
    static double toDouble(const char* start, const char* stop) {
        start = afterPlus(start, stop);
        double v = 0;
        const auto r = std::from_chars(start, stop, v);
        return r.ec == std::errc() && r.ptr == stop ? v : 0.0;
    }
    qint64 integer() {
        auto [start, stop] = number();
        start = afterPlus(start, stop);
        qint64 v = 0;
        const auto r = std::from_chars(start, stop, v);
        return r.ec == std::errc() && r.ptr == stop ? v : qint64(toDouble(start, stop));
    }
    // An element of another type: passed over up to the next comma or the end.
    void skipValue() {
        if (p_ < end_ && *p_ == '"') {
            QString ignored;
            read(ignored);
            return;
        }
        int depth = 0;
        for (; p_ < end_; ++p_) {
            if (*p_ == '[' || *p_ == '{') ++depth;
            else if ((*p_ == ']' || *p_ == '}') && depth-- == 0) return;
            else if (*p_ == ',' && depth == 0) return;
        }
    }
    const char* p_;
    const char* end_;
    bool ok_ = true;
    bool first_ = true;
};

// Puts a record's fields into the library's sink.
struct Put {
    FieldSink& s;
    void operator()(const QString& v) { s.text(v); }
    void operator()(const double& v) { s.real(v); }
    void operator()(const qint16& v) { s.integer(v); }
    void operator()(const qint32& v) { s.integer(v); }
    template <class T, std::size_t N> void operator()(const std::array<T, N>& a) { s.array(toJson(a)); }
};

// Takes a record's fields from the library's source.
struct Get {
    FieldSource& s;
    bool ok = true;
    void operator()(QString& v) { v = s.text(); }
    void operator()(double& v) { v = s.real(); }
    void operator()(qint16& v) { v = qint16(s.integer()); }
    void operator()(qint32& v) { v = qint32(s.integer()); }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a) {
        a.fill(T{});
        const QByteArray json = s.array();
        ArrayReader r(json);
        for (std::size_t i = 0; i < N && r.next(); ++i) r.read(a[i]);
        ok = ok && r.ok();
    }
};

// A plain encoding of every field, for comparing two records whole.
struct Writer {
    QByteArray out;
    void raw(const void* p, int n) { out.append(static_cast<const char*>(p), n); }
    void operator()(const QString& s) {
        const QByteArray u = s.toUtf8();
        const qint32 n = qint32(u.size());
        raw(&n, sizeof n);
        out.append(u);
    }
    void operator()(const double& v) { raw(&v, sizeof v); }
    void operator()(const qint16& v) { raw(&v, sizeof v); }
    void operator()(const qint32& v) { raw(&v, sizeof v); }
    template <class T, std::size_t N> void operator()(const std::array<T, N>& a) {
        for (const T& e : a) (*this)(e);
    }
};

}  // namespace codec

// Every field of a record in one byte string: equal records give equal bytes.
template <class R> QByteArray encodeRecord(const R& r) {
    codec::Writer w;
    const_cast<R&>(r).fields([&w](const auto& f) { w(f); });
    return w.out;
}

// The column names of a record type, one per field.
template <class R> QStringList columnsOf() { return QString::fromLatin1(R::fieldNames).split(QLatin1Char(',')); }

// True when the open archive's layout lists the same fields as R.  A
// handle's layout never changes and no handle number is given twice, so the
// handle last found to match is not compared again: a walk reads through one
// handle, and building the layout's signature cost as much as the read.
template <class R> bool layoutMatches(Handle h) {
    static const QString sig = rec::signatureOf<R>();
    static thread_local Handle matched = 0;
    if (h != 0 && h == matched) return layoutOf(h) != nullptr;
    const Layout* l = layoutOf(h);
    if (!l || l->signature() != sig) return false;
    matched = h;
    return true;
}

// True when every number of the record is finite.
template <class R> bool allFinite(const R& r) {
    bool ok = true;
    const_cast<R&>(r).fields([&ok](const auto& f) { ok = ok && codec::finite(f); });
    return ok;
}

// A record holding a number that is not finite is refused whole
// (BadArgument): no field of it is written, none stored as 0.
template <class R> qint16 VmxPut(Handle h, const QString& primaryKey, const R& r, int mode) {
    if (!layoutOf(h)) return BadHandle;
    if (!layoutMatches<R>(h)) return BadArgument;
    if (!allFinite(r)) return BadArgument;
    return VmxPutFields(h, primaryKey, mode, [&r](FieldSink& s) {
        codec::Put p{s};
        const_cast<R&>(r).fields([&p](const auto& f) { p(f); });
    });
}

namespace detail {
// The frame of every typed read: the handle and the record type checked, and
// a read that fails leaving the record, its key and its index value empty,
// so no caller can go on with the values of an earlier read.  `read` makes
// the read itself and answers its status.
template <class R, class Read>
qint16 getRecord(Handle h, QString& keyFound, QString& primaryKey, R& r, Read&& read) {
    if (!layoutOf(h)) {
        rec::clear(r);
        return BadHandle;
    }
    if (!layoutMatches<R>(h)) {
        rec::clear(r);
        return BadArgument;
    }
    const qint16 st = read();
    if (st != Ok) {
        rec::clear(r);
        keyFound.clear();
        primaryKey.clear();
    }
    return st;
}
}  // namespace detail

// A read that fails leaves the record empty, so no caller can go on with the
// values of an earlier read.
template <class R>
qint16 VmxGet(Handle h, int keyField, int mode, const QString& keySought, QString& keyFound, QString& primaryKey,
              R& r) {
    return detail::getRecord(h, keyFound, primaryKey, r, [&] {
        return VmxGetFields(h, keyField, mode, keySought, keyFound, primaryKey, [&r](FieldSource& s) {
            codec::Get g{s};
            r.fields([&g](auto& f) { g(f); });
            return g.ok;
        });
    });
}

}  // namespace vmx
