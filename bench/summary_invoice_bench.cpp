// Summary invoicing timed against hand-written SQLite doing the same work on
// the same tables: per invoice, in one transaction, the customer read by
// name, its documents walked along the party index, the open DDTs up to the
// date read whole in key order, the number looked up in slots 6 and 9 and
// in the register, the registration number and one register line per VAT
// code under numbers of counter "iv", the invoice record under a number of
// counter "xx", the series counter, every DDT marked.  The library side
// also does what the raw side leaves out: the numbering lock and the lock of
// "iv", every key looked up before it is used, each DDT read again and
// replaced whole rather than three columns updated.
// Two cases: one customer with 1,000 one-row DDTs (an invoice holds at most
// 398 rows, its note rows included, so they are invoiced over six dates:
// five of 199 DDTs and one of 5), and 100 customers with 10 two-row DDTs
// each, one invoice each.  The customers have no payment condition: no
// deadlines on either side.  Each round builds its data afresh for each
// side; after the first round the two sides' archives are compared, every
// record field for field.  The raw side has the library's page cache (16 MB
// per database), journal mode and syncs.  A plain timed main: rounds taken
// in turns, the first side alternating, each ratio the median of the rounds'
// own ratios.  TAVRO_BENCH_DIR chooses the folder the data goes under.

#include "documents/internal/SummaryInvoicing.h"

#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/SalesRegisterLine.h"
#include "shared/records/VatCodeRecord.h"

#include "BenchYear.h"
#include "MedianTiming.h"
#include "RawSchema.h"
#include "RawSqlite.h"
#include "SyncCount.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace rawsql;
using benchyear::eight;
using benchyear::putCounter;
constexpr int kRounds = 5;

QString customerName(int c) { return QStringLiteral("Cliente %1").arg(c, 3, 10, QLatin1Char('0')); }
QString customerCode(int c) { return QStringLiteral("%1").arg(1000 + c, 5, 10, QLatin1Char('0')); }

// One invoice to make: the customer and the date.
struct Invoice {
    int customer;
    QString date;  // "dd/mm/yyyy"
};

struct Case {
    const char* what;
    int customers;
    int ddtsEach;
    int rowsEach;
    std::vector<Invoice> invoices;
    // The date of DDT `i` (from 0) of a customer, yyyymmdd.
    std::function<QString(int)> ddtDate;
};

Case singleCustomer() {
    Case c{"one customer, 1,000 one-row DDTs, six invoices", 1, 1000, 1, {}, {}};
    c.ddtDate = [](int i) { return QStringLiteral("202403%1").arg(1 + i / 199, 2, 10, QLatin1Char('0')); };
    for (int day = 1; day <= 6; ++day)
        c.invoices.push_back({0, QStringLiteral("%1/03/2024").arg(day, 2, 10, QLatin1Char('0'))});
    return c;
}

Case manyCustomers() {
    Case c{"100 customers, 10 two-row DDTs each, 100 invoices", 100, 10, 2, {}, {}};
    c.ddtDate = [](int) { return QStringLiteral("20240301"); };
    for (int k = 0; k < 100; ++k) c.invoices.push_back({k, QStringLiteral("15/03/2024")});
    return c;
}

// A fresh company year in `folder` with the case's customers and DDTs; the
// DDTs of the customers are stored interleaved, as days of issue make them.
void build(const QString& folder, const Case& c) {
    benchyear::enter(folder);
    benchyear::makeArchives({"pr", "xx", "iv", "pc", "civa"});
    {
        Table<CounterRecord> pr("pr");
        if (pr.open()) fatal("pr cannot be opened");
        for (const char* key : {"iv", "xx", "fv1"}) putCounter(pr, key, 0);
    }
    benchyear::putVatCodes();
    Table<AccountRecord> pc("pc");
    Table<DocumentRecord> xx("xx");
    Table<CounterRecord> pr("pr");
    if (pc.open() || xx.open() || pr.open()) fatal("the archives cannot be opened");
    vmx::Operation op;
    for (int k = 0; k < c.customers; ++k) {
        AccountRecord a;
        a.accountName = customerName(k);
        a.accountKind = QStringLiteral("c");
        if (pc.put(customerCode(k), a, vmx::Add)) fatal("a customer cannot be added");
    }
    int key = 0;
    for (int i = 0; i < c.ddtsEach; ++i)
        for (int k = 0; k < c.customers; ++k) {
            ++key;
            DocumentRecord d;
            d.slotNumber[4] = FiveDigits(key);
            d.slotDate[4] = c.ddtDate(i);
            d.partyCode = customerCode(k);
            for (int r = 1; r <= c.rowsEach; ++r) {
                const std::size_t j = std::size_t(r);
                d.rowCode[j] = QStringLiteral("ART%1").arg((key * 7 + r) % 500, 4, 10, QLatin1Char('0'));
                d.rowDescription[j] = QStringLiteral("Articolo di prova %1").arg(r);
                d.rowQuantity[j] = 1 + (key + r) % 4;
                d.rowPrice[j] = 2.5 + (key % 9);
                d.rowAmount[j] = RoundCents(d.rowQuantity[j] * d.rowPrice[j]);
                d.rowVatCode[j] = r % 2 ? QStringLiteral("22") : QStringLiteral("10");
                d.rowMovementKey[j] = eight(key * 10 + r);
            }
            if (xx.put(eight(key), d, vmx::Add)) fatal("a DDT cannot be added");
        }
    putCounter(pr, "xx", key);
    if (op.commit()) fatal("the data cannot be committed");
}

