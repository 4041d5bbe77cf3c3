// The saved work of the communication.
#include "vat/communication/WorkFile.h"

#include "shared/Cp1252.h"
#include "shared/FixedNameFiles.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>
#include <optional>

namespace comm {

namespace {

// Writes a flag as the words "True" or "False"; ReadTruth accepts these words, or a number, when
// it reads them back.
QString Truth(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// The words are matched in any letter case but without trimming. Anything else must start, once
// trimmed, with a digit, '-' or '.' and is then true when Val of it is not zero: "-1" gives true
// and "0" gives false. Text such as "yes" gives nullopt, so the field keeps its value.
std::optional<bool> ReadTruth(const QString& line) {
    if (line.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (line.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    const QString t = line.trimmed();
    if (t.isEmpty() || !(t.at(0).isDigit() || t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('.')))
        return std::nullopt;
    return Val(t) != 0;
}

// The place of an entry read back: -1 for none, otherwise an entry the box has.
std::optional<int> ReadPosition(const QString& line, int entries) {
    const QString t = line.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // A fraction is rounded, so "2.6" reads as 3. The value -1 is let through before the range
    // check. With 2 entries, "1" gives 1, while "2" or "-2" give nullopt.
    const int p = int(RoundHalfAwayFromZero(Val(t), 0));
    if (p == -1) return -1;
    if (p < 0 || p >= entries) return std::nullopt;
    return p;
}

// A negative place is always written as "-1", even when a blank is asked for. Otherwise the blank
// comes first, so Position(3, true) gives " 3". ReadPosition trims, so it reads either form back.
QString Position(int p, bool blankBeforeNumber) {
    if (p < 0) return QStringLiteral("-1");
    return (blankBeforeNumber ? QStringLiteral(" ") : QString()) + QString::number(p);
}

// The lines of a file: CR LF or LF ends each; a last line without one counts.
QStringList SplitLines(const QByteArray& bytes) {
    QString text = cp1252::Decode(bytes);
    // CR LF is turned into LF before the split, so no CR is left at the end of a line. A lone CR
    // stays inside its line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // When the text ends with a line end, split leaves an empty last piece. Dropping it makes
    // "a\r\nb\r\n" and "a\r\nb" both give ["a","b"]. An empty file gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The bytes of the lines, or the first value the file cannot carry.
bool JoinLines(const QStringList& lines, QByteArray& out, QString& bad) {
    for (const QString& l : lines) {
        // A line holding CR or LF would come back as two lines and shift every later field. A line
        // is also refused when cp1252::Encode returns 0 or more. The refused line is handed back
        // in `bad`.
        if (l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\r')) || cp1252::Encode(l, out) >= 0) {
            bad = l;
            return false;
        }
        // Every line ends with CR LF, the last one included.
        out.append("\r\n");
    }
    return true;
}

}  // namespace

QString WorkFileName(const QString& dataPath, const QString& prefix, const QString& year, const QString& company) {
    // The parts are joined with no separator, so dataPath must already end with one: "D/" + "SP1"
    // + "Y" + "01" gives "D/SP1Y01.dat".
    return dataPath + prefix + year + company + QStringLiteral(".dat");
}

// The list ids count from 0, so list 0 is stored in "SP1".
QString ListFilePrefix(ListId list) { return QStringLiteral("SP%1").arg(int(list) + 1); }

// A keyed list with 5 columns takes 7 lines per row: the key, the 5 cells and the spare line. An
// unkeyed list with 5 columns takes 6.
int LinesPerRow(ListId list) { return ColumnCount(list) + (Shape(list).keyed ? 2 : 1); }

QStringList GeneralLines(const Communication& c) {
    const TaxpayerData& t = c.taxpayer;
    // The legal-person flag is written twice, once as itself and once negated. The sex and the
    // commitment type are written as their index in the fixed lists; indexOf gives -1 for a value
    // that is not in a list, and it is written as "-1".
    QStringList l{Truth(t.legalPerson), Truth(!t.legalPerson), t.fiscalCode,   t.vatNumber,   t.companyName,
                  t.officeTown,         t.officeProvince,      t.surname,      t.firstName,   t.birthDate,
                  t.birthTown,          t.birthProvince,       Position(int(Sexes().indexOf(t.sex)), false),
                  t.intermediaryCode,   t.cafNumber,           t.commitmentDate,
                  Position(int(CommitmentTypes().indexOf(t.commitmentType)), false)};
    // The exclusions follow, each with a leading blank. A position that is not below the number of
    // VAT codes is written as "-1".
    for (int p : c.exclusions) l << Position(p < c.vatCodes.size() ? p : -1, true);
    return l;
}

void ApplyGeneralLines(const QStringList& lines, Communication& c) {
    TaxpayerData& t = c.taxpayer;
    // The lookup gives null past the end of the file, so a short file leaves the later fields as
    // they are.
    const auto at = [&lines](int i) -> const QString* { return i < lines.size() ? &lines[i] : nullptr; };
    if (const QString* l = at(0))
        if (auto v = ReadTruth(*l); v && *v) t.legalPerson = true;
    if (const QString* l = at(1))
        if (auto v = ReadTruth(*l); v && *v) t.legalPerson = false;
    QString* texts[] = {&t.fiscalCode, &t.vatNumber, &t.companyName, &t.officeTown, &t.officeProvince,
                        &t.surname,    &t.firstName, &t.birthDate,   &t.birthTown,  &t.birthProvince};
    for (int i = 0; i < 10; ++i)
        if (const QString* l = at(2 + i)) *texts[i] = *l;
    if (const QString* l = at(12))
        if (auto p = ReadPosition(*l, int(Sexes().size()))) t.sex = *p < 0 ? QString() : Sexes().at(*p);
    if (const QString* l = at(13)) t.intermediaryCode = *l;
    if (const QString* l = at(14)) t.cafNumber = *l;
    if (const QString* l = at(15)) t.commitmentDate = *l;
    if (const QString* l = at(16))
        if (auto p = ReadPosition(*l, int(CommitmentTypes().size())))
            t.commitmentType = *p < 0 ? QString() : CommitmentTypes().at(*p);
    for (int box = 0; box < 12; ++box)
        if (const QString* l = at(17 + box))
            if (auto p = ReadPosition(*l, int(c.vatCodes.size()))) c.exclusions[std::size_t(box)] = *p;
}

QStringList ListLines(ListId list, const std::vector<Row>& rows) {
    const int count = ColumnCount(list);
    const bool keyed = Shape(list).keyed;
    QStringList out;
    out.reserve(qsizetype(rows.size()) * LinesPerRow(list));
    for (const Row& r : rows) {
        if (keyed) out << r.key;
        // Missing cells are written as empty lines and extra cells are dropped. Every row
        // therefore takes exactly LinesPerRow lines, which is what RowsFromLines counts on.
        for (int j = 0; j < count; ++j) out << (j < r.cells.size() ? r.cells.at(j) : QString());
        out << QString();  // the spare line
    }
    return out;
}

std::vector<Row> RowsFromLines(ListId list, const QStringList& lines) {
    const int per = LinesPerRow(list);
    const int count = ColumnCount(list);
    const bool keyed = Shape(list).keyed;
    std::vector<Row> rows;
    rows.reserve(std::size_t(lines.size() / per));
    // The rows are read in blocks of `per` lines, and the spare line is skipped. With per 7 and 16
    // lines, 2 rows are read and the last 2 lines are dropped.
    for (qsizetype at = 0; at + per <= lines.size(); at += per) {
        Row r;
        qsizetype i = at;
        if (keyed) r.key = lines.at(i++);
        r.cells = lines.mid(i, count);
        rows.push_back(std::move(r));
    }
    return rows;
}

bool SaveCommWorkFile(const Communication& c, const QString& dataPath, const QString& year, const QString& company) {
    const QString general = WorkFileName(dataPath, QStringLiteral("SPG"), year, company);
    if (QFileInfo::exists(general) &&
        ShowMessage(QStringLiteral("Esistono già dei dati salvati, sovrascrivere ?"), 292, QString()) != 6)
        return false;

    // Every file is made whole under a new name first; the saved work is
    // replaced only when all seven are there.
    struct Pending {
        QString path;
        QByteArray bytes;
    };
    std::vector<Pending> files;
    files.push_back({general, {}});
    QStringList lines[7];
    lines[0] = GeneralLines(c);
    for (ListId l : kAllLists) {
        files.push_back({WorkFileName(dataPath, ListFilePrefix(l), year, company), {}});
        lines[int(l) + 1] = ListLines(l, c.list(l));
    }
    // Every file is encoded before any of them is written. A character that cannot be saved stops
    // the save with the disk untouched, and the message shows the first 60 characters of the
    // refused line.
    for (std::size_t i = 0; i < files.size(); ++i) {
        QString bad;
        if (!JoinLines(lines[i], files[i].bytes, bad)) {
            ShowMessage(QStringLiteral("Il testo \"%1\" contiene un carattere che non può essere salvato: i dati non sono stati salvati")
                            .arg(bad.left(60)),
                        48, QStringLiteral("Errore"));
            return false;
        }
    }
    // Removes the ".new" names of the first `written` files. After a failed rename it is given the
    // full count.
    const auto fail = [&files](std::size_t written) {
        for (std::size_t i = 0; i < written; ++i) QFile::remove(files[i].path + QStringLiteral(".new"));
        ShowMessage(QStringLiteral("Impossibile salvare i dati: i dati salvati in precedenza non sono stati modificati"),
                    48, QStringLiteral("Errore"));
        return false;
    };
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!ReplaceFixedNameFile(files[i].path + QStringLiteral(".new"), files[i].bytes)) return fail(i);
    for (const Pending& f : files) {
        const QByteArray from = QFile::encodeName(f.path + QStringLiteral(".new"));
        const QByteArray to = QFile::encodeName(f.path);
        // The renames start only after all seven writes have succeeded. The names are encoded for
        // std::rename.
        if (std::rename(from.constData(), to.constData()) != 0) return fail(files.size());
    }
    ShowMessage(QStringLiteral("Operazione effettuata"), 64, QString());
    return true;
}

bool LoadCommWorkFile(Communication& c, const QString& dataPath, const QString& year, const QString& company) {
    const QString general = WorkFileName(dataPath, QStringLiteral("SPG"), year, company);
    if (!QFileInfo::exists(general)) {
        ShowMessage(QStringLiteral("Non esistono dati salvati"), 48, QString());
        return false;
    }
    if (ShowMessage(QStringLiteral("I dati salvati saranno caricati al posto di quelli eventualmente già visualizzati. "
                                   "Confermare l'operazione ?"),
                    292, QString()) != 6)
        return false;
    // A file that cannot be opened returns false and leaves `out` untouched.
    const auto read = [](const QString& path, QStringList& out) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return false;
        out = SplitLines(f.readAll());
        return true;
    };
    QStringList lines;
    // If the general file cannot be opened, the general fields keep their values.
    if (read(general, lines)) ApplyGeneralLines(lines, c);
    for (ListId l : kAllLists) {
        // Each list is emptied first, so a missing or unreadable list file leaves that list empty
        // rather than keeping its old rows.
        c.list(l).clear();
        QStringList rows;
        if (read(WorkFileName(dataPath, ListFilePrefix(l), year, company), rows)) c.list(l) = RowsFromLines(l, rows);
    }
    return true;
}

}  // namespace comm
