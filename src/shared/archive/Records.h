#pragma once
// Typed access to the archives: a record struct (see records/RecordFields.h)
// crosses into the library field by field, in layout order; an "A" field
// crosses as a JSON array.

#include "shared/archive/Vmx.h"
#include "shared/records/RecordFields.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vmx {

namespace codec {

inline void appendJson(QByteArray& out, const QString& s) {
    out += '"';
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u == '"' || u == '\\') {
            out += '\\';
            out += char(u);
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(u));
            out += buf;
        } else {
            out += QString(ch).toUtf8();
        }
    }
    out += '"';
}
inline void appendJson(QByteArray& out, double v) {
    // A number JSON cannot hold is stored as 0 rather than as text.
    out += std::isfinite(v) ? QByteArray::number(v, 'g', 17) : QByteArray("0");
}
inline void appendJson(QByteArray& out, qint16 v) { out += QByteArray::number(v); }
inline void appendJson(QByteArray& out, qint32 v) { out += QByteArray::number(v); }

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

inline void fromJson(const QJsonValue& v, QString& out) { out = v.toString(); }
inline void fromJson(const QJsonValue& v, double& out) { out = v.toDouble(); }
inline void fromJson(const QJsonValue& v, qint16& out) { out = qint16(v.toInteger()); }
inline void fromJson(const QJsonValue& v, qint32& out) { out = qint32(v.toInteger()); }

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
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(s.array(), &err);
        if (err.error != QJsonParseError::NoError || !doc.isArray()) {
            ok = false;
            return;
        }
        const QJsonArray arr = doc.array();
        for (std::size_t i = 0; i < N && i < std::size_t(arr.size()); ++i) fromJson(arr.at(qsizetype(i)), a[i]);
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

template <class R> qint16 VmxPut(Handle h, const QString& primaryKey, const R& r, int mode) {
    if (!layoutOf(h)) return BadHandle;
    if (!layoutMatches<R>(h)) return BadArgument;
    return VmxPutFields(h, primaryKey, mode, [&r](FieldSink& s) {
        codec::Put p{s};
        const_cast<R&>(r).fields([&p](const auto& f) { p(f); });
    });
}

// A read that fails leaves the record empty, so no caller can go on with the
// values of an earlier read.
template <class R>
qint16 VmxGet(Handle h, int keyField, int mode, const QString& keySought, QString& keyFound, QString& primaryKey,
              R& r) {
    if (!layoutOf(h)) {
        rec::clear(r);
        return BadHandle;
    }
    if (!layoutMatches<R>(h)) {
        rec::clear(r);
        return BadArgument;
    }
    qint16 st = VmxGetFields(h, keyField, mode, keySought, keyFound, primaryKey, [&r](FieldSource& s) {
        codec::Get g{s};
        r.fields([&g](auto& f) { g(f); });
        return g.ok;
    });
    if (st != Ok) {
        rec::clear(r);
        keyFound.clear();
        primaryKey.clear();
    }
    return st;
}

}  // namespace vmx
