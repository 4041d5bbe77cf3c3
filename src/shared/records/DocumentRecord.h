#pragma once
// One document chain (offer, order confirmation, DDT, invoice, ...): the
// number and date of each document in its slot, one party, the rows, the VAT
// buckets, the totals and the transport data.
#include "shared/records/RecordFields.h"

struct DocumentRecord {
    static constexpr const char* layoutText =
        "x6$,x6$,x6$,x6$,x6$,x7$,x6$,x6$,x7$,x6$,x6$,x6$,$,$,$,$,$,$,$,$,$,$,$,$,%,x5$,x5$,x6$,"
        "#,#,#,#,%,$,%,%,#,$,$,$,$,$,$,A401$,A401$,A401#,A401#,A401%,A401%,A401%,A401#,A401$,"
        "A401$,#,%,A25$,A25#,A25#,A25#,#,#,$,$,%,%,$,$,$,%,#,#,$,$,$,$,$,#,#,%,%,$,$,#,#";
    static constexpr int keyLength = 8;  // internal key from counter "xx", "00000000"

    // Slot s (1-12) is at element s; element 0 is not a field and stays empty.
    // Field s is the number of slot s, field 12 + s its date.
    std::array<QString, 13> slotNumber{};  // 1-12: five-digit number of the slot's document (indexed)
    std::array<QString, 13> slotDate{};    // 13-24: the slot's date, eight digits year-month-day
    qint16 invoiceKind = 0;                // 25: 0 none, 1 accompanying invoice, 2 summary invoice
    QString partyCode;                     // 26: account number of the party (indexed)
    QString reserved27;                    // 27: reserved index, never given a value
    QString reserved28;                    // 28: reserved index, six blanks from the issue windows
    double reserved29 = 0;                 // 29: reserved amount, printed by codes 077-092
    double reserved30 = 0;                 // 30: reserved amount
    double reserved31 = 0;                 // 31: reserved amount
    double reserved32 = 0;                 // 32: reserved amount
    qint16 noVatFlag = 0;                  // 33: 1 prints the document as charging no VAT
    QString noVatCode;                     // 34: the single VAT code used with noVatFlag 1
    qint16 cashDiscountPercent = 0;        // 35: cash discount, percent (0-20)
    qint16 conversionFlag = 0;             // 36: 1 values converted stock at rowAmount x factor
    double conversionFactor = 0;           // 37: factor for conversionFlag 1
    QString reserved38;                    // 38: reserved
    QString reserved39;                    // 39: reserved
    QString vatRegistrationNumber;         // 40: registration number tying the sales VAT register lines
    QString reserved41;                    // 41: reserved
    QString reserved42;                    // 42: reserved
    QString reserved43;                    // 43: reserved
    // Rows occupy elements 1, 2, 3 ... without gaps; element 0 is never used.
    std::array<QString, 401> rowCode{};         // 44: article code, "*" free text, "**" note, empty = end
    std::array<QString, 401> rowDescription{};  // 45: row description
    std::array<double, 401> rowQuantity{};      // 46: quantity
    std::array<double, 401> rowPrice{};         // 47: unit price
    std::array<qint16, 401> rowDiscount1{};     // 48: first cascade percentage (negative = discount)
    std::array<qint16, 401> rowDiscount2{};     // 49: second cascade percentage
    std::array<qint16, 401> rowDiscount3{};     // 50: third cascade percentage
    std::array<double, 401> rowAmount{};        // 51: row amount, euro, two decimals
    std::array<QString, 401> rowVatCode{};      // 52: VAT code of the row
    std::array<QString, 401> rowMovementKey{};  // 53: key of the stock movement written for the row
    double grossTotal = 0;                      // 54: sum of the row amounts before cash discount
    qint16 destinationIndex = 0;                // 55: party's goods destination 1-30, 0 none
    // Bucket k belongs to slot k of the VAT code table ("0", "01" ... "24").
    std::array<QString, 25> bucketVatCode{};  // 56: the table's code of slot k
    std::array<double, 25> bucketRate{};      // 57: its rate, percent
    std::array<double, 25> bucketTaxable{};   // 58: taxable amount under that code
    std::array<double, 25> bucketVat{};       // 59: VAT of that taxable amount
    double reserved60 = 0;                    // 60: reserved amount, stored 0
    double reserved61 = 0;                    // 61: reserved amount, stored 0
    QString noteLine;                         // 62: the note line, up to 50 characters
    QString summaryInvoiceNumber;             // 63: summary invoice that took this DDT chain
    qint16 carriageTerms = 0;                 // 64: 1 "Porto franco", 2 "Porto assegnato"
    qint16 transportBy = 0;                   // 65: 1 "Mittente", 2 "Vettore", 3 "Destinatario"
    QString carrierName;                      // 66: carrier name (transportBy 2 only)
    QString carrierAddress;                   // 67: carrier address (transportBy 2 only)
    QString goodsAppearance;                  // 68: outward appearance of the goods
    qint16 packageCount = 0;                  // 69: number of packages
    double netWeight = 0;                     // 70: net weight
    double grossWeight = 0;                   // 71: gross weight
    QString transportReason;                  // 72: reason of transport
    QString transportDate;                    // 73: transport start date, eight digits, empty if none
    QString transportTime;                    // 74: transport start time as typed, "hh.mm"
    QString reserved75;                       // 75: reserved, stored empty
    QString PaymentText;                      // 76: payment kind of a till document
    double TillTotal = 0;                     // 77: total with VAT of a till or internal unloading document
    double withholdingFlag = 0;               // 78: 1.0 when the document bears withholding tax
    qint16 reserved79 = 0;                    // 79: reserved, stored 0
    qint16 PendingHiddenFlag = 0;             // 80: 1 = taken off the pending documents list
    QString spare81;                          // 81: spare, never stored nor copied
    QString spare82;                          // 82: spare, never stored nor copied
    double withholdingAmount = 0;             // 83: withholding tax amount
    double withholdingRate = 0;               // 84: withholding rate applied, percent

    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "slotNumber1,slotNumber2,slotNumber3,slotNumber4,slotNumber5,slotNumber6,slotNumber7,slotNumber8,slotNumber9,slotNumber10,slotNumber11,slotNumber12,slotDate1,slotDate2,slotDate3,slotDate4,slotDate5,slotDate6,slotDate7,slotDate8,slotDate9,slotDate10,slotDate11,slotDate12,invoiceKind,partyCode,reserved27,reserved28,reserved29,reserved30,reserved31,reserved32,noVatFlag,noVatCode,cashDiscountPercent,conversionFlag,conversionFactor,reserved38,reserved39,vatRegistrationNumber,reserved41,reserved42,reserved43,rowCode,rowDescription,rowQuantity,rowPrice,rowDiscount1,rowDiscount2,rowDiscount3,rowAmount,rowVatCode,rowMovementKey,grossTotal,destinationIndex,bucketVatCode,bucketRate,bucketTaxable,bucketVat,reserved60,reserved61,noteLine,summaryInvoiceNumber,carriageTerms,transportBy,carrierName,carrierAddress,goodsAppearance,packageCount,netWeight,grossWeight,transportReason,transportDate,transportTime,reserved75,PaymentText,TillTotal,withholdingFlag,reserved79,PendingHiddenFlag,spare81,spare82,withholdingAmount,withholdingRate";
    template <class V> void fields(V&& v) {
        for (int s = 1; s <= 12; ++s) v(slotNumber[s]);
        for (int s = 1; s <= 12; ++s) v(slotDate[s]);
        v(invoiceKind);
        v(partyCode);
        v(reserved27);
        v(reserved28);
        v(reserved29);
        v(reserved30);
        v(reserved31);
        v(reserved32);
        v(noVatFlag);
        v(noVatCode);
        v(cashDiscountPercent);
        v(conversionFlag);
        v(conversionFactor);
        v(reserved38);
        v(reserved39);
        v(vatRegistrationNumber);
        v(reserved41);
        v(reserved42);
        v(reserved43);
        v(rowCode);
        v(rowDescription);
        v(rowQuantity);
        v(rowPrice);
        v(rowDiscount1);
        v(rowDiscount2);
        v(rowDiscount3);
        v(rowAmount);
        v(rowVatCode);
        v(rowMovementKey);
        v(grossTotal);
        v(destinationIndex);
        v(bucketVatCode);
        v(bucketRate);
        v(bucketTaxable);
        v(bucketVat);
        v(reserved60);
        v(reserved61);
        v(noteLine);
        v(summaryInvoiceNumber);
        v(carriageTerms);
        v(transportBy);
        v(carrierName);
        v(carrierAddress);
        v(goodsAppearance);
        v(packageCount);
        v(netWeight);
        v(grossWeight);
        v(transportReason);
        v(transportDate);
        v(transportTime);
        v(reserved75);
        v(PaymentText);
        v(TillTotal);
        v(withholdingFlag);
        v(reserved79);
        v(PendingHiddenFlag);
        v(spare81);
        v(spare82);
        v(withholdingAmount);
        v(withholdingRate);
    }
};
