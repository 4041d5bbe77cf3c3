#pragma once
// What the sales registration tests share: a company year with customers,
// revenue accounts, VAT codes and a payment condition, an entry builder, and
// the archives read back.

#include "deadlines/DeadlineRecords.h"
#include "registrations/common/Entry.h"
#include "registrations/common/Posting.h"
#include "shared/Messages.h"
#include "shared/Catalogue.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/PaymentTermRecord.h"
#include "shared/records/RegistrationAccountLine.h"
#include "shared/records/SalesRegisterLine.h"
#include "shared/records/VatCodeRecord.h"
#include "tests/support/Support.h"

#include <map>

namespace salestest {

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

// Two customers (one paying in two instalments), two revenue accounts, a
// supplier, four VAT codes.
inline void MakeSalesData() {
    if (!G.civa.handle) OpenVatCodesArchive();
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
    PutAccount(QStringLiteral("00100"), QStringLiteral("ROSSI SRL"), QStringLiteral("c"), t.paymentTermName);
    PutAccount(QStringLiteral("00101"), QStringLiteral("BIANCHI SPA"), QStringLiteral("c"));
    PutAccount(QStringLiteral("00200"), QStringLiteral("RICAVI VENDITE"), QStringLiteral("cc"));
    PutAccount(QStringLiteral("00201"), QStringLiteral("ALTRI RICAVI"), QStringLiteral("cc"));
    PutAccount(QStringLiteral("00300"), QStringLiteral("FORNITORE SRL"), QStringLiteral("f"));
    PutVatCode(QStringLiteral("01"), QStringLiteral("22"), 22);
    PutVatCode(QStringLiteral("02"), QStringLiteral("10"), 10);
    PutVatCode(QStringLiteral("03"), QStringLiteral("N8"), 0, 0, QStringLiteral("Non imponibile art. 8"));
    PutVatCode(QStringLiteral("04"), QStringLiteral("ND"), 22, 100);
}

inline registrations::EntryRow Row(const char* account, double taxable, const char* code, double vat) {
    registrations::EntryRow r;
    r.account = QString::fromUtf8(account);
    r.taxable = taxable;
    r.taxableText = taxable == 0 ? QString() : QString::number(taxable, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    r.vatCode = QString::fromUtf8(code);
    r.vat = vat;
    r.vatText = vat == 0 ? QString() : QString::number(vat, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    return r;
}

// The operator's answer to the paid-deadline question, as a revision window
// asks it: through the responder, so a test queues Yes or No.
inline bool AskPaid() {
    return ShowMessage(QString::fromUtf8(registrations::kPaidDeadlineQuestion), MsgYesNoDefaultNo,
                       QStringLiteral("ATTENZIONE")) == AnswerYes;
}

// An invoice of ROSSI SRL: 100 at 22 % on RICAVI VENDITE, total 122.
inline registrations::Entry Invoice(const char* number = "12", const char* party = "ROSSI SRL") {
    registrations::Entry e;
    e.registrationDate = QStringLiteral("15/03/2024");
    e.documentNumber = QString::fromUtf8(number);
    e.documentDate = QStringLiteral("10/03/2024");
    e.partyName = QString::fromUtf8(party);
    e.rows[0] = Row("RICAVI VENDITE", 100, "22", 22);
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

inline std::map<QString, DeadlineRecord> Deadlines() { return All<DeadlineRecord>("sd"); }

}  // namespace salestest
