// The customer and supplier card as data.
#include "parties/PartyCard.h"

#include "accounts/Accounts.h"
#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/FieldSet.h"
#include "shared/records/DeadlineRecord.h"
#include "shared/records/DocumentRecord.h"
#include "shared/records/SupplierDeadlineRecord.h"

namespace parties {

namespace {

constexpr int kPartyDueIndex = 7;  // partyCode followed by dueDate
// Where the deadlines archives are opened and closed, for the error report.
constexpr int kCustomerDeadlinesOpen = 32, kCustomerDeadlinesClose = 50;
constexpr int kSupplierDeadlinesOpen = 33, kSupplierDeadlinesClose = 51;
// The fields the card reads of a deadline, numbered alike in both archives:
// invoice number and date, party, amount, due and payment dates, kind.
constexpr int kParty = 3, kAmount = 4, kPaymentDate = 6;

QString dateOrSlashes(const QString& key) {
    if (key.trimmed().isEmpty()) return QStringLiteral("//");
    return FormatDateSlashes(KeyToDateDigits(key));
}

// A text longer than its column is written whole.
QString leftIn(const QString& s, int width) { return s.leftJustified(width, QLatin1Char(' '), false); }
QString rightIn(const QString& s, int width) { return s.rightJustified(width, QLatin1Char(' '), false); }

// The numeric value of the leading digits ("00012" is 12, "abc" is 0).
QString leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isDigit()) ++n;
    const QString digits = t.left(n);
    bool ok = false;
    const qlonglong v = digits.toLongLong(&ok);
    return QString::number(ok ? v : 0);
}

constexpr int kPartyIndex = 26;  // partyCode of the chain record
// Where the documents archive is opened and closed, for the error report.
constexpr int kDocumentsOpenPosition = 37;
constexpr int kDocumentsClosePosition = 55;

// A slot number as "#####" shows it: "00012" is 12, "00000" nothing; a
// text that is not a number ("riep.") as stored.
QString slotNumberText(const QString& stored) {
    bool ok = false;
    const qlonglong n = stored.trimmed().toLongLong(&ok);
    if (!ok) return stored;
    return n == 0 ? QString() : QString::number(n);
}

}  // namespace

const CardConfig& CustomerCard() {
    static const CardConfig c{Side::Customers, accounts::kCustomerKind, QStringLiteral("Cliente:"),
                              QStringLiteral("ricerca2"),
                              QStringLiteral("N. e data fatt.          Importo Scadenza   Data pag.   Tipo"), true,
                              QStringLiteral("  Offerta    Conferma   DDT (b.v.)    Fattura    Corrispett.  Nota. cred."),
                              {1, 2, 4, 6, 12, 9}, 71};
    return c;
}

const CardConfig& SupplierCard() {
    static const CardConfig c{Side::Suppliers, accounts::kSupplierKind, QStringLiteral("Fornitore:"),
                              QStringLiteral("ricerca3"),
                              QStringLiteral(" N. e data fatt.                    Importo Scadenza   Data pag.   Tipo"),
                              false, QStringLiteral("  Ordine     Bolla carico "), {10, 11}, 37};
    return c;
}

bool ReadCardParty(const CardConfig& cfg, const QString& name, AccountRecord& out, QString& partyCode) {
    out = AccountRecord{};
    partyCode.clear();
    Table<AccountRecord> pc("pc");
    if (pc.open() != vmx::Ok) return false;
    AccountRecord r;
    QString code;
    const qint16 st = pc.find(name, r, accounts::kNameIndex, &code);
    pc.close();
    if (st != vmx::Ok || r.accountKind != QLatin1String(cfg.kind)) return false;
    out = r;
    partyCode = code;
    return true;
}

// The card's deadlines archive, open while a walk needs it.  The reads fill
// records of their own, so nothing of an earlier read in the session's
// buffers reaches the card.
struct DeadlineWalk::Archive {
    std::unique_ptr<Table<DeadlineRecord>> sd;
    std::unique_ptr<Table<SupplierDeadlineRecord>> sf;
    int closePosition;
    vmx::Handle handle() const { return sd ? sd->handle() : sf->handle(); }
    void close() {
        if (sd) sd->close(closePosition);
        else sf->close(closePosition);
    }
};

