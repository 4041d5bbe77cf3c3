// The archive catalogue: record types against the layouts archives are created
// with, the names of the three scopes, the open and close routines with their
// numbers and positions, the copy routines, and the routines that bring the
// optional archives into being.

#include "shared/Catalogue.h"
#include "tests/support/AllRecords.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Carriage return that separates the four lines of an error message; in the error log each one
// appears as a space instead.
const QString kCr(QChar(13));

// Builds the message text expected for a failed archive routine. A status or position of zero or
// more gets one leading space and a negative one none, so status 9 reads "Errore:  9" with two
// spaces and -1 reads "Errore: -1". The four labelled lines are joined by kCr, with none after the
// last.
QString fourLines(int status, const QString& op, const QString& archive, int pos) {
    auto num = [](int n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); };
    return QStringLiteral("Errore: ") + num(status) + kCr + QStringLiteral("Operazione: ") + op + kCr +
           QStringLiteral("Archivio: ") + archive + kCr + QStringLiteral("Posizione: ") + num(pos);
}

// The text of the last entry of the error log.
QString lastLogText(const testsupport::TestData& data) {
    // Splits the log on CR LF and takes the third piece from the end. With fewer than three pieces
    // the result is empty, so a check that expects a non-empty entry fails rather than indexing
    // out of range.
    const QStringList lines = data.errorLog().split(QStringLiteral("\r\n"));
    return lines.size() >= 3 ? lines[lines.size() - 3] : QString();
}

// Opens a fresh handle on the catalogue archive of code, adds one record in Add mode and closes
// the handle. A failed ASSERT returns from this helper only; the calling test keeps running with
// the failure recorded.
template <class R> void addRecord(const QString& code, const QString& key, const R& r) {
    vmx::Handle h = 0;
    ASSERT_EQ(vmx::VmxOpen(ArchiveName(code), 0, 3, h, QString()), vmx::Ok);
    ASSERT_EQ(vmx::VmxPut(h, key, r, vmx::Add), vmx::Ok);
    vmx::VmxClose(h);
}

// For each record slot, the type's layout text and key length must equal its catalogue entry, and
// the parsed layout's signature must equal the one derived from the type. An archive created from
// the catalogue must open with that key length and accept the type. The slot codes must then equal
// the catalogue codes as a set, so a slot without an entry, or an entry without a slot, fails.
TEST(CatalogueLayouts, EveryRecordTypeMatchesTheLayoutItsArchiveIsCreatedWith) {
    testsupport::TestData data(false);
    QSet<QString> seen;
    testsupport::ForEachSlot([&](const char* code, auto& slot) {
        using R = typename std::remove_reference_t<decltype(slot)>::Record;
        SCOPED_TRACE(code);
        seen.insert(QLatin1String(code));
        const ArchiveInfo* a = FindArchive(QLatin1String(code));
        // An ASSERT inside the lambda ends only this slot's call; the walk goes on with the next
        // slot.
        ASSERT_NE(a, nullptr);
        EXPECT_STREQ(R::layoutText, a->layout);
        vmx::Layout layout;
        // The signature is compared only after the layout text parses.
        ASSERT_TRUE(layout.parse(QLatin1String(a->layout)));
        EXPECT_EQ(rec::signatureOf<R>(), layout.signature());
        EXPECT_EQ(R::keyLength, a->keyLength);

        // An archive made from the catalogue opens with that key length and
        // takes the record type.
        const QString name = data.dir() + QStringLiteral("prova-") + QLatin1String(code);
        ASSERT_EQ(CreateCatalogueArchive(QLatin1String(code), name), vmx::Ok);
        vmx::Handle h = 0;
        ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
        EXPECT_EQ(vmx::keyLengthOf(h), a->keyLength);
        EXPECT_TRUE(vmx::layoutMatches<R>(h));
        vmx::VmxClose(h);
    });
    QSet<QString> catalogued;
    // The set keeps one copy of each code, so the final set comparison alone would miss a code
    // listed twice; this loop reports each repeat.
    for (const ArchiveInfo& a : Catalogue()) {
        EXPECT_FALSE(catalogued.contains(QLatin1String(a.code))) << a.code << " twice in the catalogue";
        catalogued.insert(QLatin1String(a.code));
    }
    EXPECT_EQ(seen, catalogued);
}

