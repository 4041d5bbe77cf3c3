/*
 * Builds the account reports by reading the chart ("pc") and the three register archives ("ia",
 * "iv", "ic") into plain entries, then composing them into pages of fixed-width text lines.
 * Register opens one archive for the span of a scope and closes it in its destructor. Pager
 * gathers lines into pages, starting each page with the heading its callback returns and breaking
 * once its counter passes the context's lines per page. The chart print sums register amounts per
 * account, and the account card gathers one account's lines within a date span and sorts them. The
 * cost and revenue summary adds register amounts to summary accounts through each account's group
 * code, with NameCache and the group map reading each account at most once per call.
 */
#include "accounts/AccountReports.h"
#include "accounts/Accounts.h"

#include "company/CompanyData.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/SalesRegisterLine.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace accounts {

namespace {

// Index fields of the archives, by their place in the layouts.
constexpr int kPurchaseAccountIndex = 12;
constexpr int kSalesAccountIndex = 11;
constexpr int kReceiptsAccountIndex = 9;

// Where the register archives report their opening and closing.
struct RegisterPositions {
    // Position passed to Table::open; Register passes `close` to Table::close when the handle was
    // opened.
    int open;
    int close;
};
// Each register archive has its own pair of reporting positions, used only for its status reports.
constexpr RegisterPositions kPurchasePositions{23, 42};
constexpr RegisterPositions kSalesPositions{25, 44};
constexpr RegisterPositions kReceiptsPositions{24, 43};
// The chart's own handle of a report (the session keeps another one open).
constexpr int kChartOpenPosition = 1;

// Column row shared by the chart print and the general summary print; the account card has its
// own.
const QString kColumnHeading = QStringLiteral("Descrizione                         Totale importi registrati");
const QString kCardColumnHeading = QStringLiteral(
    "Data reg.   Prot. Data doc.  Num.             Descrizione                          Importo");

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Left in `width`, cut to it.
QString leftIn(const QString& s, int width) { return s.left(width).leftJustified(width, QLatin1Char(' ')); }
// Right in `width`; a longer text keeps all of itself.
QString rightIn(const QString& s, int width) { return s.rightJustified(width, QLatin1Char(' ')); }

// The pages of a report with a fixed heading block: the line counter, the
// test that breaks the page once it passes the lines per page (the rule that
// closes the page, then the next page's heading).
class Pager {
public:
    // The first page is started here, so pages_ is never empty and put() can always append to the
    // last page.
    Pager(const ReportContext& ctx, std::function<QStringList(int page)> heading)
        : ctx_(ctx), heading_(std::move(heading)) {
        startPage();
    }
    // A line that is not counted.
    void put(const QString& text) { pages_.last() << text; }
    // A counted line; with `test`, the page break follows when due.
    void counted(const QString& text, bool test = true) {
        // The line is placed on the current page before the counter rises, so a due break closes
        // the page after this line, not before it.
        put(text);
        ++counter_;
        if (test) testBreak();
    }
    // Used for lines added with put() that must still count toward the page, such as the four
    // lines of a summary total block, without testing for a break.
    void addToCounter(int n) { counter_ += n; }
    void testBreak() {
        // The break needs the counter to be strictly over the limit: with 60 lines per page and a
        // 5-line heading, the break comes after the 56th body line, when the counter reaches 61. A
        // limit of 0 or less never breaks.
        if (ctx_.linesPerPage <= 0 || counter_ <= ctx_.linesPerPage) return;
        // The closing overline is not counted and always follows the line that made the break due.
        put(ReportOverline());
        ++page_;
        startPage();
    }
    // Moves the pages out, so each Compose function calls it as its last step.
    ReportPages take() { return std::move(pages_); }

private:
    void startPage() {
        pages_.append(heading_(page_));
        // The counter restarts at the heading's size (5 for headingBlock), so headings take up
        // part of each page's limit.
        counter_ = int(pages_.last().size());
    }
    const ReportContext& ctx_;
    std::function<QStringList(int)> heading_;
    ReportPages pages_;
    int page_ = 1;
    int counter_ = 0;
};

// Five lines: overline, date and title, company name, overline, column row.
QStringList headingBlock(const ReportContext& ctx, const QString& title, const QString& columns) {
    return {ReportOverline(), QStringLiteral("Data: ") + ctx.today + blanks(26) + title, ctx.companyName,
            ReportOverline(), columns};
}

// One register archive opened for a report, reporting its opening and
// closing like the open and close routines.
template <class R> class Register {
public:
    // open_ keeps only whether the open succeeded; every user checks isOpen() before touching the
    // table.
    Register(const char* code, RegisterPositions at) : table_(code), at_(at) { open_ = table_.open(at.open) == vmx::Ok; }
    ~Register() {
        // A handle that failed to open is never closed.
        if (open_) table_.close(at_.close);
    }
    bool isOpen() const { return open_; }
    Table<R>& table() { return table_; }

private:
    Table<R> table_;
    RegisterPositions at_;
    bool open_ = false;
};

// Sum of taxable plus outside-VAT amounts of one register's lines charged to
// `code`, added into `sum` line by line.
template <class R> void addAccountAmounts(Register<R>& reg, int indexField, const QString& code, double& sum) {
    // A register that could not be opened adds nothing and leaves `sum` unchanged.
    if (!reg.isOpen()) return;
    R line;
    qint16 st = reg.table().find(code, line, indexField);
    // find may land on a line of another account, so the loop also checks the account code and
    // stops at the first line that does not match.
    while (st == vmx::Ok && line.counterAccountCode == code) {
        sum += line.taxableAmount + line.outOfVatAmount;
        st = reg.table().next(line, nullptr, indexField);
    }
}

// The amount starts at 0; ReadChartForPrint fills it later for "cc" entries only.
ChartPrintEntry chartEntry(const QString& code, const AccountRecord& r) {
    return {code, r.accountName, r.accountKind, r.accountNature, r.groupCode, 0};
}

// The account names by number, each read once; an account that cannot be
// read has an empty name.
class NameCache {
public:
    explicit NameCache(Table<AccountRecord>& pc) : pc_(pc) {}
    // Misses are cached too, as an empty name, so an unreadable account is looked up only once per
    // cache.
    QString name(const QString& code) {
        auto it = names_.constFind(code);
        if (it != names_.constEnd()) return *it;
        AccountRecord r;
        const QString n = pc_.find(code, r) == vmx::Ok ? r.accountName : QString();
        names_.insert(code, n);
        return n;
    }

private:
    Table<AccountRecord>& pc_;
    QHash<QString, QString> names_;
};

// Both bounds are inclusive. When both are empty, every key passes, which lets the summary run
// over the whole register.
bool inSpan(const QString& key, const QString& first, const QString& last) {
    if (first.isEmpty() && last.isEmpty()) return true;
    return key >= first && key <= last;
}

}  // namespace

