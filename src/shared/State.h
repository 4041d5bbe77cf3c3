#pragma once
// The values every window and routine of the program shares for the whole run:
// run values, print settings, archive handles with their read and write
// buffers, error values and the hand-overs between windows.

#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/AssetRecord.h"
#include "shared/records/BankAccountRecord.h"
#include "shared/records/CashMovementRecord.h"
#include "shared/records/CompanyRecord.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/DeadlineRecord.h"
#include "shared/records/DiaryRecord.h"
#include "shared/records/DocumentRecord.h"
#include "shared/records/LayoutAssignment.h"
#include "shared/records/NoteParametersRecord.h"
#include "shared/records/NoteRecord.h"
#include "shared/records/ParametersRecord.h"
#include "shared/records/PaymentTermRecord.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/RegistrationAccountLine.h"
#include "shared/records/SalesOfferRecord.h"
#include "shared/records/SalesRegisterLine.h"
#include "shared/records/StockMovementRecord.h"
#include "shared/records/SupplierDeadlineRecord.h"
#include "shared/records/Type1Layout.h"
#include "shared/records/Type2LayoutField.h"
#include "shared/records/Type2LayoutHeader.h"
#include "shared/records/Type2LayoutRow.h"
#include "shared/records/VatBalanceRecord.h"
#include "shared/records/VatCodeRecord.h"
#include "shared/records/YearControlRecord.h"

#include <QString>
#include <QVariant>
#include <array>

// One archive's handle with its read buffer and write buffer.
template <class R> struct ArchiveSlot {
    using Record = R;
    vmx::Handle handle = 0;
    R rb{};  // every read of the archive fills it
    R wb{};  // every write of the archive stores it
};

struct SharedState {
    // Values of the run.
    QString DataPath;  // the data directory, ending in a separator
    QString CompanyCode;
    QString FiscalYear;
    QString CurrentUser;
    QString TodayText;
    QString DateMaskWithYear;
    QString InvoiceRevenueAccount;
    QString WindowsVersionName;
    qint16 CurrencyMode = 0;
    double LireEuroRate = 0;
    std::array<QString, 14> MonthNames{};
    qint16 BackupInProgress = 0;

    // Print settings.
    QString PrinterFontName;
    qint16 PrinterFontSize = 0;
    qint16 PrintLinesPerPage = 0;
    QString LeftMarginText;
    QString TopMarginText;

    // Archive and error values.
    qint16 IsamStatus = 0;
    QString PendingLogText;
    QString CurrentKey;
    QString WorkKey;
    QString WorkKey2;
    double AmountAccumulator = 0;
    qint16 DocumentKeyField = 0;
    qint16 DocumentReadStatus = 0;
    QString CurrentDocumentKey;
    QString PurchaseProtocolSeries;
    qint32 ProposedProtocolNumber = 0;
    qint32 LastProtocolNumber = 0;

    // Shared counters.
    qint16 WorkIndex = 0;
    qint16 WorkIndex2 = 0;
    qint16 WorkIndex3 = 0;
    qint16 WorkIndex4 = 0;
    qint16 RowAmountFlag = 0;

    // Hand-over values.
    QString LookupSearchText;
    QString LookupResult;
    QString MessageText;
    qint16 MessageButtons = 0;
    QString MessageTitle;
    qint16 MessageResult = 0;
    QString SelectedFolder;
    qint16 SizeDialogMode = 0;
    qint16 NotesPopupTarget = 0;
    qint16 LastNotecardTab = 0;
    double ImageDocumentNumber = 0;
    qint16 ImageDocumentSide = 0;
    qint16 ImageFromDocument = 0;
    QString PendingPartyName;
    QString SelectedDocumentKey;
    QString PrintDocumentType;
    qint16 LayoutChoiceBypass = 0;
    qint16 DocumentPreviewMode = 0;
    qint16 DocumentViewOnly = 0;
    QString PrintCarriageTerms, PrintTransportBy, PrintGoodsAppearance, PrintPackageCount, PrintNetWeight,
        PrintGrossWeight, PrintTransportReason, PrintTransportDate, PrintTransportTime, PrintCarrierName,
        PrintCarrierAddress;
    QString MovementExtraText;  // never assigned: always empty

    // The archives, by code, each with its handle and buffers.
    ArchiveSlot<CompanyRecord> dataz;
    ArchiveSlot<YearControlRecord> ct;
    ArchiveSlot<AccountRecord> pc;
    ArchiveSlot<CounterRecord> pr;
    ArchiveSlot<SalesRegisterLine> iv;
    ArchiveSlot<PurchaseRegisterLine> ia;
    ArchiveSlot<ReceiptsRegisterLine> ic;
    ArchiveSlot<RegistrationAccountLine> tt;
    ArchiveSlot<VatBalanceRecord> si;
    ArchiveSlot<DeadlineRecord> sd;
    ArchiveSlot<SupplierDeadlineRecord> sf;
    ArchiveSlot<ArticleRecord> ma;
    ArchiveSlot<StockMovementRecord> mm;
    ArchiveSlot<DocumentRecord> xx;
    ArchiveSlot<BankAccountRecord> cc;
    ArchiveSlot<CashMovementRecord> cx;
    ArchiveSlot<LayoutAssignment> ssmod;
    ArchiveSlot<SalesOfferRecord> fx;
    ArchiveSlot<AssetRecord> ba;
    ArchiveSlot<DiaryRecord> gg;
    ArchiveSlot<VatCodeRecord> civa;
    ArchiveSlot<PaymentTermRecord> cpag;
    ArchiveSlot<ParametersRecord> param;
    ArchiveSlot<NoteParametersRecord> parnot;
    ArchiveSlot<NoteRecord> nn;
    ArchiveSlot<Type1Layout> modulo;
    ArchiveSlot<Type2LayoutHeader> modulo2;
    ArchiveSlot<Type2LayoutField> modulo2c;
    ArchiveSlot<Type2LayoutRow> modulo2r;
};

// The one shared state of the running program.
extern SharedState G;

// Closes every archive handle of the state and puts every value back to its
// start (used between tests, and by nothing in the running program).
void resetSharedState();
