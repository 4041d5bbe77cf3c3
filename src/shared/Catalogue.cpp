/*
 * Holds the table of every archive and derives names from it in both directions. ArchivePaths
 * turns a code into a name from the data path, company and year. CatalogueLocation turns a name
 * back into its scope's database file and table code, and is installed as the archive library's
 * locator as soon as this layer is linked. The open and close routines tie each global slot to its
 * code, reporting number and positions. The ensure routines create the optional archives and their
 * first records inside one vmx::Operation, and the copy routines walk two records' fields in step,
 * choosing by field number whether to copy a field and from which array element.
 */
#include "shared/Catalogue.h"
#include "shared/DataLocks.h"

#include "shared/Errors.h"

#include <QtGlobal>

// Built once, on the first call, as a function-local static, so FindArchive and the locator may
// use it from any point of start-up.
const std::vector<ArchiveInfo>& Catalogue() {
    using S = ArchiveScope;
    static const std::vector<ArchiveInfo> table = {
        {"dataz", 3, S::Installation, 2, "x40$,$,$,$,%,%,$", 0, CompanyRecord::fieldNames},
        {"ct", 2, S::CompanyYear, 1, "$,$,$,$,$,$", 0, YearControlRecord::fieldNames},
        {"pc", 1, S::CompanyYear, 5,
         "x30$,$,$,$,$,$,x16$,$,$,$,x2$,$,x10$,$,$,$,%,%,%,%,%,A31$,A31$,A31$,$,$,$,#,#,#,#,#,#,$", 0, AccountRecord::fieldNames},
        {"pr", 4, S::CompanyYear, 10, "&,$", 0, CounterRecord::fieldNames},
        {"iv", 5, S::CompanyYear, 8, "$,x5$,$,x5$,#,$,$,#,$,#,x5$,$,x13$,x8$,#,#,$,$", 0, SalesRegisterLine::fieldNames},
        {"ia", 6, S::CompanyYear, 8, "$,x5$,$,$,x5$,#,$,$,#,$,#,x5$,$,x13$,x8$,#,#,$,$", 0, PurchaseRegisterLine::fieldNames},
        {"ic", 7, S::CompanyYear, 8, "$,x8$,$,#,$,$,#,#,x5$,x8$,#,#,$,$", 0, ReceiptsRegisterLine::fieldNames},
        {"tt", 25, S::CompanyYear, 8, "x8$,$,$,$,$", 0, RegistrationAccountLine::fieldNames},
        {"si", 11, S::CompanyYear, 1, "#############", 0, VatBalanceRecord::fieldNames},
        {"sd", 17, S::CompanyYear, 8, "$,$,x5$,#,x8$,$,x13$,$,$,$,$,#,#", 0, DeadlineRecord::fieldNames},
        {"sf", 19, S::CompanyYear, 8, "$,$,x5$,#,x8$,$,x13$,$,$,$", 0, SupplierDeadlineRecord::fieldNames},
        {"ma", 14, S::CompanyYear, 15,
         "x13$,x13$,x13$,x30$,x10$,$,$,#,$,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,$,$,#,#,#,$,$,#,#,$,$,$,$,A51#,$,$,#,#", 5120, ArticleRecord::fieldNames},
        {"mm", 15, S::CompanyYear, 8, "x2$,x8$,$,x13$,#,#,x5$,$,$,$,X10$,$,$,$,$,$", 5120, StockMovementRecord::fieldNames},
        {"xx", 12, S::CompanyYear, 8,
         "x6$,x6$,x6$,x6$,x6$,x7$,x6$,x6$,x7$,x6$,x6$,x6$,$,$,$,$,$,$,$,$,$,$,$,$,%,x5$,x5$,x6$,#,#,#,#,%,$,%,%,#,$,$,$,$,$,$,"
         "A401$,A401$,A401#,A401#,A401%,A401%,A401%,A401#,A401$,A401$,#,%,A25$,A25#,A25#,A25#,#,#,$,$,%,%,$,$,$,%,#,#,$,$,$,$,"
         "$,#,#,%,%,$,$,#,#", 32768, DocumentRecord::fieldNames},
        {"cc", 35, S::CompanyYear, 5, "x30$,$,$,$,$,$,$,$,$,$,#,#,#,#,#,$,$", 0, BankAccountRecord::fieldNames},
        {"cx", 36, S::CompanyYear, 8, "x5$,x8$,x13$,$,#,#,$,#,#,$,$", 0, CashMovementRecord::fieldNames},
        {"ssmod", 24, S::Company, 1, "$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$", 0, LayoutAssignment::fieldNames},
        {"fx", 37, S::Company, 1, "$,$,%,%,#,#,$,$", 0, SalesOfferRecord::fieldNames},
        {"ba", 34, S::Company, 5,
         "X30$,$,$,#,$,$,#,#,#,%,$,%,%,%,$,$,A61%,A61#,A61#,A61#,A61#,A61#,A61#,A61#,A61#,A61$,A61%,$,$,$,#,#,#", 0, AssetRecord::fieldNames},
        {"gg", 21, S::Installation, 30, "$,$", 0, DiaryRecord::fieldNames},
        {"civa", 9, S::Installation, VatCodeRecord::keyLength, VatCodeRecord::layoutText, 0, VatCodeRecord::fieldNames},
        {"cpag", 20, S::Installation, PaymentTermRecord::keyLength, PaymentTermRecord::layoutText, 0, PaymentTermRecord::fieldNames},
        {"param", 22, S::Installation, ParametersRecord::keyLength, ParametersRecord::layoutText, 0, ParametersRecord::fieldNames},
        {"parnot", 47, S::Installation, NoteParametersRecord::keyLength, NoteParametersRecord::layoutText, 0, NoteParametersRecord::fieldNames},
        {"nn", 48, S::Installation, NoteRecord::keyLength, NoteRecord::layoutText, 0, NoteRecord::fieldNames},
        {"modulo", 23, S::Installation, Type1Layout::keyLength, Type1Layout::layoutText, 0, Type1Layout::fieldNames},
        // The positioned-layout header has no number of its own: its messages
        // name the layouts ("modulo").
        {"modulo2", 23, S::Installation, 40, "%,%,#,#,$,#", 0, Type2LayoutHeader::fieldNames},
        {"modulo2c", 38, S::Installation, 43, "%,%,%,#,#,#,#,$,$,%,%,%,#,$,$,#,#,%,%,$,$,$,#,#,#,#,#,#", 0, Type2LayoutField::fieldNames},
        {"modulo2r", 39, S::Installation, 42, "%,#,$,$,%,%,%,#,$,#,%,$,$", 0, Type2LayoutRow::fieldNames},
    };
    return table;
}

