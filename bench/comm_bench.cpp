// The yearly VAT communication over a year of 100,000 sales register lines
// and 10,000 till documents: the collections into the lists, against raw
// SQLite walking the same indexes with the same chart reads; the telematic
// file of 100,000 rows, against a plain loop writing the same bytes; the
// saved work of the same lists saved and reopened, against a plain loop
// writing and reading the same lines; and the window ELENCO opened,
// offscreen.  Each prints "library X s, raw Y s, ratio Z" and whether it
// keeps its limit.  TAVRO_BENCH_DIR chooses the folder of the temporary data.

#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/DocumentRecord.h"
#include "shared/records/SalesRegisterLine.h"
#include "vat/communication/Collection.h"
#include "vat/communication/CommunicationFile.h"
#include "vat/communication/ELENCO.h"
#include "vat/communication/WorkFile.h"

#include "BenchYear.h"
#include "MedianTiming.h"
#include "RawSchema.h"
#include "RawSqlite.h"
#include "WindowTiming.h"

#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

using namespace benchtiming;  // the paired timing and a window's opening
// The data's sizes: 500 parties, 100,000 sales register lines and 10,000 till documents. kPairs is
// both the number of timed pairs and the count that report prints.
constexpr int kLines = 100000;
constexpr int kTills = 10000;
constexpr int kParties = 500;
constexpr int kPairs = 3;

// Party codes are 1000 + p padded to five digits. For example, p = 7 gives "01007", so the 500
// parties run from "01000" to "01499".
QString Code(int p) { return QStringLiteral("%1").arg(1000 + p, 5, 10, QLatin1Char('0')); }

// All writes after the vmx::Operation is made are committed once at the end. Both collection sides
// then read the same committed year.
void fill() {
    Table<AccountRecord> pc("pc");
    Table<SalesRegisterLine> iv("iv");
    Table<DocumentRecord> xx("xx");
    // Any nonzero open status from the three archives stops the run.
    if (pc.open() || iv.open() || xx.open()) benchyear::fatal("the archives cannot be opened");
    vmx::Operation op;
    for (int p = 0; p < kParties; ++p) {
        AccountRecord r;
        r.accountName = QStringLiteral("Cliente %1").arg(p);
        r.accountKind = QStringLiteral("c");
        // One party in three has no VAT number, only a fiscal code.
        if (p % 3) r.vatNumber = QStringLiteral("%1").arg(10000000000LL + p);
        else r.fiscalCode = QStringLiteral("RSSMRA70A01H%1").arg(p % 1000, 3, 10, QLatin1Char('0'));
        pc.put(Code(p), r);
    }
    // Each invoice gets 1 + invoice % 3 lines: invoice 1 gets two, invoice 2 three, invoice 3 one.
    // The inner test on line stops at exactly kLines, so the last invoice may be short.
    int invoice = 0, line = 0;
    while (line < kLines) {
        ++invoice;
        // Invoices day after day through the year, parties scattered.
        const QString date = benchyear::shopDay(line, kLines).toString(QStringLiteral("dd/MM/yyyy"));
        for (int r = 0; r < 1 + invoice % 3 && line < kLines; ++r, ++line) {
            SalesRegisterLine l;
            l.invoiceNumber = QStringLiteral("%1").arg(invoice % 100000, 5, 10, QLatin1Char('0'));
            l.registrationDate = date;
            l.documentDate = date;
            l.partyCode = Code(benchyear::scattered(invoice, kParties));
            // Only an invoice's first line carries VAT code 22; the others carry 10.
            l.vatCode = r == 0 ? QStringLiteral("22") : QStringLiteral("10");
            // Taxable amounts cycle every 40 lines, from 500 to 4400 in steps of 100. This puts
            // some invoices above and some below the 3000 threshold the raw side applies.
            l.taxableAmount = 500 + (line % 40) * 100;
            l.vatAmount = l.taxableAmount * 0.22;
            l.registerKey = DateToKey(date) + l.invoiceNumber;
            iv.put(QStringLiteral(" %1").arg(line + 1), l);
        }
    }
    for (int t = 0; t < kTills; ++t) {
        DocumentRecord d;
        // Slot 12 holds the till number and its yyyyMMdd date. These are the slotNumber12 and
        // slotDate12 columns the raw side walks along _i12.
        d.slotNumber[12] = QStringLiteral("%1").arg(t + 1, 5, 10, QLatin1Char('0'));
        d.slotDate[12] = benchyear::shopDay(t, kTills).toString(QStringLiteral("yyyyMMdd"));
        d.partyCode = Code(benchyear::scattered(t, kParties));
        // TillTotal cycles through 1000, 1500, … 5500. Only t % 10 ≥ 6 (4000 and up) passes the
        // raw side's 3600 threshold, which is four documents in ten.
        d.TillTotal = 1000 + (t % 10) * 500;
        xx.put(QStringLiteral("%1").arg(t + 1, 8, 10, QLatin1Char('0')), d);
    }
    op.commit();
}

