#pragma once
// What the document tests share: a company year with VAT codes, parties,
// articles, the promotion, stored documents and register lines put straight
// into its archives.

#include "documents/issue/DocumentWorkspace.h"
#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/DocumentRecord.h"
#include "shared/records/SalesRegisterLine.h"
#include "shared/records/VatCodeRecord.h"
#include "tests/support/Support.h"

#include <QString>

namespace documenttest {

inline void PutVatCode(const QString& slot, const QString& code, double rate, qint16 nonDeductible = 0) {
    if (!G.civa.handle) OpenVatCodesArchive();
    VatCodeRecord v;
    v.vatCode = code;
    v.vatRate = rate;
    v.nonDeductiblePercent = nonDeductible;
    if (vmx::VmxPut(G.civa.handle, slot, v, vmx::Store) != vmx::Ok) qFatal("VAT code %s not stored", qPrintable(code));
}

// 22 % in slot "01", 10 % in "02", 4 % in "05".
inline void PutDocumentVatCodes() {
    PutVatCode(QStringLiteral("01"), QStringLiteral("22"), 22);
    PutVatCode(QStringLiteral("02"), QStringLiteral("10"), 10);
    PutVatCode(QStringLiteral("05"), QStringLiteral("04"), 4);
}

inline AccountRecord Party(const QString& name, qint16 priceList = 0, qint16 autoDiscounts = 0, qint16 d1 = 0,
                           qint16 d2 = 0, qint16 d3 = 0) {
    AccountRecord a;
    a.accountName = name;
    a.accountKind = QStringLiteral("c");
    a.priceListNumber = priceList;
    a.autoDiscountFlag = autoDiscounts;
    a.discount1 = d1;
    a.discount2 = d2;
    a.discount3 = d3;
    return a;
}

inline void PutParty(const QString& code, const AccountRecord& a) {
    if (vmx::VmxPut(G.pc.handle, code, a, vmx::Add) != vmx::Ok) qFatal("party %s not stored", qPrintable(code));
}

inline ArticleRecord Article(const QString& code, double stock = 10, double available = 10) {
    ArticleRecord a;
    a.articleCode = code;
    a.description = QStringLiteral("Articolo ") + code;
    a.vatCode = QStringLiteral("22");
    a.stockQuantity = stock;
    a.availableQuantity = available;
    return a;
}

inline void PutArticle(const ArticleRecord& a) {
    Table<ArticleRecord> ma("ma");
    if (ma.open() != vmx::Ok || ma.put(a.articleCode, a, vmx::Store) != vmx::Ok || ma.flush() != vmx::Ok)
        qFatal("article %s not stored", qPrintable(a.articleCode));
}

// A chain record under `key` holding `number` in `slot`.
inline void PutDocument(const QString& key, int slot, qint32 number, const QString& date = QStringLiteral("20240310")) {
    DocumentRecord d;
    d.slotNumber[slot] = FiveDigits(number);
    d.slotDate[slot] = date;
    Table<DocumentRecord> xx("xx");
    if (xx.open() != vmx::Ok || xx.put(key, d, vmx::Add) != vmx::Ok || xx.flush() != vmx::Ok)
        qFatal("document %s not stored", qPrintable(key));
}

// A line of the sales VAT register for invoice `number`, as an accounting
// registration writes it.
inline void PutSalesLine(const QString& key, qint32 number) {
    SalesRegisterLine l;
    l.invoiceNumber = FiveDigits(number);
    l.documentDate = QStringLiteral("10/03/2024");
    l.registrationNumber = EightDigits(1);
    Table<SalesRegisterLine> iv("iv");
    if (iv.open() != vmx::Ok || iv.put(key, l, vmx::Add) != vmx::Ok || iv.flush() != vmx::Ok)
        qFatal("register line %s not stored", qPrintable(key));
}

// A workspace of `kind` with the VAT slots of the company loaded.
inline documents::DocumentWorkspace Workspace(documents::DocumentKind kind) {
    documents::DocumentWorkspace w;
    w.type = &documents::TypeOf(kind);
    w.LoadVatSlots();
    w.date = QStringLiteral("15/03/2024");
    return w;
}

}  // namespace documenttest