// Checks each catalogue name by scope. Codes in the installation list get the path and the code,
// and codes in the company list get the company code in between. Any other code also gets the year
// before the company code, so a code c in neither list expects "/dati/2024AD" + c.
TEST(CatalogueNames, EachScopeBuildsItsName) {
    testsupport::TestData data(false);
    G.DataPath = QStringLiteral("/dati/");
    G.CompanyCode = QStringLiteral("AD");
    G.FiscalYear = QStringLiteral("2024");
    const QStringList installation = {QStringLiteral("dataz"),  QStringLiteral("gg"),       QStringLiteral("civa"),
                                      QStringLiteral("cpag"),   QStringLiteral("param"),    QStringLiteral("parnot"),
                                      QStringLiteral("nn"),     QStringLiteral("modulo"),   QStringLiteral("modulo2"),
                                      QStringLiteral("modulo2c"), QStringLiteral("modulo2r")};
    const QStringList company = {QStringLiteral("ssmod"), QStringLiteral("fx"), QStringLiteral("ba")};
    for (const ArchiveInfo& a : Catalogue()) {
        const QString code = QLatin1String(a.code);
        const QString expected = installation.contains(code) ? QStringLiteral("/dati/") + code
                                 : company.contains(code)    ? QStringLiteral("/dati/AD") + code
                                                             : QStringLiteral("/dati/2024AD") + code;
        EXPECT_EQ(ArchiveName(code), expected);
    }
    // The work archives of the index rebuild live in the data directory.
    EXPECT_EQ(ArchiveName(QStringLiteral("temppc")), QStringLiteral("/dati/temppc"));
}

// An open routine and its close routine.
struct Routine {
    // Catalogue code; ArchiveName turns it into the archive's name.
    const char* code;
    void (*open)();
    void (*close)();
    // Text the error reports show after "Archivio:"; empty for parnot.
    const char* archiveName;
    // Shown after "Posizione:" when the open fails; closePosition is shown when a close fails.
    int openPosition;
    int closePosition;
    // Ensured routines are expected to fail with DiskError on a damaged archive; the others fail
    // with Missing on an absent one.
    bool ensured;  // brings its archive into being when missing
};

// parnot shares param's positions and has no archive name. The last four rows are the ensured
// archives.
const Routine kRoutines[] = {
    {"param", OpenParametersArchive, CloseParametersArchive, "parametri", 1310, 1313, false},
    {"cpag", OpenPaymentTermsArchive, ClosePaymentTermsArchive, "codici pag.", 21, 40, false},
    {"ia", OpenPurchaseVatArchive, ClosePurchaseVatArchive, "iva acquisti", 23, 42, false},
    {"ic", OpenReceiptsVatArchive, CloseReceiptsVatArchive, "iva corrisp.", 24, 43, false},
    {"iv", OpenSalesVatArchive, CloseSalesVatArchive, "iva vendite", 25, 44, false},
    {"ma", OpenArticlesArchive, CloseArticlesArchive, "magazzino", 26, 45, false},
    {"mm", OpenStockMovementsArchive, CloseStockMovementsArchive, "movim. magazzino", 28, 47, false},
    {"modulo", OpenLayoutsArchive, CloseLayoutsArchive, "modulo", 29, 48, false},
    {"ssmod", OpenLayoutChoiceArchive, CloseLayoutChoiceArchive, "scelta modulo", 30, 49, false},
    {"sd", OpenCustomerDeadlinesArchive, CloseCustomerDeadlinesArchive, "scad. clienti rd", 32, 50, false},
    {"sf", OpenSupplierDeadlinesArchive, CloseSupplierDeadlinesArchive, "scad. fornitori", 33, 51, false},
    {"si", OpenVatBalancesArchive, CloseVatBalancesArchive, "saldi iva", 34, 52, false},
    {"tt", OpenAccountLinesArchive, CloseAccountLinesArchive, "tt", 36, 54, false},
    {"xx", OpenDocumentsArchive, CloseDocumentsArchive, "documenti", 37, 55, false},
    {"parnot", OpenNoteParametersArchive, CloseNoteParametersArchive, "", 1310, 1313, false},
    {"ba", OpenAssetsArchive, CloseAssetsArchive, "beni amm.", 9722, 3008, true},
    {"cc", OpenBankAccountsArchive, CloseBankAccountsArchive, "conti correnti", 1318, 1318, true},
    {"cx", OpenCashMovementsArchive, CloseCashMovementsArchive, "mov. cassa", 1318, 1318, true},
    {"fx", OpenSalesOffersArchive, CloseSalesOffersArchive, "offerta vendita", 1318, 1318, true},
};

