/*
 * Builds reminder letters that list a customer's unpaid deadlines due by a limit key, and stores
 * the letter's settings. collect walks one customer's deadlines in party-and-due order and keeps
 * the count, the total and the first listed lines; ComposeReminderLetter lays these out under the
 * blank top lines, the date and the address. ReminderLetterFor does this for one customer found by
 * name, and ReminderLettersForAll does it for every customer account in name order that has
 * something due. StoreReminderText writes the text and the top-line count into parameters record
 * "1", then reloads the global copy from the archive.
 */
#include "deadlines/ReminderLetters.h"

#include "deadlines/DeadlineLists.h"

#include "deadlines/DeadlineView.h"
#include "deadlines/PartyAccounts.h"

#include "accounts/Accounts.h"
#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/records/ParametersRecord.h"

#include <algorithm>
#include <cmath>

namespace deadlines {

using namespace view;

namespace {

const QChar kBlank(QLatin1Char(' '));

constexpr int kParametersArchive = 22;

}  // namespace

QString ReminderRuleLine() { return Blanks(3) + QString(50, kMacron); }

QString ReminderHeading() { return QStringLiteral("     N.Fatt.  Data            Importo   Scadenza"); }

QString ReminderDeadlineLine(const DeadlineRecord& d) {
    QString line = Blanks(5);
    // Only the invoice number's last five characters are read as a number, right-justified in five
    // columns.
    line += FormatNumber(Val(d.invoiceNumber.right(5)), QStringLiteral("#####")).rightJustified(5, kBlank);
    line += Blanks(3) + KeyToDate(d.invoiceDate);
    // Wider than its 14 columns the amount keeps its first 14 characters.
    const QString amount = FormatNumber(d.amount, QStringLiteral(" ###,###,##0.00"));
    line += amount.size() > 14 ? amount.left(14) : amount.rightJustified(14, kBlank);
    line += Blanks(3) + KeyToDate(d.dueDate);
    return line;
}

namespace {

// An empty code gives an empty result without reading. The walk stops at the first record of
// another party or at a failed read. A deadline is left out when it has a payment date or when its
// due key sorts after limitKey.
ReminderDeadlines collect(vmx::Handle sd, const QString& customerCode, const QString& limitKey) {
    ReminderDeadlines out;
    if (customerCode.isEmpty()) return out;
    DeadlineRecord d;
    // The code alone is shorter than the index: the find only places the
    // walk before the customer's first deadline.
    GetDeadline(Side::Customers, sd, kPartyDueIndex, vmx::Find, customerCode, d);
    while (GetDeadline(Side::Customers, sd, kPartyDueIndex, vmx::Next, QString(), d) == vmx::Ok &&
           d.partyCode == customerCode) {
        if (!d.paymentDate.isEmpty() || d.dueDate > limitKey) continue;
        // count and the total cover every deadline found, but lines stops at kReminderListedLimit,
        // so a letter can list fewer deadlines than it totals.
        ++out.count;
        // Added as a four-decimal currency, each amount converted first.
        out.totalTenThousandths += Currency::fromDouble(d.amount).units();
        if (out.count <= kReminderListedLimit) out.lines << ReminderDeadlineLine(d);
    }
    return out;
}

}  // namespace

ReminderDeadlines CollectReminderDeadlines(DeadlineArchive& sd, const QString& customerCode, const QString& limitKey) {
    return collect(sd.handle(), customerCode, limitKey);
}

ReminderDeadlines CollectReminderDeadlines(Table<DeadlineRecord>& sd, const QString& customerCode,
                                           const QString& limitKey) {
    return collect(sd.handle(), customerCode, limitKey);
}

// Rounds half to even and keeps the result within 0 to 32767. For example, 2.5 gives 2, 3.5 gives
// 4, 0.4 gives 0 and 40000 gives 32767.
int ReminderTopLines(double value) {
    const double n = RoundHalfEven(value, 0);
    return n < 1 ? 0 : int(std::min(n, 32767.0));
}

QStringList ComposeReminderLetter(const AccountRecord& customer, const ReminderDeadlines& deadlines,
                                  const ReminderSettings& settings) {
    QStringList lines;
    for (int i = ReminderTopLines(settings.topLines); i > 0; --i) lines << QString();
    // The date line appears only when the date reads as a non-zero number.
    if (Val(settings.letterDate) != 0) lines << Blanks(10) + settings.letterDate;
    const QString indent = Blanks(50);
    lines << indent + QStringLiteral("Spett.");
    lines << indent + customer.accountName;
    if (!customer.nameLine2.isEmpty()) lines << indent + customer.nameLine2;
    lines << indent + customer.address;
    lines << indent + customer.postCode + kBlank + customer.city + Blanks(2) + customer.province;
    for (int i = 0; i < 4; ++i) lines << QString();
    for (const QString& t : settings.text) lines << Blanks(10) + t;
    for (int i = 0; i < 3; ++i) lines << QString();
    lines << Blanks(10) + ReminderRuleLine();
    lines << Blanks(10) + ReminderHeading();
    for (const QString& l : deadlines.lines) lines << Blanks(10) + l;
    lines << Blanks(10) + ReminderRuleLine();
    // The total line is printed only when more than one deadline is listed.
    if (deadlines.lines.size() > 1)
        lines << Blanks(10) + QStringLiteral("   Totale: ") + FormatNumber(deadlines.total(), QStringLiteral("###,##0.00"));
    return lines;
}

bool ReminderLetterFor(const QString& customerName, const QString& limitKey, const ReminderSettings& settings,
                       ReminderLetter& out) {
    // out is reset first, so a false answer always leaves an empty letter.
    out = ReminderLetter{};
    // The addressee comes from this read alone: a name that is not found
    // gives no letter, never one to the address of an earlier read.
    AccountRecord customer;
    QString code;
    // The name must belong to a customer account; any other kind of account gives no letter.
    if (FindAccountNamed(G.pc.handle, customerName, customer, &code) != vmx::Ok ||
        customer.accountKind != QLatin1String(accounts::kCustomerKind))
        return false;
    DeadlineArchive sd(Side::Customers);
    if (sd.openForUse() != vmx::Ok) return false;
    const ReminderDeadlines found = CollectReminderDeadlines(sd, code, limitKey);
    sd.closeAfterUse();
    out.customerName = customer.accountName;
    out.lines = ComposeReminderLetter(customer, found, settings);
    return true;
}

// If either archive fails to open, the list comes back empty. Customers with no deadline due by
// the limit get no letter.
QList<ReminderLetter> ReminderLettersForAll(const QString& limitKey, const ReminderSettings& settings) {
    QList<ReminderLetter> letters;
    Table<AccountRecord> pc("pc");
    if (pc.open() != vmx::Ok) return letters;
    DeadlineArchive sd(Side::Customers);
    if (sd.openForUse() != vmx::Ok) return letters;
    AccountRecord account;
    QString code;
    // The accounts are walked in name order, so the letters come out sorted by customer name.
    for (qint16 st = pc.first(account, &code, accounts::kNameIndex); st == vmx::Ok;
         st = pc.next(account, &code, accounts::kNameIndex)) {
        if (account.accountKind != QLatin1String(accounts::kCustomerKind)) continue;
        const ReminderDeadlines found = CollectReminderDeadlines(sd, code, limitKey);
        if (found.count == 0) continue;
        letters.append({account.accountName, ComposeReminderLetter(account, found, settings)});
    }
    sd.closeAfterUse();
    return letters;
}

bool StoreReminderText(const ReminderSettings& settings) {
    Table<ParametersRecord> param("param");
    if (param.open(1310) != vmx::Ok) return false;
    const QString key = QStringLiteral("1");
    ParametersRecord read;
    // Without the record as stored there is nothing to write the text into.
    if (param.report(param.find(key, read), OpRead, 2401) != vmx::Ok) {
        param.close(1313);
        return false;
    }
    ParametersRecord w;
    CopyParametersRecord(read, w);
    // Setting line i goes to record slot i+1, so slot 0 is left as it was read.
    for (int i = 0; i < kReminderTextLines; ++i) w.reminderLetterText[size_t(i + 1)] = settings.text[size_t(i)];
    // The line count is rounded half to even and clamped to the qint16 range, so 40000 is stored
    // as 32767.
    w.reminderTopLines = qint16(std::clamp(RoundHalfEven(settings.topLines, 0), -32768.0, 32767.0));
    const bool stored = param.report(param.put(key, w, vmx::Store), OpWrite, 2402) == vmx::Ok;
    ParametersRecord back;
    // The global parameters are refreshed from a fresh read, not from w, and only when that read
    // succeeds. The answer is still the outcome of the write.
    if (param.report(param.find(key, back), OpRead, 2404) == vmx::Ok) G.param.rb = back;
    param.close(1313);
    return stored;
}

}  // namespace deadlines
