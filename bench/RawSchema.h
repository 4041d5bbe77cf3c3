#pragma once
// The raw side of the benchmarks writes the very table the archive library
// makes (VmxCreate): the hidden insertion order `_seq` as the rowid, the
// primary key `_pk`, one named column per field, the normalised text of each
// indexed field in `_i<n>` with an index on (_i<n>, _seq).  So a ratio
// between the two measures what the library adds, not a difference of
// schema.

#include "shared/archive/Records.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <string>
#include <type_traits>
#include <vector>

namespace rawschema {

inline std::string quoted(const QString& identifier) {
    return "\"" + identifier.toStdString() + "\"";
}

inline std::string columnType(const vmx::FieldDef& f) {
    if (f.count > 0 || f.type == '$') return "TEXT";
    return f.type == '#' ? "REAL" : "INTEGER";
}

// CREATE TABLE and its indexes, as the library makes them.
inline std::string createSql(const std::string& table, const vmx::Layout& l, const QStringList& columns) {
    std::string sql = "CREATE TABLE " + table + "(_seq INTEGER PRIMARY KEY, _pk TEXT NOT NULL UNIQUE";
    for (int n = 1; n <= l.fields.size(); ++n) sql += ", " + quoted(columns[n - 1]) + " " + columnType(l.fields[n - 1]);
    for (int n = 1; n <= l.fields.size(); ++n)
        if (l.isIndexed(n)) sql += ", _i" + std::to_string(n) + " TEXT";
    sql += ");";
    for (int n = 1; n <= l.fields.size(); ++n)
        if (l.isIndexed(n))
            sql += "CREATE INDEX " + table + "_i" + std::to_string(n) + " ON " + table + "(_i" + std::to_string(n) +
                   ", _seq);";
    return sql;
}

// INSERT of one record: ?1 the key, field n in ?(n+1), then the index texts
// in field order.
inline std::string insertSql(const std::string& table, const vmx::Layout& l, const QStringList& columns) {
    std::string cols = "_pk", params = "?1";
    int p = 1;
    for (int n = 1; n <= l.fields.size(); ++n) {
        cols += ", " + quoted(columns[n - 1]);
        params += ", ?" + std::to_string(++p);
    }
    for (int n = 1; n <= l.fields.size(); ++n)
        if (l.isIndexed(n)) {
            cols += ", _i" + std::to_string(n);
            params += ", ?" + std::to_string(++p);
        }
    return "INSERT INTO " + table + "(" + cols + ") VALUES(" + params + ")";
}

// An indexed text as the index holds it: cut to its width in characters,
// without trailing blanks.  The benchmark data has no surrogate pairs.
inline QString indexText(const QString& text, int width) {
    QString t = text.left(width);
    int n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' ')) --n;
    t.truncate(n);
    return t;
}

inline void bindText(sqlite3_stmt* s, int i, const QString& t) {
    const QByteArray u = t.toUtf8();
    sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

inline QString columnText(sqlite3_stmt* s, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

// An array field's column (a JSON array of numbers, as the library stores
// it) read into its N elements; those it lacks stay 0.
template <class T, std::size_t N> std::array<T, N> columnArray(sqlite3_stmt* s, int i) {
    std::array<T, N> out{};
    const QByteArray json(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
    vmx::codec::ArrayReader r(json);
    for (std::size_t k = 0; k < N && r.next(); ++k) r.read(out[k]);
    return out;
}

// Binds a record to insertSql's statement: each field as the library binds
// it, and the index texts, an empty one as NULL (left out of the order).
template <class R> void bindRecord(sqlite3_stmt* s, const vmx::Layout& l, const QString& key, const R& r) {
    bindText(s, 1, key);
    std::vector<QString> idx;
    int field = 0;
    const_cast<R&>(r).fields([&](const auto& f) {
        ++field;
        using T = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<T, QString>) {
            bindText(s, field + 1, f);
            if (l.isIndexed(field)) idx.push_back(indexText(f, l.fields[field - 1].indexWidth));
        } else if constexpr (std::is_same_v<T, double>) {
            sqlite3_bind_double(s, field + 1, f);
        } else if constexpr (requires { f.size(); f[0]; }) {
            // An "A" field: a JSON array in one text column, as the library writes it.
            const QByteArray json = vmx::codec::toJson(f);
            sqlite3_bind_text(s, field + 1, json.constData(), int(json.size()), SQLITE_TRANSIENT);
        } else {
            static_assert(std::is_integral_v<T>, "records of the benchmarks hold texts and numbers");
            sqlite3_bind_int64(s, field + 1, f);
        }
    });
    int p = l.fields.size() + 2;
    for (const QString& t : idx) {
        if (t.isEmpty())
            sqlite3_bind_null(s, p++);
        else
            bindText(s, p++, t);
    }
}

}  // namespace rawschema