// Leaves an archive that exists but cannot be opened: its table stands, its
// layout no longer reads.
void damage(const QString& code) {
    // commitAll comes first so the library's pending writes reach the database before a second
    // connection edits it. The busy timeout lets the update wait up to 5000 ms for a lock still
    // held. The layout row is found by the archive's code.
    const QString name = ArchiveName(code);
    vmx::commitAll();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(vmx::databaseFile(name).toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    const QByteArray sql = "UPDATE _layouts SET layout = 'zz' WHERE tbl = '" + code.toUtf8() + "'";
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Returns an empty array when the file cannot be opened. The ensured case compares a snapshot with
// a later read, so any write made by the failed open shows as a difference.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// For each routine in order: a clean open and close, a second close of the closed handle, then an
// open that must fail.
TEST(CatalogueRoutines, OpenAndCloseReportWithTheirArchiveNumbersAndPositions) {
    testsupport::TestData data;
    QTemporaryDir empty;
    for (const Routine& r : kRoutines) {
        SCOPED_TRACE(r.code);
        // Drops the previous routine's messages, so the size and index checks below count only
        // this routine's.
        data.responder.clear();

        // Opens and closes cleanly on the archives of a company and year.
        r.open();
        EXPECT_EQ(G.IsamStatus, 0);
        r.close();
        EXPECT_EQ(G.IsamStatus, 0);
        // The streamed text is built only when the assertion fails, so messages()[0] is read only
        // when at least one message exists.
        ASSERT_TRUE(data.responder.messages().empty()) << data.responder.messages()[0].text.toStdString();

        // A close of a handle that is not open: beep and log, no message.
        data.platform.beeps = 0;
        r.close();
        EXPECT_EQ(G.IsamStatus, vmx::BadHandle);
        EXPECT_TRUE(data.responder.messages().empty());
        EXPECT_EQ(data.platform.beeps, 1);
        // Expects the four-line text with each CR turned into a space, carrying status 9 and the
        // routine's close position.
        EXPECT_EQ(lastLogText(data), QStringLiteral("Errore:  9 Operazione: chiusura file Archivio: ") +
                                         QLatin1String(r.archiveName) + QStringLiteral(" Posizione: ") +
                                         QLatin1Char(' ') + QString::number(r.closePosition));

        // A failed open: a missing archive, or for the archives brought into
        // being on first use, one that exists but cannot be opened, which is
        // never created over.
        const QString file = vmx::databaseFile(ArchiveName(QLatin1String(r.code)));
        QByteArray before;
        // Ensured archives are damaged rather than removed, because a missing one would be
        // created. The ba and mcc counters, which the ensure tests below show being reset to zero
        // on creation, are set to 5 and committed. With the file snapshot, this lets the later
        // checks prove the failed open created nothing over the damaged archive.
        if (r.ensured) {
            damage(QLatin1String(r.code));
            data.setCounter(QStringLiteral("ba"), 5);
            data.setCounter(QStringLiteral("mcc"), 5);
            vmx::commitAll();
            before = fileBytes(file);
        } else {
            // The other routines get an empty directory as data path, so their archive is missing.
            G.DataPath = empty.path() + QLatin1Char('/');
        }
        const int status = r.ensured ? vmx::DiskError : vmx::Missing;
        r.open();
        EXPECT_EQ(G.IsamStatus, status);
        const QString fourLineText =
            fourLines(status, QStringLiteral("apertura file"), QLatin1String(r.archiveName), r.openPosition);
        // A failed open gives exactly two messages: a heading, ERRORE DISCO for DiskError or
        // ERRORE DOS for Missing, then the four-line text.
        ASSERT_EQ(data.responder.messages().size(), 2u);
        EXPECT_EQ(data.responder.messages()[0].text,
                  r.ensured ? QStringLiteral("ERRORE DISCO") : QStringLiteral("ERRORE DOS"));
        EXPECT_EQ(data.responder.messages()[1].text, fourLineText);
        EXPECT_EQ(lastLogText(data), QString(fourLineText).replace(kCr, QStringLiteral(" ")));
        // Restores the data path, so the next routine opens on the company's archives again.
        G.DataPath = data.dir();
        if (r.ensured) {
            EXPECT_EQ(fileBytes(file), before);
            EXPECT_EQ(data.counter(QStringLiteral("ba")), 5);
            EXPECT_EQ(data.counter(QStringLiteral("mcc")), 5);
        }
    }
}

TEST(CatalogueRoutines, MainArchivesReportTheirOpenPositions) {
    testsupport::TestData data;
    // Each open below fails in an empty data directory. By the end the count must have dropped by
    // the three company handles and no others.
    const int companyHandles = vmx::openHandleCount();  // ct, pc and pr
    QTemporaryDir empty;
    G.DataPath = empty.path() + QLatin1Char('/');
    struct Main {
        void (*open)();
        const char* archiveName;
        int position;
    };
    // Each main archive reports status 13 at its own position; only the second message, the
    // four-line text, is compared.
    const Main mains[] = {{OpenCompanyRegister, "azienda", 113},  {OpenVatCodesArchive, "codici iva", 112},
                          {OpenCountersArchive, "progressivi", 1302}, {OpenYearControlArchive, "ct", 1304},
                          {OpenChartArchive, "piano conti", 1305}};
    for (const Main& m : mains) {
        SCOPED_TRACE(m.archiveName);
        data.responder.clear();
        m.open();
        EXPECT_EQ(G.IsamStatus, vmx::Missing);
        ASSERT_EQ(data.responder.messages().size(), 2u);
        EXPECT_EQ(data.responder.messages()[1].text,
                  fourLines(13, QStringLiteral("apertura file"), QLatin1String(m.archiveName), m.position));
    }
    // The handles of the company that was open are not left behind.
    EXPECT_EQ(G.ct.handle, 0);
    EXPECT_EQ(G.pc.handle, 0);
    EXPECT_EQ(G.pr.handle, 0);
    // The three company slots must be zero and the count three lower, so those handles were closed
    // and not just forgotten.
    EXPECT_EQ(vmx::openHandleCount(), companyHandles - 3);
}

TEST(CatalogueRoutines, MainArchivesOpenAndCloseTogether) {
    testsupport::TestData data;
    const int companyHandles = vmx::openHandleCount();  // ct, pc and pr
    ASSERT_EQ(CreateCatalogueArchive(QStringLiteral("dataz"), ArchiveName(QStringLiteral("dataz"))), vmx::Ok);
    OpenCompanyRegister();
    EXPECT_EQ(G.IsamStatus, 0);
    OpenVatCodesArchive();
    EXPECT_EQ(G.IsamStatus, 0);
    // A second open of the same archive reuses its slot and leaks nothing.
    const int handles = vmx::openHandleCount();
    OpenCountersArchive();
    EXPECT_EQ(G.IsamStatus, 0);
    EXPECT_EQ(vmx::openHandleCount(), handles);
    CloseMainArchives();
    EXPECT_EQ(G.dataz.handle, 0);
    EXPECT_EQ(G.civa.handle, 0);
    EXPECT_EQ(G.ct.handle, 0);
    EXPECT_EQ(G.pc.handle, 0);
    EXPECT_EQ(G.pr.handle, 0);
    // CloseMainArchives must also close the dataz and civa handles opened here, so the count ends
    // three below the start. No message and an empty log show that none of the closes failed.
    EXPECT_EQ(vmx::openHandleCount(), companyHandles - 3);
    EXPECT_TRUE(data.responder.messages().empty());
    EXPECT_TRUE(data.errorLog().isEmpty());
}

TEST(CatalogueRoutines, PositionedLayoutArchivesOpenOneAfterTheOther) {
    testsupport::TestData data(false);
    const int handles = vmx::openHandleCount();
    // One call opens all three type 2 layout archives; each slot must get a handle, and closing
    // must bring the count back.
    OpenType2LayoutArchives();
    EXPECT_EQ(G.IsamStatus, 0);
    EXPECT_NE(G.modulo2.handle, 0);
    EXPECT_NE(G.modulo2c.handle, 0);
    EXPECT_NE(G.modulo2r.handle, 0);
    CloseType2LayoutArchives();
    EXPECT_EQ(G.IsamStatus, 0);
    EXPECT_TRUE(data.responder.messages().empty());
    EXPECT_EQ(vmx::openHandleCount(), handles);

    QTemporaryDir empty;
    G.DataPath = empty.path() + QLatin1Char('/');
    // In an empty directory all three opens fail and report, giving six messages: a heading at
    // each even index and a four-line text at each odd one.
    OpenType2LayoutArchives();
    const auto& m = data.responder.messages();
    ASSERT_EQ(m.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m[2 * i].text, QStringLiteral("ERRORE DOS"));
        EXPECT_TRUE(m[2 * i + 1].text.startsWith(QStringLiteral("Errore:  13") + kCr +
                                                 QStringLiteral("Operazione: apertura file") + kCr));
        // num(29) yields " 29", hence the two spaces after "Posizione:".
        EXPECT_TRUE(m[2 * i + 1].text.endsWith(kCr + QStringLiteral("Posizione:  29")));
    }
    // The field and row archives have no name of their own.
    EXPECT_TRUE(m[3].text.contains(kCr + QStringLiteral("Archivio: ") + kCr));
    EXPECT_TRUE(m[5].text.contains(kCr + QStringLiteral("Archivio: ") + kCr));
}

// A file under fx's name exists with layout "$,$" and key length 1, so the ensured routine must
// not create over it. The open reports status 22 at position 1318 in one message with no heading.
// The open handle count stays where it was.
TEST(CatalogueRoutines, AnArchiveOfAnotherLayoutIsRefused) {
    testsupport::TestData data;
    const int handles = vmx::openHandleCount();
    const QString name = ArchiveName(QStringLiteral("fx"));
    ASSERT_EQ(vmx::VmxCreate(name, 1, 0, 0, 0, QStringLiteral("$,$")), vmx::Ok);
    OpenSalesOffersArchive();
    EXPECT_EQ(G.IsamStatus, vmx::BadArgument);
    EXPECT_EQ(G.fx.handle, 0);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_EQ(data.responder.messages()[0].text,
              fourLines(22, QStringLiteral("apertura file"), QStringLiteral("offerta vendita"), 1318));
    EXPECT_EQ(vmx::openHandleCount(), handles) << "the refused archive is not left open";
}

class EnsureTest : public ::testing::Test {
protected:
    testsupport::TestData data;
    void SetUp() override {
        data.responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
    }
    // A failed kill returns from this helper only, with the failure recorded.
    void kill(const char* code) { ASSERT_EQ(vmx::VmxKill(ArchiveName(QLatin1String(code))), vmx::Ok); }
    bool exists(const char* code) { return vmx::archiveExists(ArchiveName(QLatin1String(code))); }
};

// Creating ba must reset its counter from 7 to 0 and leave the archive empty. A second open, with
// the archive present, must keep its one record and counter 1.
TEST_F(EnsureTest, MissingAssetsArchiveIsCreatedWithItsCounterAtZero) {
    kill("ba");
    data.setCounter(QStringLiteral("ba"), 7);
    OpenAssetsArchive();
    EXPECT_EQ(G.IsamStatus, 0);
    EXPECT_NE(G.ba.handle, 0);
    CloseAssetsArchive();
    EXPECT_EQ(data.counter(QStringLiteral("ba")), 0);
    EXPECT_TRUE(testsupport::AllRecords<AssetRecord>(QStringLiteral("ba")).empty());

    // Once there, it is left as it is.
    AssetRecord asset;
    asset.description = QStringLiteral("Furgone");
    addRecord(QStringLiteral("ba"), QStringLiteral("00001"), asset);
    data.setCounter(QStringLiteral("ba"), 1);
    OpenAssetsArchive();
    EXPECT_EQ(G.IsamStatus, 0);
    CloseAssetsArchive();
    EXPECT_EQ(data.counter(QStringLiteral("ba")), 1);
    const auto assets = testsupport::AllRecords<AssetRecord>(QStringLiteral("ba"));
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets[0].second.description, QStringLiteral("Furgone"));
}

