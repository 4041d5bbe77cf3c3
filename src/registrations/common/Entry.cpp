/*
 * Implements the entry checks and row arithmetic declared in Entry.h. Each check reads the Entry
 * and answers either an empty Refusal or one built by refuse(), which records message, title,
 * focus field, row and beep. CheckEntry chains the checks in a fixed order and returns the first
 * refusal, so each later check may rely on the earlier ones having passed. Only
 * DefaultDocumentDate writes to the entry, which is why CheckEntry takes it by non-const
 * reference. Account and VAT-code lookups read the session's open archives through G.
 */
#include "registrations/common/Entry.h"

#include "registrations/common/Posting.h"

#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/records/AccountRecord.h"
#include "vat/registers/VatSlots.h"

#include <cmath>

namespace registrations {

namespace {

const QString kError = QStringLiteral("Errore");

Refusal refuse(const QString& message, const QString& title, Field field, int row = -1, bool beep = true) {
    Refusal r;
    r.refused = true;
    r.message = message;
    r.title = title;
    r.field = field;
    r.row = row;
    r.beep = beep;
    return r;
}

// No message and no title: ShowRefusal only beeps, and the window moves the focus.
Refusal beepOnly(Field field, int row = -1) { return refuse(QString(), QString(), field, row); }

// Four decimals, as a currency value holds them.
double currency(double v) { return RoundHalfEven(v, 4); }

// The mask with the year is what an untouched field shows for the year's preset, so it counts as
// empty too.
bool isEmptyDate(const QString& d, const QString& mask) {
    return d.isEmpty() || d == QLatin1String("__/__/____") || d == mask;
}

bool findAccount(const QString& name, AccountRecord& out) {
    QString found, primary;
    // Looks the name up through index 1 of the session's chart; only the status matters, and the
    // found and primary keys are discarded.
    return vmx::VmxGet(G.pc.handle, 1, vmx::Find, name, found, primary, out) == vmx::Ok;
}

}  // namespace

void ShowRefusal(const Refusal& r) {
    if (!r.refused) return;
    if (r.beep) Beep();
    if (!r.message.isEmpty()) ShowMessage(r.message, r.buttons, r.title);
}

double RowVat(double taxable, double ratePercent) {
    // Example: taxable 10.005 at 22 gives 2.2011 at four decimals and 2.20 to the cent. The
    // trailing + 0.0 turns a negative-zero result into plain 0.
    const double x = currency(currency(taxable) * ratePercent / 100.0);
    // Half a cent always goes up, also below zero: -0.005 gives 0.
    return RoundHalfUp(x, 2) + 0.0;
}

Split ExtractVat(double gross, double ratePercent) {
    // The program's one VAT-inclusive split, the documents' too.
    const InclusiveSplit s =
        SplitVatInclusive(FixedPointAmount::fromDouble(gross), FixedPointAmount::fromDouble(ratePercent));
    return {s.taxable.toDouble(), s.vat.toDouble()};
}

double DocumentTotal(const Entry& e) {
    // Each amount becomes Currency before it is added, so the sum does not carry the drift of
    // adding doubles.
    Currency sum;
    for (const EntryRow& r : e.rows) {
        sum += Currency::fromDouble(r.taxable);
        sum += Currency::fromDouble(r.vat);
    }
    return sum.toDouble();
}

double BalanceDifference(const Entry& e) {
    // Unlike DocumentTotal, this sums in doubles in row order and leaves the rounding to the end.
    // For example, a drift of 0.004999 rounds to 0 and passes CheckBalance, while 0.005 becomes
    // 0.01.
    double sum = 0;
    for (const EntryRow& r : e.rows) {
        sum += r.taxable;
        sum += r.vat;
    }
    const double d = std::fabs(e.total - sum);
    return std::floor(d * 100.0 + 0.5) / 100.0;
}

void DefaultDocumentDate(Entry& e, const QString& dateMaskWithYear) {
    if (isEmptyDate(e.documentDate, dateMaskWithYear)) e.documentDate = e.registrationDate;
}

Refusal CheckRegistrationDate(const Entry& e, int fiscalYear) {
    if (!IsDateOf(e.registrationDate, fiscalYear))
        return refuse(QStringLiteral("La data inserita non è valida"), kError, Field::RegistrationDate);
    return {};
}

Refusal CheckDates(const Entry& e, int fiscalYear) {
    if (Refusal r = CheckRegistrationDate(e, fiscalYear)) return r;
    // Passing 0 instead of the fiscal year accepts a date of any year in the range that IsDateOf
    // allows.
    if (!IsDateOf(e.documentDate, 0))
        return refuse(QStringLiteral("La data inserita non è valida"), kError, Field::DocumentDate);
    return {};
}

Refusal CheckDateOrder(const Entry& e) {
    // Compares date keys, not texts, so 01/02/2024 against 31/01/2024 is judged by date; equal
    // dates pass.
    if (DateToKey(e.registrationDate) < DateToKey(e.documentDate))
        return refuse(QStringLiteral("La data di registrazione è precedente alla data del documento"), QString(),
                      Field::None);
    return {};
}

Refusal CheckPartyGiven(const Entry& e) {
    if (e.partyName.isEmpty()) return refuse(QStringLiteral("NON E' STATO INSERITO IL CLIENTE"), kError, Field::Party);
    return {};
}

Refusal CheckSupplierGiven(const Entry& e) {
    if (e.partyName.isEmpty()) return refuse(QStringLiteral("NON E' STATO INSERITO IL FORNITORE"), kError, Field::Party);
    return {};
}

Refusal CheckProtocolGiven(const Entry& e) {
    // toLongLong gives 0 for empty or non-numeric text, so "" and "abc" both get the
    // missing-protocol message; "00012" reads as 12.
    const qint64 p = e.protocol.trimmed().toLongLong();
    if (p == 0)
        return refuse(QStringLiteral("NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO"), kError, Field::Protocol);
    // The register keeps five digits: a longer protocol would be stored cut
    // to another one, and raise the series past its end.
    if (p > 99999) return beepOnly(Field::Protocol);
    return {};
}

Refusal CheckProtocolFree(const Entry& e, const std::function<bool(const QString& fiveDigits)>& taken) {
    // The look is made with FiveDigits of the numeric value, so texts of the same value, such as
    // "007" and "7", are looked up alike.
    if (taken && taken(FiveDigits(e.protocol.trimmed().toLongLong())))
        return refuse(QStringLiteral("Protocollo già registrato"), kError, Field::Protocol);
    return {};
}

Refusal CheckNumberGiven(const Entry& e) {
    const QString n = e.documentNumber.trimmed();
    // The digit count is taken from the value, not the text: "0012345" reads 12345 and passes,
    // while "123456" is refused.
    if (n.toLongLong() == 0)
        return refuse(QStringLiteral("NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO"), kError, Field::Number);
    // The register keeps five digits: a longer number cannot be stored.
    if (QString::number(n.toLongLong()).size() > 5) return beepOnly(Field::Number);
    return {};
}

Refusal CheckNumberFree(const Entry& e, const NumberTaken& taken) {
    if (taken && taken(FiveDigits(e.documentNumber.trimmed().toLongLong())))
        return refuse(QStringLiteral("Fattura già registrata"), kError, Field::Number);
    return {};
}

Refusal CheckTotalGiven(const Entry& e) {
    if (e.total == 0) return refuse(QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"), kError, Field::Total);
    return {};
}

Refusal CheckSomeTaxable(const Entry& e) {
    // Any non-zero taxable amount of either sign in any row satisfies the check; a VAT amount
    // alone does not.
    for (const EntryRow& r : e.rows)
        if (r.taxable != 0) return {};
    return refuse(QStringLiteral("Non è stato inserito nessun imponibile"), kError, Field::None, -1, false);
}

Refusal CheckBalance(const Entry& e) {
    const double d = BalanceDifference(e);
    // The message is the difference alone, for example "0.01".
    if (d != 0) return refuse(FormatNumber(d, QStringLiteral("#0.00")), QStringLiteral("SBILANCIO"), Field::None);
    return {};
}

Refusal CheckRows(const Entry& e, bool withAccounts) {
    // All kMaxRows rows are tested whatever the window's size; an unused row is empty and passes
    // every test. The order of the tests decides which message a row with several faults gets.
    for (int i = 0; i < kMaxRows; ++i) {
        const EntryRow& r = e.rows[std::size_t(i)];
        const bool account = !r.account.isEmpty();
        const bool code = !r.vatCode.trimmed().isEmpty();
        if (!withAccounts && r.taxable == 0 && code)
            return refuse(QStringLiteral("NON E' STATO INSERITO L'IMPONIBILE"), kError, Field::None, i);
        if (withAccounts && account && r.taxable == 0)
            return refuse(QStringLiteral("E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE"), kError, Field::Taxable, i);
        // An amount of either sign needs its account and code: a row without
        // them cannot be written whole.
        if (withAccounts && r.taxable != 0 && !account)
            return refuse(QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CONTO "), kError, Field::Account, i);
        if (r.taxable != 0 && !code)
            return refuse(QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA"), kError, Field::VatCode, i);
        // A VAT amount needs only its account and code; a row with VAT and no taxable amount
        // passes these tests.
        if (withAccounts && r.vat != 0 && !account)
            return refuse(QStringLiteral("E' STATO INSERITO UN IMPORTO IVA MA NON IL CONTO"), kError, Field::Account, i);
        if (r.vat != 0 && !code)
            return refuse(QStringLiteral("E' STATO INSERITO UN IMPORTO IVA MA NON IL CODICE IVA"), kError, Field::VatCode, i);
    }
    return {};
}

bool AccountOfKind(const QString& name, const QString& kind) {
    AccountRecord a;
    // An unknown name fails in the same way as an account of another kind.
    return findAccount(name, a) && a.accountKind == kind;
}

bool AcceptedVatCode(const QString& code, bool nonDeductibleAllowed, VatCodeRecord& out) {
    if (vat::FindVatCode(G.civa.handle, code, out) != vmx::Ok) return false;
    // A code with a positive non-deductible percent is refused unless allowed.
    return nonDeductibleAllowed || out.nonDeductiblePercent <= 0;
}

Refusal CheckReferences(const Entry& e, const QString& partyKind, const QString& rowKind, bool nonDeductibleAllowed) {
    // An empty partyKind (the takings) or an empty party skips the test; an empty party has
    // already been refused on the sides that need one.
    if (!partyKind.isEmpty() && !e.partyName.isEmpty() && !AccountOfKind(e.partyName, partyKind))
        return beepOnly(Field::Party);
    for (int i = 0; i < kMaxRows; ++i) {
        const EntryRow& r = e.rows[std::size_t(i)];
        // An empty rowKind (an entry without accounts) skips the account test.
        if (!rowKind.isEmpty() && !r.account.isEmpty() && !AccountOfKind(r.account, rowKind))
            return beepOnly(Field::Account, i);
        VatCodeRecord v;
        if (!r.vatCode.trimmed().isEmpty() && !AcceptedVatCode(r.vatCode, nonDeductibleAllowed, v))
            return beepOnly(Field::VatCode, i);
    }
    return {};
}

Refusal CheckAmountsRead(const Entry& e) {
    if (e.unreadable == Field::None) return {};
    return refuse(QStringLiteral("Importo non valido"), kError, e.unreadable, e.unreadableRow);
}

Refusal CheckEntry(Entry& e, const Kind& kind, const NumberTaken& taken, const QString& dateMaskWithYear,
                   int fiscalYear) {
    if (Refusal r = CheckAmountsRead(e)) return r;
    const bool purchase = kind.reg == RegisterKind::Purchases;
    // The takings skip every header check and go straight to the rows.
    if (kind.reg == RegisterKind::Receipts) {
        // The takings have no document: the registration date alone.
        if (Refusal r = CheckRegistrationDate(e, fiscalYear)) return r;
    } else {
        // The default must come before CheckDates, so an untyped document date is checked as the
        // registration date instead of being refused as invalid.
        DefaultDocumentDate(e, dateMaskWithYear);
        if (Refusal r = CheckDates(e, fiscalYear)) return r;
        if (Refusal r = CheckDateOrder(e)) return r;
        if (purchase) {
            if (Refusal r = CheckSupplierGiven(e)) return r;
            if (Refusal r = CheckProtocolGiven(e)) return r;
            if (Refusal r = CheckProtocolFree(e, taken)) return r;
        } else {
            if (Refusal r = CheckPartyGiven(e)) return r;
            if (kind.numberChecked) {
                if (Refusal r = CheckNumberGiven(e)) return r;
                if (Refusal r = CheckNumberFree(e, taken)) return r;
            }
        }
        // A compulsory total replaces the some-taxable test; a balance of 0 against empty rows
        // still passes CheckBalance only when the total is 0.
        if (Refusal r = kind.totalCompulsory ? CheckTotalGiven(e) : CheckSomeTaxable(e)) return r;
        if (Refusal r = CheckBalance(e)) return r;
    }
    if (Refusal r = CheckRows(e, kind.withAccounts)) return r;
    // Purchases want a supplier "f", other documents a customer "c". Only the purchase side admits
    // non-deductible VAT codes, through the last argument below.
    const QString partyKind = kind.reg == RegisterKind::Receipts ? QString()
                              : purchase                         ? QStringLiteral("f")
                                                                 : QStringLiteral("c");
    return CheckReferences(e, partyKind, kind.withAccounts ? QStringLiteral("cc") : QString(), purchase);
}

Refusal CheckSalesInvoice(Entry& e, const NumberTaken& taken, const QString& dateMaskWithYear, int fiscalYear) {
    return CheckEntry(e, SalesInvoiceKind(), taken, dateMaskWithYear, fiscalYear);
}

Refusal CheckCreditNote(Entry& e, const NumberTaken& taken, const QString& dateMaskWithYear, int fiscalYear) {
    return CheckEntry(e, CreditNoteKind(), taken, dateMaskWithYear, fiscalYear);
}

}  // namespace registrations
