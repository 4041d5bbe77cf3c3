// The telematic file of the communication.
#include "vat/communication/CommunicationFile.h"

#include "shared/Cp1252.h"
#include "shared/FixedNameFiles.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <functional>

namespace comm {

namespace {

// A capital the code page lacks (that of "µ" is Greek) leaves the letter as
// typed, which the file can hold.
QChar UpperInFile(QChar c) {
    const QChar u = c.toUpper();
    // The capital is used only when it differs and the code page has a byte for it; ToByte answers
    // negative for a missing character.
    return u != c && cp1252::ToByte(u) >= 0 ? u : c;
}

// Works by position: the day and month pairs around the separators, then the last four characters,
// so 01/07/2011 gives 01072011. The form itself is not checked.
QString DateDigits(const QString& source) { return source.mid(0, 2) + source.mid(3, 2) + source.right(4); }

}  // namespace

namespace form {

// The text is cut to width first, then optionally upper-cased character by character, then padded
// with blanks to exactly width.
QString Text(const QString& source, int width, bool upper) {
    QString t = source.left(width);
    if (upper)
        for (QChar& c : t) c = UpperInFile(c);
    return t.leftJustified(width, QLatin1Char(' '));
}

QString Date(const QString& source) {
    // An empty date is eight blanks. Otherwise it is DateDigits' characters, cut or padded to
    // eight.
    if (source.isEmpty()) return QString(8, QLatin1Char(' '));
    return Text(DateDigits(source), 8);
}

QString Amount(const QString& source) {
    // Rounded half away from zero to whole units and zero-padded to nine digits, so 1234.5 gives
    // 000001235.
    const double v = RoundHalfAwayFromZero(Val(source), 0);
    return QStringLiteral("%1").arg(qint64(v), 9, 10, QLatin1Char('0'));
}

// The first character, or one blank when the source is empty.
QString Letter(const QString& source) { return Text(source.left(1), 1); }

}  // namespace form

namespace {

bool Blank(const QString& s) { return s.trimmed().isEmpty(); }

// Where a value comes from, for the message that refuses it: made into
// text only when a value is refused.
struct Source {
    const char* tab;     // UTF-8
    int row = 0;         // from 1; 0 for a field of the taxpayer's tab
    const char* column;  // the column's header or the field's label, UTF-8
};

// A taxpayer field (row 0) names only the tab and the field. A list cell adds its 1-based row and
// its column header.
QString Where(const Source& s) {
    const QString tab = QString::fromUtf8(s.tab), column = QString::fromUtf8(s.column);
    if (s.row == 0) return QStringLiteral("scheda \"%1\", campo \"%2\"").arg(tab, column);
    return QStringLiteral("scheda \"%1\", riga %2, colonna \"%3\"").arg(tab).arg(s.row).arg(column);
}

// One record: 1797 blanks, opened at the end of the output, that the fields
// overwrite at their positions, so that no field can move another.  The
// first value the file cannot carry is kept as the problem.  Without an
// output the record only checks its values: the run that refuses a file
// before it is opened.
class Record {
public:
    // The record's blanks are appended at once and base_ marks where they start. Every position
    // below is a 1-based offset from it.
    Record(QByteArray* out, QString* problem) : out_(out), problem_(problem) {
        if (out_) {
            base_ = out_->size();
            out_->resize(base_ + kRecordData, ' ');
        }
    }