// A linear search on the exact, case-sensitive code that returns nullptr for an unknown code;
// archive() then falls back to the installation scope, and CreateArchive answers BadArgument.
const ArchiveInfo* FindArchive(const QString& code) {
    for (const ArchiveInfo& a : Catalogue())
        if (code == QLatin1String(a.code)) return &a;
    return nullptr;
}

// A snapshot of the globals: a later change to G is not seen by a value already taken.
ArchivePaths ArchivePaths::current() { return ArchivePaths{G.DataPath, G.CompanyCode, G.FiscalYear}; }

QString ArchivePaths::archive(const QString& code) const {
    const ArchiveInfo* a = FindArchive(code);
    // An unknown code is named as an installation archive, which is the data path followed by the
    // code.
    const ArchiveScope scope = a ? a->scope : ArchiveScope::Installation;
    switch (scope) {
    case ArchiveScope::Installation: return dataPath + code;
    case ArchiveScope::Company: return dataPath + company + code;
    // The year comes before the company: dataPath "D/", year "2024", company "AB" and code "pc"
    // give "D/2024ABpc".
    case ArchiveScope::CompanyYear: return dataPath + year + company + code;
    }
    // Reached only by a scope value outside the three enumerators, for which the name is empty.
    return {};
}

namespace {
// All installation archives share "archivi.tdb" in the folder; company and company-year archives
// share one database per prefix, so prefix "2024AB" gives "2024AB.tdb".
QString scopeDatabase(const QString& folder, ArchiveScope scope, const QString& prefix) {
    if (scope == ArchiveScope::Installation) return folder + QStringLiteral("archivi.tdb");
    return folder + prefix + QStringLiteral(".tdb");
}
// Needs at least five characters with the first four digits, so a bare "2024" is refused and a
// company-year name must carry a company part after the year.
bool isYearPrefix(const QString& p) {
    if (p.size() <= 4) return false;
    for (int i = 0; i < 4; ++i)
        if (!p.at(i).isDigit()) return false;
    return true;
}
}  // namespace