// With both bank archives missing, opening cc must also create cx and reset mcc from 9 to 0. It
// must write one cash account under key 99999.
TEST_F(EnsureTest, BothBankArchivesMissingGiveTheCashAccountAndTheMovementCounterAtZero) {
    kill("cc");
    kill("cx");
    data.setCounter(QStringLiteral("mcc"), 9);
    // What an earlier window left in the write buffer does not reach the cash account.
    G.cc.wb.address = QStringLiteral("Via Roma 1");
    G.cc.wb.notes = QStringLiteral("nota");
    G.cc.wb.balance = 50;

    OpenBankAccountsArchive();
    EXPECT_EQ(G.IsamStatus, 0);
    CloseBankAccountsArchive();

    EXPECT_TRUE(exists("cx"));
    EXPECT_TRUE(testsupport::AllRecords<CashMovementRecord>(QStringLiteral("cx")).empty());
    EXPECT_EQ(data.counter(QStringLiteral("mcc")), 0);
    const auto accounts = testsupport::AllRecords<BankAccountRecord>(QStringLiteral("cc"));
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].first, QStringLiteral("99999"));
    BankAccountRecord cash;
    cash.bankAccountName = QStringLiteral("Cassa contante");
    // Comparing encodings checks every field at once, so the stale address, notes and balance in
    // the write buffer must not appear.
    EXPECT_EQ(vmx::encodeRecord(accounts[0].second), vmx::encodeRecord(cash));
}

