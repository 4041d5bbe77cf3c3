#pragma once
// Dates as typed ("dd/mm/yyyy"), as keys ("yyyymmdd", compared as text) and as
// digits ("ddmmyyyy"); the lire conversion; the sum of the register amounts of
// an account; the warnings that a register or the journal is already printed.

#include <QString>

// A valid date of the current fiscal year.  The mask alone, an empty text or a
// text not starting with a number empties `date`.  On failure: beep and
// "La data inserita non è valida".
bool IsValidDateInYear(QString& date);
// A valid date of the years 1900 to 2099, with the same message on failure.
bool IsValidDate(QString& date);
// The calendar's answer, without any message.
bool IsCalendarDate(int day, int month, int year);
// The test of both, without any message and without changing `date`: a date
// "dd/mm/yyyy" of the calendar from 1900 to 2099, of `year` when it is not 0.
bool IsDateOf(const QString& date, int year);

QString DateToKey(const QString& date);          // dd/mm/yyyy -> yyyymmdd
QString KeyToDateDigits(const QString& key);     // yyyymmdd -> ddmmyyyy
QString FormatDateSlashes(const QString& digits);  // ddmmyyyy -> dd/mm/yyyy
QString ExpandYear(const QString& shortDate);    // dd/mm/yy -> yyyymmdd
// The key shown as a typed date: yyyymmdd -> dd/mm/yyyy.
inline QString KeyToDate(const QString& key) { return FormatDateSlashes(KeyToDateDigits(key)); }

// Lire to euro, half up to the cent, sign kept; the argument receives the
// result too.  A rate of 0 becomes 1.
double LireToEuro(double& amount);

// Adds the taxable and outside-VAT amounts of the purchase, sales and receipts
// register lines whose counter-account is CurrentKey into AmountAccumulator.
void SumAccountVatAmounts();

void WarnPurchaseRegisterPrinted(const QString& date);
void WarnJournalPrinted(const QString& date);

// The month names "Gennaio" … "Dicembre" in elements 1 to 12.
void FillMonthNames();
