/*
 * Turns the lines of one VAT register into fixed-column rows, and decides which revision window a
 * registration opens. RegisterRowSource picks each register's table, position and index, and
 * builds a RegisterRows. That source walks IndexPages from a date key, skips lines that listed()
 * or the key refuse, and formats the rest through lineOf and RegistrationListRow, with party names
 * cached per source. ListRegisterRows drains a source 500 rows at a time. ChooseRevision sums
 * every line of one registration into Lines, then weighs origin, amounts outside VAT, the
 * without-account flag and the account lines as typed before naming a window.
 */
#include "registrations/purchases/RegistrationReview.h"

#include "registrations/common/Posting.h"

#include "shared/Dates.h"
#include "shared/FixedColumns.h"
#include "shared/IndexPages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/FieldSet.h"
#include "shared/archive/Records.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/RegistrationAccountLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/SalesRegisterLine.h"

#include <QHash>

namespace registrations::purchases {

namespace {

// Index fields of the registers in register order (by registration number:
// Posting.h).
constexpr int kPurchasesByRegisterKey = 14;
constexpr int kSalesByRegisterKey = 13;
// Takings are walked by their date index, and their date key for the lower bound comes from
// registrationDateKey rather than a register key.
constexpr int kReceiptsByDate = 2;

// An amount of exactly 0 leaves its column blank.
QString amount(double v, const char* mask) { return v == 0 ? QString() : FormatNumber(v, QLatin1String(mask)); }

// The party names of one listing: one read of the chart per party.
class PartyNames {
public:
    // A code asked for before is answered from the hash. This includes a code the chart did not
    // find, which is stored with an empty name so it is not read again.
    QString of(const QString& code) {
        auto it = names_.constFind(code);
        if (it != names_.constEnd()) return *it;
        // Static, so the field set is built once for every listing; it names accountName alone,
        // the only field this read needs.
        static const vmx::FieldSet<AccountRecord> nameOnly{&AccountRecord::accountName};
        AccountRecord a;
        QString found, primary;
        // Any status other than vmx::Ok gives an empty name, so that row's description column
        // stays blank.
        const QString name = vmx::VmxGetOnly(G.pc.handle, 0, vmx::Find, code, found, primary, a, nameOnly) == vmx::Ok
                                 ? a.accountName
                                 : QString();
        names_.insert(code, name);
        return name;
    }

private:
    QHash<QString, QString> names_;
};

// A line with no party code is described by its causale. With a code it takes the chart's name,
// even when that name comes back empty.
QString describe(const QString& partyCode, const QString& causale, PartyNames& names) {
    return partyCode.isEmpty() ? causale : names.of(partyCode);
}

ListLine lineOf(const PurchaseRegisterLine& r, PartyNames& names) {
    return {r.registrationDate, r.protocolNumber, r.documentDate, describe(r.partyCode, r.causale, names),
            r.taxableAmount, r.vatCode, r.vatAmount, r.outOfVatAmount, r.registrationNumber};
}
ListLine lineOf(const SalesRegisterLine& r, PartyNames& names) {
    return {r.registrationDate, r.invoiceNumber, r.documentDate, describe(r.partyCode, r.causale, names),
            r.taxableAmount, r.vatCode, r.vatAmount, r.outOfVatAmount, r.registrationNumber};
}
// A takings line has no document number or date: those columns stay blank, its date is converted
// from its key, and its own description is used with no chart read.
ListLine lineOf(const ReceiptsRegisterLine& r, PartyNames&) {
    return {KeyToDate(r.registrationDateKey), QString(), QString(), r.description,
            r.taxableAmount, r.vatCode, r.vatAmount, r.outOfVatAmount, r.registrationNumber};
}

// The first eight characters are compared as text with the yyyymmdd fromDateKey, so the comparison
// follows date order only if the key starts with the date.
QString dateKeyOf(const PurchaseRegisterLine& r) { return r.registerKey.left(8); }
QString dateKeyOf(const SalesRegisterLine& r) { return r.registerKey.left(8); }
QString dateKeyOf(const ReceiptsRegisterLine& r) { return r.registrationDateKey.left(8); }

bool listed(const PurchaseRegisterLine&, bool) { return true; }
// With accountingOnly, a sales line whose originFlag is not 0 is left out; purchase and takings
// lines are always kept.
bool listed(const SalesRegisterLine& r, bool accountingOnly) { return !accountingOnly || r.originFlag == 0; }
bool listed(const ReceiptsRegisterLine&, bool) { return true; }

// The rows along the register order from the date key, a page at a time;
// the walk ends at the first read that does not answer 0.
template <class R> class RegisterRows : public lists::RowSource {
public:
    RegisterRows(const char* code, int position, int keyField, const QString& fromDateKey, bool accountingOnly)
        : pages_(code, position, keyField, fromDateKey), fromDateKey_(fromDateKey), accountingOnly_(accountingOnly) {}
    // The start-row argument is ignored: each call goes on from where pages_ stopped. The count
    // returned is whatever page returns, and ListRegisterRows keeps reading while it is above 0.
    int read(int, int count, std::vector<lists::ListRow>& out) override {
        return pages_.page(count, [&](const R& r, const QString&) {
            // With an empty fromDateKey_ no key compares below it, so only listed() filters.
            if (!listed(r, accountingOnly_) || dateKeyOf(r) < fromDateKey_) return false;
            // A kept line becomes a row with a single cell, its formatted text, and an empty
            // second member.
            out.push_back({{RegistrationListRow(lineOf(r, names_))}, QString()});
            return true;
        });
    }

private:
    // Keeps the walk's position between reads, so successive calls continue down the index.
    IndexPages<R> pages_;
    QString fromDateKey_;
    bool accountingOnly_;
    // Lives as long as the source, so each party is read from the chart at most once across all
    // pages.
    PartyNames names_;
};

// What the lines of one registration say about its kind.
struct Lines {
    int count = 0;
    int vatRows = 0;     // lines with a taxable amount
    int otherRows = 0;   // lines with an amount outside VAT
    double taxable = 0;  // the registration's taxable total
    QList<double> taxables;  // the lines' taxable amounts that are not 0, row order
    // The distinct without-account flag values, in the order first seen; ChooseRevision accepts
    // exactly one, and only 0 or 1.
    QList<double> flags;
    bool creditNoteMark = false;
    bool issued = false;  // a line written by the issue of a document
    // Example: lines (100, 0, 0), (-30, 0, 0) and (0, 5, 0) give count 3, vatRows 2, otherRows 1,
    // taxable 70, taxables {100, -30} and flags {0}.
    void add(double t, double o, double flag) {
        ++count;
        if (t != 0) {
            ++vatRows;
            taxables << t;
        }
        if (o != 0) ++otherRows;
        taxable += t;
        if (!flags.contains(flag)) flags << flag;
    }
};

// Reads forward on the by-number index from the first line of `number` until the status is not Ok
// or the number changes. The unused first argument only picks the overload.
Lines linesOf(const PurchaseRegisterLine&, Table<PurchaseRegisterLine>& t, const QString& number) {
    Lines out;
    PurchaseRegisterLine r;
    for (qint16 st = t.find(number, r, kPurchasesByNumber); st == vmx::Ok && r.registrationNumber == number;
         st = t.next(r, nullptr, kPurchasesByNumber)) {
        out.add(r.taxableAmount, r.outOfVatAmount, r.withoutAccountFlag);
        if (r.priorYearCreditNote != 0) out.creditNoteMark = true;
    }
    return out;
}
Lines linesOf(const SalesRegisterLine&, Table<SalesRegisterLine>& t, const QString& number) {
    Lines out;
    SalesRegisterLine r;
    for (qint16 st = t.find(number, r, kSalesByNumber); st == vmx::Ok && r.registrationNumber == number;
         st = t.next(r, nullptr, kSalesByNumber)) {
        out.add(r.taxableAmount, r.outOfVatAmount, r.withoutAccountFlag);
        // The sales mark is text: blank or exactly "0" after trimming is no mark, while "00" or
        // any other text sets it.
        if (!r.priorYearCreditNote.trimmed().isEmpty() && r.priorYearCreditNote.trimmed() != QLatin1String("0"))
            out.creditNoteMark = true;
        // One line written by the issue of a document is enough to mark the whole registration.
        if (r.originFlag != 0) out.issued = true;
    }
    return out;
}
Lines linesOf(const ReceiptsRegisterLine&, Table<ReceiptsRegisterLine>& t, const QString& number) {
    Lines out;
    ReceiptsRegisterLine r;
    // Takings lines pass flag 0 and never set a credit-note mark or an issue.
    for (qint16 st = t.find(number, r, kReceiptsByNumber); st == vmx::Ok && r.registrationNumber == number;
         st = t.next(r, nullptr, kReceiptsByNumber))
        out.add(r.taxableAmount, r.outOfVatAmount, 0);
    return out;
}

// A table that does not open gives an empty Lines with count 0, which ChooseRevision reports as
// Missing.
template <class R> Lines readLines(const char* code, int position, const QString& number) {
    Table<R> t(code);
    if (t.open(position) != vmx::Ok) return {};
    return linesOf(R{}, t, number);
}

// How the register lines stand to the amounts as they were typed (the
// account lines, one per row with an account, in row order): the same sign in
// an invoice, negated in a credit note.
enum class Typed { Unknown, Invoice, CreditNote, Disagree };
// Keeps only account lines that have an account name and a taxable text that parses to a non-zero
// amount. It then pairs them by position with the register's non-zero taxables.
Typed typedKind(const QString& number, const QList<double>& taxables) {
    Table<RegistrationAccountLine> tt("tt");
    if (tt.open(36) != vmx::Ok) return Typed::Unknown;
    QList<double> typed;
    RegistrationAccountLine a;
    for (qint16 st = tt.find(number, a, kAccountLinesByNumber); st == vmx::Ok && a.registrationNumber == number;
         st = tt.next(a, nullptr, kAccountLinesByNumber)) {
        double v = 0;
        if (a.accountName.isEmpty() || !ParseAmount(a.taxableText, v) || v == 0) continue;
        typed << v;
    }
    // Unequal counts cannot be paired, and no account lines against no taxables falls through the
    // loop, so both give Unknown.
    if (typed.size() != taxables.size()) return Typed::Unknown;
    Typed kind = Typed::Unknown;
    for (int i = 0; i < typed.size(); ++i) {
        // Example: register taxables {100, -30} against typed {100, -30} give Invoice on both
        // lines. Against typed {-100, 30} they give CreditNote. Against {100, 30} the second line
        // gives CreditNote, which makes the whole Disagree.
        const Typed line = RoundCents(taxables[i] - typed[i]) == 0   ? Typed::Invoice
                           : RoundCents(taxables[i] + typed[i]) == 0 ? Typed::CreditNote
                                                                     : Typed::Disagree;
        if (line == Typed::Disagree || (kind != Typed::Unknown && kind != line)) return Typed::Disagree;
        kind = line;
    }
    return kind;
}

RevisionChoice choose(RevisionChoice::Outcome o, const QString& window = QString()) {
    RevisionChoice c;
    c.outcome = o;
    c.window = window;
    return c;
}

}  // namespace

// Same columns as the purchases header; only the capital of the last title differs.
QString OpeningListHeader() {
    return QStringLiteral(
        "Data reg.    Prot. Data fatt.   Descrizione                   Imponibile Cod.iva      Iva  Altri importi");
}

QString ListHeader(ReviewRegister reg) {
    switch (reg) {
    case ReviewRegister::Purchases:
        return QStringLiteral(
            "Data reg.    Prot. Data fatt.   Descrizione                   Imponibile Cod.iva      Iva  altri importi");
    case ReviewRegister::Sales:
        return QStringLiteral(
            "Data reg.   N.fatt.Data fatt.   Descrizione                   Imponibile Cod.iva      Iva  altri importi");
    case ReviewRegister::Receipts:
        return QStringLiteral(
            "Data reg.                       Descrizione                   Imponibile Cod.iva      Iva  altri importi");
    }
    // Reached only for a value outside the three enumerators.
    return OpeningListHeader();
}

QString RegistrationListRow(const ListLine& l) {
    // "#####": leading zeros dropped, a zero or empty number shows nothing.
    const qint64 n = l.documentNumber.trimmed().toLongLong();
    const QString number = n == 0 ? QString() : FormatNumber(double(n), QStringLiteral("#####"));
    // Widths 10, 8, 1, 10, 3, 30, 10, 4, 3, 11, 11, 6 and 8 add up to the 115 characters of a row.
    // Example: a stored number "00042" shows as 42 in its 8-character column.
    return FixedColumnLine(120)
        .leftValue(l.registrationDate, 10)
        .value(number, 8)
        .blanks(1)
        .leftValue(l.documentDate, 10)
        .blanks(3)
        .text(l.description, 30)
        .value(amount(l.taxable, "######0.00"), 10)
        .blanks(4)
        .leftValue(QStringView(l.vatCode).left(3), 3)
        .value(amount(l.vat, "######0.00"), 11)
        .value(amount(l.other, "#####0.00"), 11)
        .blanks(6)
        .leftValue(l.registrationNumber, 8);
}

// Holds because the eight-character registration number column ends every row that
// RegistrationListRow builds.
QString RegistrationNumberOfRow(const QString& row) { return row.right(8); }

// Each register has its own table code and open position: purchases "ia" at 23, sales "iv" at 25,
// takings "ic" at 24.
std::unique_ptr<lists::RowSource> RegisterRowSource(ReviewRegister reg, const QString& fromDateKey,
                                                    bool accountingOnly) {
    switch (reg) {
    case ReviewRegister::Purchases:
        return std::make_unique<RegisterRows<PurchaseRegisterLine>>("ia", 23, kPurchasesByRegisterKey, fromDateKey,
                                                                    accountingOnly);
    case ReviewRegister::Sales:
        return std::make_unique<RegisterRows<SalesRegisterLine>>("iv", 25, kSalesByRegisterKey, fromDateKey,
                                                                 accountingOnly);
    case ReviewRegister::Receipts:
        return std::make_unique<RegisterRows<ReceiptsRegisterLine>>("ic", 24, kReceiptsByDate, fromDateKey,
                                                                    accountingOnly);
    }
    // Reached only for a value outside the enumerators. ListRegisterRows treats the null source as
    // having no rows.
    return nullptr;
}

QStringList ListRegisterRows(ReviewRegister reg, const QString& fromDateKey, bool accountingOnly) {
    QStringList rows;
    const std::unique_ptr<lists::RowSource> source = RegisterRowSource(reg, fromDateKey, accountingOnly);
    std::vector<lists::ListRow> page;
    // Each call passes start row 0 and asks for 500 rows. Clearing the page afterwards keeps rows
    // from being appended twice.
    while (source && source->read(0, 500, page) > 0) {
        // value(0) yields an empty string for a row with no cells.
        for (lists::ListRow& r : page) rows << r.cells.value(0);
        page.clear();
    }
    return rows;
}

QStringList ListRegistrations(ReviewRegister reg, const QString& fromDateKey) {
    return ListRegisterRows(reg, fromDateKey, true);
}

RevisionChoice ChooseRevision(ReviewRegister reg, const QString& registrationNumber) {
    const Lines l = reg == ReviewRegister::Purchases ? readLines<PurchaseRegisterLine>("ia", 23, registrationNumber)
                    : reg == ReviewRegister::Sales   ? readLines<SalesRegisterLine>("iv", 25, registrationNumber)
                                                     : readLines<ReceiptsRegisterLine>("ic", 24, registrationNumber);
    // Checks run in order, and the first one that matches decides.
    if (l.count == 0) return choose(RevisionChoice::Missing);
    // An issued document's lines are refused before any amount is weighed.
    if (l.issued) return choose(RevisionChoice::Disagree);
    // An amount outside VAT is a registration of its own.
    if (l.otherRows > 0) {
        // An outside-VAT registration opens only when every line carries such an amount and none
        // carries a taxable one. Example: two lines (0, 5) and (0, 8) open mcyy2, while (10, 5)
        // refuses.
        if (l.vatRows > 0 || l.otherRows != l.count) return choose(RevisionChoice::Disagree);
        RevisionChoice c = choose(RevisionChoice::Open, QStringLiteral("mcyy2"));
        // The enum's value as text: Purchases "1", Sales "2", Receipts "3".
        c.currentKey = QString::number(int(reg));
        return c;
    }
    // Takings with no outside-VAT amount open mcco2 without any flag or sign check.
    if (reg == ReviewRegister::Receipts) return choose(RevisionChoice::Open, QStringLiteral("mcco2"));
    if (l.flags.size() != 1 || (l.flags[0] != 0 && l.flags[0] != 1)) return choose(RevisionChoice::Disagree);
    if (l.vatRows == 0) return choose(RevisionChoice::Nothing);
    const bool purchases = reg == ReviewRegister::Purchases;
    if (l.flags[0] == 1) {
        // Without account indication there are invoices only: whatever its
        // rows add up to, the registration opens that revision.
        if (l.creditNoteMark) return choose(RevisionChoice::Disagree);
        return choose(RevisionChoice::Open, purchases ? QStringLiteral("MCFAW2") : QStringLiteral("mcfv2w"));
    }
    // The rows as typed tell an invoice whose rows add up to 0 or below from
    // a credit note; without them (account lines missing) the total's sign,
    // and rows of both signs adding up to 0 cannot be told.
    const double total = RoundCents(l.taxable);
    Typed kind = typedKind(registrationNumber, l.taxables);
    if (kind == Typed::Unknown) {
        // Example, without usable account lines: taxables {100, -100} add up to 0 and refuse,
        // while {100, -30} add up to 70 and are taken as an invoice.
        if (total == 0) return choose(RevisionChoice::Disagree);
        kind = total > 0 ? Typed::Invoice : Typed::CreditNote;
    }
    // A credit-note mark can accompany only a credit note.
    if (kind == Typed::Disagree || (kind == Typed::Invoice && l.creditNoteMark)) return choose(RevisionChoice::Disagree);
    if (kind == Typed::Invoice)
        return choose(RevisionChoice::Open, purchases ? QStringLiteral("MCFA2") : QStringLiteral("mcfv2"));
    return choose(RevisionChoice::Open, purchases ? QStringLiteral("MCCA2") : QStringLiteral("mccv2"));
}

}  // namespace registrations::purchases