TEST_F(EnsureTest, OnlyTheMissingBankArchiveIsCreated) {
    // Movements missing: the accounts keep their records and get no second cash account.
    BankAccountRecord bank;
    bank.bankAccountName = QStringLiteral("Banca Popolare");
    addRecord(QStringLiteral("cc"), QStringLiteral("00051"), bank);
    BankAccountRecord cash;
    cash.bankAccountName = QStringLiteral("Cassa contante");
    cash.balance = 120;
    addRecord(QStringLiteral("cc"), QStringLiteral("99999"), cash);
    kill("cx");
    // mcc starts at 9 so that its reset to 0 shows the movements archive was created.
    data.setCounter(QStringLiteral("mcc"), 9);

    OpenCashMovementsArchive();
    EXPECT_EQ(G.IsamStatus, 0);
    CloseCashMovementsArchive();

    EXPECT_TRUE(exists("cx"));
    EXPECT_EQ(data.counter(QStringLiteral("mcc")), 0);
    auto accounts = testsupport::AllRecords<BankAccountRecord>(QStringLiteral("cc"));
    // Two records mean no second cash account was added, and the existing cash account keeps its
    // balance of 120.
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].second.bankAccountName, QStringLiteral("Banca Popolare"));
    EXPECT_EQ(accounts[1].second.balance, 120);

    // Accounts missing: the movements and their counter stay as they are.
    CashMovementRecord move;
    addRecord(QStringLiteral("cx"), QStringLiteral("00000009"), move);
    data.setCounter(QStringLiteral("mcc"), 9);
    // cc goes with its cash account of balance 120. The recreated account must have balance 0, and
    // mcc stays 9 because the movements archive is still there.
    kill("cc");

    OpenBankAccountsArchive();
    EXPECT_EQ(G.IsamStatus, 0);
    CloseBankAccountsArchive();

    EXPECT_EQ(data.counter(QStringLiteral("mcc")), 9);
    EXPECT_EQ(testsupport::AllRecords<CashMovementRecord>(QStringLiteral("cx")).size(), 1u);
    accounts = testsupport::AllRecords<BankAccountRecord>(QStringLiteral("cc"));
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].first, QStringLiteral("99999"));
    EXPECT_EQ(accounts[0].second.bankAccountName, QStringLiteral("Cassa contante"));
    EXPECT_EQ(accounts[0].second.balance, 0);

    // Both there: nothing changes.
    data.setCounter(QStringLiteral("mcc"), 12);
    // With both archives present, counter 12 and both record counts must stay as they are.
    EnsureBankArchives();
    EXPECT_EQ(data.counter(QStringLiteral("mcc")), 12);
    EXPECT_EQ(testsupport::AllRecords<BankAccountRecord>(QStringLiteral("cc")).size(), 1u);
    EXPECT_EQ(testsupport::AllRecords<CashMovementRecord>(QStringLiteral("cx")).size(), 1u);
}