DeadlineWalk::DeadlineWalk(const CardConfig& cfg, const QString& partyCode)
    : archive_(std::make_unique<Archive>()), partyCode_(partyCode), ended_(partyCode.isEmpty()) {
    if (cfg.side == Side::Customers) {
        archive_->sd = std::make_unique<Table<DeadlineRecord>>("sd");
        archive_->closePosition = kCustomerDeadlinesClose;
    } else {
        archive_->sf = std::make_unique<Table<SupplierDeadlineRecord>>("sf");
        archive_->closePosition = kSupplierDeadlinesClose;
    }
}

DeadlineWalk::~DeadlineWalk() {
    if (started_ && !ended_) archive_->close();
}

namespace {

std::vector<bool> CardDeadlineFields() {
    std::vector<bool> wanted(10, false);
    for (int field : {1, 2, kParty, kAmount, 5, kPaymentDate, 8}) wanted[std::size_t(field - 1)] = true;
    return wanted;
}

}  // namespace

bool DeadlineWalk::walk(const std::function<bool(const CardDeadline&)>& take) {
    if (ended_) return false;
    static const std::vector<bool> wanted = CardDeadlineFields();
    if (!started_) {
        started_ = true;
        const qint16 st = archive_->sd ? archive_->sd->open(kCustomerDeadlinesOpen)
                                       : archive_->sf->open(kSupplierDeadlinesOpen);
        if (st != vmx::Ok) {
            ended_ = true;
            return false;
        }
        // The key is shorter than the index: the find lands before the
        // party's first deadline.
        QString found, primary;
        vmx::VmxGetFieldsOnly(archive_->handle(), kPartyDueIndex, vmx::Find, partyCode_, found, primary, wanted,
                              [](vmx::FieldSource&) { return true; });
    }
    const QByteArray code = partyCode_.toUtf8();
    bool stopped = false;
    vmx::VmxWalkColumns(archive_->handle(), kPartyDueIndex, wanted, [&](const vmx::ColumnRow& row) {
        if (row.utf8(kParty) != QByteArrayView(code)) return false;
        ++read_;
        stopped = !take({row.text(1), row.text(2), row.real(kAmount), row.text(5), row.text(kPaymentDate), row.text(8)});
        return !stopped;
    });
    // A walk that ran out (the party's end, the order's end, a failed read)
    // ends here.
    if (!stopped) {
        ended_ = true;
        archive_->close();
    }
    return !ended_;
}

QList<CardDeadline> ReadCardDeadlines(const CardConfig& cfg, const QString& partyCode) {
    QList<CardDeadline> out;
    DeadlineWalk w(cfg, partyCode);
    w.walk([&](const CardDeadline& d) {
        out.append(d);
        return true;
    });
    return out;
}

double OpenDeadlinesTotal(const CardConfig& cfg, const QString& partyCode) {
    double total = 0;
    DeadlineWalk w(cfg, partyCode);
    w.walk([&](const CardDeadline& d) {
        if (PassesView(d, DeadlineView::Open)) total += d.amount;
        return true;
    });
    return total;
}

namespace {

// The lines of one view, made as the list reads them.
class DeadlineSource : public lists::RowSource {
public:
    DeadlineSource(const CardConfig& cfg, const QString& partyCode, DeadlineView view)
        : cfg_(cfg), view_(view), walk_(cfg, partyCode) {}
    int read(int, int count, std::vector<lists::ListRow>& out) override {
        int n = 0;
        if (count > 0)
            walk_.walk([&](const CardDeadline& d) {
                if (!PassesView(d, view_)) return true;
                out.push_back({{DeadlineLine(cfg_, d)}, QString()});
                return ++n < count;
            });
        return n;
    }

private:
    const CardConfig& cfg_;
    DeadlineView view_;
    DeadlineWalk walk_;
};

}  // namespace

std::unique_ptr<lists::RowSource> DeadlineRows(const CardConfig& cfg, const QString& partyCode, DeadlineView view) {
    return std::make_unique<DeadlineSource>(cfg, partyCode, view);
}