// 95 copies of U+00AF (macron).
QString ReportOverline() { return QString(95, QChar(0x00AF)); }

// If the company data cannot be loaded, the company name stays empty and the heading prints an
// empty line.
ReportContext CurrentReportContext() {
    ReportContext ctx;
    ctx.today = G.TodayText;
    ctx.linesPerPage = G.PrintLinesPerPage;
    CompanyRecord company;
    if (company::LoadCompanyData(company)) ctx.companyName = company.companyName;
    return ctx;
}

// ---- the chart of accounts print ----

std::vector<ChartPrintEntry> ReadChartForPrint(ChartOrder order) {
    std::vector<ChartPrintEntry> out;
    Table<AccountRecord> pc("pc");
    // If the chart cannot be opened, the result is an empty list and the composed print shows only
    // headings.
    if (pc.open(kChartOpenPosition) != vmx::Ok) return out;
    AccountRecord r;
    QString code;
    qint16 st = vmx::Ok;
    if (order == ChartOrder::ByName) {
        // By name, the walk starts at the first record of the name index.
        st = pc.first(r, &code, kNameIndex);
    } else {
        // Positioned just before the first ordering key above "0"; the record
        // a find lands on exactly is not one of the walk's.
        pc.find(QStringLiteral("0"), r, kOrderingIndex);
        st = pc.next(r, &code, kOrderingIndex);
    }
    while (st == vmx::Ok) {
        out.push_back(chartEntry(code, r));
        // The walk advances on the same index it started on.
        st = pc.next(r, &code, order == ChartOrder::ByName ? kNameIndex : kOrderingIndex);
    }
    // Only accounts show an amount; registers that cannot be opened add nothing.
    Register<PurchaseRegisterLine> ia("ia", kPurchasePositions);
    Register<SalesRegisterLine> iv("iv", kSalesPositions);
    Register<ReceiptsRegisterLine> ic("ic", kReceiptsPositions);
    // The three registers stay open for the whole loop and are closed by their destructors when
    // the function returns.
    for (ChartPrintEntry& e : out) {
        // Entries of any other kind keep an amount of 0.
        if (e.accountKind != QLatin1String("cc")) continue;
        double sum = 0;
        addAccountAmounts(ia, kPurchaseAccountIndex, e.accountCode, sum);
        addAccountAmounts(iv, kSalesAccountIndex, e.accountCode, sum);
        addAccountAmounts(ic, kReceiptsAccountIndex, e.accountCode, sum);
        e.amount = sum;
    }
    return out;
}

