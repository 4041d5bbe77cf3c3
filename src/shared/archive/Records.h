#pragma once
// Typed access to the archives: a record struct (see records/RecordFields.h)
// crosses into the library as one blob in layout order, with the texts of its
// indexed fields beside it.

#include "shared/archive/Vmx.h"
#include "shared/records/RecordFields.h"

#include <QByteArray>
#include <cstring>

namespace vmx {

namespace codec {

struct Writer {
    QByteArray out;
    void raw(const void* p, int n) { out.append(static_cast<const char*>(p), n); }
    void operator()(const QString& s) {
        const QByteArray u = s.toUtf8();
        quint32 n = quint32(u.size());
        // Length as a little varint: most texts are short.
        do {
            quint8 b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            out.append(char(b));
        } while (n);
        out.append(u);
    }
    void operator()(const double& v) { raw(&v, sizeof v); }
    void operator()(const qint16& v) { raw(&v, sizeof v); }
    void operator()(const qint32& v) { raw(&v, sizeof v); }
    template <class T, std::size_t N> void operator()(const std::array<T, N>& a) {
        for (const T& e : a) (*this)(e);
    }
};

struct Reader {
    const char* p;
    const char* end;
    bool ok = true;
    bool take(void* dst, int n) {
        if (end - p < n) return ok = false;
        std::memcpy(dst, p, std::size_t(n));
        p += n;
        return true;
    }
    void operator()(QString& s) {
        quint32 n = 0;
        int shift = 0;
        for (;;) {
            if (p >= end || shift > 28) {
                ok = false;
                return;
            }
            quint8 b = quint8(*p++);
            n |= quint32(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
            shift += 7;
        }
        if (quint32(end - p) < n) {
            ok = false;
            return;
        }
        s = QString::fromUtf8(p, int(n));
        p += n;
    }
    void operator()(double& v) { take(&v, sizeof v); }
    void operator()(qint16& v) { take(&v, sizeof v); }
    void operator()(qint32& v) { take(&v, sizeof v); }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a) {
        for (T& e : a) (*this)(e);
    }
};

// Collects the texts of the indexed fields, by field position.
struct IndexCollector {
    const Layout* layout;
    QVector<QString> texts;
    int field = 0;
    void operator()(const QString& s) {
        ++field;
        if (layout->isIndexed(field)) texts[field - 1] = s;
    }
    template <class T> void operator()(const T&) { ++field; }
};

}  // namespace codec

template <class R> QByteArray encodeRecord(const R& r) {
    codec::Writer w;
    const_cast<R&>(r).fields([&w](const auto& f) { w(f); });
    return w.out;
}

template <class R> bool decodeRecord(const QByteArray& blob, R& r) {
    codec::Reader rd{blob.constData(), blob.constData() + blob.size()};
    r.fields([&rd](auto& f) { rd(f); });
    return rd.ok && rd.p == rd.end;
}

// True when the open archive's layout lists the same fields as R.
template <class R> bool layoutMatches(Handle h) {
    static const QString sig = rec::signatureOf<R>();
    const Layout* l = layoutOf(h);
    return l && l->signature() == sig;
}

template <class R>
qint16 VmxPut(Handle h, const QString& primaryKey, const R& r, int mode) {
    const Layout* l = layoutOf(h);
    if (!l) return BadHandle;
    if (!layoutMatches<R>(h)) return BadArgument;
    codec::IndexCollector ic{l, QVector<QString>(l->fields.size())};
    const_cast<R&>(r).fields([&ic](const auto& f) { ic(f); });
    return VmxPutRaw(h, primaryKey, encodeRecord(r), ic.texts, mode);
}

// A read that fails leaves the record empty, so no caller can go on with the
// values of an earlier read.
template <class R>
qint16 VmxGet(Handle h, int keyField, int mode, const QString& keySought, QString& keyFound,
              QString& primaryKey, R& r) {
    if (!layoutOf(h)) {
        rec::clear(r);
        return BadHandle;
    }
    if (!layoutMatches<R>(h)) {
        rec::clear(r);
        return BadArgument;
    }
    QByteArray blob;
    qint16 st = VmxGetRaw(h, keyField, mode, keySought, keyFound, primaryKey, blob);
    if (st == Ok && !decodeRecord(blob, r)) st = DiskError;
    if (st != Ok) {
        rec::clear(r);
        keyFound.clear();
        primaryKey.clear();
    }
    return st;
}

}  // namespace vmx