// ---------------------------------------------------------------- library

void libraryRun(const Case& c) {
    documents::SummaryInvoiceRequest r;
    documents::LoadSummaryVatSlots(r.vat);
    qint32 number = 0;
    for (const Invoice& i : c.invoices) {
        r.customerName = customerName(i.customer);
        r.date = i.date;
        r.number = ++number;
        const documents::SummaryInvoiceOutcome out = documents::PostSummaryInvoice(r);
        if (out.result != documents::SummaryInvoiceOutcome::Posted) fatal("an invoice was not made");
    }
}

// ---------------------------------------------------------------- raw SQLite

QJsonArray jsonColumn(sqlite3_stmt* s, int i) {
    return QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                              sqlite3_column_bytes(s, i)))
        .array();
}

struct Raw {
    sqlite3* db = nullptr;       // the year's archives
    sqlite3* company = nullptr;  // the chart of accounts
    vmx::Layout xxLayout, ivLayout;
    sqlite3_stmt *readCounter, *storeCounter, *account, *walk, *readDdt, *numberIn6, *numberIn9, *numberInIv,
        *keyTaken, *insertLine, *insertRecord, *mark;

    Raw() {
        db = rawsql::open("xx", {"pr", "iv"});
        company = rawsql::open("pc", {}, true);
        xxLayout.parse(QString::fromLatin1(DocumentRecord::layoutText));
        ivLayout.parse(QString::fromLatin1(SalesRegisterLine::layoutText));
        const std::string xx = table("xx"), pr = table("pr"), iv = table("iv");
        readCounter = prepare(db, "SELECT counterValue FROM " + pr + " WHERE _pk=?1");
        storeCounter = prepare(db, "UPDATE " + pr + " SET counterValue=?2, counterText=?3 WHERE _pk=?1");
        account = prepare(company, "SELECT _pk FROM " + table("pc") + " WHERE _i1=?1 ORDER BY _seq LIMIT 1");
        walk = prepare(db, "SELECT _pk, slotNumber4, slotNumber6, slotDate4 FROM " + xx +
                               " WHERE _i26=?1 ORDER BY _seq");
        readDdt = prepare(db, "SELECT slotNumber4, slotDate4, rowCode, rowDescription, rowQuantity, rowPrice, "
                              "rowDiscount1, rowDiscount2, rowDiscount3, rowAmount, rowVatCode FROM " +
                                  xx + " WHERE _pk=?1");
        numberIn6 = prepare(db, "SELECT 1 FROM " + xx + " WHERE _i6=?1 LIMIT 1");
        numberIn9 = prepare(db, "SELECT 1 FROM " + xx + " WHERE _i9=?1 LIMIT 1");
        numberInIv = prepare(db, "SELECT 1 FROM " + iv + " WHERE _i2=?1 LIMIT 1");
        keyTaken = prepare(db, "SELECT 1 FROM " + xx + " WHERE _pk=?1");
        insertLine = prepare(db, rawschema::insertSql(iv, ivLayout, vmx::columnsOf<SalesRegisterLine>()));
        insertRecord = prepare(db, rawschema::insertSql(xx, xxLayout, vmx::columnsOf<DocumentRecord>()));
        mark = prepare(db, "UPDATE " + xx +
                               " SET slotNumber6=?2, _i6=?2, slotDate6=?3, summaryInvoiceNumber=?4 WHERE _pk=?1");
    }
    ~Raw() {
        for (sqlite3_stmt* s : {readCounter, storeCounter, account, walk, readDdt, numberIn6, numberIn9, numberInIv,
                                keyTaken, insertLine, insertRecord, mark})
            sqlite3_finalize(s);
        sqlite3_close(db);
        sqlite3_close(company);
    }