    // Constants are copied as given, with no check of their characters.
    void constant(int position, const char* text) { placeAscii(position, text, qsizetype(std::strlen(text))); }
    void text(int position, int width, const QString& v, const Source& s, bool upper = false) {
        if (check(v, s)) placeText(position, width, v, upper);
    }
    void date(int position, const QString& v, const Source& s) {
        if (check(v, s) && !v.isEmpty())  // an empty date is the record's own eight blanks
            placeText(position, 8, DateDigits(v), false);
    }
    void letter(int position, const QString& v, const Source& s) {
        if (check(v, s)) placeText(position, 1, v, false);
    }
    void amount(int position, const QString& v, const Source& s) {
        number(position, 9, v, s, "L'importo ha più di nove cifre");
    }
    // A number of `width` digits with leading zeros; `tooLong` says what
    // refuses a longer one.
    void number(int position, int width, const QString& v, const Source& s, const char* tooLong) {
        if (!check(v, s)) return;
        // The value is rounded to a whole number first. With width 5, 12345.4 gives 12345, while
        // 99999.5 rounds to 100000 and is refused as longer than five digits.
        const double n = RoundHalfAwayFromZero(Val(v), 0);
        if (n < 0) return refuse(QStringLiteral("Il file non può contenere un numero negativo: %1 (%2)").arg(v.trimmed(), Where(s)));
        if (n >= std::pow(10.0, width))
            return refuse(QStringLiteral("%1: %2 (%3)").arg(QString::fromUtf8(tooLong), v.trimmed(), Where(s)));
        // Once the checks pass, a record without output is done: the dry run only checks.
        if (!out_) return;
        char* to = out_->data() + base_ + position - 1;
        qint64 rest = qint64(n);
        // Digits are written from the right, so the unused positions on the left become zeros: 42
        // in width 9 gives 000000042.
        for (int i = width - 1; i >= 0; --i, rest /= 10) to[i] = char('0' + rest % 10);
    }
    // Closes the record with "A", CR and LF; a refused record is taken
    // back out of the output.
    void close() {
        if (!out_) return;
        // The problem string is shared by every record, so a refusal here leaves no partial record
        // in the output.
        if (problem_->isEmpty()) out_->append("A\r\n", 3);
        else out_->truncate(base_);
    }

private:
    void placeAscii(int position, const char* text, qsizetype n) {
        if (out_) std::memcpy(out_->data() + base_ + position - 1, text, std::size_t(n));
    }
    // The text cut to `width` (the blanks after it are the record's own);
    // every character was checked to have its byte.
    void placeText(int position, int width, const QString& v, bool upper) {
        if (!out_) return;
        char* to = out_->data() + base_ + position - 1;
        // Longer text is cut; shorter text leaves the record's own blanks after it.
        const qsizetype n = std::min<qsizetype>(width, v.size());
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = upper ? UpperInFile(v.at(i)) : v.at(i);
            const ushort code = c.unicode();
            // ASCII goes in as is and everything else goes through the code page; check has
            // already refused any character without a byte.
            to[i] = char(code < 0x80 ? int(code) : cp1252::ToByte(c));
        }
    }
    void refuse(const QString& message) {
        if (problem_->isEmpty()) *problem_ = message;
    }
    bool check(const QString& v, const Source& s) {
        // After the first refusal nothing more is checked or placed, so the first message is the
        // one kept.
        if (!problem_->isEmpty()) return false;
        for (QChar c : v) {
            const ushort u = c.unicode();
            // Printable ASCII needs no lookup.
            if (u >= 0x20 && u < 0x7f) continue;
            // Line breaks get their own message before the code-page lookup.
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator ||
                c == QChar::ParagraphSeparator) {
                refuse(QStringLiteral("Il file non può contenere un a capo (%1)").arg(Where(s)));
                return false;
            }
            if (cp1252::ToByte(c) < 0) {
                refuse(QStringLiteral("Il carattere \"%1\" non può essere scritto nel file (%2)").arg(c).arg(Where(s)));
                return false;
            }
        }
        return true;
    }
    QByteArray* out_;
    qsizetype base_ = 0;
    QString* problem_;
};

// Taxpayer fields have row 0, so Where names them as fields.
Source Field(const char* label) { return {"Dati contribuente", 0, label}; }

void AppendHeader(const TaxpayerData& t, QString* problem, QByteArray* out) {
    Record r(out, problem);
    // Positions 1-9 are fixed; positions 10-32 keep the record's blanks.
    r.constant(1, "0ART2147");
    r.constant(9, "0");
    r.text(33, 16, t.fiscalCode, Field("Codice fiscale:"), true);
    r.text(49, 11, t.vatNumber, Field("Partita IVA:"));
    // A legal person fills positions 60-161 and a natural person 162-256. The block not written
    // keeps its blanks.
    if (t.legalPerson) {
        r.text(60, 60, t.companyName, Field("Denominazione:"), true);
        r.text(120, 40, t.officeTown, Field("Comune della sede legale:"), true);
        r.text(160, 2, t.officeProvince, Field("Provincia della sede legale:"), true);
    } else {
        r.text(162, 24, t.surname, Field("Cognome:"), true);
        r.text(186, 20, t.firstName, Field("Nome:"), true);
        r.text(206, 1, t.sex, Field("Sesso:"));
        r.date(207, t.birthDate, Field("Data di nascita:"));
        r.text(215, 40, t.birthTown, Field("Comune di nascita:"), true);
        r.text(255, 2, t.birthProvince, Field("Prov. di nascita:"), true);
    }
    r.text(257, 4, t.year, Field("Anno"));
    r.constant(261, "0");
    r.constant(262, "00010001");
    // A code of blanks only passed over the commitment's checks: it makes no
    // intermediary block either.
    if (!Blank(t.intermediaryCode)) {
        r.text(270, 16, t.intermediaryCode,
               Field("Codice fiscale dell'intermediario che presenta la dichiarazione:"), true);
        r.number(286, 5, t.cafNumber, Field("Numero di iscrizione all'albo del C.A.F.:"), "Il numero del C.A.F. ha più di cinque cifre");
        // The index in CommitmentTypes decides the flag: the first entry writes 1 and the second
        // writes 2. A text in neither list refuses the header, unless a problem is already kept.
        const int type = CommitmentTypes().indexOf(t.commitmentType);
        if (type < 0 && problem->isEmpty())
            *problem = QStringLiteral("Il tipo di impegno non è tra quelli previsti (%1)")
                           .arg(Where(Field("Impegno a trasmettere in via telematica la comunicazione:")));
        else r.constant(291, type == 0 ? "1" : "2");
        r.date(292, t.commitmentDate, Field("Data dell'impegno:"));
    }
    r.close();
}