QString ArchivePaths::database(ArchiveScope scope) const {
    // The installation scope ignores the prefix; company uses the company alone, and company-year
    // uses year then company, as archive() builds names.
    return scopeDatabase(dataPath, scope, scope == ArchiveScope::CompanyYear ? year + company : company);
}

vmx::Location CatalogueLocation(const QString& name) {
    // With no '/' the slash index is -1, which makes the folder empty and the base the whole name.
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    const QString folder = name.left(slash + 1), base = name.mid(slash + 1);
    const ArchiveInfo* best = nullptr;
    for (const ArchiveInfo& a : Catalogue()) {
        const QString code = QLatin1String(a.code);
        // A code that does not end the base is skipped, and so is one no longer than the best
        // match so far; the longest fitting code wins, and among equal lengths the first in the
        // table stays.
        if (!base.endsWith(code) || (best && qstrlen(best->code) >= qstrlen(a.code))) continue;
        const QString prefix = base.left(base.size() - code.size());
        // An installation archive needs nothing before its code; a company archive needs a prefix
        // that is not year-shaped; a company-year archive needs a year-shaped one.
        const bool fits = a.scope == ArchiveScope::Installation ? prefix.isEmpty()
                          : a.scope == ArchiveScope::Company    ? !prefix.isEmpty() && !isYearPrefix(prefix)
                                                                : isYearPrefix(prefix);
        if (fits) best = &a;
    }
    if (!best) return {};  // not an archive of the catalogue: the library's own place
    // Recomputed for the winner, because the loop's last prefix belongs to whichever candidate was
    // tried last.
    const QString prefix = base.left(base.size() - int(qstrlen(best->code)));
    // The database is placed in the name's own folder, not in dataPath, and the table inside it is
    // named by the code.
    return vmx::Location{scopeDatabase(folder, best->scope, prefix), QLatin1String(best->code)};
}

void InstallCatalogueLocator() { vmx::setLocator(CatalogueLocation); }

namespace {
// The catalogue's names hold wherever the shared layer is linked.
const bool locatorInstalled = (InstallCatalogueLocator(), true);
}  // namespace

QString ArchiveName(const QString& code) { return ArchivePaths::current().archive(code); }

// The table keeps layout and column text as Latin-1 char strings; the columns reach the library as
// a list split on commas.
qint16 CreateArchive(const QString& code, const QString& name) {
    const ArchiveInfo* a = FindArchive(code);
    if (!a) return vmx::BadArgument;
    return vmx::VmxCreate(name, a->keyLength, a->sizeHint, 0, 0, QString::fromLatin1(a->layout),
                          QString::fromLatin1(a->columns).split(QLatin1Char(',')));
}

// Same call as CreateArchive; the status is also stored in G.IsamStatus, and nothing reports it.
qint16 CreateCatalogueArchive(const QString& code, const QString& name) { return G.IsamStatus = CreateArchive(code, name); }

QString ArchivePassword() {
    return qEnvironmentVariable("TAVRO_ARCHIVE_PASSWORD");
}

// Each expansion defines an open/close pair for one slot, using the same archive number with
// separate open and close positions. Unlike the assets, bank and offer routines below, no ensure
// step runs before the open.
#define OPEN_CLOSE(OpenFn, CloseFn, slot, code, number, openPos, closePos) \
    void OpenFn() { OpenArchiveAt(G.slot, QStringLiteral(code), number, openPos); } \
    void CloseFn() { CloseArchiveAt(G.slot, number, closePos); }