TEST_F(EnsureTest, MissingSalesOfferArchiveGetsOneEmptyRecord) {
    ASSERT_FALSE(exists("fx"));
    // The stale write buffer values must not reach the created record, which must encode as a
    // default SalesOfferRecord under key "1".
    G.fx.wb.promotionStart = QStringLiteral("20240101");
    G.fx.wb.combineMode = 2;
    G.fx.wb.promotionSaved = 1;

    EnsureSalesOffersArchive();

    const auto offers = testsupport::AllRecords<SalesOfferRecord>(QStringLiteral("fx"));
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].first, QStringLiteral("1"));
    EXPECT_EQ(vmx::encodeRecord(offers[0].second), vmx::encodeRecord(SalesOfferRecord{}));

    // An offer registered since is kept.
    vmx::Handle h = 0;
    ASSERT_EQ(vmx::VmxOpen(ArchiveName(QStringLiteral("fx")), 0, 3, h, QString()), vmx::Ok);
    SalesOfferRecord offer;
    offer.promotionStart = QStringLiteral("20240301");
    ASSERT_EQ(vmx::VmxPut(h, QStringLiteral("1"), offer, vmx::Replace), vmx::Ok);
    vmx::VmxClose(h);
    // A second ensure with the archive present must keep the record replaced since.
    EnsureSalesOffersArchive();
    EXPECT_EQ(G.IsamStatus, 0);
    const auto kept = testsupport::AllRecords<SalesOfferRecord>(QStringLiteral("fx"));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].second.promotionStart, QStringLiteral("20240301"));
}