// Positions 2-241 of records "3" and "5".
void PartyBlock(Record& r, const QStringList& c, const std::function<Source(int)>& at) {
    // Both non-resident lists share columns 0-9. Surname, name, birth data and domicile state go
    // first, then company (0), town (2), state (3) and address (1).
    r.text(2, 24, c[4], at(4), true);
    r.text(26, 20, c[5], at(5), true);
    r.date(46, c[6], at(6));
    r.text(54, 40, c[7], at(7), true);
    r.text(94, 2, c[8], at(8), true);
    r.text(96, 3, c[9], at(9), true);
    r.text(99, 60, c[0], at(0), true);
    r.text(159, 40, c[2], at(2), true);
    r.text(199, 3, c[3], at(3), true);
    r.text(202, 40, c[1], at(1), true);
}

void AppendRowRecord(ListId list, const Row& row, int number, QString* problem, QByteArray* out) {
    const ListShape& shape = Shape(list);
    // `number` is the row's 1-based place in its list and is used only in messages.
    const auto at = [&](int col) { return Source{shape.tab, number, shape.columns[std::size_t(col)].header}; };
    QStringList c = row.cells;
    while (c.size() < ColumnCount(list)) c << QString();
    Record r(out, problem);
    switch (list) {
    case ListId::NoVatNumber:
        r.constant(1, "1");
        r.text(2, 16, c[1], at(1));
        r.date(18, c[2], at(2));
        r.letter(26, c[4], at(4));
        r.amount(27, c[3], at(3));
        break;
    case ListId::Sales:
    case ListId::Purchases: {
        const bool sales = list == ListId::Sales;
        r.constant(1, "2");
        r.text(2, 11, c[1], at(1));
        r.date(13, c[2], at(2));
        if (sales) r.text(21, 15, c[3], at(3));
        // Sales and purchases share type 2. Purchases have no invoice-number cell at column 3, so
        // their payment and amounts sit one column earlier and positions 21-35 stay blank.
        // Position 55 tells the register: 1 for sales, 2 for purchases.
        r.letter(36, c[sales ? 6 : 5], at(sales ? 6 : 5));
        r.amount(37, c[sales ? 4 : 3], at(sales ? 4 : 3));
        r.amount(46, c[sales ? 5 : 4], at(sales ? 5 : 4));
        r.constant(55, sales ? "1" : "2");
        break;
    }
    case ListId::NonResidents:
        r.constant(1, "3");
        PartyBlock(r, c, at);
        r.date(242, c[11], at(11));
        r.text(250, 15, c[12], at(12), true);
        r.letter(265, c[15], at(15));
        r.amount(266, c[13], at(13));
        r.amount(275, c[14], at(14));
        r.letter(284, c[10], at(10));
        break;
    case ListId::ResidentNotes:
        r.constant(1, "4");
        r.text(2, 11, c[1], at(1), true);
        r.text(13, 16, c[2], at(2), true);
        r.date(29, c[3], at(3));
        r.text(37, 15, c[4], at(4), true);
        r.amount(52, c[5], at(5));
        r.amount(61, c[6], at(6));
        r.date(70, c[8], at(8));
        r.text(78, 15, c[9], at(9), true);
        r.letter(93, c[7], at(7));
        r.letter(94, c[7], at(7));
        break;
    case ListId::NonResidentNotes:
        r.constant(1, "5");
        PartyBlock(r, c, at);
        r.date(242, c[10], at(10));
        r.text(250, 15, c[11], at(11), true);
        r.amount(265, c[12], at(12));
        r.amount(274, c[13], at(13));
        r.date(283, c[14], at(14));
        r.text(291, 15, c[15], at(15), true);
        r.letter(306, c[16], at(16));
        r.letter(307, c[16], at(16));
        break;
    }
    r.close();
}

