/*
 * Keeps character-grid layouts by name in archive "modulo" and the company's assignment as record
 * "1" of "ssmod". Each call opens its own Table, applies LayoutName to the name, and reports
 * failures through ReportStatus with an archive number and position. It also builds the combined
 * list of choices for both layout kinds and the text lines of the calibration grid.
 */
#include "layouts/Type1Store.h"

#include "layouts/DocumentPrinting.h"
#include "layouts/LayoutName.h"
#include "layouts/Type2Store.h"
#include "shared/Errors.h"
#include "shared/Table.h"

namespace layouts {

namespace {
constexpr int kLayoutsArchive = 23;
constexpr int kAssignmentArchive = 24;
constexpr int kOpenPosition = 29;
}  // namespace

QStringList ListType1Layouts() {
    QStringList names;
    Table<Type1Layout> modulo("modulo");
    // A failed open is reported and gives an empty list, the same result as an empty archive.
    if (ReportStatus(modulo.open(), OpOpen, kLayoutsArchive, kOpenPosition) != vmx::Ok) return names;
    Type1Layout l;
    QString key;
    for (qint16 st = modulo.first(l, &key); st == vmx::Ok; st = modulo.next(l, &key)) names << key;
    return names;
}

qint16 ReadType1Layout(const QString& typed, Type1Layout& out) {
    // out is cleared first, so it holds an empty layout on every path except success. An empty
    // name answers not found without opening or reporting anything.
    out = Type1Layout{};
    const QString name = LayoutName(typed);
    if (name.isEmpty()) return vmx::NotFound;
    Table<Type1Layout> modulo("modulo");
    if (const qint16 st = ReportStatus(modulo.open(), OpOpen, kLayoutsArchive, kOpenPosition); st != vmx::Ok) return st;
    const qint16 st = modulo.find(name, out);
    if (st != vmx::Ok) out = Type1Layout{};
    return st;
}

bool Type1LayoutExists(const QString& name) {
    Type1Layout l;
    return ReadType1Layout(name, l) == vmx::Ok;
}

bool WriteType1Layout(const QString& typed, const Type1Layout& layout) {
    const QString name = LayoutName(typed);
    if (name.isEmpty()) return false;
    Table<Type1Layout> modulo("modulo");
    if (ReportStatus(modulo.open(), OpOpen, kLayoutsArchive, kOpenPosition) != vmx::Ok) return false;
    // The flush follows the put, and either failure is reported.
    if (ReportStatus(modulo.put(name, layout, vmx::Store), OpWrite, kLayoutsArchive, 1480) != vmx::Ok) return false;
    return ReportStatus(modulo.flush(), OpWrite, kLayoutsArchive, 1480) == vmx::Ok;
}

void DeleteType1Layout(const QString& typed) {
    const QString name = LayoutName(typed);
    if (name.isEmpty()) return;
    Table<Type1Layout> modulo("modulo");
    if (ReportStatus(modulo.open(), OpOpen, kLayoutsArchive, kOpenPosition) != vmx::Ok) return;
    // The statuses of remove and flush are ignored, so any failure passes silently.
    modulo.remove(name);
    modulo.flush();
}

LayoutAssignment ReadLayoutAssignment() {
    LayoutAssignment a;
    Table<LayoutAssignment> ssmod("ssmod");
    if (ReportStatus(ssmod.open(), OpOpen, kAssignmentArchive, 30) != vmx::Ok) return a;
    // A missing record or failing find gives an empty assignment with no report; only open
    // failures are reported.
    if (ssmod.find(QStringLiteral("1"), a) != vmx::Ok) a = LayoutAssignment{};
    return a;
}

bool WriteLayoutAssignment(const LayoutAssignment& assignment, const ArchivePaths& paths) {
    LayoutAssignment a;
    const char* const used[] = {"of", "co", "bv", "br", "fp", "fv", "fa", "nc", "or", "bc", "rr"};
    // Only these eleven types are copied into a fresh record, so any other field of the given
    // assignment is written empty.
    for (const char* t : used) *LayoutChoiceField(a, QLatin1String(t)) = *LayoutChoiceField(assignment, QLatin1String(t));
    Table<LayoutAssignment> ssmod("ssmod", paths);
    if (ReportStatus(ssmod.open(), OpOpen, kAssignmentArchive, 30) != vmx::Ok) return false;
    if (ReportStatus(ssmod.put(QStringLiteral("1"), a, vmx::Store), OpWrite, kAssignmentArchive, 1482) != vmx::Ok)
        return false;
    return ReportStatus(ssmod.flush(), OpWrite, kAssignmentArchive, 1482) == vmx::Ok;
}

QStringList LayoutChoices() {
    QStringList out;
    for (const QString& n : ListType1Layouts()) out << QStringLiteral("tipo 1 - ") + n;
    for (const QString& n : ListType2Layouts()) out << QStringLiteral("tipo 2 - ") + n;
    return out;
}

QStringList CalibrationGridLines(int rows, int columns) {
    QStringList lines;
    if (rows <= 0) return lines;
    QString tens = QStringLiteral("01");
    // Column c shows the tens digit of c at each multiple of 10 and a space elsewhere: column 10
    // shows 1, column 100 shows 0, column 110 shows 1.
    for (int c = 3; c <= 150; ++c) tens += c % 10 == 0 ? QChar(u'0' + (c / 10) % 10) : QLatin1Char(' ');
    QString units = QStringLiteral("4567890");
    for (int i = 0; i < 14; ++i) units += QStringLiteral("1234567890");
    QString marks = QStringLiteral("       0");
    for (int i = 0; i < 13; ++i) marks += QStringLiteral("         0");
    const int width = std::max(columns, 0);
    lines << tens.left(width);
    for (int n = 1; rows + 2 > n;) {
        ++n;
        // After the two-digit number and a space, column k shows k mod 10, so column 4 shows 4 and
        // column 11 shows 1.
        lines << (QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + QLatin1Char(' ') + units).left(width);
        ++n;
        lines << (QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + marks).left(width);
    }
    return lines;
}

}  // namespace layouts