// ---- copy routines ----

// Gives every field and element of a record a value of its own; `tag` tells
// the values of two records apart.
struct Filler {
    // 'r' gives positive numbers and any other tag negative ones; texts start with the tag letter.
    char tag;
    // 1-based number of the field being filled. Each operator call advances it once, so a whole
    // array counts as one field.
    int field = 0;
    // Values follow field f and element e. For example, field 3, element 2 gives the integer 303
    // with tag 'r' and -303 with 'w', the double ±3002.25 and the text "r3.2". No number is zero,
    // so the sign alone keeps the two buffers' values apart.
    template <class T> T make(int f, int e) const {
        const int sign = tag == 'r' ? 1 : -1;
        if constexpr (std::is_same_v<T, QString>)
            return QStringLiteral("%1%2.%3").arg(QLatin1Char(tag)).arg(f).arg(e);
        else if constexpr (std::is_same_v<T, double>)
            return sign * (f * 1000.0 + e + 0.25);
        else
            return T(sign * (f * 100 + e % 100 + 1));
    }
    template <class T> void operator()(T& v) { v = make<T>(++field, 0); }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a) {
        ++field;
        for (std::size_t e = 0; e < N; ++e) a[e] = make<T>(field, int(e));
    }
};

// Every field of a record as texts, one per element.
struct Describer {
    // One list per field in visiting order, holding one text per element; a scalar field gives a
    // one-entry list.
    std::vector<std::vector<QString>> fields;
    static QString str(const QString& s) { return s; }
    // Seventeen significant digits print any two different doubles as different texts.
    static QString str(double d) { return QString::number(d, 'g', 17); }
    static QString str(qint16 v) { return QString::number(v); }
    static QString str(qint32 v) { return QString::number(v); }
    template <class T> void operator()(T& v) { fields.push_back({str(v)}); }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a) {
        std::vector<QString> e;
        for (T& x : a) e.push_back(str(x));
        fields.push_back(e);
    }
};

// Relies on the record's fields(visitor) walking its fields in a fixed order, the same order
// Filler numbers them.
template <class R> std::vector<std::vector<QString>> describe(R& r) {
    Describer d;
    r.fields(d);
    return d.fields;
}

template <class R> void fill(R& r, char tag) {
    Filler f{tag};
    r.fields(f);
}

// Runs `copy` on a read buffer and a write buffer of distinct values and
// checks, field by field (1-based) and element by element, that exactly the
// elements from `firstElement(field)` on were carried (none when negative).
template <class R>
void checkCopy(const char* name, ArchiveSlot<R>& slot, void (*copy)(), const std::function<int(int)>& firstElement) {
    SCOPED_TRACE(name);
    fill(slot.rb, 'r');
    fill(slot.wb, 'w');
    const auto read = describe(slot.rb);
    const auto before = describe(slot.wb);
    // copy takes no arguments, so each caller passes a lambda that runs the routine on this same
    // slot's rb and wb.
    copy();
    const auto after = describe(slot.wb);
    EXPECT_EQ(describe(slot.rb), read) << "the read buffer is not touched";
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t n = 0; n < after.size(); ++n) {
        // n counts from 0 while firstElement takes the 1-based field number. For example, field 23
        // of the account record maps to 1, so its element 0 must keep its write-buffer text.
        const int start = firstElement(int(n) + 1);
        for (std::size_t e = 0; e < after[n].size(); ++e) {
            const bool carried = start >= 0 && int(e) >= start;
            const QString& expected = carried ? read[n][e] : before[n][e];
            if (after[n][e] != expected) {
                ADD_FAILURE() << "field " << n + 1 << " element " << e << (carried ? " not carried" : " carried");
                // Only the first wrong element of a field is reported, giving one failure per
                // field.
                break;
            }
        }
    }
}

