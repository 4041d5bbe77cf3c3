#pragma once
// The installation parameters: one record, key "1", read at start-up and kept in memory for
// the whole run; appearance, printing, lookups, document switches, the reminder letter and the
// paths of the outside programs.
#include "shared/records/RecordFields.h"

struct ParametersRecord {
    // Read and written only by its key, so no field is indexed.
    static constexpr const char* layoutText =
        "A51$,A51$,A51$,&,"                                                 // fields 1-4
        "$,$,$,$,$,"                                                        // 5-9
        "#,#,#,#,#,#,#,#,#,#,#,#,#,"                                        // 10-22
        "%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,"  // 23-54
        "#,#,#,#,#,#,#,#,#,#,"                                              // 55-64
        "$,A21$,"                                                           // 65-66
        "$,$,$,$,$,$,$,$,$,$,$,$,$";                                        // 67-79
    static constexpr int keyLength = 1;  // one record, key "1"
    std::array<QString, 51> documentPaymentTypes{};  // 1: payment types offered on documents, filled from element 0 up
    std::array<QString, 51> reservedTable2{};        // 2: not used
    std::array<QString, 51> reservedTable3{};        // 3: not used
    qint32 backgroundColour = 0;                     // 4: main window background colour (red in the low byte)
    QString printFontName;                           // 5: report print font; "Courier New" when none is chosen
    QString reservedText6;                           // 6: not used; stored empty
    QString reservedText7;                           // 7: not used; stored empty
    QString reservedText8;                           // 8: not used; stored empty
    QString reservedText9;                           // 9: not used; stored empty
    double reservedAmount10 = 0;                     // 10: not used; stored 0
    double reservedAmount11 = 0;                     // 11: not used; stored 0
    double reservedAmount12 = 0;                     // 12: not used; stored 0
    double reservedAmount13 = 0;                     // 13: not used; stored 0
    double reservedAmount14 = 0;                     // 14: not used; stored 0
    double reservedAmount15 = 0;                     // 15: not used; stored 0
    double reservedAmount16 = 0;                     // 16: not used; stored 0
    double reservedAmount17 = 0;                     // 17: not used; stored 0
    double reservedAmount18 = 0;                     // 18: not used; stored 0
    double reservedAmount19 = 0;                     // 19: not used; stored 0
    double withholdingTaxRate = 0;                   // 20: withholding tax rate, percent
    double alternativeSettlementWindow = 0;          // 21: 1.0: the VAT settlement opens the alternative window
    double minimumVatDebt = 0;                       // 22: VAT debt up to which a settlement carries it forward, euro
    qint16 reservedFlag23 = 0;                       // 23: not used; stored 0
    qint16 showToolBar = 0;                          // 24: 1: main window shows its tool bar
    qint16 showStatusBar = 0;                        // 25: 1: main window shows its status panel
    qint16 barcodeWithoutEnter = 0;                  // 26: 1: the barcode reader sends no Enter after a code
    qint16 autoQuantityOne = 0;                      // 27: 1: a new article row gets quantity 1
    qint16 reservedFlag28 = 0;                       // 28: not used; stored 0
    qint16 warnArticleMissing = 0;                   // 29: 1: warn on a row article with no stock on hand
    qint16 warnArticleUnavailable = 0;               // 30: 1: warn on a row article with nothing available
    qint16 partyFollowUpCommand = 0;                 // 31: 1: run the document window's Command5 after the party field
    qint16 partyFollowUpEdit = 0;                    // 32: 1: open the party's change window after the party field
    qint16 reservedFlag33 = 0;                       // 33: not used; stored 0
    qint16 reservedFlag34 = 0;                       // 34: not used; stored 0
    qint16 reservedFlag35 = 0;                       // 35: not used; stored 0
    qint16 priceDecimals = 0;                        // 36: decimals of unit prices: 2 … 5
    qint16 creditNoteDeadlines = 0;                  // 37: 1: credit notes go to the deadlines, negative
    qint16 printFontSize = 0;                        // 38: report print font size
    qint16 linesPerPage = 0;                         // 39: report lines per page
    qint16 showAgendaAtStart = 0;                    // 40: 1: the start opens the agenda
    qint16 reservedFlag41 = 0;                       // 41: not used; kept
    qint16 revisionStockSwitch = 0;                  // 42: 1: document revision adds rows to the article progressives
    qint16 reminderTopLines = 0;                     // 43: lines skipped at the top of the reminder letter
    qint16 choosePrinterForDocuments = 0;            // 44: 1: document printing offers the printer dialog
    qint16 reservedFlag45 = 0;                       // 45: not read; always stored 1 by the parameters window
    qint16 lookupRowLimit = 0;                       // 46: rows a lookup list reads around the key
    qint16 lookupShowPrevious = 0;                   // 47: 1: lookup lists also show rows before the key
    qint16 backupReminderDays = 0;                   // 48: days after the last backup before the exit offers one
    qint16 reservedFlag49 = 0;                       // 49: not used; kept
    qint16 backgroundPictureOn = 0;                  // 50: 1: main window shows its background picture
    qint16 nameCompletionOn = 0;                     // 51: 1: name fields complete while typing
    qint16 leftMarginMm = 0;                         // 52: report left margin, mm
    qint16 topMarginMm = 0;                          // 53: report top margin, mm
    qint16 printOrientation = 0;                     // 54: 0 portrait, 1 landscape
    double lineBeepOn = 0;                           // 55: 1.0: internal documents sound after each line
    double autoNonDeductibleVatCost = 0;             // 56: 1.0: purchase registration books non-deductible VAT as cost
    double screenSaverLock = 0;                      // 57: 1.0: the lock button starts the screen saver
    double windowBackgroundStyle = 0;                // 58: 0 none; 1.0, 2.0, 3.0 window background style
    double parametersSaved = 0;                      // 59: 0 until the system first stores the record, then 1.0
    double notesKind = 0;                            // 60: 2.0: card-style notes window; else notebook
    double documentImageMode = 0;                    // 61: page-image offer: 0, 1, 2, 3; 11, 12, 13 after asking
    double imageFormat = 0;                          // 62: 1.0 JPEG, 2.0 BMP, 3.0 TIF
    double useExcel = 0;                             // 63: 1.0: tables go to the outside spreadsheet program
    double reservedAmount64 = 0;                     // 64: not used; kept
    QString previewZoom;                             // 65: print preview zoom, percent as text
    std::array<QString, 21> reminderLetterText{};    // 66: reminder letter lines
    QString revenueAccountName;                      // 67: name of the "cc" account credited with invoice revenue
    QString reservedText68;                          // 68: not used; kept
    QString screenSaverPath;                         // 69: full name of the screen saver program
    QString imageFolder;                             // 70: folder of acquired page images
    QString excelProgramPath;                        // 71: full name of the outside spreadsheet program
    QString reservedText72;                          // 72: not used; left as they are
    QString reservedText73;                          // 73: not used; left as they are
    QString reservedText74;                          // 74: not used; left as they are
    QString reservedText75;                          // 75: not used; left as they are
    QString reservedText76;                          // 76: not used; left as they are
    QString reservedText77;                          // 77: not used; left as they are
    QString reservedText78;                          // 78: not used; left as they are
    QString reservedText79;                          // 79: not used; left as they are
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "documentPaymentTypes,reservedTable2,reservedTable3,backgroundColour,printFontName,reservedText6,reservedText7,reservedText8,reservedText9,reservedAmount10,reservedAmount11,reservedAmount12,reservedAmount13,reservedAmount14,reservedAmount15,reservedAmount16,reservedAmount17,reservedAmount18,reservedAmount19,withholdingTaxRate,alternativeSettlementWindow,minimumVatDebt,reservedFlag23,showToolBar,showStatusBar,barcodeWithoutEnter,autoQuantityOne,reservedFlag28,warnArticleMissing,warnArticleUnavailable,partyFollowUpCommand,partyFollowUpEdit,reservedFlag33,reservedFlag34,reservedFlag35,priceDecimals,creditNoteDeadlines,printFontSize,linesPerPage,showAgendaAtStart,reservedFlag41,revisionStockSwitch,reminderTopLines,choosePrinterForDocuments,reservedFlag45,lookupRowLimit,lookupShowPrevious,backupReminderDays,reservedFlag49,backgroundPictureOn,nameCompletionOn,leftMarginMm,topMarginMm,printOrientation,lineBeepOn,autoNonDeductibleVatCost,screenSaverLock,windowBackgroundStyle,parametersSaved,notesKind,documentImageMode,imageFormat,useExcel,reservedAmount64,previewZoom,reminderLetterText,revenueAccountName,reservedText68,screenSaverPath,imageFolder,excelProgramPath,reservedText72,reservedText73,reservedText74,reservedText75,reservedText76,reservedText77,reservedText78,reservedText79";
    template <class V> void fields(V&& v) {
        v(documentPaymentTypes);
        v(reservedTable2);
        v(reservedTable3);
        v(backgroundColour);
        v(printFontName);
        v(reservedText6);
        v(reservedText7);
        v(reservedText8);
        v(reservedText9);
        v(reservedAmount10);
        v(reservedAmount11);
        v(reservedAmount12);
        v(reservedAmount13);
        v(reservedAmount14);
        v(reservedAmount15);
        v(reservedAmount16);
        v(reservedAmount17);
        v(reservedAmount18);
        v(reservedAmount19);
        v(withholdingTaxRate);
        v(alternativeSettlementWindow);
        v(minimumVatDebt);
        v(reservedFlag23);
        v(showToolBar);
        v(showStatusBar);
        v(barcodeWithoutEnter);
        v(autoQuantityOne);
        v(reservedFlag28);
        v(warnArticleMissing);
        v(warnArticleUnavailable);
        v(partyFollowUpCommand);
        v(partyFollowUpEdit);
        v(reservedFlag33);
        v(reservedFlag34);
        v(reservedFlag35);
        v(priceDecimals);
        v(creditNoteDeadlines);
        v(printFontSize);
        v(linesPerPage);
        v(showAgendaAtStart);
        v(reservedFlag41);
        v(revisionStockSwitch);
        v(reminderTopLines);
        v(choosePrinterForDocuments);
        v(reservedFlag45);
        v(lookupRowLimit);
        v(lookupShowPrevious);
        v(backupReminderDays);
        v(reservedFlag49);
        v(backgroundPictureOn);
        v(nameCompletionOn);
        v(leftMarginMm);
        v(topMarginMm);
        v(printOrientation);
        v(lineBeepOn);
        v(autoNonDeductibleVatCost);
        v(screenSaverLock);
        v(windowBackgroundStyle);
        v(parametersSaved);
        v(notesKind);
        v(documentImageMode);
        v(imageFormat);
        v(useExcel);
        v(reservedAmount64);
        v(previewZoom);
        v(reminderLetterText);
        v(revenueAccountName);
        v(reservedText68);
        v(screenSaverPath);
        v(imageFolder);
        v(excelProgramPath);
        v(reservedText72);
        v(reservedText73);
        v(reservedText74);
        v(reservedText75);
        v(reservedText76);
        v(reservedText77);
        v(reservedText78);
        v(reservedText79);
    }
};