ReportPages ComposeChartPrint(const std::vector<ChartPrintEntry>& entries, ChartOrder order, const ReportContext& ctx) {
    Pager pager(ctx, [&](int page) {
        // Only the chart print numbers its pages; the page number is placed after the title.
        return headingBlock(ctx, QStringLiteral("PIANO DEI CONTI") + blanks(31) + QStringLiteral("Pag. ") +
                                     SignedNumberText(qint64(page)),
                            kColumnHeading);
    });
    const QString mask = QStringLiteral("####,###,##0.00");
    // By name, a "cc" row is a space, the name cut to 30 and the amount in 20. A summary account
    // is "*" plus its full name. Every other kind is left out.
    if (order == ChartOrder::ByName) {
        for (const ChartPrintEntry& e : entries) {
            if (e.accountKind == QLatin1String("cc"))
                pager.counted(QLatin1Char(' ') + leftIn(e.accountName, 30) + rightIn(FormatNumber(e.amount, mask), 20));
            else if (e.accountKind == QLatin1String("m"))
                pager.counted(QLatin1Char('*') + e.accountName);
        }
    } else {
        // Runs once per nature over the whole list, so each nature's entries come out in the read
        // order (the ordering key).
        const auto walk = [&](const char* nature) {
            // A first entry whose group is "0" gets no blank line before it; any other group does.
            QString previousGroup = QStringLiteral("0");
            for (const ChartPrintEntry& e : entries) {
                if (e.accountNature != QLatin1String(nature)) continue;
                const bool summary = e.accountKind == QLatin1String("m");
                // Only summary accounts and accounts carry a nature.
                if (!summary && e.accountKind != QLatin1String("cc")) continue;
                if (e.groupCode != previousGroup) {
                    // The blank separator is counted but does not test for a break, so a break is
                    // only taken after the account line that follows it.
                    pager.counted(QStringLiteral(" "), false);
                    previousGroup = e.groupCode;
                }
                if (summary)
                    pager.counted(e.accountName);
                else
                    pager.counted(QLatin1Char(' ') + leftIn(e.accountName, 31) +
                                  rightIn(FormatNumber(e.amount, mask), 20));
            }
        };
        // Revenues first, then costs, with an uncounted blank line between the two walks.
        walk("r");
        pager.put(QStringLiteral(" "));
        walk("c");
    }
    // The last page is closed with the overline as well.
    pager.put(ReportOverline());
    return pager.take();
}

// ---- the date span ----

SpanCheck CheckDateSpan(QString& first, QString& last) {
    // Checked in order: an invalid first date returns before the last date is looked at.
    if (!IsValidDate(first)) return SpanCheck::BadFirst;
    if (!IsValidDate(last)) return SpanCheck::BadLast;
    // Keys are yyyymmdd, so comparing the strings compares the dates; equal dates pass.
    if (DateToKey(last) < DateToKey(first)) {
        Beep();
        ShowMessage(QStringLiteral("La data finale è minore della data iniziale"), MsgExclamation,
                    QStringLiteral("Errore"));
        return SpanCheck::Reversed;
    }
    return SpanCheck::Ok;
}

// ---- the account card ----

bool FindCardAccount(const QString& name, QString& accountCode, QString* accountName) {
    // Cleared first so that every false return leaves the code empty.
    accountCode.clear();
    if (name.isEmpty()) return false;
    Table<AccountRecord> pc("pc");
    if (pc.open(kChartOpenPosition) != vmx::Ok) return false;
    AccountRecord r;
    QString code;
    // An exact name match on the name index that is not an ordinary account, for example a summary
    // account, is rejected.
    if (pc.find(name, r, kNameIndex, &code) != vmx::Ok || r.accountKind != QLatin1String("cc")) return false;
    accountCode = code;
    if (accountName) *accountName = r.accountName;
    return true;
}

