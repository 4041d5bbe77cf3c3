/*
 * Reads, writes, lists and deletes positioned layouts kept across three archives, and creates any
 * archive that is missing. Each call opens its archives through Archives, which opens header,
 * elements and columns in that order. Records of one layout are tied together by keys made from
 * the normalised name, with the element or column number in front. Writing and deleting sweep
 * every possible element and column number of the name, and end with op.commit(). The two reads
 * differ in how they treat missing numbers: printing stops or pads, the editors pass over them.
 */
#include "layouts/Type2Store.h"

#include "layouts/LayoutName.h"
#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"

namespace layouts {

namespace {

// The numbers the catalogue holds for the three archives (errors name them).
constexpr int kHeaderArchive = 23;
constexpr int kElementArchive = 38;
constexpr int kColumnArchive = 39;
constexpr int kType2OpenPosition = 29;
constexpr int kStoreHeaderPosition = 3101;
constexpr int kAddRecordPosition = 3102;
constexpr int kCreatePosition = 1480;

struct Archives {
    Table<Type2LayoutHeader> header{"modulo2"};
    Table<Type2LayoutField> elements{"modulo2c"};
    Table<Type2LayoutRow> columns{"modulo2r"};
    // Stops at the first archive that fails to open and returns that status, already reported with
    // that archive's number.
    qint16 open() {
        qint16 st = ReportStatus(header.open(), OpOpen, kHeaderArchive, kType2OpenPosition);
        if (st == vmx::Ok) st = ReportStatus(elements.open(), OpOpen, kElementArchive, kType2OpenPosition);
        if (st == vmx::Ok) st = ReportStatus(columns.open(), OpOpen, kColumnArchive, kType2OpenPosition);
        return st;
    }
};

// Removes every element and column record of the name; a number that is not
// stored is passed over and the sweep goes on.
qint16 removeRecords(Archives& a, const QString& name) {
    // Every possible number is tried, all 999 element keys and all 30 column keys, since a gapped
    // layout can hold records past a missing number. Any status other than found or not found
    // stops the sweep and is returned.
    for (int n = 1; n <= kMaxElementNumber; ++n) {
        const qint16 st = a.elements.remove(Type2ElementKey(n, name));
        if (st != vmx::Ok && st != vmx::NotFound) return ReportStatus(st, OpDelete, kElementArchive, kAddRecordPosition);
    }
    for (int c = 1; c <= kMaxColumnNumber; ++c) {
        const qint16 st = a.columns.remove(Type2ColumnKey(c, name));
        if (st != vmx::Ok && st != vmx::NotFound) return ReportStatus(st, OpDelete, kColumnArchive, kAddRecordPosition);
    }
    return vmx::Ok;
}

}  // namespace

QString Type2HeaderKey(const QString& name) { return LayoutName(name); }
QString Type2ElementKey(int number, const QString& name) {
    // Type2ElementKey(7, name) gives "007" followed by the normalised name, while column keys use
    // two digits.
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')) + LayoutName(name);
}
QString Type2ColumnKey(int number, const QString& name) {
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) + LayoutName(name);
}

qint16 ReadType2Layout(const QString& typed, Type2Layout& out, bool allColumns) {
    out = Type2Layout{};
    out.name = LayoutName(typed);
    // out.name keeps the normalised name on every path. An empty name answers not found without
    // touching the archives.
    if (out.name.isEmpty()) return vmx::NotFound;
    Archives a;
    if (const qint16 st = a.open(); st != vmx::Ok) return st;
    qint16 st = a.header.find(Type2HeaderKey(out.name), out.header);
    if (st != vmx::Ok) {
        out.header = Type2LayoutHeader{};
        // A missing header is answered without a report; every other failing status is reported.
        return st == vmx::NotFound ? st : ReportStatus(st, OpRead, kHeaderArchive, kType2OpenPosition);
    }
    // Stored numbers 001, 002 and 004 therefore read as two elements.
    for (int n = 1; n <= kMaxElementNumber; ++n) {
        Type2LayoutField f;
        if (a.elements.find(Type2ElementKey(n, out.name), f) != vmx::Ok) break;  // a gap ends the elements
        out.elements.push_back(f);
    }
    // The count is capped at 30, and a negative count reads no columns.
    const int columns = allColumns ? kMaxColumnNumber : std::min<int>(out.header.centralColumnCount, kMaxColumnNumber);
    // With columns 1 and 3 stored and a count of 3, printing gets [1, empty, 3]. With allColumns
    // every number up to 30 is tried and missing ones are dropped, giving [1, 3].
    for (int c = 1; c <= columns; ++c) {
        Type2LayoutRow r;
        if (a.columns.find(Type2ColumnKey(c, out.name), r) == vmx::Ok) out.columns.push_back(r);
        else if (!allColumns) out.columns.push_back(Type2LayoutRow{});  // keeps column c in place c
    }
    return vmx::Ok;
}