    qint32 counter(const char* key) {
        rawschema::bindText(readCounter, 1, QLatin1String(key));
        if (sqlite3_step(readCounter) != SQLITE_ROW) fatal("no counter");
        const qint32 value = sqlite3_column_int(readCounter, 0);
        sqlite3_reset(readCounter);
        return value;
    }
    void setCounter(const char* key, qint32 value, const QString& text) {
        rawschema::bindText(storeCounter, 1, QLatin1String(key));
        sqlite3_bind_int(storeCounter, 2, value);
        rawschema::bindText(storeCounter, 3, text);
        rawsql::step(db, storeCounter);
    }
    qint32 draw(const char* key) {
        const qint32 n = counter(key) + 1;
        setCounter(key, n, QString());
        return n;
    }
    bool exists(sqlite3_stmt* s, const QString& value) {
        rawschema::bindText(s, 1, value);
        const bool found = sqlite3_step(s) == SQLITE_ROW;
        sqlite3_reset(s);
        return found;
    }

    void invoice(const documents::SummaryInvoiceRequest& req) {
        exec(db, "BEGIN IMMEDIATE");
        rawschema::bindText(account, 1, rawschema::indexText(req.customerName, 30));
        if (sqlite3_step(account) != SQLITE_ROW) fatal("no customer");
        const QString partyCode = rawschema::columnText(account, 0);
        sqlite3_reset(account);
        const QString dateKey = DateToKey(req.date);

        QStringList keys;
        rawschema::bindText(walk, 1, partyCode);
        while (sqlite3_step(walk) == SQLITE_ROW)
            if (!rawschema::columnText(walk, 1).isEmpty() && rawschema::columnText(walk, 2).isEmpty() &&
                rawschema::columnText(walk, 3) <= dateKey)
                keys << rawschema::columnText(walk, 0);
        sqlite3_reset(walk);
        std::sort(keys.begin(), keys.end());
        documents::SummaryCollection c;
        for (const QString& key : keys) {
            rawschema::bindText(readDdt, 1, key);
            if (sqlite3_step(readDdt) != SQLITE_ROW) fatal("a DDT is gone");
            DocumentRecord d;
            d.slotNumber[4] = rawschema::columnText(readDdt, 0);
            d.slotDate[4] = rawschema::columnText(readDdt, 1);
            const QJsonArray code = jsonColumn(readDdt, 2), description = jsonColumn(readDdt, 3),
                             quantity = jsonColumn(readDdt, 4), price = jsonColumn(readDdt, 5),
                             d1 = jsonColumn(readDdt, 6), d2 = jsonColumn(readDdt, 7), d3 = jsonColumn(readDdt, 8),
                             amount = jsonColumn(readDdt, 9), vat = jsonColumn(readDdt, 10);
            sqlite3_reset(readDdt);
            for (qsizetype r = 1; r < code.size() && r <= 400; ++r) {
                const std::size_t j = std::size_t(r);
                d.rowCode[j] = code[r].toString();
                d.rowDescription[j] = description[r].toString();
                d.rowQuantity[j] = quantity[r].toDouble();
                d.rowPrice[j] = price[r].toDouble();
                d.rowDiscount1[j] = qint16(d1[r].toInt());
                d.rowDiscount2[j] = qint16(d2[r].toInt());
                d.rowDiscount3[j] = qint16(d3[r].toInt());
                d.rowAmount[j] = amount[r].toDouble();
                d.rowVatCode[j] = vat[r].toString();
            }
            if (!documents::AddDdtRows(d, key, c)) fatal("over the row limit");
        }
        const documents::SummaryInvoiceTotals totals =
            documents::ComputeSummaryInvoiceTotals(c.rows, req.vat, req.cashDiscount);
        const QString five = FiveDigits(req.number);
        if (exists(numberIn6, five) || exists(numberIn9, five) || exists(numberInIv, five)) fatal("number taken");

        DocumentRecord record = documents::SummaryInvoiceRecord(req, c, totals, five, partyCode);
        const QString registration = eight(draw("iv"));
        for (std::size_t k = 0; k < 25; ++k) {
            if (record.bucketTaxable[k] == 0) continue;
            SalesRegisterLine l;
            l.month = req.date.mid(3, 2);
            l.invoiceNumber = five;
            l.documentDate = req.date;
            l.partyCode = partyCode;
            l.taxableAmount = record.bucketTaxable[k];
            l.vatCode = record.bucketVatCode[k];
            l.vatRateText = SignedNumberText(record.bucketRate[k]);
            l.vatAmount = record.bucketVat[k];
            l.registrationDate = req.date;
            l.counterAccountCode = G.InvoiceRevenueAccount;
            l.registerKey = dateKey + five;
            l.registrationNumber = registration;
            l.originFlag = 2.0;
            rawschema::bindRecord(insertLine, ivLayout, SignedNumberText(qint64(draw("iv"))), l);
            rawsql::step(db, insertLine);
        }
        record.vatRegistrationNumber = registration;
        QString key;
        do key = eight(draw("xx"));
        while (exists(keyTaken, key));
        rawschema::bindRecord(insertRecord, xxLayout, key, record);
        rawsql::step(db, insertRecord);
        if (counter("fv1") < req.number) setCounter("fv1", req.number, dateKey);
        for (const QString& k : c.ddtKeys) {
            rawschema::bindText(mark, 1, k);
            rawschema::bindText(mark, 2, QStringLiteral("riep."));
            rawschema::bindText(mark, 3, dateKey);
            rawschema::bindText(mark, 4, five);
            rawsql::step(db, mark);
        }
        exec(db, "COMMIT");
    }
};

