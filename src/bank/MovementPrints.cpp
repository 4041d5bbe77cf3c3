/*
 * Turns walked movements into fixed-width text lines and lays them out under a five-line heading,
 * with Paginate splitting them into pages. The account print uses a 94-character rule and a
 * heading line with today's date and the account's name. The print of every account indents its
 * title by 46 blanks and, with references, widens the rule to 122 and adds a column. The date,
 * company and lines per page come from the accounts report context.
 */
#include "bank/MovementPrints.h"

#include "accounts/AccountReports.h"
#include "bank/MovementLines.h"

namespace bank {

namespace {

// The number of lines in the heading block; the counter restarts from it on each page, so the
// heading takes up part of the lines per page.
constexpr int kHeadingLines = 5;

const QString kAccountColumns = QStringLiteral("Data       Descrizione                                        Dare         Avere         Saldo");
const QString kAllColumns = QStringLiteral("Data       Descrizione                                      Dare         Avere       Saldo");

QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The prints mask amounts with "#,###,##0.00" rather than the default mask of AmountInColumn.
QString Amount(double value, int width) { return AmountInColumn(value, width, QStringLiteral("#,###,##0.00")); }

// Lays the lines out on pages: the heading on each, a line counted after it
// is put, and once the count passes the lines per page a closing rule and
// a new page; the last page ends with the last line.
PrintPages Paginate(const QStringList& heading, const QString& rule, const QStringList& lines, int linesPerPage) {
    PrintPages pages{heading};
    int counter = kHeadingLines;
    for (const QString& line : lines) {
        pages.last() << line;
        ++counter;
        // With 60 lines per page the counter starts at 5 and passes 60 after the 56th line, which
        // closes that page with the rule before the heading starts the next; a count of zero or
        // less never breaks.
        if (linesPerPage > 0 && counter > linesPerPage) {
            pages.last() << rule;
            pages << heading;
            counter = kHeadingLines;
        }
    }
    return pages;
}

}  // namespace

MovementPrintContext CurrentMovementPrintContext() {
    const accounts::ReportContext c = accounts::CurrentReportContext();
    return {c.today, c.companyName, c.linesPerPage};
}

QString MovementRule(int width) { return QString(width, QChar(0x00AF)); }

QString AccountMovementLine(const WalkedMovement& w) {
    const CashMovementRecord& m = w.movement;
    QString line = DateAndDescription(m);
    // An amount of 0 becomes 14 blanks, as wide as an amount, so Avere and the balance keep their
    // columns.
    line += m.incomingAmount != 0 ? Amount(m.incomingAmount, 14) : Blanks(14);
    line += m.outgoingAmount != 0 ? Amount(m.outgoingAmount, 14) : Blanks(14);
    if (!w.balance.isZero()) line += Amount(w.balance.value(), 14);
    return line;
}

QString AllMovementsLine(const WalkedMovement& w, bool withReference) {
    const CashMovementRecord& m = w.movement;
    QString line = DateAndDescription(m);
    line += m.incomingAmount != 0 ? Amount(m.incomingAmount, 12) : Blanks(14);
    line += m.outgoingAmount != 0 ? Amount(m.outgoingAmount, 12) : Blanks(14);
    if (!w.balance.isZero()) line += Amount(w.balance.value(), 12);
    // The name follows two blanks without padding, so it ends the line at its own length.
    if (withReference) line += Blanks(2) + w.accountName;
    return line;
}

PrintPages ComposeAccountMovementsPrint(const QString& accountName, const std::vector<WalkedMovement>& movements,
                                        const MovementPrintContext& ctx) {
    const QString rule = MovementRule(94);
    // These are the five heading lines that kHeadingLines counts; an account name longer than 30
    // characters is cut.
    const QStringList heading{rule, QStringLiteral("Data: ") + ctx.today + Blanks(20) + accountName.left(30),
                              ctx.companyName, rule, kAccountColumns};
    QStringList lines;
    for (const WalkedMovement& w : movements) lines << AccountMovementLine(w);
    return Paginate(heading, rule, lines, ctx.linesPerPage);
}

PrintPages ComposeAllMovementsPrint(const std::vector<WalkedMovement>& movements, bool withReference,
                                    const MovementPrintContext& ctx) {
    // The wider rule matches the added reference column.
    const QString rule = MovementRule(withReference ? 122 : 94);
    const QStringList heading{rule, Blanks(46) + QStringLiteral("MOVIMENTI CASSA"), ctx.companyName, rule,
                              withReference ? kAllColumns + QStringLiteral("  Riferimento") : kAllColumns};
    QStringList lines;
    for (const WalkedMovement& w : movements) lines << AllMovementsLine(w, withReference);
    return Paginate(heading, rule, lines, ctx.linesPerPage);
}

}  // namespace bank