// param and parnot share positions 1310 and 1313, so their reports differ only by archive number.
OPEN_CLOSE(OpenParametersArchive, CloseParametersArchive, param, "param", 22, 1310, 1313)
OPEN_CLOSE(OpenPaymentTermsArchive, ClosePaymentTermsArchive, cpag, "cpag", 20, 21, 40)
OPEN_CLOSE(OpenPurchaseVatArchive, ClosePurchaseVatArchive, ia, "ia", 6, 23, 42)
OPEN_CLOSE(OpenReceiptsVatArchive, CloseReceiptsVatArchive, ic, "ic", 7, 24, 43)
OPEN_CLOSE(OpenSalesVatArchive, CloseSalesVatArchive, iv, "iv", 5, 25, 44)
OPEN_CLOSE(OpenArticlesArchive, CloseArticlesArchive, ma, "ma", 14, 26, 45)
OPEN_CLOSE(OpenStockMovementsArchive, CloseStockMovementsArchive, mm, "mm", 15, 28, 47)
OPEN_CLOSE(OpenLayoutsArchive, CloseLayoutsArchive, modulo, "modulo", 23, 29, 48)
OPEN_CLOSE(OpenLayoutChoiceArchive, CloseLayoutChoiceArchive, ssmod, "ssmod", 24, 30, 49)
OPEN_CLOSE(OpenCustomerDeadlinesArchive, CloseCustomerDeadlinesArchive, sd, "sd", 17, 32, 50)
OPEN_CLOSE(OpenSupplierDeadlinesArchive, CloseSupplierDeadlinesArchive, sf, "sf", 19, 33, 51)
OPEN_CLOSE(OpenVatBalancesArchive, CloseVatBalancesArchive, si, "si", 11, 34, 52)
OPEN_CLOSE(OpenAccountLinesArchive, CloseAccountLinesArchive, tt, "tt", 25, 36, 54)
OPEN_CLOSE(OpenDocumentsArchive, CloseDocumentsArchive, xx, "xx", 12, 37, 55)
OPEN_CLOSE(OpenNoteParametersArchive, CloseNoteParametersArchive, parnot, "parnot", 47, 1310, 1313)

void OpenAssetsArchive() {
    // Makes the archive first if it is missing. A failed ensure has already been reported, and the
    // open then reports its own status too.
    EnsureAssetsArchive();
    OpenArchiveAt(G.ba, QStringLiteral("ba"), 34, 9722);
}
void CloseAssetsArchive() { CloseArchiveAt(G.ba, 34, 3008); }
void OpenBankAccountsArchive() {
    // Both bank archives are ensured together, whichever of the two is being opened.
    EnsureBankArchives();
    OpenArchiveAt(G.cc, QStringLiteral("cc"), 35, 1318);
}
void CloseBankAccountsArchive() { CloseArchiveAt(G.cc, 35, 1318); }
void OpenCashMovementsArchive() {
    EnsureBankArchives();
    OpenArchiveAt(G.cx, QStringLiteral("cx"), 36, 1318);
}
void CloseCashMovementsArchive() { CloseArchiveAt(G.cx, 36, 1318); }
void OpenSalesOffersArchive() {
    EnsureSalesOffersArchive();
    OpenArchiveAt(G.fx, QStringLiteral("fx"), 37, 1318);
}
void CloseSalesOffersArchive() { CloseArchiveAt(G.fx, 37, 1318); }

void OpenType2LayoutArchives() {
    // The header table is reported under layout number 23, as its catalogue entry is; all three
    // open at position 29 and close at 48, like OpenLayoutsArchive.
    OpenArchiveAt(G.modulo2, QStringLiteral("modulo2"), 23, 29);
    OpenArchiveAt(G.modulo2c, QStringLiteral("modulo2c"), 38, 29);
    OpenArchiveAt(G.modulo2r, QStringLiteral("modulo2r"), 39, 29);
}
void CloseType2LayoutArchives() {
    CloseArchiveAt(G.modulo2, 23, 48);
    CloseArchiveAt(G.modulo2c, 38, 48);
    CloseArchiveAt(G.modulo2r, 39, 48);
}