// The library's answer is the sum of the two collections' sizes, comparable with the row count raw
// returns.
std::size_t library() {
    const comm::CollectionOptions o{G.FiscalYear, false, {}};
    return comm::CollectWithVatNumber(comm::ListId::Sales, o).size() +
           comm::CollectResidentsWithoutVatNumber(o).size();
}

sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) { return rawsql::prepare(db, sql, SQLITE_PREPARE_PERSISTENT); }
using rawschema::columnText;

// The same two collections by hand: the register walked twice along the
// number index, grouped by number, one chart read per invoice reaching the
// threshold; the till documents along theirs.
std::size_t raw(sqlite3* db) {
    // Each archive's SQL table name is resolved through vmx::locate, so the queries hit the tables
    // the library uses.
    const auto table = [](const char* c) { return vmx::locate(ArchiveName(QLatin1String(c))).table.toStdString(); };
    sqlite3_stmt* walk = prepare(db, "SELECT invoiceNumber, partyCode, taxableAmount, vatCode, vatAmount, "
                                     "registrationDate FROM " + table("iv") + " WHERE _i2 IS NOT NULL ORDER BY _i2, _seq");
    sqlite3_stmt* party = prepare(db, "SELECT accountName, vatNumber, fiscalCode FROM " + table("pc") + " WHERE _pk = ?1");
    sqlite3_stmt* tills = prepare(db, "SELECT slotNumber12, slotDate12, partyCode, TillTotal FROM " + table("xx") +
                                          " WHERE _i12 IS NOT NULL ORDER BY _i12, _seq");
    std::size_t rows = 0;
    // Reads one party by its key and returns false when the key is missing, in which case the
    // caller counts nothing. The name column is read and dropped so the raw side pays the same
    // fetch as a chart read.
    const auto account = [&](const QString& code, QString& vat, QString& fiscal) {
        sqlite3_reset(party);
        const QByteArray c = code.toUtf8();
        sqlite3_bind_text(party, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(party) != SQLITE_ROW) return false;
        (void)columnText(party, 0);
        vat = columnText(party, 1);
        fiscal = columnText(party, 2);
        return true;
    };
    // Pass 0 compares an invoice's summed taxable amount with 3000 and counts parties that have a
    // VAT number. Pass 1 compares only the invoice's last line and counts parties with a fiscal
    // code and no VAT number. For lines of 2000 then 1500, pass 0 sees 3500 and may count it; pass
    // 1 sees 1500 and skips it.
    for (int pass = 0; pass < 2; ++pass) {
        sqlite3_reset(walk);
        double current = 0, taxable = 0, total = 0, last = 0;
        QString partyCode;
        const auto close = [&] {
            const double compared = pass == 0 ? taxable : last;
            if (compared < 3000) return;
            QString vat, fiscal;
            if (!account(partyCode, vat, fiscal)) return;
            if (pass == 0 ? !vat.trimmed().isEmpty() : vat.trimmed().isEmpty() && !fiscal.trimmed().isEmpty()) ++rows;
        };
        while (sqlite3_step(walk) == SQLITE_ROW) {
            // Registration dates are dd/MM/yyyy, so the last four characters are the year. Lines
            // of other years are skipped.
            if (columnText(walk, 5).right(4) != G.FiscalYear) continue;
            const double v = columnText(walk, 0).toDouble();
            // current == 0 means no invoice is open yet. At each change of number, the finished
            // group is closed before its sums are reset.
            if (current != 0 && v != current) {
                close();
                taxable = total = 0;
                current = v;
            }
            // The group's party is the one on its latest line.
            partyCode = columnText(walk, 1);
            taxable += sqlite3_column_double(walk, 2);
            total += sqlite3_column_double(walk, 2) + sqlite3_column_double(walk, 4);
            last = sqlite3_column_double(walk, 2);
            (void)columnText(walk, 3);
            if (current == 0) current = v;
        }
        // The last group has no following number to trigger close, so it is closed after the walk.
        close();
    }
    // Till documents under 3600 are skipped. The rest count only for parties with a fiscal code
    // and no VAT number.
    while (sqlite3_step(tills) == SQLITE_ROW) {
        if (sqlite3_column_double(tills, 3) < 3600) continue;
        QString vat, fiscal;
        (void)columnText(tills, 0);
        (void)columnText(tills, 1);
        if (account(columnText(tills, 2), vat, fiscal) && vat.trimmed().isEmpty() && !fiscal.trimmed().isEmpty()) ++rows;
    }
    sqlite3_finalize(walk);
    sqlite3_finalize(party);
    sqlite3_finalize(tills);
    return rows;
}

