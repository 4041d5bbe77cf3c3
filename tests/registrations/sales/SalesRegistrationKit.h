#pragma once
// What the sales registration tests share: a company year with customers,
// revenue accounts, VAT codes and a payment condition, an entry builder, and
// the archives read back.

#include "deadlines/DeadlineRecords.h"
#include "registrations/common/Posting.h"
#include "shared/Catalogue.h"
#include "shared/Messages.h"
#include "shared/records/RegistrationAccountLine.h"
#include "shared/records/SalesRegisterLine.h"
#include "tests/registrations/RegistrationKit.h"

namespace salestest {

using registrationtest::All;
using registrationtest::PutAccount;
using registrationtest::PutVatCode;
using registrationtest::Row;

// Two customers (one paying in two instalments), two revenue accounts, a
// supplier, four VAT codes.
inline void MakeSalesData() {
    if (!G.civa.handle) OpenVatCodesArchive();
    const QString term = registrationtest::PutTwoInstalmentTerm();
    PutAccount(QStringLiteral("00100"), QStringLiteral("ROSSI SRL"), QStringLiteral("c"), term);
    PutAccount(QStringLiteral("00101"), QStringLiteral("BIANCHI SPA"), QStringLiteral("c"));
    PutAccount(QStringLiteral("00200"), QStringLiteral("RICAVI VENDITE"), QStringLiteral("cc"));
    PutAccount(QStringLiteral("00201"), QStringLiteral("ALTRI RICAVI"), QStringLiteral("cc"));
    PutAccount(QStringLiteral("00300"), QStringLiteral("FORNITORE SRL"), QStringLiteral("f"));
    registrationtest::PutCommonVatCodes();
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

inline std::map<QString, DeadlineRecord> Deadlines() { return All<DeadlineRecord>("sd"); }

}  // namespace salestest
