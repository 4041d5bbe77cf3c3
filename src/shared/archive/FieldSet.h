#pragma once
// Reads that fill only chosen fields of a record, for the walks that show or
// compare a few fields of a wide record (a name and a kind out of a party's
// record with its three 31-element arrays).  The query asks SQLite for the
// chosen columns only; the fields not chosen are left empty and never
// decoded.

#include "shared/archive/Records.h"

#include <QByteArrayView>

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace vmx {

// What the steps of a walk may pass over without handing them on: records
// whose text field `field` (layout number, from 1) holds a text that is not
// among `values`, and, with a `prefix`, every index text that does not begin
// with it.  SQLite passes over them inside the indexed query, in index order,
// so a walk that wants one kind of record among many of another takes one
// step, not one per record.  A record whose field holds no text (damaged, or
// empty) is handed on for the caller to judge.  Where the field has an index
// of its own and every value is a text that index holds as it is (not
// empty, within its width, no blanks at its end), the records are judged by
// their index texts alone, without reading the records passed over: a
// record is then handed on when its index text is among `values` (so also a
// longer text that the index cuts to one of them, for the caller to judge),
// and a record whose field is empty or damaged is passed over with the
// other kinds.
struct StepFilter {
    int field = 0;
    QStringList values;
    QString prefix;  // empty: the whole order
    bool operator==(const StepFilter&) const = default;
};
// The places of the records such a filter wants are read from the field's
// index once and kept while the archive's data stays as it was read, so that
// the walks of a list, and the keys typed one after another into a name
// field, do not read them again.  How many times this process has read them
// (for a test that counts work).
qint64 StepFilterPlacesReads();

// VmxGetFields reading only the columns of the fields marked in `wanted`
// (layout order): the others come as NULL, which `take` passes over.  With
// `filter` (Next and Previous only) the step answers the first record the
// same steps without it would reach that the filter does not pass over;
// when there is none it answers NotFound and the walk stands off that end of
// the order.
qint16 VmxGetFieldsOnly(Handle handle, int keyField, int mode, const QString& keySought, QString& keyFound,
                        QString& primaryKey, const std::vector<bool>& wanted,
                        const std::function<bool(FieldSource&)>& take, const StepFilter* filter = nullptr);

// One record of a lean walk (VmxWalkColumns), its columns read where SQLite
// holds them: nothing is turned into a record, a text is its UTF-8 bytes
// until asked for as a string.  Fields are named by layout number (from 1);
// a field the walk did not ask for reads as empty or 0.  Valid only inside
// the call that hands it on.
class ColumnRow {
public:
    explicit ColumnRow(void* statement) : s_(statement) {}
    // Where the record stands in its archive, for VmxGetAtFields: the same
    // for as long as the record is there.
    qint64 place() const;
    // The record's primary key, and its UTF-8 bytes as stored.
    QString primaryKey() const;
    QByteArrayView primaryKeyUtf8() const;
    double real(int field) const;
    qint64 integer(int field) const;
    QByteArrayView utf8(int field) const;
    QString text(int field) const { return QString::fromUtf8(utf8(field)); }

private:
    void* s_;
};

// The records a run of Next steps along `keyField` would answer from where
// the handle stands, in one pass: each handed to `take` with the columns of
// the fields marked in `wanted` (layout order; scalar fields only).  For the
// walks that count a whole list (a running balance, a total) and keep only
// their figures and each record's place, reading a record whole when its
// row comes into sight.  The walk ends where `take` answers false (the
// handle then stands on that record, as after its step), at the end of the
// order (Ok), or before a damaged record (DiskError), as the steps would.
qint16 VmxWalkColumns(Handle handle, int keyField, const std::vector<bool>& wanted,
                      const std::function<bool(const ColumnRow&)>& take);

// Every record of the archive in the order the records were added, in one
// pass along the table's own pages, not along an index: for the reports that
// sum over a whole archive, whose keys' order would read one page per record
// when the records were added in another order.  Each is handed to `take` as
// VmxWalkColumns does; the handle's positions and walks are left as they
// are.  The walk ends where `take` answers false or at the end (Ok), or
// before a damaged record (DiskError).
qint16 VmxWalkStored(Handle handle, const std::vector<bool>& wanted,
                     const std::function<bool(const ColumnRow&)>& take);

// The record at `place` (see ColumnRow::place), the columns of `wanted`
// handed to `take` as VmxGetFieldsOnly does; NotFound when no record stands
// there any more.  The handle's positions are left as they are.
qint16 VmxGetAtFields(Handle handle, qint64 place, QString& primaryKey, const std::vector<bool>& wanted,
                      const std::function<bool(FieldSource&)>& take);

// Replaces the columns of the fields marked in `wanted` (layout order) of the
// record `primaryKey`; its other columns stay as stored.  `fill` hands the
// values of the marked fields alone, in layout order.  NotFound when no
// record has the key; nothing is ever added.
qint16 VmxReplaceFieldsOnly(Handle handle, const QString& primaryKey, const std::vector<bool>& wanted,
                            const std::function<void(FieldSink&)>& fill);

// The layout number (from 1) of the field `member` of a record type.
template <class R, class T> int FieldNumber(T R::*member) {
    R probe{};
    const void* wanted = static_cast<const void*>(&(probe.*member));
    int n = 0, found = 0;
    probe.fields([&](const auto& f) {
        ++n;
        if (static_cast<const void*>(&f) == wanted) found = n;
    });
    return found;
}

namespace codec {

// Passes over one column: the cheapest read that moves the source on, never
// a JSON parse nor a text conversion.
inline void skip(FieldSource& s, const QString&) { (void)s.array(); }
inline void skip(FieldSource& s, const double&) { (void)s.real(); }
inline void skip(FieldSource& s, const qint16&) { (void)s.integer(); }
inline void skip(FieldSource& s, const qint32&) { (void)s.integer(); }
template <class T, std::size_t N> void skip(FieldSource& s, const std::array<T, N>&) { (void)s.array(); }

}  // namespace codec

// The fields of a record type that a read fills, for the walks that show or
// compare a few of them: the others are left empty and their columns are
// passed over undecoded (an "A" field costs a JSON parse).  Named by members:
// FieldSet<AccountRecord>{&AccountRecord::accountName, &AccountRecord::accountKind}.
template <class R> class FieldSet {
public:
    template <class... T> explicit FieldSet(T R::*... members) {
        R probe{};
        const void* wanted[] = {static_cast<const void*>(&(probe.*members))...};
        probe.fields([&](const auto& f) {
            bool on = false;
            for (const void* w : wanted) on = on || w == static_cast<const void*>(&f);
            wanted_.push_back(on);
        });
    }
    // The fields by their layout numbers (from 1): for the elements of a
    // record's array that the layout numbers one by one (a document's slots).
    static FieldSet numbered(std::initializer_list<int> numbers) { return numbered(std::vector<int>(numbers)); }
    static FieldSet numbered(const std::vector<int>& numbers) {
        FieldSet s;  // no member: every field unwanted
        for (int n : numbers)
            if (n >= 1 && std::size_t(n) <= s.wanted_.size()) s.wanted_[std::size_t(n - 1)] = true;
        return s;
    }
    // The fields whose values differ between two records of the type.
    static FieldSet changed(const R& before, const R& after) {
        FieldSet s;
        std::size_t field = 0;
        const char* from = reinterpret_cast<const char*>(&after);
        const char* to = reinterpret_cast<const char*>(&before);
        const_cast<R&>(after).fields([&](const auto& f) {
            using F = std::remove_cv_t<std::remove_reference_t<decltype(f)>>;
            const F& old = *reinterpret_cast<const F*>(to + (reinterpret_cast<const char*>(&f) - from));
            s.wanted_[field++] = !(f == old);
        });
        return s;
    }
    bool any() const { return std::find(wanted_.begin(), wanted_.end(), true) != wanted_.end(); }
    bool has(std::size_t field) const { return field < wanted_.size() && wanted_[field]; }
    const std::vector<bool>& wanted() const { return wanted_; }

private:
    std::vector<bool> wanted_;  // by field, in layout order
};

// What a read of chosen fields hands its columns to: the fields of `only`
// filled, every other one emptied and its column passed over undecoded.
template <class R> auto OnlyTaker(R& r, const FieldSet<R>& only) {
    return [&r, &only](FieldSource& s) {
        codec::Get g{s};
        using codec::skip;
        rec::Clearer clear;
        std::size_t field = 0;
        r.fields([&](auto& f) {
            if (only.has(field++)) {
                g(f);
            } else {
                skip(s, f);
                clear(f);
            }
        });
        return g.ok;
    };
}

// Replaces only the fields of `only` of the record `primaryKey` with those of
// `r`: a change of a few fields of a wide record writes those columns alone.
template <class R> qint16 VmxReplaceOnly(Handle h, const QString& primaryKey, const R& r, const FieldSet<R>& only) {
    if (!layoutOf(h)) return BadHandle;
    if (!layoutMatches<R>(h)) return BadArgument;
    return VmxReplaceFieldsOnly(h, primaryKey, only.wanted(), [&r, &only](FieldSink& s) {
        codec::Put p{s};
        std::size_t field = 0;
        const_cast<R&>(r).fields([&](const auto& f) {
            if (only.has(field++)) p(f);
        });
    });
}

// The fields of `only` (scalar fields, as a walk of columns hands them on)
// set from the columns of `row`; every other field is left as it is.
template <class R> void ColumnsInto(R& r, const FieldSet<R>& only, const ColumnRow& row) {
    int n = 0;
    r.fields([&](auto& f) {
        ++n;
        if (!only.has(std::size_t(n - 1))) return;
        using T = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<T, QString>) f = row.text(n);
        else if constexpr (std::is_floating_point_v<T>) f = row.real(n);
        else if constexpr (std::is_integral_v<T>) f = T(row.integer(n));
    });
}

