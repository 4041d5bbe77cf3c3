/*
 * Checks dates typed as "dd/mm/yyyy", with or without a fiscal year, and converts them to and from
 * text keys and digit strings. It converts lire to euro through the global rate and adds the VAT
 * register amounts of the account in G.CurrentKey. It also warns when a typed date falls on or
 * before the printed state kept in G.pr. Most routines read and write the global state G, so the
 * archives they read must be open beforehand.
 */
#include "shared/Dates.h"

#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"

#include <QDate>
#include <cmath>

namespace {

// One beep and one message for every refused date, whichever check refused it.
void refuse() {
    Beep();
    ShowMessage(QStringLiteral("La data inserita non è valida"), MsgExclamation, QStringLiteral("Errore"));
}

// Numeric value of a part of the date, -1 when it is not all digits.
int part(const QString& s) {
    if (s.isEmpty()) return -1;
    for (QChar c : s)
        if (!(c.isDigit() && c.unicode() < 128)) return -1;
    return s.toInt();
}

// The common first steps: emptied when only the mask or no leading number;
// ten characters; no '_'.  Fills day, month and year.
bool shapeOk(QString& date, int& day, int& month, int& year) {
    // `date` is a reference: the callers' text is emptied in place and then fails the size test,
    // so an empty date is refused with the message.
    if (date == QLatin1String("__/__/__") || date == QLatin1String("__/__/____") || Val(date) == 0) date.clear();
    if (date.size() != 10 || date.contains(QLatin1Char('_'))) return false;
    if (date.at(2) != QLatin1Char('/') || date.at(5) != QLatin1Char('/')) return false;
    day = part(date.mid(0, 2));
    month = part(date.mid(3, 2));
    year = part(date.mid(6, 4));
    // Each part must be all ASCII digits: "1a/03/2024" gives day -1 and fails.
    return day >= 0 && month >= 0 && year >= 0;
}

}  // namespace

bool IsCalendarDate(int day, int month, int year) {
    return month >= 1 && month <= 12 && day >= 1 && QDate(year, month, day).isValid();
}

bool IsDateOf(const QString& date, int year) {
    // The copy keeps the caller's text as it was, since shapeOk may empty it.
    QString d = date;
    int day = 0, month = 0, y = 0;
    if (!shapeOk(d, day, month, y) || !IsCalendarDate(day, month, y) || y < 1900 || y > 2099) return false;
    return year == 0 || y == year;
}

bool IsValidDateInYear(QString& date) {
    int d = 0, m = 0, y = 0;
    // A fiscal year that reads as 0 refuses every date.
    const int fiscalYear = int(Val(G.FiscalYear));
    if (!shapeOk(date, d, m, y) || fiscalYear == 0 || !IsDateOf(date, fiscalYear)) {
        refuse();
        return false;
    }
    return true;
}

bool IsValidDate(QString& date) {
    int d = 0, m = 0, y = 0;
    if (!shapeOk(date, d, m, y) || !IsDateOf(date, 0)) {
        refuse();
        return false;
    }
    return true;
}

// "15/03/2024" becomes "20240315". Keys compare as text in date order.
QString DateToKey(const QString& date) { return date.mid(6, 4) + date.mid(3, 2) + date.mid(0, 2); }
// "20240315" becomes "15032024".
QString KeyToDateDigits(const QString& key) { return key.mid(6, 2) + key.mid(4, 2) + key.mid(0, 4); }
QString FormatDateSlashes(const QString& digits) {
    return digits.mid(0, 2) + QLatin1Char('/') + digits.mid(2, 2) + QLatin1Char('/') + digits.mid(4, 4);
}

// Two-digit years from 90 are taken as 19xx and the others as 20xx: "15/03/95" becomes "19950315"
// and "15/03/05" becomes "20050315".
QString ExpandYear(const QString& shortDate) {
    const QString yy = shortDate.right(2);
    const QString century = Val(yy) >= 90 ? QStringLiteral("19") : QStringLiteral("20");
    return century + yy + shortDate.mid(3, 2) + shortDate.mid(0, 2);
}

