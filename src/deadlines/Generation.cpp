/*
 * Turns a payment condition, an amount and a document date into planned deadlines and writes them
 * to the party's side. GenerateDeadlines reads the named account from the chart, then its
 * condition, picks the side from the account kind, plans with PlanDeadlines, builds records with
 * MakeDeadline and hands them to WriteDeadlines, which adds each through AddDeadline inside one
 * operation. Amounts are split in ten-thousandths with whole-cent shares, and dates travel as
 * yyyymmdd strings built by dateKey. An early return that sets no outcome leaves the result at its
 * default, Failed.
 */
#include "deadlines/Generation.h"

#include "deadlines/DeadlineRecords.h"
#include "deadlines/PartyAccounts.h"
#include "deadlines/PaymentTerms.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace deadlines {

namespace {

constexpr int kAccountReadPosition = 64;
constexpr int kPaymentTermsOpenPosition = 21;

// Amounts in ten-thousandths of a euro, as four-decimal currency holds them.
qint64 currencyUnits(double value) { return qint64(std::llround(RoundHalfEven(value, 4) * 10000.0)); }

// Integer division rounded toward minus infinity: -7 by 2 gives -4 where plain division gives -3.
qint64 floorDiv(qint64 a, qint64 b) {
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// February follows QDate's leap rule, so 2024 gives 29 days and 2023 gives 28.
int daysInMonth(int month, int year) {
    switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    case 2: return QDate::isLeapYear(year) ? 29 : 28;
    default: return 31;
    }
}

// Zero-padded yyyymmdd: 2024, 3, 5 gives "20240305".
QString dateKey(int year, int month, int day) {
    return QStringLiteral("%1%2%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

// The working date of the generator: the day rules and the August rules set
// its day, which carries into the next instalment; only the due date written
// is kept within the month.
struct Working {
    int year = 0;
    int month = 0;
    int day = 0;
    // December rolls over to January of the next year.
    void nextMonth() {
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
};

}  // namespace

std::vector<double> SplitInstalments(double amount, int count) {
    if (count <= 0) return {};
    // Worked example: 100 in 3 gives a quotient of 333333 units, 3333 whole cents each, and a
    // remainder of 1000000 - 999900 = 100 units, so the first share is 33.34 and the others 33.33,
    // adding back to 100.
    const qint64 shareUnits = currencyUnits(amount / count);
    // Floor division keeps each share at or below the quotient for negative amounts too: -333333
    // units give -3334 cents, not -3333.
    const qint64 shareCents = floorDiv(shareUnits, 100);
    const qint64 remainder = currencyUnits(amount) - shareCents * 100 * count;
    std::vector<double> out(std::size_t(count), double(shareCents) / 100.0);
    out[0] = double(shareCents * 100 + remainder) / 10000.0;
    return out;
}

std::vector<PlannedDeadline> PlanDeadlines(const PaymentTermRecord& term, double amount, const QString& documentDate) {
    if (IsDescriptionOnly(term)) return {};
    // The date is taken apart by position, so it must arrive as yyyymmdd.
    Working w{documentDate.mid(0, 4).toInt(), documentDate.mid(4, 2).toInt(), documentDate.mid(6, 2).toInt()};
    const QString onDocument = dateKey(w.year, w.month, w.day);
    QString kind = term.paymentKind;
    // A count above 4 is treated as 4 and a negative one as 0, which gives a single deadline.
    int count = std::clamp<int>(term.instalmentCount, 0, 4);
    // A negative amount ignores the condition's instalments and its payment kind.
    if (amount < 0) {
        count = 0;
        kind = PaymentKindText(PaymentKind::DirectRemittance);
    }
    // No instalments: one deadline of the whole amount on the document date itself, before any
    // month offset or day rule.
    if (count == 0) return {PlannedDeadline{amount, onDocument, kind}};

    const std::vector<double> instalments = SplitInstalments(amount, count);
    std::vector<PlannedDeadline> out;
    // The months are added once before the loop and the while wraps any excess: month 11 plus 15
    // months gives 26, then 14, then month 2 two years on.
    w.month += term.firstDueMonths;
    while (w.month > 12) {
        w.month -= 12;
        ++w.year;
    }
    for (int i = 0; i < count; ++i) {
        if (term.skipAugust == 1 && w.month == 8) w.month = 9;
        switch (term.dueDayRule) {
        case MonthEnd:
            w.day = daysInMonth(w.month, w.year);
            break;
        case Day10:
        case Day15:
        case Day20: {
            // The enumerator's value itself is used as the day of the month.
            const int d = term.dueDayRule;
            // A working day past the target moves to the month after: day 20 under the 15th rule
            // becomes the 15th of next month, and later instalments keep 15, so they stay put.
            if (w.day > d) w.nextMonth();
            w.day = d;
            break;
        }
        // Other rules keep the working day, at first the document's own day.
        default:
            break;
        }
        if (term.augustRule == AugustAtMonthEnd && w.month == 8) w.day = 31;
        if (term.augustRule == AugustDecemberToNext15th) {
            if (w.month == 8) {
                w.month = 9;
                w.day = 15;
            }
            if (w.month == 12) {
                w.month = 1;
                ++w.year;
                w.day = 15;
            }
        }
        // Only the written day is clamped and the working day stays: a document of 20240131 under
        // the invoice-day rule with one month gives 20240229 and then 20240331.
        const int day = std::min(w.day, daysInMonth(w.month, w.year));
        out.push_back(PlannedDeadline{instalments[std::size_t(i)], dateKey(w.year, w.month, day), kind});
        // Every instalment advances one month from wherever the rules left the working date.
        w.nextMonth();
    }
    return out;
}

std::optional<Side> SideOfAccountKind(const QString& accountKind) {
    if (accountKind == QLatin1String("c")) return Side::Customers;
    if (accountKind == QLatin1String("f") || accountKind == QLatin1String("ag")) return Side::Suppliers;
    return std::nullopt;
}

// Payment date and payment move stay empty, so the deadline is stored open.
DeadlineRecord MakeDeadline(const QString& partyCode, const QString& documentNumber, const QString& documentDate,
                            const PlannedDeadline& planned) {
    DeadlineRecord d;
    d.invoiceNumber = documentNumber;
    d.invoiceDate = documentDate;
    d.partyCode = partyCode;
    d.amount = planned.amount;
    d.dueDate = planned.dueDate;
    d.partyDueKey = partyCode + planned.dueDate;
    d.paymentKind = planned.paymentKind;
    return d;
}

NumberingPositions GenerationPositions(Side side, bool instalments) {
    if (!instalments) return SingleDeadlinePositions(side);
    // Instalment numbering reports at 69 to 71 for customers and 81 to 83 for suppliers.
    return side == Side::Customers ? NumberingPositions{69, 70, 71} : NumberingPositions{81, 82, 83};
}

qint16 WriteDeadlines(Side side, vmx::Handle counters, vmx::Handle target, const std::vector<DeadlineRecord>& deadlines,
                      QStringList* keys, std::optional<NumberingPositions> positions) {
    const NumberingPositions pos = positions.value_or(SingleDeadlinePositions(side));
    vmx::Operation op;
    QStringList written;
    // Stops at the first failure without trying the deadlines after it.
    for (const DeadlineRecord& d : deadlines) {
        QString key;
        // AddDeadline reports its own failure, which takes the operation back.
        const qint16 st = AddDeadline(side, counters, target, d, key, pos);
        if (st != vmx::Ok) return st;
        written << key;
    }
    const qint16 st = ReportStatus(op.commit(), OpWrite, ArchiveNumber(side), pos.add);
    // `keys` is filled only after the commit succeeds, in the order of `deadlines`.
    if (st == vmx::Ok && keys) *keys = written;
    return st;
}

void TellConditionMissing(const QString& conditionName) {
    Beep();
    ShowMessage(QStringLiteral("La condizione di pagamento ") + conditionName +
                    QStringLiteral(" non risulta più registrata"),
                MsgExclamation, QStringLiteral("Errore"));
}

GenerationResult GenerateDeadlines(const QString& accountName, double amount, const QString& documentNumber,
                                   const QString& documentDate, bool tellMissing) {
    GenerationResult result;
    Table<AccountRecord> pc("pc");
    // A failed open returns with the outcome still Failed.
    if (pc.open(kAccountReadPosition) != vmx::Ok) return result;
    AccountRecord account;
    QString partyCode;
    if (pc.report(FindAccountNamed(pc.handle(), accountName, account, &partyCode), OpRead, kAccountReadPosition) !=
        vmx::Ok) {
        result.outcome = GenerationOutcome::NoAccount;
        return result;
    }
    // The chart is closed before the condition archive is opened.
    pc.close();
    if (account.paymentTermName.isEmpty()) {
        result.outcome = GenerationOutcome::NoCondition;
        return result;
    }
    PaymentTermRecord term;
    qint16 read;
    {
        Table<PaymentTermRecord> cpag("cpag");
        if (cpag.open(kPaymentTermsOpenPosition) != vmx::Ok) return result;
        read = cpag.find(account.paymentTermName, term, kPaymentTermNameIndex);
    }
    // The condition's name is kept in the result whether or not the operator is told.
    if (read == vmx::NotFound) {
        if (tellMissing) TellConditionMissing(account.paymentTermName);
        result.outcome = GenerationOutcome::ConditionMissing;
        result.missingCondition = account.paymentTermName;
        return result;
    }
    if (ReportStatus(read, OpRead, kPaymentTermsArchive, kAccountReadPosition) != vmx::Ok) return result;
    if (IsDescriptionOnly(term)) {
        result.outcome = GenerationOutcome::DescriptionOnly;
        return result;
    }
    const std::optional<Side> side = SideOfAccountKind(account.accountKind);
    if (!side) {
        result.outcome = GenerationOutcome::NotAParty;
        return result;
    }
    result.side = *side;

    std::vector<DeadlineRecord> records;
    // Records follow the planned order, so the keys come back in instalment order.
    for (const PlannedDeadline& p : PlanDeadlines(term, amount, documentDate))
        records.push_back(MakeDeadline(partyCode, documentNumber, documentDate, p));

    Table<CounterRecord> pr("pr");
    if (pr.open(kAccountReadPosition) != vmx::Ok) return result;
    DeadlineArchive target(*side);
    // Opened at 68 or 80, the side's single-deadline add position.
    if (target.open(*side == Side::Customers ? 68 : 80) != vmx::Ok) return result;
    // Matches PlanDeadlines: a negative amount or a zero count is a single deadline and reports at
    // the single-deadline positions.
    const bool instalments = amount >= 0 && term.instalmentCount > 0;
    if (WriteDeadlines(*side, pr.handle(), target.handle(), records, &result.keys,
                       GenerationPositions(*side, instalments)) != vmx::Ok)
        return result;
    result.outcome = GenerationOutcome::Written;
    return result;
}

GenerationResult GenerateCreditNoteDeadlines(const QString& accountName, double total, const QString& documentNumber,
                                             const QString& documentDate, qint16 creditNoteDeadlines,
                                             bool tellMissing) {
    if (creditNoteDeadlines != 1) {
        GenerationResult r;
        r.outcome = GenerationOutcome::CreditNotesOff;
        return r;
    }
    // Negating the total sends a positive credit note total into PlanDeadlines' negative branch:
    // one direct-remittance deadline on the document date.
    return GenerateDeadlines(accountName, -total, documentNumber, documentDate, tellMissing);
}

}  // namespace deadlines
