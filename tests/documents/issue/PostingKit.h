#pragma once
// A company year ready for document postings: the VAT codes, a customer
// paying in two instalments and one without a condition, a supplier,
// articles with stock, the revenue account; a document composed as the
// workspace hands it over; and what the archives hold afterwards.

#include "documents/issue/PostingEngine.h"
#include "shared/Catalogue.h"
#include "shared/State.h"
#include "tests/registrations/RegistrationKit.h"
#include "tests/warehouse/StockKit.h"

#include "shared/records/CounterRecord.h"
#include "shared/records/DeadlineRecord.h"
#include "shared/records/SalesRegisterLine.h"

#include <map>

namespace postingkit {

using registrationtest::PutAccount;

// The customers "Rossi Mario" (00101, 30-60 GG, province MI) and "Bianchi
// Spa" (00102, no condition), the supplier "Fornitore Srl" (00201); codes
// 22 % (slot 01) and 10 % (slot 02); articles A1, B2 with 10 in stock.
inline void PutCompanyData() {
    if (!G.civa.handle) OpenVatCodesArchive();
    registrationtest::PutCommonVatCodes();
    const QString term = registrationtest::PutTwoInstalmentTerm();
    AccountRecord a;
    a.accountName = QStringLiteral("Rossi Mario");
    a.accountKind = QStringLiteral("c");
    a.province = QStringLiteral("MI");
    a.paymentTermName = term;
    vmx::VmxPut(G.pc.handle, QStringLiteral("00101"), a, vmx::Add);
    PutAccount(QStringLiteral("00102"), QStringLiteral("Bianchi Spa"), QStringLiteral("c"));
    PutAccount(QStringLiteral("00201"), QStringLiteral("Fornitore Srl"), QStringLiteral("f"));
    PutAccount(QStringLiteral("00501"), QStringLiteral("Ricavi vendite"), QStringLiteral("cc"));
    G.InvoiceRevenueAccount = QStringLiteral("00501");
    stockkit::PutArticle(QStringLiteral("A1"), 10, 1, 0);
    stockkit::PutArticle(QStringLiteral("B2"), 10, 0, 2);
}

struct Row {
    const char* code;
    double quantity;
    double amount;
    const char* vatCode;
    const char* description = "";
};

// A document with `rows` from window row 1 (an empty code leaves the row
// free), the buckets of slots 01 (22 %) and 02 (10 %) as given.
inline DocumentRecord Document(std::initializer_list<Row> rows, double taxable22, double taxable10 = 0) {
    DocumentRecord d;
    int r = 0;
    for (const Row& row : rows) {
        const std::size_t i = std::size_t(++r);
        d.rowCode[i] = QString::fromUtf8(row.code);
        d.rowDescription[i] = QString::fromUtf8(row.description);
        d.rowQuantity[i] = row.quantity;
        d.rowPrice[i] = row.quantity == 0 ? 0 : row.amount / row.quantity;
        d.rowAmount[i] = row.amount;
        d.rowVatCode[i] = QString::fromUtf8(row.vatCode);
    }
    d.bucketVatCode[0] = QString();
    d.bucketVatCode[1] = QStringLiteral("22");
    d.bucketRate[1] = 22;
    d.bucketTaxable[1] = taxable22;
    d.bucketVat[1] = RoundHalfUp(taxable22 * 0.22, 2);
    d.bucketVatCode[2] = QStringLiteral("10");
    d.bucketRate[2] = 10;
    d.bucketTaxable[2] = taxable10;
    d.bucketVat[2] = RoundHalfUp(taxable10 * 0.10, 2);
    d.grossTotal = taxable22 + taxable10;
    return d;
}

inline double Total(const DocumentRecord& d) {
    double t = 0;
    for (std::size_t k = 0; k < 25; ++k) t += d.bucketTaxable[k] + d.bucketVat[k];
    return t;
}

inline documents::PostingRequest Request(qint32 number, const char* party, double total,
                                         const char* date = "15/03/2024") {
    documents::PostingRequest r;
    r.number = number;
    r.date = QString::fromUtf8(date);
    r.partyName = QString::fromUtf8(party);
    r.total = total;
    return r;
}

inline std::map<QString, DocumentRecord> Documents() { return stockkit::All<DocumentRecord>("xx"); }

// DDT 8 of 10 March 2024 to party 00101 (Rossi Mario), one row A1 of 100 at
// 22%, stored under key 00000001 to be invoiced from; false when it could
// not be stored.
inline bool PutDdtToInvoice() {
    DocumentRecord ddt = Document({{"A1", 1, 100, "22"}}, 100);
    ddt.slotNumber[4] = QStringLiteral("00008");
    ddt.slotDate[4] = QStringLiteral("20240310");
    ddt.partyCode = QStringLiteral("00101");
    Table<DocumentRecord> xx("xx");
    if (xx.open() != vmx::Ok || xx.put(QStringLiteral("00000001"), ddt, vmx::Store) != vmx::Ok) return false;
    xx.flush();
    return true;
}
inline std::map<QString, SalesRegisterLine> RegisterLines() { return stockkit::All<SalesRegisterLine>("iv"); }
inline std::map<QString, DeadlineRecord> Deadlines() { return stockkit::All<DeadlineRecord>("sd"); }
inline std::map<QString, CounterRecord> Counters() { return stockkit::All<CounterRecord>("pr"); }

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
    for (auto [key, r] : stockkit::All<R>(code)) {
        d(key);
        r.fields(d);
    }
    return d.text;
}

// Everything a posting may write, to show that a posting left nothing.
inline QStringList Snapshot() {
    return {ArchiveText<DocumentRecord>("xx"),    ArchiveText<StockMovementRecord>("mm"),
            ArchiveText<ArticleRecord>("ma"),     ArchiveText<SalesRegisterLine>("iv"),
            ArchiveText<DeadlineRecord>("sd"),    ArchiveText<CounterRecord>("pr")};
}

}  // namespace postingkit
