// The telematic file of the communication.
#include "vat/communication/CommunicationFile.h"

#include "shared/Cp1252.h"
#include "shared/FixedNameFiles.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"

#include <QDir>

#include <cmath>
#include <functional>

namespace comm {

namespace form {

QString Text(const QString& source, int width, bool upper) {
    QString t = source.left(width);
    if (upper)
        for (QChar& c : t) {
            // A capital the code page lacks (that of "µ" is Greek) leaves
            // the letter as typed, which the file can hold.
            const QChar u = c.toUpper();
            if (cp1252::ToByte(u) >= 0) c = u;
        }
    return t.leftJustified(width, QLatin1Char(' '));
}

QString Date(const QString& source) {
    if (source.isEmpty()) return QString(8, QLatin1Char(' '));
    return Text(source.mid(0, 2) + source.mid(3, 2) + source.right(4), 8);
}

QString Amount(const QString& source) {
    const double v = RoundHalfAwayFromZero(Val(source), 0);
    return QStringLiteral("%1").arg(qint64(v), 9, 10, QLatin1Char('0'));
}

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

QString Where(const Source& s) {
    const QString tab = QString::fromUtf8(s.tab), column = QString::fromUtf8(s.column);
    if (s.row == 0) return QStringLiteral("scheda \"%1\", campo \"%2\"").arg(tab, column);
    return QStringLiteral("scheda \"%1\", riga %2, colonna \"%3\"").arg(tab).arg(s.row).arg(column);
}

// One record: 1797 blanks that the fields overwrite at their positions, so
// that no field can move another.  The first value the file cannot carry is
// kept as the problem.
class Record {
public:
    Record(QString* problem) : bytes_(kRecordData, ' '), problem_(problem) {}