std::vector<AccountCardLine> CollectAccountCard(const QString& accountCode, const QString& firstKey,
                                                const QString& lastKey) {
    // The rank and key exist only to sort the lines and are dropped once the lines are ordered.
    struct Collected {
        AccountCardLine line;
        int registerRank;     // purchases, sales, receipts
        QString registerKey;  // the order within a register
    };
    std::vector<Collected> got;
    Table<AccountRecord> pc("pc");
    pc.open(kChartOpenPosition);
    NameCache names(pc);
    // A line with no party code is described by its causale; otherwise by the party's name, which
    // is empty if the party cannot be read.
    const auto party = [&](const QString& partyCode, const QString& causale) {
        return partyCode.isEmpty() ? causale : names.name(partyCode);
    };
    // Each register is walked along its account index from the account's
    // first line: the lines of other accounts are never read.
    {
        Register<PurchaseRegisterLine> ia("ia", kPurchasePositions);
        PurchaseRegisterLine l;
        // An unopened register starts at NotFound, so its loop body never runs.
        qint16 st = ia.isOpen() ? ia.table().find(accountCode, l, kPurchaseAccountIndex) : qint16(vmx::NotFound);
        while (st == vmx::Ok && l.counterAccountCode == accountCode) {
            // Purchases and sales store a typed date that is turned into a key here; receipts
            // store the key directly.
            const QString key = DateToKey(l.registrationDate);
            if (key >= firstKey && key <= lastKey)
                got.push_back({{key, l.protocolNumber, l.documentDate, l.supplierInvoiceNumber,
                                party(l.partyCode, l.causale), l.taxableAmount + l.outOfVatAmount},
                               0,
                               l.registerKey});
            st = ia.table().next(l, nullptr, kPurchaseAccountIndex);
        }
    }
    {
        Register<SalesRegisterLine> iv("iv", kSalesPositions);
        SalesRegisterLine l;
        qint16 st = iv.isOpen() ? iv.table().find(accountCode, l, kSalesAccountIndex) : qint16(vmx::NotFound);
        while (st == vmx::Ok && l.counterAccountCode == accountCode) {
            const QString key = DateToKey(l.registrationDate);
            if (key >= firstKey && key <= lastKey)
                got.push_back({{key, QString(), l.documentDate, l.invoiceNumber, party(l.partyCode, l.causale),
                                l.taxableAmount + l.outOfVatAmount},
                               1,
                               l.registerKey});
            st = iv.table().next(l, nullptr, kSalesAccountIndex);
        }
    }
    {
        Register<ReceiptsRegisterLine> ic("ic", kReceiptsPositions);
        ReceiptsRegisterLine l;
        qint16 st = ic.isOpen() ? ic.table().find(accountCode, l, kReceiptsAccountIndex) : qint16(vmx::NotFound);
        while (st == vmx::Ok && l.counterAccountCode == accountCode) {
            // For receipts the date key also serves as the register key. Receipts of one date
            // therefore compare equal and keep their index order through the stable sort.
            const QString& key = l.registrationDateKey;
            if (key >= firstKey && key <= lastKey)
                got.push_back({{key, QString(), QString(), QString(), l.description, l.taxableAmount + l.outOfVatAmount},
                               2,
                               key});
            st = ic.table().next(l, nullptr, kReceiptsAccountIndex);
        }
    }
    // By date; within a date purchases, sales, receipts, each in register
    // order; lines of one registration keep the order they were written in.
    std::stable_sort(got.begin(), got.end(), [](const Collected& a, const Collected& b) {
        if (a.line.dateKey != b.line.dateKey) return a.line.dateKey < b.line.dateKey;
        if (a.registerRank != b.registerRank) return a.registerRank < b.registerRank;
        return a.registerKey < b.registerKey;
    });
    std::vector<AccountCardLine> out;
    out.reserve(got.size());
    for (Collected& c : got) out.push_back(std::move(c.line));
    return out;
}

