#pragma once
// What the document printer knows while it prints one document: the records
// it read (document, company, party, the current row's article), the
// transport texts handed over by the caller, and the values it prepared
// (totals, VAT summary, number and date, page, row and quantity counters).
// The field resolvers read it; only the printers change it.

#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/CompanyRecord.h"
#include "shared/records/DocumentRecord.h"

#include <QString>
#include <array>

namespace layouts {

// The transport data a document window hands over with a document.
struct TransportTexts {
    QString carriageTerms, transportBy, goodsAppearance, packageCount, netWeight, grossWeight, transportReason,
        transportDate, transportTime, carrierName, carrierAddress;
};

struct VatSummarySlot {
    QString code;
    double rate = 0;
    double taxable = 0;
    double vat = 0;
    QString description;
};

struct DocumentPrintContext {
    // Records.
    DocumentRecord document;
    CompanyRecord company;
    AccountRecord party;     // all empty for a document without party
    ArticleRecord article;   // the article of the row being printed
    TransportTexts transport;
    QString fiscalYear;

    // Prepared before the printers run.
    QString printDocumentKey;
    QString printDocumentType;
    qint16 printLayoutType = 0;  // 1 character grid, 2 positioned
    double printTaxableTotal = 0;
    double printVatTotal = 0;
    double printExemptTotal = 0;
    double printTotalDue = 0;
    double printCashDiscount = 0;
    double printNetAfterCashDiscount = 0;
    std::array<VatSummarySlot, 6> vatSummary{};  // slots 1-5; 0 unused
    QString printDocumentNumber;
    QString printDocumentDate;

    // The printers' counters.
    qint16 printPageNumber = 1;
    double printQuantityTotal = 0;
    qint16 printRow = 0;         // character grid: the row being printed
    qint16 printRowCounter = 0;  // positioned: the row the central table reached
    qint16 printRowCount = 0;

    // The working line of the character-grid resolver.
    QString outputLine;
    QString fieldCode;
    qint16 scanPosition = 1;
};

// The rows of a document: those before the first row without code (400 at
// most).
qint16 DocumentRowCount(const DocumentRecord& d);

// Whether a free-text row ("*") is left out of the printed rows of a type:
// the invoices and delivery notes leave them out.
bool TypeSkipsFreeTextRows(const QString& documentType);

}  // namespace layouts
