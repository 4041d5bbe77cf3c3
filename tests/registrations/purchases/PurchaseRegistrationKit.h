#pragma once
// What the purchase registration tests share: a company year with suppliers,
// cost accounts, VAT codes (two of them non-deductible) and a payment
// condition, an entry builder, and the archives read back.

#include "shared/Catalogue.h"
#include "shared/records/CounterRecord.h"
#include "tests/registrations/RegistrationKit.h"

namespace purchasetest {

using registrationtest::All;
using registrationtest::PutAccount;
using registrationtest::PutVatCode;
using registrationtest::Row;

// FORNITORE SRL pays in two instalments, ALTRO FORNITORE has no condition.
inline void MakePurchaseData() {
    if (!G.civa.handle) OpenVatCodesArchive();
    // The protocol series, made with every company year.
    vmx::VmxPut(G.pr.handle, QStringLiteral("prot1"), CounterRecord{}, vmx::Add);
    const QString term = registrationtest::PutTwoInstalmentTerm();
    PutAccount(QStringLiteral("00300"), QStringLiteral("FORNITORE SRL"), QStringLiteral("f"), term);
    PutAccount(QStringLiteral("00301"), QStringLiteral("ALTRO FORNITORE"), QStringLiteral("f"));
    PutAccount(QStringLiteral("00100"), QStringLiteral("ROSSI SRL"), QStringLiteral("c"));
    PutAccount(QStringLiteral("00400"), QStringLiteral("ACQUISTI MERCI"), QStringLiteral("cc"));
    PutAccount(QStringLiteral("00401"), QStringLiteral("SPESE AUTO"), QStringLiteral("cc"));
    PutAccount(QStringLiteral("00402"), QStringLiteral("SPESE TELEFONO"), QStringLiteral("cc"));
    registrationtest::PutCommonVatCodes();
    PutVatCode(QStringLiteral("05"), QStringLiteral("ND10"), 10, 100);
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

}  // namespace purchasetest
