#pragma once
// What the purchase registration tests share: a company year with suppliers,
// cost accounts, VAT codes (two of them non-deductible) and a payment
// condition, an entry builder, and the archives read back.

#include "registrations/common/Entry.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/PaymentTermRecord.h"
#include "shared/records/VatCodeRecord.h"
#include "shared/Catalogue.h"
#include "shared/Numbers.h"
#include "tests/support/Support.h"

#include <map>

namespace purchasetest {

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

// FORNITORE SRL pays in two instalments, ALTRO FORNITORE has no condition.
inline void MakePurchaseData() {
    if (!G.civa.handle) OpenVatCodesArchive();
    // The protocol series, made with every company year.
    vmx::VmxPut(G.pr.handle, QStringLiteral("prot1"), CounterRecord{}, vmx::Add);
    PaymentTermRecord t;
    t.paymentTermName = QStringLiteral("30-60 GG");
    t.paymentKind = QStringLiteral("rd");
    t.instalmentCount = 2;
    t.firstDueMonths = 1;
    {
        Table<PaymentTermRecord> cpag("cpag");
        cpag.open();
        cpag.put(QStringLiteral("01"), t, vmx::Add);
    }
    PutAccount(QStringLiteral("00300"), QStringLiteral("FORNITORE SRL"), QStringLiteral("f"), t.paymentTermName);
    PutAccount(QStringLiteral("00301"), QStringLiteral("ALTRO FORNITORE"), QStringLiteral("f"));
    PutAccount(QStringLiteral("00100"), QStringLiteral("ROSSI SRL"), QStringLiteral("c"));
    PutAccount(QStringLiteral("00400"), QStringLiteral("ACQUISTI MERCI"), QStringLiteral("cc"));
    PutAccount(QStringLiteral("00401"), QStringLiteral("SPESE AUTO"), QStringLiteral("cc"));
    PutAccount(QStringLiteral("00402"), QStringLiteral("SPESE TELEFONO"), QStringLiteral("cc"));
    PutVatCode(QStringLiteral("01"), QStringLiteral("22"), 22);
    PutVatCode(QStringLiteral("02"), QStringLiteral("10"), 10);
    PutVatCode(QStringLiteral("03"), QStringLiteral("N8"), 0, 0, QStringLiteral("Non imponibile art. 8"));
    PutVatCode(QStringLiteral("04"), QStringLiteral("ND"), 22, 100);
    PutVatCode(QStringLiteral("05"), QStringLiteral("ND10"), 10, 100);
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

// FORNITORE SRL's invoice "FT/123" of 2 March, registered on 5 March with
// protocol 7: 100 at 22 % on ACQUISTI MERCI.
inline registrations::Entry Invoice(const char* protocol = "7", const char* supplier = "FORNITORE SRL") {
    registrations::Entry e;
    e.registrationDate = QStringLiteral("05/03/2024");
    e.documentNumber = QStringLiteral("FT/123");
    e.documentDate = QStringLiteral("02/03/2024");
    e.partyName = QString::fromUtf8(supplier);
    e.protocol = QString::fromUtf8(protocol);
    e.rows[0] = Row("ACQUISTI MERCI", 100, "22", 22);
    e.total = 122;
    return e;
}

template <class R> std::map<QString, R> All(const char* code) {
    std::map<QString, R> out;
    Table<R> t(code);
    if (t.open() != vmx::Ok) return out;
    R r;
    QString key;
    for (qint16 st = t.first(r, &key); st == vmx::Ok; st = t.next(r, &key)) out[key] = r;
    return out;
}

}  // namespace purchasetest