TEST(CatalogueCopies, EachRoutineCarriesItsFieldsAndElements) {
    testsupport::TestData data(false);
    // The captureless lambdas convert to the function pointer; G is global, so nothing needs
    // capturing.
    checkCopy("parameters: every field, tables from element 0", G.param, [] { CopyParametersRecord(G.param.rb, G.param.wb); }, [](int) { return 0; });
    // Field 10 maps to 0 (fully carried), field 23 to 1 (from element 1), and field 26 to -1 (not
    // carried).
    checkCopy("account: fields 1 to 25, tables 22 to 24 from element 1", G.pc, [] { CopyAccountRecord(G.pc.rb, G.pc.wb); }, [](int n) {
        if (n >= 22 && n <= 24) return 1;
        return n <= 25 ? 0 : -1;
    });
    checkCopy("document: all but 81 and 82, rows from element 1", G.xx, [] { CopyDocumentRecord(G.xx.rb, G.xx.wb); }, [](int n) {
        if (n == 81 || n == 82) return -1;
        return n >= 44 && n <= 53 ? 1 : 0;
    });
    // Field 38 is carried from element 1; fields 39, 40 and 42 are not carried.
    checkCopy("article: fields 1 to 38 and 41, price list from element 1", G.ma, [] { CopyArticleRecord(G.ma.rb, G.ma.wb); }, [](int n) {
        if (n == 38) return 1;
        return n <= 38 || n == 41 ? 0 : -1;
    });
    checkCopy("customer deadline: fields 1 to 9", G.sd, [] { CopyCustomerDeadlineRecord(G.sd.rb, G.sd.wb); },
              [](int n) { return n <= 9 ? 0 : -1; });
    checkCopy("supplier deadline: fields 1 to 9", G.sf, [] { CopySupplierDeadlineRecord(G.sf.rb, G.sf.wb); },
              [](int n) { return n <= 9 ? 0 : -1; });
    checkCopy("asset: every field from element 0", G.ba, [] { CopyAssetRecord(G.ba.rb, G.ba.wb); }, [](int) { return 0; });
    checkCopy("bank account: every field", G.cc, [] { CopyBankAccountRecord(G.cc.rb, G.cc.wb); }, [](int) { return 0; });
    // Only field 1 of the counter record may change.
    checkCopy("counter: the value only", G.pr, [] { CounterToWriteBuffer(G.pr.rb, G.pr.wb); }, [](int n) { return n == 1 ? 0 : -1; });
}

TEST(CatalogueCopies, ClearingAnArticleLeavesItsKeptFields) {
    testsupport::TestData data(false);
    fill(G.ma.wb, 'w');
    fill(G.ma.rb, 'r');
    const auto before = describe(G.ma.wb);
    const auto read = describe(G.ma.rb);
    ClearArticleRecord(G.ma.wb);
    const auto after = describe(G.ma.wb);
    EXPECT_EQ(describe(G.ma.rb), read);
    ArticleRecord empty;
    const auto cleared = describe(empty);
    // The article record has 42 fields; the price list, field 38, has 51 elements.
    ASSERT_EQ(after.size(), 42u);
    for (std::size_t n = 0; n < after.size(); ++n) {
        const int no = int(n) + 1;
        SCOPED_TRACE(no);
        // Fields 33, 39, 40 and 42 must come out as they went in.
        if (no == 33 || no == 39 || no == 40 || no == 42) {
            EXPECT_EQ(after[n], before[n]);
        } else if (no == 38) {
            ASSERT_EQ(after[n].size(), 51u);
            EXPECT_EQ(after[n][0], before[n][0]) << "element 0 of the price list is not touched";
            // "0" is the text Describer gives a numeric zero.
            for (std::size_t e = 1; e <= 50; ++e) EXPECT_EQ(after[n][e], QStringLiteral("0"));
        } else {
            // Every other field must equal the matching field of a default ArticleRecord.
            EXPECT_EQ(after[n], cleared[n]);
        }
    }
}

}  // namespace
