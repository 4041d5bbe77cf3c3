#pragma once
// One warehouse article of the company and year: its descriptive data, fifty sale prices and running stock totals.
#include "shared/records/RecordFields.h"

struct ArticleRecord {
    static constexpr const char* layoutText =
        "x13$,x13$,x13$,x30$,x10$,$,$,#,$,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,$,$,#,#,#,$,$,#,#,$,$,$,$,A51#,$,$,#,#";  // as created
    static constexpr int keyLength = 15;  // the article code (the code and its index are 13 wide)
    QString articleCode;                  // 1: article code, the primary key; index 1 (13)
    QString supplierArticleCode;          // 2: the supplier's code; index 2 (13), unique when not empty
    QString barcode;                      // 3: barcode, digits only; index 3 (13), unique when not empty
    QString description;                  // 4: description; index 4 (30)
    QString category;                     // 5: category, trimmed; index 5 (10); "**********" = left out of reports
    QString vatCode;                      // 6: VAT code
    QString unitOfMeasure;                // 7: unit of measure
    double reservedNumber1 = 0;           // 8: set by nothing
    QString reservedText1;                // 9: set by nothing; carried into document rows
    double initialQuantity = 0;           // 10: stock at the start of the year
    double loadedQuantity = 0;            // 11: progressive quantity of loads
    double loadedValue = 0;               // 12: progressive value of loads
    double unloadedQuantity = 0;          // 13: progressive quantity of unloads
    double unloadedValue = 0;             // 14: progressive value of unloads
    double stockQuantity = 0;             // 15: stock on hand (recomputed)
    double committedQuantity = 0;         // 16: committed to customers by open order confirmations
    double orderedQuantity = 0;           // 17: on order from suppliers
    double availableQuantity = 0;         // 18: available quantity (recomputed)
    double customerReturnQuantity = 0;    // 19: progressive quantity of customer returns
    double customerReturnValue = 0;       // 20: progressive value of customer returns
    double supplierReturnQuantity = 0;    // 21: progressive quantity of returns to suppliers
    double supplierReturnValue = 0;       // 22: progressive value of returns to suppliers
    double minimumStock = 0;              // 23: minimum stock
    double lastPurchasePrice = 0;         // 24: unit value of the last load
    QString lastLoadDate;                 // 25: date of the last load "yyyymmdd"; empty until the first
    QString lastSaleDate;                 // 26: date of the last sale "yyyymmdd"; empty until the first
    double reservedNumber2 = 0;           // 27: set by nothing; summed times quantity when printing documents
    double reportQuantity = 0;            // 28: work total of the sold-articles reports (quantities)
    double reportValue = 0;               // 29: work total of the sold-articles reports (values)
    QString imageFileName;                // 30: picture file name in ImmaginiArticoli; empty = none
    QString reservedText2;                // 31: set by nothing
    double promotionDiscount = 0;         // 32: promotion discount percentage
    double secondLineFlag = 0;            // 33: 1.0 = documents add alternativeDescription as a second line
    QString alternativeDescription;       // 34: alternative or additional description
    QString alternativeDescription2;      // 35: second additional description; printed by layouts only
    QString freeField1;                   // 36: free field 1, trimmed
    QString freeField2;                   // 37: free field 2, trimmed
    std::array<double, 51> priceList{};   // 38: entry n (1..50) = sale price of price list n; entry 0 unused
    QString reservedText3;                // 39: never read or written
    QString reservedText4;                // 40: never read or written
    double initialValue = 0;              // 41: value of the initial stock
    double reservedNumber3 = 0;           // 42: never read or written
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "articleCode,supplierArticleCode,barcode,description,category,vatCode,unitOfMeasure,reservedNumber1,reservedText1,initialQuantity,loadedQuantity,loadedValue,unloadedQuantity,unloadedValue,stockQuantity,committedQuantity,orderedQuantity,availableQuantity,customerReturnQuantity,customerReturnValue,supplierReturnQuantity,supplierReturnValue,minimumStock,lastPurchasePrice,lastLoadDate,lastSaleDate,reservedNumber2,reportQuantity,reportValue,imageFileName,reservedText2,promotionDiscount,secondLineFlag,alternativeDescription,alternativeDescription2,freeField1,freeField2,priceList,reservedText3,reservedText4,initialValue,reservedNumber3";
    template <class V> void fields(V&& v) {
        v(articleCode);
        v(supplierArticleCode);
        v(barcode);
        v(description);
        v(category);
        v(vatCode);
        v(unitOfMeasure);
        v(reservedNumber1);
        v(reservedText1);
        v(initialQuantity);
        v(loadedQuantity);
        v(loadedValue);
        v(unloadedQuantity);
        v(unloadedValue);
        v(stockQuantity);
        v(committedQuantity);
        v(orderedQuantity);
        v(availableQuantity);
        v(customerReturnQuantity);
        v(customerReturnValue);
        v(supplierReturnQuantity);
        v(supplierReturnValue);
        v(minimumStock);
        v(lastPurchasePrice);
        v(lastLoadDate);
        v(lastSaleDate);
        v(reservedNumber2);
        v(reportQuantity);
        v(reportValue);
        v(imageFileName);
        v(reservedText2);
        v(promotionDiscount);
        v(secondLineFlag);
        v(alternativeDescription);
        v(alternativeDescription2);
        v(freeField1);
        v(freeField2);
        v(priceList);
        v(reservedText3);
        v(reservedText4);
        v(initialValue);
        v(reservedNumber3);
    }
};