    void constant(int position, const char* text) { place(position, QString::fromLatin1(text)); }
    void text(int position, int width, const QString& v, const Source& s, bool upper = false) {
        if (check(v, s)) place(position, form::Text(v, width, upper));
    }
    void date(int position, const QString& v, const Source& s) {
        if (check(v, s)) place(position, form::Date(v));
    }
    void letter(int position, const QString& v, const Source& s) {
        if (check(v, s)) place(position, form::Letter(v));
    }
    void amount(int position, const QString& v, const Source& s) {
        number(position, 9, v, s, "L'importo ha più di nove cifre");
    }
    // A number of `width` digits with leading zeros; `tooLong` says what
    // refuses a longer one.
    void number(int position, int width, const QString& v, const Source& s, const char* tooLong) {
        if (!check(v, s)) return;
        const double n = RoundHalfAwayFromZero(Val(v), 0);
        if (n < 0) return refuse(QStringLiteral("Il file non può contenere un numero negativo: %1 (%2)").arg(v.trimmed(), Where(s)));
        if (n >= std::pow(10.0, width))
            return refuse(QStringLiteral("%1: %2 (%3)").arg(QString::fromUtf8(tooLong), v.trimmed(), Where(s)));
        place(position, QStringLiteral("%1").arg(qint64(n), width, 10, QLatin1Char('0')));
    }
    // Appends the record's bytes, "A", CR and LF to `out` (every value was
    // checked, so every character has its byte).
    void appendTo(QByteArray& out) const {
        out.append(bytes_);
        out.append("A\r\n", 3);
    }
    QString data() const { return cp1252::Decode(bytes_); }
    void setData(const QString& t) {
        bytes_.clear();
        place(1, t);
    }

private:
    // The record is kept as the file's bytes: every value placed was checked
    // to have its byte, and a character without one (which a check would
    // have refused) is never written as anything but a refusal.
    void place(int position, const QString& v) {
        const qsizetype at = position - 1;
        if (bytes_.size() < at + v.size()) bytes_.resize(at + v.size(), ' ');
        char* to = bytes_.data() + at;
        for (qsizetype i = 0; i < v.size(); ++i) {
            const ushort u = v.at(i).unicode();
            const int b = u < 0x80 ? int(u) : cp1252::ToByte(v.at(i));
            if (b < 0) return refuse(QStringLiteral("Il carattere \"%1\" non può essere scritto nel file").arg(v.at(i)));
            to[i] = char(b);
        }
    }
    void refuse(const QString& message) {
        if (problem_->isEmpty()) *problem_ = message;
    }
    bool check(const QString& v, const Source& s) {
        if (!problem_->isEmpty()) return false;
        for (QChar c : v) {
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
    QByteArray bytes_;
    QString* problem_;
};

Source Field(const char* label) { return {"Dati contribuente", 0, label}; }

Record Header(const TaxpayerData& t, QString* problem) {
    Record r(problem);
    r.constant(1, "0ART2147");
    r.constant(9, "0");
    r.text(33, 16, t.fiscalCode, Field("Codice fiscale:"), true);
    r.text(49, 11, t.vatNumber, Field("Partita IVA:"));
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
        const int type = CommitmentTypes().indexOf(t.commitmentType);
        if (type < 0 && problem->isEmpty())
            *problem = QStringLiteral("Il tipo di impegno non è tra quelli previsti (%1)")
                           .arg(Where(Field("Impegno a trasmettere in via telematica la comunicazione:")));
        else r.constant(291, type == 0 ? "1" : "2");
        r.date(292, t.commitmentDate, Field("Data dell'impegno:"));
    }
    return r;
}

// Positions 2-241 of records "3" and "5".
void PartyBlock(Record& r, const QStringList& c, const std::function<Source(int)>& at) {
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

void AppendRowRecord(ListId list, const Row& row, int number, QString* problem, QByteArray& out) {
    const ListShape& shape = Shape(list);
    const auto at = [&](int col) { return Source{shape.tab, number, shape.columns[std::size_t(col)].header}; };
    QStringList c = row.cells;
    while (c.size() < ColumnCount(list)) c << QString();
    Record r(problem);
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
    if (problem->isEmpty()) r.appendTo(out);
}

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

QString CheckTaxpayer(const TaxpayerData& t) {
    if (Blank(t.fiscalCode)) return QStringLiteral("Non è stato inserito il codice fiscale");
    if (Blank(t.vatNumber)) return QStringLiteral("Non è stata inserita la partita iva");
    if (t.legalPerson) {
        if (Blank(t.companyName)) return QStringLiteral("Non è stata inserita la denominazione");
        if (Blank(t.officeTown)) return QStringLiteral("Non è stato inserito il comune della sede legale");
        if (Blank(t.officeProvince)) return QStringLiteral("Non è stata inserita la provincia della sede legale");
    } else {
        if (Blank(t.surname)) return QStringLiteral("Non è stato inserito il cognome");
        if (Blank(t.firstName)) return QStringLiteral("Non è stato inserito il nome");
        if (t.birthDate == kEmptyDateMask) return QStringLiteral("Non è stata inserita la data di nascita");
        if (Blank(t.birthTown)) return QStringLiteral("Non è stato inserito il comune di nascita");
        if (Blank(t.birthProvince)) return QStringLiteral("Non è stato inserita la provincia di nascita");
    }
    if (!Blank(t.intermediaryCode)) {
        if (Blank(t.commitmentDate) || t.commitmentDate == kEmptyDateMask)
            return QStringLiteral("Non è stata inserita la data dell'impegno");
        if (t.commitmentType.isEmpty())
            return QStringLiteral("Non è stato selezionato il tipo di impegno a trasmettere la dichiarazione");
    }
    return {};
}

QString CommunicationFileName(const TaxpayerData& t) {
    const QString code = t.fiscalCode.trimmed();
    if (!PlainCode(code) || !PlainCode(t.year)) return {};
    return code + QLatin1Char('-') + t.year + QStringLiteral(".spe");
}

QString CommunicationFolder(const QString& dataPath) { return dataPath + QStringLiteral("Spesometro/"); }

QString PathLabelText(const QString& dataPath, const TaxpayerData& t) {
    if (t.fiscalCode.isEmpty()) return {};
    return QStringLiteral("Il file sarà salvato nella cartella: ") +
           QDir::toNativeSeparators(CommunicationFolder(dataPath)) + t.fiscalCode.trimmed() + QLatin1Char('-') +
           t.year + QStringLiteral(".spe");
}

QByteArray BuildCommunicationBytes(const Communication& c, QString* problem) {
    QString dummy;
    QString* p = problem ? problem : &dummy;
    p->clear();
    Record header = Header(c.taxpayer, p);
    std::size_t rows = 0;
    for (ListId l : kAllLists) rows += c.list(l).size();
    QByteArray out;
    out.reserve(qsizetype((rows + 2) * kRecordBytes));
    header.appendTo(out);
    static constexpr ListId order[] = {ListId::NoVatNumber,  ListId::Sales,         ListId::Purchases,
                                       ListId::NonResidents, ListId::ResidentNotes, ListId::NonResidentNotes};
    for (ListId l : order) {
        int n = 0;
        for (const Row& row : c.list(l)) {
            AppendRowRecord(l, row, ++n, p, out);
            if (!p->isEmpty()) return {};
        }
    }
    if (!p->isEmpty()) return {};
    header.setData(QStringLiteral("9ART2147") + header.data().mid(8));
    header.appendTo(out);
    return out;
}

QString BuildCommunicationRecords(const Communication& c, QString* problem) {
    return cp1252::Decode(BuildCommunicationBytes(c, problem));
}

bool WriteCommunicationFile(const Communication& c, const QString& dataPath) {
    if (const QString m = CheckTaxpayer(c.taxpayer); !m.isEmpty()) {
        ShowMessage(m, 48, QString());
        return false;
    }
    const QString name = CommunicationFileName(c.taxpayer);
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("Il codice fiscale può contenere solo lettere e cifre: il file non è stato scritto"),
                    48, QString());
        return false;
    }
    QString problem;
    const QByteArray bytes = BuildCommunicationBytes(c, &problem);
    if (!problem.isEmpty()) {
        ShowMessage(problem, 48, QString());
        return false;
    }
    const QString folder = CommunicationFolder(dataPath);
    if (!QDir().mkpath(folder) || !ReplaceFixedNameFile(folder + name, bytes)) {
        Beep();
        ShowMessage(QStringLiteral("Impossibile scrivere il file %1").arg(QDir::toNativeSeparators(folder + name)), 48,
                    QStringLiteral("Errore"));
        return false;
    }
    ShowMessage(QStringLiteral("Operazione effettuata. Il file è stato salvato nel percorso indicato."), 64, QString());
    return true;
}

}  // namespace comm
