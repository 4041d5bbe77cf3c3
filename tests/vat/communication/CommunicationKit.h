#pragma once
// What the communication's tests share: a communication with a complete
// taxpayer and one row in every list, register lines and till documents put
// in the current company year, and a party of the chart.

#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/DocumentRecord.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/SalesRegisterLine.h"
#include "tests/support/Support.h"
#include "vat/communication/Communication.h"

namespace commtest {

// A row of `list` with the cells given from column 0 on, the rest empty.
inline comm::Row MakeRow(comm::ListId list, const QStringList& cells, const QString& key = QString()) {
    comm::Row r = comm::EmptyRow(list);
    for (int i = 0; i < cells.size() && i < r.cells.size(); ++i) r.cells[i] = cells[i];
    r.key = key;
    return r;
}

inline comm::TaxpayerData LegalTaxpayer() {
    comm::TaxpayerData t;
    t.fiscalCode = QStringLiteral("01234567890");
    t.vatNumber = QStringLiteral("01234567890");
    t.companyName = QStringLiteral("Rossi & Figli srl");
    t.officeTown = QStringLiteral("Forlì");
    t.officeProvince = QStringLiteral("fc");
    t.year = QStringLiteral("2012");
    return t;
}

// One row in each list, as the collections and the manual tabs make them.
inline comm::Communication FullCommunication() {
    using comm::ListId;
    comm::Communication c;
    c.taxpayer = LegalTaxpayer();
    c.list(ListId::Sales).push_back(MakeRow(ListId::Sales,
        {"Bianchi spa", "11111111111", "15/03/2012", "12", "3000", "660", "1 - Importo non frazionato", "", ""},
        "00061"));
    c.list(ListId::Purchases).push_back(MakeRow(ListId::Purchases,
        {"Verdi srl", "22222222222", "20/04/2012", "4500", "990", "2 - Importo frazionato", "7", "F-99", ""},
        "00062"));
    c.list(ListId::NoVatNumber).push_back(MakeRow(ListId::NoVatNumber,
        {"Neri Mario", "NRIMRA70A01H199Z", "05/05/2012", "3660", "3 - Corrispettivi periodici", "15", "", ""},
        "00063"));
    c.list(ListId::NonResidents).push_back(MakeRow(ListId::NonResidents,
        {"Müller GmbH", "Hauptstraße 1", "München", "094", "Müller", "Hans", "01/02/1960", "Köln", "ee", "094",
         "2 - Acquisto", "30/06/2012", "a-12", "1234.5", ".5", "3 - Corrispettivi periodici", ""}));
    c.list(ListId::ResidentNotes).push_back(MakeRow(ListId::ResidentNotes,
        {"Bianchi spa", "11111111111", "bnc", "10/07/2012", "nc-1", "500", "110", "D - Debito", "15/03/2012",
         "f-12", ""}));
    c.list(ListId::NonResidentNotes).push_back(MakeRow(ListId::NonResidentNotes,
        {"Smith ltd", "1 Main st", "London", "031", "", "", "", "", "", "031", "11/08/2012", "n5", "1000.49",
         "0", "31/12/2011", "", "C - Credito", ""}));
    return c;
}

// Puts an account in the chart of the current company year.
inline void PutParty(const QString& code, const QString& name, const QString& vat, const QString& fiscal,
                     const QString& kind = QStringLiteral("c")) {
    AccountRecord a;
    a.accountName = name;
    a.vatNumber = vat;
    a.fiscalCode = fiscal;
    a.accountKind = kind;
    vmx::VmxPut(G.pc.handle, code, a, vmx::Store);
}

// Register lines, each under a key of its own.
class Registers {
public:
    Registers() : iv_("iv"), ia_("ia"), xx_("xx") {
        iv_.open();
        ia_.open();
        xx_.open();
    }
    void sale(int number, const QString& party, double taxable, double vat, const QString& date,
              const QString& code = QStringLiteral("22")) {
        SalesRegisterLine l;
        l.invoiceNumber = FiveDigits(number);
        l.partyCode = party;
        l.taxableAmount = taxable;
        l.vatAmount = vat;
        l.vatCode = code;
        l.registrationDate = date;
        l.documentDate = date;
        l.registerKey = DateToKey(date) + l.invoiceNumber;
        iv_.put(EightDigits(++key_), l, vmx::Add);
    }
    void purchase(int protocol, const QString& party, double taxable, double vat, const QString& date,
                  const QString& supplierNumber, const QString& code = QStringLiteral("22")) {
        PurchaseRegisterLine l;
        l.protocolNumber = FiveDigits(protocol);
        l.supplierInvoiceNumber = supplierNumber;
        l.partyCode = party;
        l.taxableAmount = taxable;
        l.vatAmount = vat;
        l.vatCode = code;
        l.registrationDate = date;
        l.registerKey = DateToKey(date) + l.protocolNumber;
        ia_.put(EightDigits(++key_), l, vmx::Add);
    }
    // A till document (slot 12) numbered `number`, dated `key` (yyyymmdd).
    void till(const QString& number, const QString& party, double total, const QString& dateKey) {
        DocumentRecord d;
        d.slotNumber[12] = number;
        d.slotDate[12] = dateKey;
        d.partyCode = party;
        d.TillTotal = total;
        xx_.put(EightDigits(++key_), d, vmx::Add);
    }
    void flush() {
        iv_.flush();
        ia_.flush();
        xx_.flush();
    }

private:
    Table<SalesRegisterLine> iv_;
    Table<PurchaseRegisterLine> ia_;
    Table<DocumentRecord> xx_;
    int key_ = 0;
};

}  // namespace commtest