QString AccountCardText(const AccountCardLine& l) {
    // An empty protocol prints as six blanks; otherwise its numeric value is formatted
    // right-aligned in 6.
    const QString protocol = l.protocolNumber.isEmpty()
                                 ? blanks(6)
                                 : rightIn(FormatNumber(Val(l.protocolNumber), QStringLiteral("######")), 6);
    // Widths 10+1+6+1+10+1+16+1+31+13 make the 90 characters, with the date taken as 10
    // characters.
    return FormatDateSlashes(KeyToDateDigits(l.dateKey)) + QLatin1Char(' ') + protocol + QLatin1Char(' ') +
           leftIn(l.documentDate, 10) + QLatin1Char(' ') + leftIn(l.documentNumber, 16) + QLatin1Char(' ') +
           leftIn(l.description, 31) + rightIn(FormatNumber(l.amount, QStringLiteral("##,###,##0.00")), 13);
}

ReportPages ComposeAccountCard(const QString& accountName, const std::vector<AccountCardLine>& lines,
                               const ReportContext& ctx) {
    // Every page gets the same heading, with no page number.
    Pager pager(ctx, [&](int) {
        return headingBlock(ctx, QStringLiteral("SCHEDA CONTABILE: ") + accountName, kCardColumnHeading);
    });
    double total = 0;
    for (const AccountCardLine& l : lines) {
        pager.counted(AccountCardText(l));
        total += l.amount;
    }
    // The blank line and the total are not counted, so they can run past the page limit without a
    // break.
    pager.put(QString());
    pager.put(QStringLiteral("Totale: ") + FormatAmount(total));
    return pager.take();
}

// ---- the cost and revenue summary ----


CostRevenueSummary SummarizeCostsRevenues(const QString& firstKey, const QString& lastKey) {
    CostRevenueSummary out;
    Table<AccountRecord> pc("pc");
    if (pc.open(kChartOpenPosition) != vmx::Ok) return out;
    QHash<QString, std::size_t> slotOf;
    {
        AccountRecord r;
        QString code;
        // Positions on the first summary account of the kind index; the loop ends at the first
        // record of another kind.
        qint16 st = pc.find(QStringLiteral("m"), r, kKindIndex, &code);
        while (st == vmx::Ok && r.accountKind == QLatin1String("m")) {
            // The slot is the index the account is about to get in out.accounts.
            slotOf.insert(code, out.accounts.size());
            out.accounts.push_back({code, r.accountName, r.accountNature, FixedPointAmount()});
            st = pc.next(r, &code, kKindIndex);
        }
    }
    // The group of each account charged, read once; none for an account the
    // chart does not hold.
    QHash<QString, std::optional<QString>> groupOf;
    const auto add = [&](const QString& accountCode, const QString& dateKey, double taxable, double outOfVat) {
        // The span is checked first, so lines outside it never cause a chart read.
        if (!inSpan(dateKey, firstKey, lastKey)) return;
        // A line registered without account indication names none: left out.
        if (accountCode.trimmed().isEmpty()) return;
        auto it = groupOf.find(accountCode);
        if (it == groupOf.end()) {
            AccountRecord r;
            it = groupOf.insert(accountCode, pc.find(accountCode, r) == vmx::Ok ? std::optional<QString>(r.groupCode)
                                                                               : std::nullopt);
        }
        // Each skipped line is counted, but its account number is listed only once.
        if (!*it) {
            // Never counted for the account read before it.
            ++out.skippedLines;
            if (!out.unreadableAccounts.contains(accountCode)) out.unreadableAccounts << accountCode;
            return;
        }
        const auto slot = slotOf.constFind(**it);
        // An account whose group is not a summary account found by the kind walk adds to no total
        // and is not counted as skipped.
        if (slot == slotOf.constEnd()) return;  // a group that is no summary account: counts nowhere
        FixedPointAmount& total = out.accounts[*slot].total;
        // Each amount is converted to fixed point on its own, so no running double sum is carried.
        total += FixedPointAmount::fromDouble(taxable);
        total += FixedPointAmount::fromDouble(outOfVat);
    };
    {
        Register<PurchaseRegisterLine> ia("ia", kPurchasePositions);
        PurchaseRegisterLine l;
        // Every line of the register is visited, along its account index.
        qint16 st = ia.isOpen() ? ia.table().first(l, nullptr, kPurchaseAccountIndex) : qint16(vmx::NotFound);
        for (; st == vmx::Ok; st = ia.table().next(l, nullptr, kPurchaseAccountIndex))
            add(l.counterAccountCode, DateToKey(l.registrationDate), l.taxableAmount, l.outOfVatAmount);
    }
    {
        Register<SalesRegisterLine> iv("iv", kSalesPositions);
        SalesRegisterLine l;
        qint16 st = iv.isOpen() ? iv.table().first(l, nullptr, kSalesAccountIndex) : qint16(vmx::NotFound);
        for (; st == vmx::Ok; st = iv.table().next(l, nullptr, kSalesAccountIndex))
            add(l.counterAccountCode, DateToKey(l.registrationDate), l.taxableAmount, l.outOfVatAmount);
    }
    {
        Register<ReceiptsRegisterLine> ic("ic", kReceiptsPositions);
        ReceiptsRegisterLine l;
        qint16 st = ic.isOpen() ? ic.table().first(l, nullptr, kReceiptsAccountIndex) : qint16(vmx::NotFound);
        // Receipts give their stored date key instead of converting a typed date.
        for (; st == vmx::Ok; st = ic.table().next(l, nullptr, kReceiptsAccountIndex))
            add(l.counterAccountCode, l.registrationDateKey, l.taxableAmount, l.outOfVatAmount);
    }
    return out;
}