// The register is opened by every running program: from then on it holds the
// installation shared, and the year whose marker it opens (see DataLocks).
void OpenCompanyRegister() {
    // The installation is held before the register opens, so every program holds it from its first
    // archive on.
    datalocks::HoldInstallation(G.DataPath);
    OpenArchiveAt(G.dataz, QStringLiteral("dataz"), 3, 113);
}
void OpenVatCodesArchive() { OpenArchiveAt(G.civa, QStringLiteral("civa"), 9, 112); }
void OpenCountersArchive() { OpenArchiveAt(G.pr, QStringLiteral("pr"), 4, 1302); }
void OpenYearControlArchive() {
    // Holds the year from the current DataPath, CompanyCode and FiscalYear, so these must be set
    // before this call.
    datalocks::HoldYear(G.DataPath, G.CompanyCode, G.FiscalYear);
    OpenArchiveAt(G.ct, QStringLiteral("ct"), 2, 1304);
}
void OpenChartArchive() { OpenArchiveAt(G.pc, QStringLiteral("pc"), 1, 1305); }

void CloseCompanyYearArchives() {
    // Each close is skipped for a slot with no handle, so this may run when the year's archives
    // were never opened.
    if (G.ct.handle) CloseArchiveAt(G.ct, 2, 87);
    if (G.pc.handle) CloseArchiveAt(G.pc, 1, 88);
    if (G.pr.handle) CloseArchiveAt(G.pr, 4, 89);
}

void CloseMainArchives() {
    if (G.dataz.handle) CloseArchiveAt(G.dataz, 3, 85);
    if (G.civa.handle) CloseArchiveAt(G.civa, 9, 86);
    // The year archives are closed after the two installation archives.
    CloseCompanyYearArchives();
}

// ---- copy routines ----
namespace {

// Calls f(fieldNo, from, to) for each pair of fields of two records of one type.
template <class R, class F> void forEachFieldPair(const R& from, R& to, F&& f) {
    // Gathers the destination's field addresses first, then walks the source in the same order and
    // casts the n-th address back to that field's type. This depends on two walks over one type R
    // visiting the same types in the same order. Field numbers start at 1.
    std::vector<void*> targets;
    to.fields([&](auto& x) { targets.push_back(&x); });
    int n = 0;
    // fields() takes a non-const visitor; the source's fields are only read here.
    const_cast<R&>(from).fields([&](auto& x) {
        using T = std::remove_reference_t<decltype(x)>;
        f(n + 1, x, *static_cast<T*>(targets[std::size_t(n)]));
        ++n;
    });
}

// For a scalar field the start element is ignored and the whole value is copied.
template <class T> void copyField(const T& a, T& b, int) { b = a; }
template <class T, std::size_t N> void copyField(const std::array<T, N>& a, std::array<T, N>& b, int fromElement) {
    // Elements before fromElement keep what the destination held.
    for (std::size_t i = std::size_t(fromElement); i < N; ++i) b[i] = a[i];
}

// Copies the fields for which `firstElement(fieldNo)` is not negative; arrays
// from that element on.
template <class R, class P> void copyRecord(const R& from, R& to, P&& firstElement) {
    forEachFieldPair(from, to, [&](int no, const auto& a, auto& b) {
        const int start = firstElement(no);
        // A negative start leaves the field as the write buffer has it.
        if (start >= 0) copyField(a, b, start);
    });
}

}  // namespace

void CopyParametersRecord(const ParametersRecord& from, ParametersRecord& to) {
    // Every table from element 0: the first payment type lives there.
    copyRecord(from, to, [](int) { return 0; });
}

void CopyAccountRecord(const AccountRecord& from, AccountRecord& to) {
    // Fields 1 to 21 are copied whole; arrays among 22 to 25 are copied from element 1; fields
    // from 26 on are kept. For example, field 23 gives 1 and field 30 gives -1.
    copyRecord(from, to, [](int no) { return no <= 25 ? (no >= 22 ? 1 : 0) : -1; });
}