// Whether `only` holds scalar fields alone: the walks of columns hand on no
// array.
template <class R> bool ScalarsOnly(const FieldSet<R>& only) {
    bool scalars = true;
    std::size_t n = 0;
    R probe{};
    probe.fields([&](const auto& f) {
        using T = std::decay_t<decltype(f)>;
        if (only.has(n++) && !(std::is_same_v<T, QString> || std::is_arithmetic_v<T>)) scalars = false;
    });
    return scalars;
}

// VmxGet filling only the fields of `only`; every other field is empty.
// With `filter`, the steps pass over what it says (see StepFilter).
template <class R>
qint16 VmxGetOnly(Handle h, int keyField, int mode, const QString& keySought, QString& keyFound, QString& primaryKey,
                  R& r, const FieldSet<R>& only, const StepFilter* filter = nullptr) {
    return detail::getRecord(h, keyFound, primaryKey, r, [&] {
        return VmxGetFieldsOnly(h, keyField, mode, keySought, keyFound, primaryKey, only.wanted(), OnlyTaker(r, only),
                                filter);
    });
}

// The record at `place` filling only the fields of `only`; every other field
// is empty.  A read that fails leaves the record and the key empty.
template <class R>
qint16 VmxGetAtOnly(Handle h, qint64 place, QString& primaryKey, R& r, const FieldSet<R>& only) {
    QString noIndexValue;
    return detail::getRecord(h, noIndexValue, primaryKey, r, [&] {
        return VmxGetAtFields(h, place, primaryKey, only.wanted(), OnlyTaker(r, only));
    });
}

}  // namespace vmx
