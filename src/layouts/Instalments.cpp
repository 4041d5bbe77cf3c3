/*
 * Splits a document's total due into at most four instalments and gives each a due date under a
 * payment condition. computeDocumentDeadlines reads the condition by name from the "cpag" table
 * and passes it to PlanDocumentInstalments, which does only the arithmetic. Slot 0 of both arrays
 * is never filled. Amounts are set before the date is checked, so a date that cannot be read still
 * yields amounts, just without dates.
 */
#include "layouts/Instalments.h"

#include "shared/Messages.h"
#include "shared/Table.h"

#include <QDate>
#include <cmath>

namespace layouts {

namespace {
int monthLength(int month, int year) { return QDate(year, month, 1).daysInMonth(); }
}  // namespace

DocumentInstalments PlanDocumentInstalments(double totalDue, const QString& documentDate, const PaymentTermRecord& term) {
    DocumentInstalments out;
    int day = documentDate.mid(0, 2).toInt();
    int month = documentDate.mid(3, 2).toInt();
    int year = documentDate.mid(6, 4).toInt();
    if (term.paymentKind.isEmpty()) return out;
    const int n = std::clamp<int>(term.instalmentCount, 0, 4);
    if (n == 0) {
        out.amounts[1] = totalDue;
        out.dates[1] = QStringLiteral("a vista");
        return out;
    }
    // Each used slot gets the floored share, and slot 1 takes back what flooring lost. For 100
    // over 3, each slot gets 33, then slot 1 becomes 100 - 99 + 33 = 34. Unused slots stay zero,
    // so adding all four slots is correct for any n.
    const double share = std::floor(totalDue / n);
    for (int i = 1; i <= n; ++i) out.amounts[size_t(i)] = share;
    out.amounts[1] = totalDue - (out.amounts[1] + out.amounts[2] + out.amounts[3] + out.amounts[4]) + share;
    if (month < 1 || month > 12 || year < 1) return out;

    month += term.firstDueMonths;
    while (month > 12) {
        month -= 12;
        ++year;
    }
    for (int i = 1; i <= n; ++i) {
        if (term.skipAugust == 1 && month == 8) month = 9;
        // Rule 30 dates each instalment at month end, except that a 29-day February is dated the
        // 28th.
        if (term.dueDayRule == 30) {
            day = monthLength(month, year) == 29 ? 28 : monthLength(month, year);
        } else if (term.dueDayRule == 10 || term.dueDayRule == 15 || term.dueDayRule == 20) {
            const int rule = term.dueDayRule;
            // A document dated after the fixed day moves to the next month: dated the 18th under
            // rule 15, the first instalment falls on the 15th of the following month. After that,
            // day equals the rule, so later instalments stay one month apart.
            if (day > rule) {
                if (++month > 12) {
                    month = 1;
                    ++year;
                }
            }
            day = rule;
        }
        if (month == 8 && term.augustRule == 1) day = 31;
        if (term.augustRule == 2) {
            if (month == 8) {
                month = 9;
                day = 15;
            } else if (month == 12) {
                month = 1;
                ++year;
                day = 15;
            }
        }
        // The printed day stays within its month; the working day carries on.
        const int printed = std::min(day, monthLength(month, year));
        out.dates[size_t(i)] = QStringLiteral("%1/%2/%3")
                                   .arg(printed, 2, 10, QLatin1Char('0'))
                                   .arg(month, 2, 10, QLatin1Char('0'))
                                   .arg(year % 100, 2, 10, QLatin1Char('0'));
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return out;
}

DocumentInstalments computeDocumentDeadlines(double totalDue, const QString& documentDate,
                                             const QString& paymentTermName) {
    if (paymentTermName.isEmpty()) return {};
    Table<PaymentTermRecord> cpag("cpag");
    PaymentTermRecord term;
    qint16 st = cpag.open();
    // Key 1 is the lookup by name; failing to open the table and not finding the name give the
    // same message.
    if (st == vmx::Ok) st = cpag.find(paymentTermName, term, 1);
    if (st != vmx::Ok) {
        Beep();
        ShowMessage(QStringLiteral("La condizione di pagamento ") + paymentTermName +
                        QStringLiteral(" non risulta più registrata"),
                    48, QStringLiteral("Errore"));
        return {};
    }
    return PlanDocumentInstalments(totalDue, documentDate, term);
}

}  // namespace layouts