double LireToEuro(double& amount) {
    // The global rate itself is set to 1, not only for this call.
    if (G.LireEuroRate == 0) G.LireEuroRate = 1;
    // Worked example at rate 1936.27 with 100000 lire: 51645.69 thousandths truncate to 51645. The
    // last digit is 5, so 5164 cents become 5165 and the result is 51.65. With -100000 lire the
    // result is -51.65.
    const bool negative = amount < 0;
    const double a = std::fabs(amount);
    // Thousandths of euro cut towards zero, then the last digit decides the
    // cent; taken at 15 significant digits so 12.345 lire-at-1 stays 12345.
    const double t = TruncateTo(a / G.LireEuroRate * 1000, 0);
    // Beyond what a whole number of thousandths can hold the amount is kept
    // as computed, to the cent.
    if (!std::isfinite(t) || t >= 9.0e15) {
        // Past 9e15 thousandths the qint64 arithmetic below is skipped, and the plain quotient is
        // rounded to two decimals.
        amount = RoundHalfUp(negative ? -a / G.LireEuroRate : a / G.LireEuroRate, 2);
        return amount;
    }
    const qint64 ti = qint64(t);
    const int last = int(ti % 10);
    qint64 cents = ti / 10;
    if (last >= 5) ++cents;
    double result = double(cents) / 100;
    if (negative) result = -result;
    amount = result;
    return result;
}

namespace {
template <class R, class Open, class Close>
void sumLines(ArchiveSlot<R>& slot, int indexField, Open open, Close close) {
    // `open` reports through G.IsamStatus. When it fails, `close` is not called.
    open();
    if (G.IsamStatus != 0) return;
    QString keyFound, primary;
    qint16 st = vmx::VmxGet(slot.handle, indexField, vmx::Find, G.CurrentKey, keyFound, primary, slot.rb);
    // The walk stops at the first line of another counter-account or at the first failed read, so
    // only the lines read in a row after the Find are added.
    while (st == 0 && slot.rb.counterAccountCode == G.CurrentKey) {
        G.AmountAccumulator += slot.rb.taxableAmount + slot.rb.outOfVatAmount;
        st = vmx::VmxGet(slot.handle, indexField, vmx::Next, QString(), keyFound, primary, slot.rb);
    }
    close();
}
}  // namespace

void SumAccountVatAmounts() {
    G.AmountAccumulator = 0;
    // The index fields 12, 11 and 9 are each register's index on the counter-account.
    sumLines(G.ia, 12, OpenPurchaseVatArchive, ClosePurchaseVatArchive);
    sumLines(G.iv, 11, OpenSalesVatArchive, CloseSalesVatArchive);
    sumLines(G.ic, 9, OpenReceiptsVatArchive, CloseReceiptsVatArchive);
}

void WarnPurchaseRegisterPrinted(const QString& date) {
    // The key is "regia" plus the last character of the protocol series. counterText holds the
    // printed month as text.
    const QString key = QStringLiteral("regia") + G.PurchaseProtocolSeries.right(1);
    QString found, primary;
    G.IsamStatus = vmx::VmxGet(G.pr.handle, 0, vmx::Find, key, found, primary, G.pr.rb);
    ReportArchiveError(OpRead, 4, 56);
    if (G.IsamStatus != 0) return;  // no print state: nothing to warn of
    const QString printed = G.pr.rb.counterText;
    if (printed.isEmpty()) return;
    const QString month = date.mid(3, 2);
    // The months compare as two-digit text: printed "03" and date "15/02/2024" give "02" <= "03",
    // so the warning names G.MonthNames[3].
    if (month <= printed) {
        const int m = int(Val(printed));
        Beep();
        // A month outside 0 to 13 would index past the names, so the name is left empty instead.
        ShowMessage(QStringLiteral("Il registro iva acquisti è stato stampato al mese di ") +
                        (m >= 0 && m <= 13 ? G.MonthNames[std::size_t(m)] : QString()),
                    MsgExclamation, QStringLiteral("ATTENZIONE"));
    }
}

void WarnJournalPrinted(const QString& date) {
    QString found, primary;
    G.IsamStatus = vmx::VmxGet(G.pr.handle, 0, vmx::Find, QStringLiteral("giornale"), found, primary, G.pr.rb);
    ReportArchiveError(OpRead, 4, 56);
    if (G.IsamStatus != 0) return;
    const QString printed = G.pr.rb.counterText;
    if (printed.isEmpty()) return;
    // Both sides are yyyymmdd keys, so the text comparison follows the calendar.
    if (DateToKey(date) <= printed) {
        Beep();
        ShowMessage(QStringLiteral("Il giornale di contabilità è stato stampato al ") +
                        FormatDateSlashes(KeyToDateDigits(printed)),
                    MsgExclamation, QStringLiteral("ATTENZIONE"));
    }
}

void FillMonthNames() {
    static const char* const names[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                        "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    // Element 0 is left as it was.
    for (int i = 0; i < 12; ++i) G.MonthNames[std::size_t(i + 1)] = QString::fromLatin1(names[i]);
}