// Only ASCII letters and digits, and at least one of them, since the file name is built from the
// code.
bool PlainCode(const QString& code) {
    if (code.isEmpty()) return false;
    for (QChar ch : code) {
        const ushort u = ch.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!ok) return false;
    }
    return true;
}

}  // namespace

QString CheckTaxpayer(const TaxpayerData& t, const DateAccepted& accepted, bool* refused) {
    // `refused` is cleared first, so the caller sees it set only when the callback turned down a
    // date.
    if (refused) *refused = false;
    // A refused date stops the checks with no message of theirs.
    const auto refuses = [&](TaxpayerDate d) {
        // Without a callback every date passes.
        if (!accepted || accepted(d)) return false;
        if (refused) *refused = true;
        return true;
    };
    // The checks run in field order and return the message for the first missing value. An empty
    // result with `refused` false means the taxpayer passes.
    if (Blank(t.fiscalCode)) return QStringLiteral("Non è stato inserito il codice fiscale");
    if (Blank(t.vatNumber)) return QStringLiteral("Non è stata inserita la partita iva");
    if (t.legalPerson) {
        if (Blank(t.companyName)) return QStringLiteral("Non è stata inserita la denominazione");
        if (Blank(t.officeTown)) return QStringLiteral("Non è stato inserito il comune della sede legale");
        if (Blank(t.officeProvince)) return QStringLiteral("Non è stata inserita la provincia della sede legale");
    } else {
        if (Blank(t.surname)) return QStringLiteral("Non è stato inserito il cognome");
        if (Blank(t.firstName)) return QStringLiteral("Non è stato inserito il nome");
        // The masked field's empty mask is how an unset birth date looks.
        if (t.birthDate == kEmptyDateMask) return QStringLiteral("Non è stata inserita la data di nascita");
        if (refuses(TaxpayerDate::Birth)) return {};
        if (Blank(t.birthTown)) return QStringLiteral("Non è stato inserito il comune di nascita");
        if (Blank(t.birthProvince)) return QStringLiteral("Non è stato inserita la provincia di nascita");
    }
    // The commitment date and type are required only when the intermediary code is not blank.
    if (!Blank(t.intermediaryCode)) {
        if (Blank(t.commitmentDate) || t.commitmentDate == kEmptyDateMask)
            return QStringLiteral("Non è stata inserita la data dell'impegno");
        if (refuses(TaxpayerDate::Commitment)) return {};
        if (t.commitmentType.isEmpty())
            return QStringLiteral("Non è stato selezionato il tipo di impegno a trasmettere la dichiarazione");
    }
    return {};
}

QString CommunicationFileName(const TaxpayerData& t) {
    const QString code = t.fiscalCode.trimmed();
    // Both the trimmed fiscal code and the year must be plain letters and digits; otherwise the
    // empty name tells the caller not to write. ABC123 and 2011 give ABC123-2011.spe.
    if (!PlainCode(code) || !PlainCode(t.year)) return {};
    return code + QLatin1Char('-') + t.year + QStringLiteral(".spe");
}

// The folder name is appended to dataPath with no separator added.
QString CommunicationFolder(const QString& dataPath) { return dataPath + QStringLiteral("Spesometro/"); }

QString PathLabelText(const QString& dataPath, const TaxpayerData& t) {
    // No label until a fiscal code is typed. Unlike the file name, the code is not checked here.
    if (t.fiscalCode.isEmpty()) return {};
    return QStringLiteral("Il file sarà salvato nella cartella: ") +
           QDir::toNativeSeparators(CommunicationFolder(dataPath)) + t.fiscalCode.trimmed() + QLatin1Char('-') +
           t.year + QStringLiteral(".spe");
}