void rawRun(const Case& c) {
    documents::SummaryInvoiceRequest r;
    documents::LoadSummaryVatSlots(r.vat);
    Raw raw;
    qint32 number = 0;
    for (const Invoice& i : c.invoices) {
        r.customerName = customerName(i.customer);
        r.date = i.date;
        r.number = ++number;
        raw.invoice(r);
    }
}

// ---------------------------------------------------------------- comparing

template <class R> std::map<QString, QByteArray> records(const char* code) {
    std::map<QString, QByteArray> out;
    Table<R> t(code);
    if (t.open()) fatal("an archive cannot be opened");
    R r;
    QString key;
    for (qint16 st = t.first(r, &key); st == vmx::Ok; st = t.next(r, &key)) out[key] = vmx::encodeRecord(r);
    return out;
}

using Contents = std::vector<std::map<QString, QByteArray>>;
Contents contents() {
    return {records<DocumentRecord>("xx"), records<SalesRegisterLine>("iv"), records<CounterRecord>("pr")};
}

// The always-open archives for the folder in G.DataPath, and closed again.
struct Session {
    Session() {
        OpenCountersArchive();
        OpenChartArchive();
        OpenVatCodesArchive();
        if (!G.pr.handle || !G.pc.handle || !G.civa.handle) fatal("the always-open archives cannot be opened");
        G.InvoiceRevenueAccount = QStringLiteral("00501");
    }
    ~Session() {
        vmx::VmxClose(G.pr.handle);
        vmx::VmxClose(G.pc.handle);
        vmx::VmxClose(G.civa.handle);
        vmx::releaseUnusedDatabases();
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("SQLite %s\n", sqlite3_libversion());
    bool allSame = true;
    for (const Case& c : {singleCustomer(), manyCustomers()}) {
        long libSyncs = 0, rawSyncs = 0;
        // Before each side, untimed: a fresh company year built and opened;
        // after it, untimed: what the side wrote kept.
        std::optional<QTemporaryDir> dir;
        std::optional<Session> session;
        Contents sides[2];
        const benchtiming::Paired pairs = benchtiming::medianOfPairs(
            counted(libSyncs, [&] { libraryRun(c); }), counted(rawSyncs, [&] { rawRun(c); }), kRounds,
            [&](benchtiming::Side) {
                session.reset();
                dir.emplace(benchyear::folderTemplate("summary_invoice_bench"));
                build(dir->path(), c);
                session.emplace();
            },
            benchtiming::First::Alternating,
            [&](benchtiming::Side ran) { sides[ran == benchtiming::Side::Library ? 0 : 1] = contents(); });
        session.reset();
        dir.reset();
        const bool same = sides[0] == sides[1];
        allSame = allSame && same;
        const double l = pairs.library, r = pairs.raw;
        const double invoices = double(c.invoices.size());
        std::printf("%s (medians of %d pairs run in turn, the first side alternating; the raw side with the "
                    "library's 16 MB page cache, journal DELETE, synchronous FULL):\n",
                    c.what, kRounds);
        std::printf("    PostSummaryInvoice %.1f ms, raw SQLite %.1f ms, ratio %.2f (median of the pairs' ratios); %.2f ms "
                    "and %.2f ms an invoice\n",
                    l * 1000, r * 1000, pairs.ratio, l * 1000 / invoices, r * 1000 / invoices);
        std::printf("    disk syncs per invoice: library %.1f, raw SQLite %.1f\n",
                    double(libSyncs) / kRounds / invoices, double(rawSyncs) / kRounds / invoices);
        std::printf("    the raw side wrote the library's records, field for field: %s\n", same ? "yes" : "NO");
    }
    return allSame ? 0 : 1;
}
