// The collections of the year's operations from the registers and the till
// documents.
#include "vat/communication/Collection.h"

#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/DocumentRecord.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/SalesRegisterLine.h"

#include <QHash>

#include <functional>
#include <optional>

namespace comm {

namespace {

// What the walk takes of a register line, whichever register.
struct Line {
    QString number;
    QString date;
    QString party;
    // Empty for sales lines: only the purchase register fills it.
    QString supplierNumber;
    QString vatCode;
    double taxable = 0;
    double vat = 0;
};

// An invoice as the walk has summed it.
struct Invoice {
    // The numeric value of the register number, cut to an integer. Like date, party and supplier
    // number, it is overwritten by each line, so the invoice carries the values of its last line.
    qint32 number = 0;
    QString date;
    QString party;
    QString supplierNumber;
    double taxableSum = 0;
    double vatSum = 0;
    double total = 0;        // taxable plus VAT of every line
    double lastTaxable = 0;  // the taxable of the last line
};

// The next till document along the index of its number, with only the
// fields the collection reads filled: the others (the rows' arrays among
// them) are passed over undecoded.
qint16 NextTillDocument(vmx::Handle h, DocumentRecord& r) {
    // Built once. It holds one flag per DocumentRecord field, in the order fields() visits them,
    // counted by walking a default probe. The listed numbers are 1-based field positions.
    static const std::vector<bool> wanted = [] {
        std::vector<bool> w;
        DocumentRecord probe;
        probe.fields([&w](const auto&) { w.push_back(false); });
        for (int n : {12, 24, 26, 77}) w[std::size_t(n - 1)] = true;  // number, date, party, total
        return w;
    }();
    // Decodes each wanted field and steps over the rest. Each skipped field is cleared, so a value
    // left in `r` by the previous document does not survive into this one. The result is whether
    // every decode succeeded.
    const auto take = [&r](vmx::FieldSource& s) {
        vmx::codec::Get g{s};
        using vmx::codec::skip;
        rec::Clearer clear;
        std::size_t field = 0;
        r.fields([&](auto& f) {
            if (wanted[field++]) {
                g(f);
            } else {
                skip(s, f);
                clear(f);
            }
        });
        return g.ok;
    };
    QString found, primary;
    // Reads the next record along the index, fetching only the flagged fields. `take` fills `r`,
    // and the returned status tells the caller whether a document was read.
    return vmx::detail::getRecord(h, found, primary, r, [&] {
        return vmx::VmxGetFieldsOnly(h, 12, vmx::Next, QString(), found, primary, wanted, take);
    });
}

// What a collection takes of a party's account.
struct Party {
    QString key;
    QString name;
    QString vatNumber;
    QString fiscalCode;
};

// The parties' accounts, read by their codes, each once per collection;
// nullptr when the chart has none.
class Chart {
public:
    // Opened once per Chart. When the open fails, every read answers nullptr.
    Chart() { pc_.open(); }
    const Party* read(const QString& code) {
        // Each code is looked up at most once. A miss is cached too, as an empty optional, so an
        // unknown party costs a single search per collection.
        auto it = cache_.find(code);
        if (it == cache_.end()) {
            static const vmx::FieldSet<AccountRecord> fields{&AccountRecord::accountName, &AccountRecord::vatNumber,
                                                             &AccountRecord::fiscalCode};
            AccountRecord a;
            Party p;
            const bool found = pc_.isOpen() && pc_.find(code, a, fields, 0, &p.key) == vmx::Ok;
            // p.key was filled by find; the aggregate keeps it and adds the account's name, VAT
            // number and fiscal code.
            if (found) p = {p.key, a.accountName, a.vatNumber, a.fiscalCode};
            it = cache_.insert(code, found ? std::optional<Party>(std::move(p)) : std::nullopt);
        }
        // nullptr both for a code the chart lacks and when the table did not open.
        return it->has_value() ? &**it : nullptr;
    }

private:
    Table<AccountRecord> pc_{"pc"};
    QHash<QString, std::optional<Party>> cache_;
};

// Walks the register of `list` in the order of its numbers and hands on
// each invoice of the year once its last line is summed.  The lines of
// another year and those of an excluded code take no part.
void WalkInvoices(ListId list, const CollectionOptions& o, const std::function<void(const Invoice&)>& close) {
    // Both registers feed the same grouping through `next`, which reads one line and maps its
    // fields into a Line. Only the chosen register's table is opened.
    std::function<qint16(Line&)> next;
    Table<SalesRegisterLine> iv("iv");
    Table<PurchaseRegisterLine> ia("ia");
    if (list == ListId::Purchases) {
        ia.open(23);
        next = [&ia](Line& l) {
            static const vmx::FieldSet<PurchaseRegisterLine> f{
                &PurchaseRegisterLine::protocolNumber, &PurchaseRegisterLine::supplierInvoiceNumber,
                &PurchaseRegisterLine::partyCode,      &PurchaseRegisterLine::taxableAmount,
                &PurchaseRegisterLine::vatCode,        &PurchaseRegisterLine::vatAmount,
                &PurchaseRegisterLine::registrationDate};
            PurchaseRegisterLine r;
            // A table that did not open reads as the end of the register, so the walk hands on
            // only the empty invoice.
            const qint16 st = ia.isOpen() ? ia.next(r, f, nullptr, 2) : qint16(vmx::NotFound);
            l = {r.protocolNumber, r.registrationDate, r.partyCode, r.supplierInvoiceNumber, r.vatCode, r.taxableAmount,
                 r.vatAmount};
            return st;
        };
    } else {
        iv.open(25);
        next = [&iv](Line& l) {
            static const vmx::FieldSet<SalesRegisterLine> f{
                &SalesRegisterLine::invoiceNumber, &SalesRegisterLine::partyCode, &SalesRegisterLine::taxableAmount,
                &SalesRegisterLine::vatCode,       &SalesRegisterLine::vatAmount,
                &SalesRegisterLine::registrationDate};
            SalesRegisterLine r;
            const qint16 st = iv.isOpen() ? iv.next(r, f, nullptr, 2) : qint16(vmx::NotFound);
            l = {r.invoiceNumber, r.registrationDate, r.partyCode, QString(), r.vatCode, r.taxableAmount, r.vatAmount};
            return st;
        };
    }

    Invoice inv;
    double current = 0;
    Line l;
    while (next(l) == vmx::Ok) {
        // The year is the date's last four characters, compared as text with fiscalYear.
        if (l.date.right(4) != o.fiscalYear) continue;
        if (!o.excludedCodes.isEmpty() && o.excludedCodes.contains(l.vatCode.toUpper())) continue;
        const double v = Val(l.number);
        // The register is read in the order of its numbers, so consecutive lines with the same
        // numeric value form one invoice. A new value hands on the previous invoice and resets its
        // sums. With numbers 5, 5, 6, invoice 5 goes out with both lines summed when the 6
        // arrives. A current of 0 means no invoice has started.
        if (current != 0 && v != current) {
            close(inv);
            inv.taxableSum = inv.vatSum = inv.total = 0;
            current = v;
        }
        inv.number = qint32(v);
        inv.date = l.date;
        inv.party = l.party;
        inv.supplierNumber = l.supplierNumber;
        inv.taxableSum += l.taxable;
        inv.vatSum += l.vat;
        inv.total += l.taxable + l.vat;
        inv.lastTaxable = l.taxable;
        if (current == 0) current = v;
    }
    if (list == ListId::Purchases) ia.close(42);
    else iv.close(44);
    // The last invoice is handed on after the loop. With no line of the year it is an invoice of
    // zero sums, which the callers drop because their thresholds are 1, 3000 or 25000.
    close(inv);
}

}  // namespace

std::vector<Row> CollectWithVatNumber(ListId list, const CollectionOptions& o) {
    // Any list other than Purchases is walked as the sales register.
    const bool sales = list != ListId::Purchases;
    const double threshold = RegisterThreshold(o.fiscalYear, o.includeSmall);
    std::vector<Row> rows;
    Chart chart;
    WalkInvoices(sales ? ListId::Sales : ListId::Purchases, o, [&](const Invoice& inv) {
        // Written negated so that a NaN sum is dropped as well as one below the threshold.
        if (!(inv.taxableSum >= threshold)) return;
        const Party* a = chart.read(inv.party);
        // Only known parties with a non-blank VAT number make this list.
        if (!a || a->vatNumber.trimmed().isEmpty()) return;
        Row r;
        r.key = a->key;
        const QString pay = PaymentModes().first();
        // Sales get nine cells and purchases ten, as many as their shapes have columns. The
        // payment mode is the first enumeration entry, and the register column stays empty.
        if (sales)
            r.cells = {ListName(a->name), a->vatNumber, inv.date, QString::number(inv.number),
                       WholeEuros(inv.taxableSum), WholeEuros(inv.vatSum), pay, QString(), QString()};
        else
            r.cells = {ListName(a->name), a->vatNumber, inv.date, WholeEuros(inv.taxableSum),
                       WholeEuros(inv.vatSum), pay, QString::number(inv.number), inv.supplierNumber, QString(),
                       QString()};
        rows.push_back(std::move(r));
    });
    return rows;
}

std::vector<Row> CollectResidentsWithoutVatNumber(const CollectionOptions& o) {
    const double threshold = RegisterThreshold(o.fiscalYear, o.includeSmall);
    std::vector<Row> rows;
    Chart chart;
    const auto partyRow = [&](const QString& party, const QString& date, double amount, const QString& number) {
        const Party* a = chart.read(party);
        // The opposite selection to the VAT-number lists: a known party with a blank VAT number
        // and a non-blank fiscal code.
        if (!a || !a->vatNumber.trimmed().isEmpty() || a->fiscalCode.trimmed().isEmpty()) return;
        Row r;
        r.key = a->key;
        // Eight cells, the shape of the list without VAT number. The amount includes VAT.
        r.cells = {ListName(a->name), a->fiscalCode, date,     WholeEuros(amount),
                   PaymentModes().first(),  number,       QString(), QString()};
        rows.push_back(std::move(r));
    };
    WalkInvoices(ListId::Sales, o, [&](const Invoice& inv) {
        // The threshold is tested on the taxable amount of the invoice's last line, while the row
        // carries the invoice total with VAT.
        if (inv.lastTaxable >= threshold) partyRow(inv.party, inv.date, inv.total, QString::number(inv.number));
    });

    const int year = int(Val(o.fiscalYear));
    // Till documents join the list only for years after 2010.
    if (year <= 2010) return rows;
    const double tillThreshold = TillThreshold(o.includeSmall);
    Table<DocumentRecord> xx("xx");
    xx.open(37);
    if (xx.isOpen()) {
        DocumentRecord d;
        // The walk ends at the first read that answers anything but a document.
        while (NextTillDocument(xx.handle(), d) == vmx::Ok) {
            const QString& number = d.slotNumber[12];
            // Documents without a number, or whose total is below the till threshold, are skipped.
            if (number.isEmpty() || d.TillTotal < tillThreshold) continue;
            // For 2011 the date key is compared as text, so only keys that do not sort before
            // 20110701 are taken.
            if (year == 2011 && d.slotDate[12] < QLatin1String("20110701")) continue;
            // The number goes through Val and qint64, so the cell holds its integer form.
            partyRow(d.partyCode, KeyToDate(d.slotDate[12]), d.TillTotal, QString::number(qint64(Val(number))));
        }
        xx.close(55);
    }
    return rows;
}

}  // namespace comm