bool PassesView(const CardDeadline& d, DeadlineView view) {
    switch (view) {
    case DeadlineView::All: return true;
    case DeadlineView::Open: return d.paymentDate.trimmed().isEmpty();
    case DeadlineView::Paid: return !d.paymentDate.trimmed().isEmpty();
    }
    return false;
}

double OpenDeadlinesTotal(const QList<CardDeadline>& deadlines) {
    double total = 0;
    for (const CardDeadline& d : deadlines)
        if (PassesView(d, DeadlineView::Open)) total += d.amount;
    return total;
}

QString DeadlineLine(const CardConfig& cfg, const CardDeadline& d) {
    const bool customers = cfg.side == Side::Customers;
    QString line = customers ? leftIn(leadingNumber(d.invoiceNumber), 6) : leftIn(d.invoiceNumber, 16);
    line += QLatin1Char(' ') + dateOrSlashes(d.invoiceDate) + QLatin1Char(' ');
    line += rightIn(FormatNumber(d.amount, QStringLiteral("###,###,##0.00")), 14);
    line += QLatin1Char(' ') + dateOrSlashes(d.dueDate) + QLatin1Char(' ');
    line += d.paymentDate.trimmed().isEmpty() ? QString(10, QLatin1Char(' ')) : dateOrSlashes(d.paymentDate);
    line += QString(customers ? 2 : 4, QLatin1Char(' ')) + d.paymentKind;
    return line;
}

QStringList DeadlineLines(const CardConfig& cfg, const QList<CardDeadline>& deadlines, DeadlineView view) {
    QStringList lines;
    for (const CardDeadline& d : deadlines)
        if (PassesView(d, view)) lines.append(DeadlineLine(cfg, d));
    return lines;
}

std::vector<CardDocument> ReadCardDocuments(const CardConfig& cfg, const QString& partyCode) {
    std::vector<CardDocument> out;
    if (partyCode.isEmpty()) return out;
    Table<DocumentRecord> xx("xx");
    if (xx.open(kDocumentsOpenPosition) != vmx::Ok) return out;
    // The slots' numbers and dates and the party: the rows, buckets and
    // texts of each chain are never read.
    const auto only = vmx::FieldSet<DocumentRecord>::numbered(
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, kPartyIndex});
    DocumentRecord r;
    QString key;
    if (xx.find(partyCode, r, only, kPartyIndex, &key) == vmx::Ok && r.partyCode == partyCode) {
        CardDocument d{key, {}, {}};
        for (int slot : cfg.documentSlots) {
            d.number[slot] = r.slotNumber[slot];
            d.date[slot] = r.slotDate[slot];
        }
        out.push_back(std::move(d));
        const QByteArray code = partyCode.toUtf8();
        xx.walkColumns(
            only,
            [&](const vmx::ColumnRow& row) {
                if (row.utf8(kPartyIndex) != code) return false;
                CardDocument next{row.primaryKey(), {}, {}};
                for (int slot : cfg.documentSlots) {
                    next.number[slot] = row.text(slot);
                    next.date[slot] = row.text(12 + slot);
                }
                out.push_back(std::move(next));
                return true;
            },
            kPartyIndex);
    }
    xx.close(kDocumentsClosePosition);
    return out;
}

QString CardDocumentLine(const CardConfig& cfg, const CardDocument& d, int line) {
    if (line == 2) return QString(cfg.dashes, QLatin1Char('-'));
    QString text;
    int column = 0;
    for (int slot : cfg.documentSlots) {
        if (line == 0) {
            // Seven blanks after the first number, six after the others.
            if (column > 0) text += QString(column == 1 ? 7 : 6, QLatin1Char(' '));
            text += rightIn(slotNumberText(d.number[slot]), 6);
        } else {
            if (column > 0) text += QStringLiteral("  ");
            text += d.date[slot].trimmed().isEmpty() ? QString(10, QLatin1Char(' ')) : dateOrSlashes(d.date[slot]);
        }
        ++column;
    }
    return text + QString(10, QLatin1Char(' ')) + d.key;
}

QString PickedDocumentKey(const QString& line) {
    const QString key = line.right(8);
    return Val(key) == 0 ? QString() : key;
}

// The rich-text reader is not there yet: the notes show as stored.

}  // namespace parties
