#pragma once
// What the summary invoicing and transfer tests share: a company year with
// the VAT codes 22 % (slot 01) and 10 % (slot 02), a customer paying in two
// instalments and one without a condition, the revenue account; DDTs and
// other documents stored straight into the archive; and the archives read
// back whole.

#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/DeadlineRecord.h"
#include "shared/records/DocumentRecord.h"
#include "shared/records/PaymentTermRecord.h"
#include "shared/records/SalesRegisterLine.h"
#include "shared/records/VatCodeRecord.h"

#include <QString>
#include <initializer_list>
#include <map>

namespace summarykit {

inline void PutVatCode(const QString& slot, const QString& code, double rate) {
    if (!G.civa.handle) OpenVatCodesArchive();
    VatCodeRecord v;
    v.vatCode = code;
    v.vatRate = rate;
    vmx::VmxPut(G.civa.handle, slot, v, vmx::Store);
}

inline void PutAccount(const QString& code, const QString& name, const QString& term = {}) {
    AccountRecord a;
    a.accountName = name;
    a.accountKind = QStringLiteral("c");
    a.paymentTermName = term;
    vmx::VmxPut(G.pc.handle, code, a, vmx::Store);
    vmx::VmxFlush(G.pc.handle);
}

template <class R> void Put(const char* archive, const QString& key, const R& r,
                            const ArchivePaths& paths = ArchivePaths::current());

// "Rossi Mario" (00101, "30-60 GG": two instalments, the first a month on),
// "Bianchi Spa" (00102, no condition), "Verdi Srl" (00103, no condition);
// the articles A1 and B2 the DDTs sell.
inline void PutCompanyData() {
    PutVatCode(QStringLiteral("01"), QStringLiteral("22"), 22);
    PutVatCode(QStringLiteral("02"), QStringLiteral("10"), 10);
    PaymentTermRecord t;
    t.paymentTermName = QStringLiteral("30-60 GG");
    t.paymentKind = QStringLiteral("rd");
    t.instalmentCount = 2;
    t.firstDueMonths = 1;
    {
        Table<PaymentTermRecord> cpag("cpag");
        cpag.open();
        cpag.put(QStringLiteral("01"), t, vmx::Store);
    }
    PutAccount(QStringLiteral("00101"), QStringLiteral("Rossi Mario"), t.paymentTermName);
    PutAccount(QStringLiteral("00102"), QStringLiteral("Bianchi Spa"));
    PutAccount(QStringLiteral("00103"), QStringLiteral("Verdi Srl"));
    PutAccount(QStringLiteral("00501"), QStringLiteral("Ricavi vendite"));
    G.InvoiceRevenueAccount = QStringLiteral("00501");
    for (const char* code : {"A1", "B2"}) {
        ArticleRecord a;
        a.articleCode = QString::fromLatin1(code);
        a.description = QStringLiteral("Articolo ") + a.articleCode;
        Put("ma", a.articleCode, a);
    }
}

struct Row {
    const char* code;
    const char* description;
    double quantity;
    double price;
    double amount;
    const char* vatCode;
};

template <class R> void Put(const char* archive, const QString& key, const R& r, const ArchivePaths& paths) {
    Table<R> t(archive, paths);
    if (t.open() != vmx::Ok || t.put(key, r, vmx::Store) != vmx::Ok || t.flush() != vmx::Ok)
        qFatal("%s %s not stored", archive, qPrintable(key));
}

// DDT `number` of `dateKey` for `partyCode` with `rows`, under `key`.
inline DocumentRecord Ddt(qint32 number, const char* dateKey, const char* partyCode, std::initializer_list<Row> rows) {
    DocumentRecord d;
    d.slotNumber[4] = FiveDigits(number);
    d.slotDate[4] = QString::fromLatin1(dateKey);
    d.partyCode = QString::fromLatin1(partyCode);
    std::size_t i = 0;
    for (const Row& r : rows) {
        ++i;
        d.rowCode[i] = QString::fromUtf8(r.code);
        d.rowDescription[i] = QString::fromUtf8(r.description);
        d.rowQuantity[i] = r.quantity;
        d.rowPrice[i] = r.price;
        d.rowAmount[i] = r.amount;
        d.rowVatCode[i] = QString::fromUtf8(r.vatCode);
        d.rowMovementKey[i] = EightDigits(qint64(number) * 100 + qint64(i));
    }
    return d;
}

inline void PutDdt(const QString& key, const DocumentRecord& d) { Put("xx", key, d); }

// Every record of the archive `code`, by key.
template <class R> std::map<QString, R> All(const char* code, const ArchivePaths& paths = ArchivePaths::current()) {
    std::map<QString, R> out;
    Table<R> t(code, paths);
    if (t.open() != vmx::Ok) return out;
    R r;
    QString key;
    for (qint16 st = t.first(r, &key); st == vmx::Ok; st = t.next(r, &key)) out[key] = r;
    return out;
}
inline std::map<QString, DocumentRecord> Documents() { return All<DocumentRecord>("xx"); }
inline std::map<QString, SalesRegisterLine> RegisterLines() { return All<SalesRegisterLine>("iv"); }
inline std::map<QString, DeadlineRecord> Deadlines() { return All<DeadlineRecord>("sd"); }

// Every field of every record of the archive `code`, as one text.
struct Digest {
    QString text;
    void operator()(const QString& s) { text += s + QLatin1Char('|'); }
    void operator()(double d) { text += QString::number(d, 'g', 17) + QLatin1Char('|'); }
    void operator()(qint16 n) { text += QString::number(n) + QLatin1Char('|'); }
    void operator()(qint32 n) { text += QString::number(n) + QLatin1Char('|'); }
    template <class T, std::size_t N> void operator()(const std::array<T, N>& a) {
        for (const T& x : a) (*this)(x);
    }
};
template <class R> QString ArchiveText(const char* code) {
    Digest d;
    for (auto [key, r] : All<R>(code)) {
        d(key);
        r.fields(d);
    }
    return d.text;
}
// Everything an invoice may write, to show that one left nothing.
inline QStringList Snapshot() {
    return {ArchiveText<DocumentRecord>("xx"), ArchiveText<SalesRegisterLine>("iv"),
            ArchiveText<DeadlineRecord>("sd"), ArchiveText<CounterRecord>("pr")};
}
// The fields of one record, as one text (two copies compare field for field).
inline QString RecordText(DocumentRecord r) {
    Digest d;
    r.fields(d);
    return d.text;
}

}  // namespace summarykit