namespace {

// The records in file order into `out`, which `flush` empties whenever it
// holds a chunk (without `flush` it keeps the whole file); without `out`
// only the values are checked.  False at the first refused value (then in
// `problem`) or failed flush.
constexpr qsizetype kChunk = qsizetype(4) << 20;

bool EmitRecords(const Communication& c, QString* problem, QByteArray* out,
                 const std::function<bool(QByteArray&)>& flush) {
    QByteArray head;
    // The header is built in its own buffer so that it can become the trailer. In the dry run it
    // gets no buffer either.
    AppendHeader(c.taxpayer, problem, out ? &head : nullptr);
    if (!problem->isEmpty()) return false;
    if (out) out->append(head);
    // Records go out in type order: 1 without VAT number, 2 for sales and then purchases, then 3,
    // 4 and 5.
    static constexpr ListId order[] = {ListId::NoVatNumber,  ListId::Sales,         ListId::Purchases,
                                       ListId::NonResidents, ListId::ResidentNotes, ListId::NonResidentNotes};
    for (ListId l : order) {
        int n = 0;
        for (const Row& row : c.list(l)) {
            AppendRowRecord(l, row, ++n, problem, out);
            if (!problem->isEmpty()) return false;
            // Only the streaming write passes flush. When the output reaches a chunk it is handed
            // over and emptied, so memory stays near one chunk. The remainder, trailer included,
            // is left in out.
            if (out && flush && out->size() >= kChunk) {
                if (!flush(*out)) return false;
                out->truncate(0);
            }
        }
    }
    // The trailer is the header but for its type.
    if (out) out->append(head.replace(0, 8, "9ART2147"));
    return true;
}

}  // namespace

QByteArray BuildCommunicationBytes(const Communication& c, QString* problem) {
    QString dummy;
    // A local string takes the message when the caller passes none, so the records can still stop
    // at the first refusal.
    QString* p = problem ? problem : &dummy;
    p->clear();
    std::size_t rows = 0;
    for (ListId l : kAllLists) rows += c.list(l).size();
    QByteArray out;
    // Room for every row record plus header and trailer, so the array does not grow while records
    // are appended.
    out.reserve(qsizetype((rows + 2) * kRecordBytes));
    // A refused value gives an empty array, with the reason in the problem string.
    if (!EmitRecords(c, p, &out, {})) return {};
    return out;
}

QString BuildCommunicationRecords(const Communication& c, QString* problem) {
    // The bytes are in code page 1252 and are decoded back into text.
    return cp1252::Decode(BuildCommunicationBytes(c, problem));
}

bool WriteCommunicationFile(const Communication& c, const QString& dataPath, const DateAccepted& accepted) {
    bool refused = false;
    // A refused date returns without a message from here. Any other failed check is shown.
    if (const QString m = CheckTaxpayer(c.taxpayer, accepted, &refused); !m.isEmpty() || refused) {
        if (!refused) ShowMessage(m, 48, QString());
        return false;
    }
    const QString name = CommunicationFileName(c.taxpayer);
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("Il codice fiscale può contenere solo lettere e cifre: il file non è stato scritto"),
                    48, QString());
        return false;
    }
    // Every value is checked before the file is opened.
    QString problem;
    // A dry run without output checks every record, so no file is touched when a value is refused.
    EmitRecords(c, &problem, nullptr, {});
    if (!problem.isEmpty()) {
        ShowMessage(problem, 48, QString());
        return false;
    }
    // Then the records go out a chunk at a time, the disk set writing each
    // one while the next is made, so that the closing sync has little left.
    const auto write = [&](const QString& fresh) {
        // Without O_CREAT the open fails unless `fresh` already exists. O_NOFOLLOW makes it fail
        // when `fresh` is a symbolic link.
        const int fd = ::open(QFile::encodeName(fresh).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        off_t written = 0;
        const auto flush = [&](QByteArray& chunk) {
            for (qsizetype done = 0; done < chunk.size();) {
                const ssize_t n = ::write(fd, chunk.constData() + done, std::size_t(chunk.size() - done));
                // An interrupted write is retried; a zero or failed write fails the flush.
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return false;
                done += n;
            }
            ::sync_file_range(fd, written, off_t(chunk.size()), SYNC_FILE_RANGE_WRITE);
            written += off_t(chunk.size());
            return true;
        };
        QByteArray buffer;
        buffer.reserve(kChunk + kRecordBytes);
        QString again;
        // The records are produced a second time, now into the buffer. The final flush writes what
        // is left after the last full chunk, trailer included.
        const bool ok = EmitRecords(c, &again, &buffer, flush) && flush(buffer);
        // The descriptor is closed whatever happened, and a failed close fails the write as well.
        return ::close(fd) == 0 && ok;
    };
    const QString folder = CommunicationFolder(dataPath);
    // The folder is created first. A failure there or in ReplaceFixedNameFile ends in the same
    // message.
    if (!QDir().mkpath(folder) || !ReplaceFixedNameFile(folder + name, write)) {
        Beep();
        ShowMessage(QStringLiteral("Impossibile scrivere il file %1").arg(QDir::toNativeSeparators(folder + name)), 48,
                    QStringLiteral("Errore"));
        return false;
    }
    ShowMessage(QStringLiteral("Operazione effettuata. Il file è stato salvato nel percorso indicato."), 64, QString());
    return true;
}

}  // namespace comm
