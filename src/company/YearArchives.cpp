/*
 * Builds the paths of a company's archives from the data path, and holds the counter tables and
 * helpers that creating a company or a fiscal year stores with. Archive codes come from the
 * catalogue, filtered by scope. Each counter table is built on its first call and kept for the
 * program's life. StoreCounters writes a table through one open and one close of the counter
 * archive.
 */
#include "company/YearArchives.h"

#include "company/CompanyChoice.h"
#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"

#include <QFile>

namespace company {

QString CompanyArchiveName(const QString& companyCode, const QString& archiveCode) {
    // Plain concatenation with no separator: company "03" and archive "ba" give DataPath + "03ba".
    return G.DataPath + companyCode + archiveCode;
}

QString CompanyYearArchiveName(const QString& year, const QString& companyCode, const QString& archiveCode) {
    // The year goes first, so every archive of one year and company shares the prefix DataPath +
    // year + company code.
    return G.DataPath + year + companyCode + archiveCode;
}

namespace {
QStringList codesOfScope(ArchiveScope scope) {
    QStringList out;
    for (const ArchiveInfo& a : Catalogue())
        if (a.scope == scope) out << QLatin1String(a.code);
    return out;
}

// Keys run from stem+from to stem+to, and positions rise by one from firstPosition: ("fv", 1, 9,
// 733) gives fv1 at 733 up to fv9 at 741.
void addSeries(std::vector<CounterStart>& out, const QString& stem, int from, int to, int firstPosition) {
    for (int n = from; n <= to; ++n) out.push_back({stem + QString::number(n), firstPosition + (n - from)});
}
}  // namespace

QStringList CompanyYearArchiveCodes() { return codesOfScope(ArchiveScope::CompanyYear); }
QStringList CompanyArchiveCodes() { return codesOfScope(ArchiveScope::Company); }

void RemoveSlotLeftovers(const QString& code) {
    // With an empty code, the names below would be DataPath plus year plus archive code alone, so
    // nothing is removed.
    if (code.isEmpty()) return;
    const QStringList yearArchives = CompanyYearArchiveCodes();
    // The years a company can reach: those the choice lists and the one a
    // new year opens after the last of them.
    for (int y = kFirstChoiceYear; y <= kLastChoiceYear + 1; ++y) {
        const QString year = QString::number(y);
        for (const QString& arc : yearArchives) vmx::VmxKill(CompanyYearArchiveName(year, code, arc));
        // The error log and the date of the last backup of that company and
        // year, named like its archives.
        for (const char* file : {"--.isx", "BK.DAT"}) QFile::remove(CompanyYearArchiveName(year, code, QLatin1String(file)));
    }
    // Company archives do not depend on the year, so they are removed once, outside the year loop.
    for (const QString& arc : CompanyArchiveCodes()) vmx::VmxKill(CompanyArchiveName(code, arc));
}

const std::vector<CounterStart>& NewCompanyCounters() {
    // Built on the first call only; later calls return the same vector.
    static const std::vector<CounterStart> table = [] {
        std::vector<CounterStart> t = {{"rr", 715},       {"mc", 716},       {"mm", 717},        {"ia", 718},
                                       {"ic", 720},       {"iv", 719},       {"conto", 721},     {"dati", 722},
                                       {"scaclird", 725}, {"scaclitr", 726}, {"scafornrd", 728}, {"giornale", 729},
                                       {"codpag", 731}};
        addSeries(t, QStringLiteral("fv"), 1, 9, 733);
        addSeries(t, QStringLiteral("prot"), 1, 7, 742);
        // prot8 and prot9 start at 750 rather than 749, which would follow prot7's 748, so one
        // position is skipped.
        addSeries(t, QStringLiteral("prot"), 8, 9, 750);
        addSeries(t, QStringLiteral("co"), 1, 9, 2431);
        // regiv1 and regiv2 share position 752, and the series from regiv3 goes on at 753.
        t.push_back({QStringLiteral("regiv1"), 752});
        t.push_back({QStringLiteral("regiv2"), 752});
        addSeries(t, QStringLiteral("regiv"), 3, 9, 753);
        addSeries(t, QStringLiteral("regia"), 1, 9, 760);
        // These ten are stored after all the series, in this order.
        for (const CounterStart& c : std::vector<CounterStart>{{"of", 708}, {"co", 709}, {"bp", 710}, {"bv", 711},
                                                                {"fp", 712}, {"or", 713}, {"bc", 714}, {"xx", 723},
                                                                {"mcc", 3200}, {"ba", 7689}})
            t.push_back(c);
        return t;
    }();
    return table;
}

const std::vector<CounterStart>& NewYearCounters() {
    static const std::vector<CounterStart> table = [] {
        std::vector<CounterStart> t = {{"of", 887},        {"co", 888},       {"bp", 889},     {"bv", 890},
                                       {"fp", 891},        {"or", 892},       {"bc", 893},     {"rr", 894},
                                       {"mc", 895},        {"mm", 896},       {"ia", 897},     {"iv", 898},
                                       {"ic", 899},        {"conto", 901},    {"dati", 902},   {"xx", 903},
                                       {"yy", 904},        {"scaclird", 905}, {"scaclitr", 906}, {"agente", 907},
                                       {"scafornrd", 908}, {"giornale", 909}, {"mp", 3200}};
        addSeries(t, QStringLiteral("fv"), 1, 9, 914);
        addSeries(t, QStringLiteral("prot"), 1, 9, 923);
        addSeries(t, QStringLiteral("co"), 1, 9, 2441);
        addSeries(t, QStringLiteral("regiv"), 1, 9, 932);
        addSeries(t, QStringLiteral("regia"), 1, 9, 941);
        // mcc keeps position 3200, the same position as mp.
        t.push_back({QStringLiteral("mcc"), 3200});
        t.push_back({QStringLiteral("ba"), 9139});
        return t;
    }();
    return table;
}

qint16 CreateListedArchive(const ArchivePaths& paths, const char* code, int number, int position) {
    // The status of CreateArchive goes through ReportStatus as a create operation, with the
    // caller's number and position.
    return ReportStatus(CreateArchive(QLatin1String(code), paths.archive(QLatin1String(code))), OpCreate, number, position);
}

qint16 StoreCounters(const ArchivePaths& paths, const std::vector<CounterStart>& counters,
                     const std::function<qint32(const QString& key)>& valueOf, int openPos, int closePos) {
    Table<CounterRecord> pr("pr", paths);
    qint16 st = pr.open(openPos);
    if (st != vmx::Ok) return st;
    // Stops at the first failed store but still closes the archive; a store failure is answered in
    // preference to the close status.
    for (const CounterStart& c : counters) {
        CounterRecord r;
        r.counterValue = valueOf(c.key);
        st = pr.report(pr.put(c.key, r, vmx::Store), OpWrite, c.position);
        if (st != vmx::Ok) break;
    }
    const qint16 closed = pr.close(closePos);
    return st != vmx::Ok ? st : closed;
}

// The installation database's path with ".lck" appended.
QString CreationLockFile() { return ArchivePaths::current().database(ArchiveScope::Installation) + QStringLiteral(".lck"); }

}  // namespace company