void CopyDocumentRecord(const DocumentRecord& from, DocumentRecord& to) {
    copyRecord(from, to, [](int no) {
        // Fields 81 and 82 are never carried over; every other field outside 44 to 53 is copied
        // whole.
        if (no == 81 || no == 82) return -1;
        if (no >= 44 && no <= 53) return 1;  // the row tables
        return 0;
    });
}

void CopyArticleRecord(const ArticleRecord& from, ArticleRecord& to) {
    copyRecord(from, to, [](int no) {
        // Field 38 keeps its element 0. Fields 1 to 37 and 41 are copied whole, while 39, 40 and
        // 42 onward are kept.
        if (no == 38) return 1;  // price lists 1 to 50
        return (no <= 38 || no == 41) ? 0 : -1;
    });
}

// Only the first nine fields carry over, and the rest come from the write buffer.
void CopyCustomerDeadlineRecord(const DeadlineRecord& from, DeadlineRecord& to) { copyRecord(from, to, [](int no) { return no <= 9 ? 0 : -1; }); }
void CopySupplierDeadlineRecord(const SupplierDeadlineRecord& from, SupplierDeadlineRecord& to) {
    copyRecord(from, to, [](int no) { return no <= 9 ? 0 : -1; }); }
void CopyAssetRecord(const AssetRecord& from, AssetRecord& to) { copyRecord(from, to, [](int) { return 0; }); }
void CopyBankAccountRecord(const BankAccountRecord& from, BankAccountRecord& to) { copyRecord(from, to, [](int) { return 0; }); }
// Only the counter value is carried; the buffer's other fields stay as they are.
void CounterToWriteBuffer(const CounterRecord& from, CounterRecord& to) { to.counterValue = from.counterValue; }

void ClearArticleRecord(ArticleRecord& article) {
    // Fields are counted from 1 in fields() order, so field numbers here match those of the copy
    // routines.
    int no = 0;
    article.fields([&no](auto& x) {
        ++no;
        if (no == 33 || no == 39 || no == 40 || no == 42) return;
        using T = std::remove_reference_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::array<double, 51>>) {
            // A 51-double table is zeroed from element 1 to 50, and its element 0 is kept.
            for (std::size_t i = 1; i <= 50; ++i) x[i] = 0;
        } else {
            // Every other field is reset to its value-initialised default.
            x = T{};
        }
    });
}

// ---- ensure routines ----
// Each makes its archive and writes its first records in one operation, so
// that no stop in between leaves an archive without them.  An archive that
// another workstation made a moment ago is left as it is.  Whether the
// archive is there is decided by a read of its database, after a journal a
// killed writer left has been played back.  The sales offers' one record,
// which every reader of the archive expects, is written when the archive is
// found without it.  (A year may well have no cash account: the bank
// accounts are not given one again.)

namespace {
template <class R> qint16 addFirstRecord(const QString& name, const QString& key, const R& record) {
    // Opens a handle of its own and closes it again. The Add mode is what lets a record already
    // written under the key come back as DuplicateKey, as repairFirstRecord expects.
    vmx::Handle own = 0;
    qint16 st = vmx::VmxOpen(name, 0, 3, own, ArchivePassword());
    if (st == vmx::Ok) {
        st = vmx::VmxPut(own, key, record, vmx::Add);
        vmx::VmxClose(own);
    }
    return st;
}

// The first record of an archive that exists, written when it is missing;
// the failure of a write is reported with `number` and `position`.  An
// archive that does not open is left to the open routine that follows.
template <class R> qint16 repairFirstRecord(const QString& name, const QString& key, const R& record, int number,
                                            int position) {
    vmx::Handle own = 0;
    // An archive that does not open is treated as nothing to repair.
    if (vmx::VmxOpen(name, 0, 3, own, ArchivePassword()) != vmx::Ok) return vmx::Ok;
    R found;
    QString f, p;
    qint16 st = vmx::VmxGet(own, 0, vmx::Find, key, f, p, found);
    vmx::VmxClose(own);
    // Only NotFound leads to a write; a found record, or any other read status, answers Ok.
    if (st != vmx::NotFound) return vmx::Ok;
    // The write runs inside op, and commit is called only when the add succeeded.
    vmx::Operation op;
    st = addFirstRecord(name, key, record);
    if (st == vmx::DuplicateKey) return vmx::Ok;  // another workstation wrote it meanwhile
    if (st == vmx::Ok) st = op.commit();
    return ReportStatus(st, OpWrite, number, position);
}

BankAccountRecord cashAccount() {
    // Apart from its name, the cash account keeps every default field value.
    BankAccountRecord cash;
    cash.bankAccountName = QStringLiteral("Cassa contante");
    return cash;
}
}  // namespace