void ReportSkippedLines(const CostRevenueSummary& summary, int position) {
    // With no skipped lines nothing is reported; otherwise exactly one report is made, however
    // many lines were skipped.
    if (summary.skippedLines == 0) return;
    ReportStatus(vmx::NotFound, OpRead, 1, position);
}

// The name is padded to 30 but never cut, so a longer name pushes the total to the right.
QString SummaryRowText(const QString& name, FixedPointAmount total) {
    return name.leftJustified(30, QLatin1Char(' ')) +
           rightIn(FormatNumber(total.toDouble(), QStringLiteral("##,###,##0.00")), 14);
}

CostRevenueView ComposeCostRevenueView(const CostRevenueSummary& summary) {
    CostRevenueView v;
    FixedPointAmount revenues, costs;
    // Summary accounts whose nature is neither "r" nor "c" appear in neither list nor any total.
    for (const SummaryAccountTotal& a : summary.accounts) {
        if (a.accountNature == QLatin1String("r")) {
            v.revenueRows << SummaryRowText(a.accountName, a.total);
            revenues += a.total;
        } else if (a.accountNature == QLatin1String("c")) {
            v.costRows << SummaryRowText(a.accountName, a.total);
            costs += a.total;
        }
    }
    v.revenueTotal = FormatAmount(revenues.toDouble());
    v.costTotal = FormatAmount(costs.toDouble());
    // The difference is taken in fixed point and converted only for display.
    v.difference = FormatAmount((revenues - costs).toDouble());
    return v;
}

ReportPages ComposeGeneralSummary(const CostRevenueSummary& summary, const ReportContext& ctx) {
    // Every page gets the same heading, with no page number.
    Pager pager(ctx, [&](int) { return headingBlock(ctx, QStringLiteral("RIEPILOGO RICAVI E COSTI"), kColumnHeading); });
    const auto section = [&](const char* nature) {
        FixedPointAmount sum;
        for (const SummaryAccountTotal& a : summary.accounts) {
            if (a.accountNature == QLatin1String(nature)) {
                pager.counted(SummaryRowText(a.accountName, a.total), false);
                sum += a.total;
            }
            // After every summary account visited, printed or not.
            pager.testBreak();
        }
        return sum;
    };
    // The four lines are added uncounted, then counted together without a break test, so a due
    // break is taken during the next section.
    const auto totalBlock = [&](const QString& caption, FixedPointAmount total) {
        pager.put(QString(45, QLatin1Char('-')));
        pager.put(SummaryRowText(caption, total));
        pager.put(QString());
        pager.put(QString());
        pager.addToCounter(4);
    };
    const FixedPointAmount revenues = section("r");
    totalBlock(QStringLiteral("Totale ricavi:"), revenues);
    const FixedPointAmount costs = section("c");
    totalBlock(QStringLiteral("Totale costi:"), costs);
    // The last line is neither counted nor followed by an overline, unlike the chart print.
    pager.put(SummaryRowText(QStringLiteral("Ricavi - Costi:"), revenues - costs));
    return pager.take();
}

}  // namespace accounts
