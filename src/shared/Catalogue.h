#pragma once
// The catalogue of every archive of the program, with the routines through
// which windows open and close them, carry a record read into the record to be
// written, and bring the optional archives into being on first use.

#include "shared/State.h"
#include "shared/archive/Records.h"

#include <QString>
#include <vector>

enum class ArchiveScope { Installation, Company, CompanyYear };

struct ArchiveInfo {
    const char* code;
    int number;  // the archive number shown by the error reporter
    ArchiveScope scope;
    int keyLength;
    const char* layout;  // as created
    int sizeHint;
    const char* columns;  // the table's column names: the record type's field names
};

// The names of every archive and file of one company and year in one data
// directory: the one place they are made.
struct ArchivePaths {
    QString dataPath;  // ends in a separator
    QString company;
    QString year;
    static ArchivePaths current();  // from DataPath, CompanyCode and FiscalYear
    // The archive's name: data directory, then year and company as its scope says.
    QString archive(const QString& code) const;
    // The database file of a scope.
    QString database(ArchiveScope scope) const;
    QString file(const QString& fileName) const { return dataPath + fileName; }
    QString errorLog() const { return dataPath + year + company + QStringLiteral("--.isx"); }
    QString backupDateFile() const { return dataPath + year + company + QStringLiteral("BK.DAT"); }
};

// Where the archive named `name` lives: the database of its scope and the
// table named by its code.  Installed as the archive library's locator.
vmx::Location CatalogueLocation(const QString& name);
void InstallCatalogueLocator();

const std::vector<ArchiveInfo>& Catalogue();
const ArchiveInfo* FindArchive(const QString& code);
// The archive's name from the current DataPath, CompanyCode and FiscalYear.
QString ArchiveName(const QString& code);
// Creates the archive `code` under `name` with the catalogue's key length,
// size, layout and columns and returns the status.
qint16 CreateArchive(const QString& code, const QString& name);
// Creates the archive `code` under `name` with the catalogue's key length,
// size and layout; the status goes to IsamStatus (not reported).
qint16 CreateCatalogueArchive(const QString& code, const QString& name);
// The password every open passes; a setting (TAVRO_ARCHIVE_PASSWORD), never
// written to the log or shown.
QString ArchivePassword();

// Opens or closes one archive slot under its catalogue name, leaving the status
// in IsamStatus and reporting it with the given archive number and position.
template <class R> void OpenArchiveAt(ArchiveSlot<R>& slot, const QString& code, int number, int position);
template <class R> void CloseArchiveAt(ArchiveSlot<R>& slot, int number, int position);

void OpenParametersArchive();
void CloseParametersArchive();
void OpenPaymentTermsArchive();
void ClosePaymentTermsArchive();
void OpenPurchaseVatArchive();
void ClosePurchaseVatArchive();
void OpenReceiptsVatArchive();
void CloseReceiptsVatArchive();
void OpenSalesVatArchive();
void CloseSalesVatArchive();
void OpenArticlesArchive();
void CloseArticlesArchive();
void OpenStockMovementsArchive();
void CloseStockMovementsArchive();
void OpenLayoutsArchive();
void CloseLayoutsArchive();
void OpenLayoutChoiceArchive();
void CloseLayoutChoiceArchive();
void OpenCustomerDeadlinesArchive();
void CloseCustomerDeadlinesArchive();
void OpenSupplierDeadlinesArchive();
void CloseSupplierDeadlinesArchive();
void OpenVatBalancesArchive();
void CloseVatBalancesArchive();
void OpenAccountLinesArchive();
void CloseAccountLinesArchive();
void OpenDocumentsArchive();
void CloseDocumentsArchive();
void OpenAssetsArchive();
void CloseAssetsArchive();
void OpenBankAccountsArchive();
void CloseBankAccountsArchive();
void OpenCashMovementsArchive();
void CloseCashMovementsArchive();
void OpenSalesOffersArchive();
void CloseSalesOffersArchive();
void OpenNoteParametersArchive();
void CloseNoteParametersArchive();
void OpenType2LayoutArchives();
void CloseType2LayoutArchives();

// The archives opened at start-up and by the company choice.
void OpenCompanyRegister();     // dataz, position 113
void OpenVatCodesArchive();     // civa, position 112
void OpenCountersArchive();     // pr, position 1302
void OpenYearControlArchive();  // ct, position 1304
void OpenChartArchive();        // pc, position 1305
// Closes dataz, civa, ct, pc and pr (positions 85 to 89).
void CloseMainArchives();
// Closes ct, pc and pr, as a new company choice does before opening its own.
void CloseCompanyYearArchives();

// Copy routines: carry the fields an update keeps from the record read into
// the record to be written.
void CopyParametersRecord(const ParametersRecord& from, ParametersRecord& to);
void CopyAccountRecord(const AccountRecord& from, AccountRecord& to);
void CopyDocumentRecord(const DocumentRecord& from, DocumentRecord& to);
void CopyArticleRecord(const ArticleRecord& from, ArticleRecord& to);
void CopyCustomerDeadlineRecord(const DeadlineRecord& from, DeadlineRecord& to);
void CopySupplierDeadlineRecord(const SupplierDeadlineRecord& from, SupplierDeadlineRecord& to);
void CopyAssetRecord(const AssetRecord& from, AssetRecord& to);
void CopyBankAccountRecord(const BankAccountRecord& from, BankAccountRecord& to);
void CounterToWriteBuffer(const CounterRecord& from, CounterRecord& to);
// Empties an article as the new-article registration starts it: field 33
// and the spare fields are left as they are.
void ClearArticleRecord(ArticleRecord& article);

// Bring the optional archives into being when missing.
// Each answers 0, or the status of the step that failed (reported).
qint16 EnsureAssetsArchive();
qint16 EnsureBankArchives();
qint16 EnsureSalesOffersArchive();

// ---- implementation of the templates ----
#include "shared/Errors.h"

template <class R> void OpenArchiveAt(ArchiveSlot<R>& slot, const QString& code, int number, int position) {
    // A handle still open from an earlier operation is closed first, so the
    // slot never leaks a connection.
    if (slot.handle) vmx::VmxClose(slot.handle);
    vmx::Handle h = 0;
    G.IsamStatus = vmx::VmxOpen(ArchiveName(code), 0, 3, h, ArchivePassword());
    if (G.IsamStatus == vmx::Ok && !vmx::layoutMatches<R>(h)) {
        vmx::VmxClose(h);
        G.IsamStatus = vmx::BadArgument;
    }
    if (G.IsamStatus == vmx::Ok) slot.handle = h;
    ReportArchiveError(OpOpen, number, position);
}

template <class R> void CloseArchiveAt(ArchiveSlot<R>& slot, int number, int position) {
    G.IsamStatus = vmx::VmxClose(slot.handle);
    ReportArchiveError(OpClose, number, position);
}
