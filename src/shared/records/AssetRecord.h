#pragma once
// One depreciable asset of the company, with its whole yearly depreciation plan (rows 0..60) inside the record.
#include "shared/records/RecordFields.h"

struct AssetRecord {
    static constexpr const char* layoutText =
        "X30$,$,$,#,$,$,#,#,#,%,$,%,%,%,$,$,A61%,A61#,A61#,A61#,A61#,A61#,A61#,A61#,A61#,A61$,A61%,$,$,$,#,#,#";  // as created
    static constexpr int keyLength = 5;  // five-digit asset number from counter "ba"
    QString description;                          // 1: description, unique in the company; index 1 (30)
    QString category;                             // 2: category
    QString assetClass;                           // 3: class
    double depreciationRate = 0;                  // 4: ordinary depreciation rate, per cent (2..100)
    QString documentRef;                          // 5: purchase document
    QString purchaseDate;                         // 6: purchase date "dd/mm/yyyy"; its year is plan row 0
    double purchaseAmount = 0;                    // 7: purchase amount
    double amountAlreadyDepreciated = 0;          // 8: depreciated before the asset was registered
    double amountToDepreciate = 0;                // 9: amount the plan spreads over the years
    qint16 lastPlanRow = 0;                       // 10: last plan row in use (0..60)
    QString assetNote;                            // 11: free note
    qint16 halfFirstYear = 0;                     // 12: 1 = half rate in the first year
    qint16 disposedFlag = 0;                      // 13: 1 = disposed, 0 = in use
    qint16 manualPlanFlag = 0;                    // 14: 1 = plan entered by hand
    QString disposalDate;                         // 15: disposal date "dd/mm/yyyy"; empty while in use
    QString disposalNote;                         // 16: disposal note; empty while in use
    std::array<qint16, 61> planYear{};            // 17: calendar year of each plan row
    std::array<double, 61> planCost{};            // 18: cost base of the row
    std::array<double, 61> ordinaryPercent{};     // 19: ordinary percentage of the row
    std::array<double, 61> adjustmentPercent{};   // 20: reduction (-) or increase (+) of the percentage
    std::array<double, 61> totalPercent{};        // 21: ordinary plus adjustment percentage
    std::array<double, 61> ordinaryQuota{};       // 22: ordinary quota of the year
    std::array<double, 61> anticipatedPercent{};  // 23: anticipated depreciation percentage
    std::array<double, 61> anticipatedQuota{};    // 24: anticipated quota of the year
    std::array<double, 61> yearTotal{};           // 25: total quota of the year
    std::array<QString, 61> planNote{};           // 26: note of the row
    std::array<qint16, 61> depreciatedMark{};     // 27: 1 = that row's depreciation has been registered
    QString reservedText1;                        // 28: never set
    QString reservedText2;                        // 29: never set
    QString reservedText3;                        // 30: never set
    double reservedAmount1 = 0;                   // 31: never set
    double reservedAmount2 = 0;                   // 32: never set
    double reservedAmount3 = 0;                   // 33: never set
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "description,category,assetClass,depreciationRate,documentRef,purchaseDate,purchaseAmount,amountAlreadyDepreciated,amountToDepreciate,lastPlanRow,assetNote,halfFirstYear,disposedFlag,manualPlanFlag,disposalDate,disposalNote,planYear,planCost,ordinaryPercent,adjustmentPercent,totalPercent,ordinaryQuota,anticipatedPercent,anticipatedQuota,yearTotal,planNote,depreciatedMark,reservedText1,reservedText2,reservedText3,reservedAmount1,reservedAmount2,reservedAmount3";
    template <class V> void fields(V&& v) {
        v(description);
        v(category);
        v(assetClass);
        v(depreciationRate);
        v(documentRef);
        v(purchaseDate);
        v(purchaseAmount);
        v(amountAlreadyDepreciated);
        v(amountToDepreciate);
        v(lastPlanRow);
        v(assetNote);
        v(halfFirstYear);
        v(disposedFlag);
        v(manualPlanFlag);
        v(disposalDate);
        v(disposalNote);
        v(planYear);
        v(planCost);
        v(ordinaryPercent);
        v(adjustmentPercent);
        v(totalPercent);
        v(ordinaryQuota);
        v(anticipatedPercent);
        v(anticipatedQuota);
        v(yearTotal);
        v(planNote);
        v(depreciatedMark);
        v(reservedText1);
        v(reservedText2);
        v(reservedText3);
        v(reservedAmount1);
        v(reservedAmount2);
        v(reservedAmount3);
    }
};