// Builds 100,000 sales rows in memory. Each row has its own VAT number (10000000000 + i), parties
// cycle through the 500 codes, and amounts fall in 3000–3999 and 660–759.
comm::Communication bigCommunication() {
    comm::Communication c;
    c.taxpayer.fiscalCode = QStringLiteral("01234567890");
    c.taxpayer.vatNumber = QStringLiteral("01234567890");
    c.taxpayer.companyName = QStringLiteral("Azienda di prova");
    c.taxpayer.officeTown = QStringLiteral("Forlì");
    c.taxpayer.officeProvince = QStringLiteral("FC");
    c.taxpayer.year = G.FiscalYear;
    for (int i = 0; i < kLines; ++i) {
        comm::Row r = comm::EmptyRow(comm::ListId::Sales);
        r.key = Code(i % kParties);
        r.cells[0] = QStringLiteral("Cliente %1").arg(i % kParties);
        r.cells[1] = QStringLiteral("%1").arg(10000000000LL + i);
        r.cells[2] = QStringLiteral("15/03/2024");
        r.cells[3] = QString::number(i + 1);
        r.cells[4] = QString::number(3000 + i % 1000);
        r.cells[5] = QString::number(660 + i % 100);
        r.cells[6] = comm::PaymentModes().first();
        c.list(comm::ListId::Sales).push_back(std::move(r));
    }
    return c;
}

// The medians of the pairs, run in turn, the first side alternating.
void report(const char* what, const Paired& p, double limit) {
    // The limit is in seconds and printed in milliseconds. "under" compares only the library's
    // median with it.
    std::printf("%s: library %.3f s, raw %.3f s, ratio %.2f (median of %d pairs); %s %.0f ms\n", what, p.library, p.raw,
                p.ratio, kPairs, p.library < limit ? "under" : "NOT under", limit * 1000);
}

}  // namespace

