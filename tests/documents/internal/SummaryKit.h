#pragma once
// What the summary invoicing and transfer tests share: the posting tests'
// company year (VAT codes 22 % in slot 01 and 10 % in slot 02, "Rossi Mario"
// paying in two instalments, "Bianchi Spa" without a condition, the articles
// A1 and B2, the revenue account) and "Verdi Srl"; DDTs and other documents
// stored straight into the archive of a year; the archives read back whole.

#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/DocumentRecord.h"
#include "tests/documents/issue/PostingKit.h"
#include "tests/registrations/RegistrationKit.h"

#include <QString>
#include <initializer_list>
#include <map>

namespace summarykit {

// "Verdi Srl" (00103, no condition) beside the posting tests' parties.
inline void PutCompanyData() {
    postingkit::PutCompanyData();
    registrationtest::PutAccount(QStringLiteral("00103"), QStringLiteral("Verdi Srl"), QStringLiteral("c"));
}

struct Row {
    const char* code;
    const char* description;
    double quantity;
    double price;
    double amount;
    const char* vatCode;
};

template <class R> void Put(const char* archive, const QString& key, const R& r,
                            const ArchivePaths& paths = ArchivePaths::current()) {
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
using postingkit::Deadlines;
using postingkit::Documents;
using postingkit::RegisterLines;
// Everything an invoice or a transfer may write, to show that one left nothing.
using postingkit::Snapshot;

// The fields of one record, as one text (two copies compare field for field).
inline QString RecordText(DocumentRecord r) {
    postingkit::Digest d;
    r.fields(d);
    return d.text;
}

}  // namespace summarykit