qint16 EnsureAssetsArchive() {
    const QString name = ArchiveName(QStringLiteral("ba"));
    // An archive found here, or one a racing create reports as AlreadyExists, returns Ok without
    // touching the counters.
    if (vmx::archiveExists(name)) return vmx::Ok;
    vmx::Operation op;
    qint16 st = CreateArchive(QStringLiteral("ba"), name);
    if (st == vmx::AlreadyExists) return vmx::Ok;
    if (ReportStatus(st, OpCreate, 34, 2339) != vmx::Ok) return st;
    // Writes a default counter named "ba" through G.pr.handle, so the counters archive must
    // already be open. Store is used, unlike the Add of addFirstRecord, and it shares op with the
    // creation.
    st = ReportStatus(vmx::VmxPut(G.pr.handle, QStringLiteral("ba"), CounterRecord{}, vmx::Store), OpWrite, 4, 3200);
    return st == vmx::Ok ? op.commit() : st;
}

qint16 EnsureBankArchives() {
    const QString ccName = ArchiveName(QStringLiteral("cc"));
    const QString cxName = ArchiveName(QStringLiteral("cx"));
    const bool ccMissing = !vmx::archiveExists(ccName);
    const bool cxMissing = !vmx::archiveExists(cxName);
    // Nothing is done when both archives exist.
    if (!ccMissing && !cxMissing) return vmx::Ok;
    // Only what is missing is created: an archive that exists keeps its
    // records, and the movement counter is set only for a new movement archive.
    vmx::Operation op;
    if (ccMissing) {
        qint16 st = CreateArchive(QStringLiteral("cc"), ccName);
        if (st != vmx::AlreadyExists) {
            if (ReportStatus(st, OpCreate, 35, 678) != vmx::Ok) return st;
            // The cash account is the new bank archive's only first record, under key "99999".
            st = addFirstRecord(ccName, QStringLiteral("99999"), cashAccount());
            if (st != vmx::Ok) return ReportStatus(st, OpWrite, 35, 678);
        }
    }
    if (cxMissing) {
        qint16 st = CreateArchive(QStringLiteral("cx"), cxName);
        if (st != vmx::AlreadyExists) {
            if (ReportStatus(st, OpCreate, 36, 679) != vmx::Ok) return st;
            // The movement counter "mcc" goes to the counters archive, so G.pr must be open, as
            // for the assets counter.
            st = ReportStatus(vmx::VmxPut(G.pr.handle, QStringLiteral("mcc"), CounterRecord{}, vmx::Store), OpWrite, 4,
                              3200);
            if (st != vmx::Ok) return st;
        }
    }
    // One commit covers whatever was created and written in both branches.
    return op.commit();
}

qint16 EnsureSalesOffersArchive() {
    const QString name = ArchiveName(QStringLiteral("fx"));
    // An existing archive is only checked for its record "1", which is added when missing.
    if (vmx::archiveExists(name)) return repairFirstRecord(name, QStringLiteral("1"), SalesOfferRecord{}, 37, 678);
    vmx::Operation op;
    qint16 st = CreateArchive(QStringLiteral("fx"), name);
    if (st == vmx::AlreadyExists) return vmx::Ok;
    if (ReportStatus(st, OpCreate, 37, 678) != vmx::Ok) return st;
    // The first offer record is written through its own handle before the operation commits.
    st = addFirstRecord(name, QStringLiteral("1"), SalesOfferRecord{});
    if (st != vmx::Ok) return ReportStatus(st, OpWrite, 37, 678);
    return op.commit();
}
