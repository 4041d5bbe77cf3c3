#pragma once
// What the registration tests of both sides share: accounts and VAT codes
// put in the current company year, the payment condition in two instalments,
// an entry row as the window shows it, and an archive read back whole.

#include "registrations/common/Entry.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/PaymentTermRecord.h"
#include "shared/records/VatCodeRecord.h"
#include "tests/support/Support.h"

#include <map>

namespace registrationtest {

inline qint16 PutAccount(const QString& code, const QString& name, const QString& kind, const QString& term = {}) {
    AccountRecord a;
    a.accountName = name;
    a.accountKind = kind;
    a.paymentTermName = term;
    return vmx::VmxPut(G.pc.handle, code, a, vmx::Add);
}

inline qint16 PutVatCode(const QString& slot, const QString& code, double rate, qint16 nonDeductible = 0,
                         const QString& description = {}) {
    VatCodeRecord v;
    v.vatCode = code;
    v.vatRate = rate;
    v.nonDeductiblePercent = nonDeductible;
    v.vatDescription = description;
    return vmx::VmxPut(G.civa.handle, slot, v, vmx::Store);
}

// The condition "30-60 GG" under "01": two bank receipts, the first a month
// on.  Answers its name, for the party that pays by it.
inline QString PutTwoInstalmentTerm() {
    PaymentTermRecord t;
    t.paymentTermName = QStringLiteral("30-60 GG");
    t.paymentKind = QStringLiteral("rd");
    t.instalmentCount = 2;
    t.firstDueMonths = 1;
    Table<PaymentTermRecord> cpag("cpag");
    cpag.open();
    cpag.put(QStringLiteral("01"), t, vmx::Add);
    return t.paymentTermName;
}

// The codes both sides know: 22 and 10 %, the zero rate "N8" with its
// description, and "ND" at 22 % wholly non-deductible.
inline void PutCommonVatCodes() {
    PutVatCode(QStringLiteral("01"), QStringLiteral("22"), 22);
    PutVatCode(QStringLiteral("02"), QStringLiteral("10"), 10);
    PutVatCode(QStringLiteral("03"), QStringLiteral("N8"), 0, 0, QStringLiteral("Non imponibile art. 8"));
    PutVatCode(QStringLiteral("04"), QStringLiteral("ND"), 22, 100);
}

// A row with its texts as the amount fields show them (Italian separators).
inline registrations::EntryRow Row(const char* account, double taxable, const char* code, double vat) {
    registrations::EntryRow r;
    r.account = QString::fromUtf8(account);
    r.taxable = taxable;
    r.taxableText = taxable == 0 ? QString() : FormatNumber(taxable, QStringLiteral("###,###,##0.00"));
    r.vatCode = QString::fromUtf8(code);
    r.vat = vat;
    r.vatText = vat == 0 ? QString() : FormatNumber(vat, QStringLiteral("###,###,##0.00"));
    return r;
}

// Every record of the archive `code`, by key.
template <class R> std::map<QString, R> All(const char* code) {
    std::map<QString, R> out;
    Table<R> t(code);
    if (t.open() != vmx::Ok) return out;
    R r;
    QString key;
    for (qint16 st = t.first(r, &key); st == vmx::Ok; st = t.next(r, &key)) out[key] = r;
    return out;
}

}  // namespace registrationtest
