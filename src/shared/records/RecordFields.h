#pragma once
// How a record type describes itself to the archive layer.
//
// Every record struct lists its fields, in the order of its archive's layout
// text, through a member template `fields(v)` that calls v(member) once per
// field.  Supported member types: QString ("$"), double ("#"), qint16 ("%"),
// qint32 ("&"), and std::array<T, N> of one of those ("A<N>" before the type).
// The codec, the layout check and the copy routines all walk this one list.

#include <QString>
#include <array>
#include <cstdint>
#include <QtGlobal>

namespace rec {

template <class T> struct FieldCode;
template <> struct FieldCode<QString> { static constexpr char code = '$'; };
template <> struct FieldCode<double> { static constexpr char code = '#'; };
template <> struct FieldCode<qint16> { static constexpr char code = '%'; };
template <> struct FieldCode<qint32> { static constexpr char code = '&'; };

// The layout signature of a record type: its layout text with the index
// prefixes ("x40", "X10") left out, e.g. "$,$,A31$,#".
struct SignatureBuilder {
    QString text;
    template <class T> void add(const QString& item) {
        if (!text.isEmpty()) text += QLatin1Char(',');
        text += item;
    }
    template <class T> void operator()(T&) { add<T>(QString(QChar(FieldCode<T>::code))); }
    template <class T, std::size_t N> void operator()(std::array<T, N>&) {
        add<T>(QStringLiteral("A%1%2").arg(N).arg(QChar(FieldCode<T>::code)));
    }
};

template <class R> QString signatureOf() {
    R r{};
    SignatureBuilder b;
    r.fields(b);
    return b.text;
}

// Sets every field to empty text or zero.
struct Clearer {
    template <class T> void operator()(T& v) { v = T{}; }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a) { a.fill(T{}); }
};

template <class R> void clear(R& r) {
    Clearer c;
    r.fields(c);
}

}  // namespace rec