int main(int argc, char** argv) {
    // The platform must be set before QApplication is constructed, or it is not used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The temporary folder and its archives are removed when dir goes out of scope at the end of
    // main.
    QTemporaryDir dir(benchyear::folderTemplate("comm_bench"));
    benchyear::makeYearWithVatCodes(dir, {"pc", "iv", "xx"});
    fill();
    // The messages of the file and the saved work are answered at once.
    setMessagePresenter([](const QString&, int, const QString&) -> qint16 { return 6; });

    std::size_t libRows = 0, rawRows = 0;
    // The raw connection is opened once, outside the timed pairs, and closed after them.
    sqlite3* db = rawsql::open("iv", {"pc", "xx"}, true);
    const Paired collections = medianOfPairs([&] { libRows = library(); }, [&] { rawRows = raw(db); }, kPairs);
    sqlite3_close(db);
    // Both counts are printed so a disagreement is visible; the program does not check them.
    std::printf("collections: %zu rows (raw %zu)\n", libRows, rawRows);
    report("collections of 100,000 lines and 10,000 till documents", collections, 1.0);

    const comm::Communication c = bigCommunication();
    const Paired file = medianOfPairs(
        [&] { comm::WriteCommunicationFile(c, G.DataPath); },
        [&] {
            // The plain loop: the same bytes, made and written without checks.
            QByteArray bytes;
            // The plain side writes kLines + 2 records. Indexes past the last row wrap through i %
            // kLines, so record 100,000 reuses row 0's VAT number.
            bytes.reserve((kLines + 2) * comm::kRecordBytes);
            const QByteArray blank(comm::kRecordData, ' ');
            for (int i = 0; i < kLines + 2; ++i) {
                QByteArray rec = blank;
                const QByteArray v = c.list(comm::ListId::Sales)[std::size_t(i % kLines)].cells[1].toLatin1();
                // Each record is kRecordData blanks with the row's VAT number copied in at offset
                // 1, followed by "A\r\n".
                rec.replace(1, v.size(), v);
                bytes += rec;
                bytes += "A\r\n";
            }
            QFile f(G.DataPath + QStringLiteral("plain.spe"));
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(bytes);
        },
        kPairs);
    const Paired work = medianOfPairs(
        [&] {
            // The rows are saved and loaded back. A count different from kLines is reported on
            // stderr but does not stop the run.
            comm::SaveCommWorkFile(c, G.DataPath, G.FiscalYear, G.CompanyCode);
            comm::Communication back;
            comm::LoadCommWorkFile(back, G.DataPath, G.FiscalYear, G.CompanyCode);
            if (back.list(comm::ListId::Sales).size() != std::size_t(kLines)) std::fprintf(stderr, "comm_bench: lost rows\n");
        },
        [&] {
            QByteArray bytes;
            // Each row is written as its key, one line per cell, then an empty line.
            for (const comm::Row& r : c.list(comm::ListId::Sales)) {
                bytes += r.key.toLatin1() + "\r\n";
                for (const QString& cell : r.cells) bytes += cell.toLatin1() + "\r\n";
                bytes += "\r\n";
            }
            QFile f(G.DataPath + QStringLiteral("plain.dat"));
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(bytes);
            f.close();
            f.open(QIODevice::ReadOnly);
            // The whole file is read back and every line's length is summed, so the read is really
            // done. A zero total is reported.
            const QList<QByteArray> lines = f.readAll().split('\n');
            std::size_t n = 0;
            for (const QByteArray& l : lines) n += std::size_t(QString::fromLatin1(l).size());
            if (n == 0) std::fprintf(stderr, "comm_bench: nothing read\n");
        },
        kPairs);
    report("telematic file of 100,000 rows", file, 1.0);
    // The save-and-reopen pair gets twice the telematic file's limit.
    report("saved work of 100,000 rows saved and reopened", work, 2.0);

    // The chart archive is opened before the window is timed, so its opening is not counted in
    // ELENCO's time.
    OpenChartArchive();
    // medianOpenMillis answers in milliseconds. It is divided to seconds here and multiplied back
    // for printing, so 0.1 s is the 100 ms limit.
    const double open = medianOpenMillis([] { return new ELENCO; }, kPairs) / 1000;
    std::printf("ELENCO opened in %.1f ms; %s 100 ms\n", open * 1000, open < 0.1 ? "under" : "NOT under");
    // The exit status is 0 whether or not any limit was kept.
    return 0;
}
