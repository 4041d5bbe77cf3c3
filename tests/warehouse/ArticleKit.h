#pragma once
// Articles for the tests of the warehouse: stored straight into the archive
// of the test company and year, and read back.

#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/VatCodeRecord.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>

namespace articletest {

// An article with every progressive set to a distinct value, so that a test
// sees any of them change.
inline ArticleRecord WithProgressives(const QString& code) {
    ArticleRecord a;
    a.articleCode = code;
    a.description = QStringLiteral("Vite ") + code;
    a.vatCode = QStringLiteral("22");
    a.initialQuantity = 10;
    a.loadedQuantity = 7.5;
    a.loadedValue = 75.25;
    a.unloadedQuantity = 3;
    a.unloadedValue = 45.5;
    a.stockQuantity = 14.5;
    a.committedQuantity = 2;
    a.orderedQuantity = 4;
    a.availableQuantity = 16.5;
    a.customerReturnQuantity = 1;
    a.customerReturnValue = 15;
    a.supplierReturnQuantity = 1;
    a.supplierReturnValue = 10;
    a.minimumStock = 5;
    a.lastPurchasePrice = 10.0325;
    a.lastLoadDate = QStringLiteral("20240301");
    a.lastSaleDate = QStringLiteral("20240315");
    a.promotionDiscount = 12.5;
    a.reportQuantity = 3;
    a.reportValue = 33;
    a.initialValue = 100;
    a.reservedText1 = QStringLiteral("riservato");
    a.reservedNumber2 = 0.25;
    a.alternativeDescription2 = QStringLiteral("seconda");
    return a;
}

// An article with no quantity at all.
inline ArticleRecord Empty(const QString& code) {
    ArticleRecord a;
    a.articleCode = code;
    a.description = QStringLiteral("Vuoto ") + code;
    a.vatCode = QStringLiteral("22");
    return a;
}

// A VAT code of the table in `slot`, its rate the code read as a number.
inline void PutVat(const QString& slot, const QString& code) {
    VatCodeRecord v;
    v.vatCode = code;
    v.vatRate = code.toDouble();
    vmx::VmxPut(G.civa.handle, slot, v, vmx::Store);
    vmx::VmxFlush(G.civa.handle);
}

inline void Put(const ArticleRecord& a) {
    Table<ArticleRecord> ma("ma");
    if (ma.open() != vmx::Ok || ma.put(a.articleCode, a, vmx::Store) != vmx::Ok || ma.flush() != vmx::Ok)
        qFatal("could not store article %s", qPrintable(a.articleCode));
}

inline std::optional<ArticleRecord> Get(const QString& code) {
    Table<ArticleRecord> ma("ma");
    ArticleRecord a;
    if (ma.open() != vmx::Ok || ma.find(code, a) != vmx::Ok) return std::nullopt;
    return a;
}

inline std::map<QString, ArticleRecord> All() {
    std::map<QString, ArticleRecord> out;
    Table<ArticleRecord> ma("ma");
    if (ma.open() != vmx::Ok) return out;
    ArticleRecord a;
    QString code;
    for (qint16 st = ma.first(a, &code); st == vmx::Ok; st = ma.next(a, &code)) out[code] = a;
    return out;
}

inline void Remove(const QString& code) {
    Table<ArticleRecord> ma("ma");
    if (ma.open() != vmx::Ok || ma.remove(code) != vmx::Ok || ma.flush() != vmx::Ok)
        qFatal("could not delete article %s", qPrintable(code));
}

// The 42 fields of an article as texts, in layout order: tests compare them
// leaving out the fields an operation may change.
inline QString FieldText(const QString& v) { return v; }
inline QString FieldText(double v) { return QString::number(v, 'g', 17); }
inline QString FieldText(const std::array<double, 51>& v) {
    QStringList parts;
    for (double d : v) parts << QString::number(d, 'g', 17);
    return parts.join(QLatin1Char(';'));
}
inline QStringList FieldTexts(const ArticleRecord& a) {
    ArticleRecord copy = a;
    QStringList out;
    copy.fields([&](auto& f) { out << FieldText(f); });
    return out;
}

// A file in the article pictures' folder of the data directory.
inline void MakePicture(const QString& name, const QByteArray& bytes = QByteArray("x")) {
    QDir(G.DataPath).mkpath(QStringLiteral("ImmaginiArticoli"));
    QFile f(QDir(G.DataPath).filePath(QStringLiteral("ImmaginiArticoli/") + name));
    if (!f.open(QIODevice::WriteOnly)) qFatal("could not write picture %s", qPrintable(name));
    f.write(bytes);
}

// A picture of 8 by 8 points of one colour, as a BMP file of that name in
// the article pictures' folder.
inline void WritePicture(const QString& name, Qt::GlobalColor colour) {
    QDir(G.DataPath).mkpath(QStringLiteral("ImmaginiArticoli"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    image.save(QDir(G.DataPath).filePath(QStringLiteral("ImmaginiArticoli/") + name), "BMP");
}

// The bytes of a settings file, "(none)" when it cannot be read; and a file
// written whole.
inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}
inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

}  // namespace articletest