qint16 ReadType2LayoutForEditing(const QString& typed, Type2Layout& out) {
    out = Type2Layout{};
    out.name = LayoutName(typed);
    if (out.name.isEmpty()) return vmx::NotFound;
    Archives a;
    if (const qint16 st = a.open(); st != vmx::Ok) return st;
    qint16 st = a.header.find(Type2HeaderKey(out.name), out.header);
    if (st != vmx::Ok) {
        out.header = Type2LayoutHeader{};
        return st == vmx::NotFound ? st : ReportStatus(st, OpRead, kHeaderArchive, kType2OpenPosition);
    }
    for (int n = 1; n <= kMaxElementNumber; ++n) {
        Type2LayoutField f;
        if (a.elements.find(Type2ElementKey(n, out.name), f) != vmx::Ok) continue;
        // Each element keeps the number it is stored under, not its place in the vector.
        f.fieldNumber = qint16(n);
        out.elements.push_back(f);
    }
    for (int c = 1; c <= kMaxColumnNumber; ++c) {
        Type2LayoutRow r;
        if (a.columns.find(Type2ColumnKey(c, out.name), r) != vmx::Ok) continue;
        // c only grows, so resize only lengthens. With columns 2 and 5 stored the vector has 5
        // entries, and places 1, 3 and 4 stay empty.
        out.columns.resize(size_t(c));
        out.columns[size_t(c - 1)] = r;
    }
    return vmx::Ok;
}

QStringList ListType2Layouts() {
    QStringList names;
    Table<Type2LayoutHeader> header("modulo2");
    if (ReportStatus(header.open(), OpOpen, kHeaderArchive, kType2OpenPosition) != vmx::Ok) return names;
    Type2LayoutHeader h;
    QString key;
    for (qint16 st = header.first(h, &key); st == vmx::Ok; st = header.next(h, &key)) names << key;
    return names;
}

bool Type2LayoutExists(const QString& name) {
    const QString key = LayoutName(name);
    if (key.isEmpty()) return false;
    Table<Type2LayoutHeader> header("modulo2");
    if (ReportStatus(header.open(), OpOpen, kHeaderArchive, kType2OpenPosition) != vmx::Ok) return false;
    Type2LayoutHeader h;
    // Any status other than found, a read error included, answers false, and this find is not
    // reported.
    return header.find(key, h) == vmx::Ok;
}

bool WriteType2Layout(const Type2Layout& layout) {
    const QString name = LayoutName(layout.name);
    if (name.isEmpty()) return false;
    Archives a;
    if (a.open() != vmx::Ok) return false;
    // The header put, the sweep and the adds all come before op.commit(), and every early return
    // leaves without reaching it.
    vmx::Operation op;
    Type2LayoutHeader header = layout.header;
    // The stored count comes from the columns held, whatever the header said, so the count and the
    // column keys 01 upwards agree.
    header.centralColumnCount = qint16(layout.columns.size());
    if (ReportStatus(a.header.put(Type2HeaderKey(name), header, vmx::Store), OpWrite, kHeaderArchive,
                     kStoreHeaderPosition) != vmx::Ok)
        return false;
    // The old records are swept after the header put and before the adds, so a layout that shrank
    // leaves no higher numbers behind.
    if (removeRecords(a, name) != vmx::Ok) return false;
    int n = 0;
    // The loop copies by value, so renumbering and clearing reserved change only what is stored,
    // never the caller's layout.
    for (Type2LayoutField f : layout.elements) {
        // Elements are renumbered 1, 2, 3 in vector order, whatever fieldNumber they carry, so a
        // gapped layout read for editing is written without gaps.
        f.fieldNumber = qint16(++n);
        if (ReportStatus(a.elements.put(Type2ElementKey(n, name), f, vmx::Add), OpWrite, kElementArchive,
                         kAddRecordPosition) != vmx::Ok)
            return false;
    }
    int c = 0;
    for (Type2LayoutRow r : layout.columns) {
        r.reserved = 0;
        if (ReportStatus(a.columns.put(Type2ColumnKey(++c, name), r, vmx::Add), OpWrite, kColumnArchive,
                         kAddRecordPosition) != vmx::Ok)
            return false;
    }
    return ReportStatus(op.commit(), OpWrite, kHeaderArchive, kStoreHeaderPosition) == vmx::Ok;
}

bool DeleteType2Layout(const QString& typed) {
    const QString name = LayoutName(typed);
    if (name.isEmpty()) return false;
    Archives a;
    if (a.open() != vmx::Ok) return false;
    vmx::Operation op;
    // A header that is already gone is accepted, and the sweep still runs, so stray element and
    // column records of the name are removed too.
    const qint16 st = a.header.remove(Type2HeaderKey(name));
    if (st != vmx::Ok && st != vmx::NotFound) {
        ReportStatus(st, OpDelete, kHeaderArchive, kStoreHeaderPosition);
        return false;
    }
    if (removeRecords(a, name) != vmx::Ok) return false;
    return ReportStatus(op.commit(), OpWrite, kHeaderArchive, kStoreHeaderPosition) == vmx::Ok;
}

int CreateMissingType2Archives() {
    const std::pair<const char*, int> archives[] = {
        {"modulo2", kHeaderArchive}, {"modulo2c", kElementArchive}, {"modulo2r", kColumnArchive}};
    int made = 0;
    for (const auto& [code, number] : archives) {
        const QString name = ArchiveName(QLatin1String(code));
        // An existing archive is skipped without looking inside it. A failed creation is reported
        // with its own archive number and the loop goes on, so the answer is 0 to 3.
        if (vmx::archiveExists(name)) continue;
        if (ReportStatus(CreateArchive(QLatin1String(code), name), OpCreate, number, kCreatePosition) == vmx::Ok) ++made;
    }
    return made;
}

}  // namespace layouts
