// The parameters as "OK" stores them: empty entries take their defaults, the
// fields the window owns are rebuilt while the others keep what was stored,
// the globals follow, and `rr` says where this workstation's data are.

#include "company/Parameters.h"
#include "shared/Catalogue.h"
#include "shared/archive/Records.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using company::ParametersEntries;
using company::SaveParametersOutcome;

// The account name the fixture stores with kind "cc" under key "00051"; `minimal()` passes it, so
// a save that finds it puts that key, not the name, into `G.InvoiceRevenueAccount`.
const QString kRevenue = QStringLiteral("Ricavi vendite");

// A company with its chart holding the revenue account, a program folder of
// its own, and every message a failure unless the test queues an answer.
struct Fixture {
    // Records every message shown during the test, through `responder`, and counts beeps, through
    // `platform`; tests queue answers on it before a call that must show a message.
    testsupport::TestData data;
    // The program folder is a fresh temporary directory for each fixture, so the file `rr` read by
    // `rr()` exists only if this test's save wrote it.
    QTemporaryDir programFolder;
    Fixture() {
        // Any message without a queued answer fails the test; a test that expects messages it
        // cannot list in advance sets this back to nullptr.
        data.responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
        // Must be set before any save, since the save writes `rr` into this folder; the destructor
        // points it back to an empty path before the temporary directory is removed.
        company::setProgramFolder(programFolder.path());
        AccountRecord revenue;
        revenue.accountName = kRevenue;
        revenue.accountKind = QStringLiteral("cc");
        // Two accounts are stored, one of kind "cc" and one of kind "c"; the name lookup finds the
        // second one but answers NotRevenueKind, so only the first can be the revenue account.
        vmx::VmxPut(G.pc.handle, QStringLiteral("00051"), revenue, vmx::Store);
        AccountRecord customer;
        customer.accountName = QStringLiteral("Bianchi Mario");
        customer.accountKind = QStringLiteral("c");
        vmx::VmxPut(G.pc.handle, QStringLiteral("00052"), customer, vmx::Store);
        vmx::VmxFlush(G.pc.handle);
    }
    ~Fixture() { company::setProgramFolder(QString()); }

    QByteArray rr() const {
        QFile f(programFolder.path() + QStringLiteral("/rr"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
};

// Reads key "1" of the archive `param` straight from disk, bypassing the in-memory copy, so the
// tests see what the save really stored.
ParametersRecord stored() {
    ParametersRecord r;
    vmx::Handle h = 0;
    // A failed open answers a default-constructed record, so checks against stored values still
    // run when the archive is missing.
    if (vmx::VmxOpen(G.DataPath + QStringLiteral("param"), 0, 3, h, QString()) != vmx::Ok) return r;
    QString found, key;
    // `found` and `key` receive the lookup's outputs; only the record `r` is checked by the
    // callers.
    vmx::VmxGet(h, 0, vmx::Find, QStringLiteral("1"), found, key, r);
    vmx::VmxClose(h);
    return r;
}

// Writes under key "1", the same key that `stored()` reads, so a test can seed the record that a
// later save starts from.
void store(const ParametersRecord& r) {
    vmx::Handle h = 0;
    ASSERT_EQ(vmx::VmxOpen(G.DataPath + QStringLiteral("param"), 0, 3, h, QString()), 0);
    ASSERT_EQ(vmx::VmxPut(h, QStringLiteral("1"), r, vmx::Store), 0);
    vmx::VmxClose(h);
}

// The smallest entries that pass every check the save makes: the revenue account name the fixture
// stored, and network mode 1, which writes "mono" into `rr`.
ParametersEntries minimal() {
    ParametersEntries e;
    e.revenueAccountName = kRevenue;
    e.networkMode = 1;
    return e;
}

}  // namespace

TEST(Parameters, EmptyOrZeroEntriesStoreTheDefaults) {
    // Both an empty entry and "0" must lead to the same defaults; each pass builds its own
    // Fixture, so nothing stored by the first pass is seen by the second.
    for (const char* typed : {"", "0"}) {
        SCOPED_TRACE(typed);
        Fixture f;
        // Cleared first, so the value 1 expected afterwards can only come from this save.
        G.CurrencyMode = 0;
        ParametersEntries e = minimal();
        const QString t = QString::fromLatin1(typed);
        // The chained assignment puts the same text into all six numeric entries at once.
        e.lookupRowLimit = e.backupReminderDays = e.printFontSize = e.linesPerPage = e.leftMarginMm = e.topMarginMm = t;
        ASSERT_EQ(company::SaveParameters(e), SaveParametersOutcome::Saved);

        // Worked defaults for "" or "0": lookup limit 10, backup reminder 1 day, font size 9, 65
        // lines per page, left margin 0. The font name also becomes "Courier New", although
        // `minimal()` leaves it empty.
        const ParametersRecord r = stored();
        EXPECT_EQ(r.printFontName, QStringLiteral("Courier New"));
        EXPECT_EQ(r.printFontSize, 9);
        EXPECT_EQ(r.linesPerPage, 65);
        EXPECT_EQ(r.lookupRowLimit, 10);
        EXPECT_EQ(r.backupReminderDays, 1);
        EXPECT_EQ(r.priceDecimals, 2);
        EXPECT_EQ(r.leftMarginMm, 0);
        EXPECT_EQ(r.reservedFlag45, 1);
        EXPECT_EQ(r.documentImageMode, 0);
        EXPECT_EQ(r.revenueAccountName, kRevenue);
        // The corrected entries show what was stored.
        EXPECT_EQ(e.lookupRowLimit, QStringLiteral("10"));
        // The entries themselves are rewritten with the defaults, so the window shows "10" and "1"
        // rather than what was typed.
        EXPECT_EQ(e.backupReminderDays, QStringLiteral("1"));

        // The record read back is in force at once.
        EXPECT_EQ(G.param.rb.printFontName, QStringLiteral("Courier New"));
        // The saved values are also readable from memory as soon as the save returns, without
        // reading the archive again.
        EXPECT_EQ(G.param.rb.lookupRowLimit, 10);
        EXPECT_EQ(G.PrinterFontName, QStringLiteral("Courier New"));
        EXPECT_EQ(G.PrinterFontSize, 9);
        EXPECT_EQ(G.PrintLinesPerPage, 65);
        // A margin in millimetres becomes text with the suffix "mm": 0 gives "0mm", and "15" in
        // the next test gives "15mm".
        EXPECT_EQ(G.LeftMarginText, QStringLiteral("0mm"));
        EXPECT_EQ(G.TopMarginText, QStringLiteral("0mm"));
        EXPECT_EQ(G.CurrencyMode, 1);
        // The account is looked up by name, and its key "00051" is what the save sets here.
        EXPECT_EQ(G.InvoiceRevenueAccount, QStringLiteral("00051"));
        // One workstation is written to `rr` as "mono" followed by CR LF.
        EXPECT_EQ(f.rr(), QByteArray("mono\r\n"));
    }
}

// Each entry the window offers is set to a value other than its default, and each is checked one
// by one in the stored record.
TEST(Parameters, TypedEntriesAreStoredAndSetThePrintGlobals) {
    Fixture f;
    ParametersEntries e = minimal();
    // Ticked boxes are stored as 1; some of these fields are compared as whole numbers and others
    // as doubles, matching how the record holds them.
    e.showToolBar = e.showStatusBar = e.nameCompletionOn = true;
    e.alternativeSettlementWindow = e.screenSaverLock = e.lineBeepOn = e.useExcel = true;
    e.screenSaverPath = QStringLiteral("/usr/bin/saver.scr");
    e.backgroundColour = 0x00f0d7;
    e.lookupRowLimit = QStringLiteral("25");
    e.backupReminderDays = QStringLiteral("7");
    // Option-group indexes are stored unchanged as numbers: style 3 becomes 3.0, and notes kind 2
    // becomes 2.0.
    e.windowStyle = 3;
    e.notesKind = 2;
    e.printFontName = QStringLiteral("Arial");
    e.printFontSize = QStringLiteral("12");
    e.linesPerPage = QStringLiteral("60");
    e.leftMarginMm = QStringLiteral("15");
    e.topMarginMm = QStringLiteral("8");
    // The zoom stays text: "75" is stored as "75", not as a number.
    e.previewZoom = QStringLiteral("75");
    e.orientation = 1;
    e.minimumVatDebt = 25.82;
    // The index of the decimals choice is not the count itself: index 2 stores 4 decimals, while
    // the defaults store 2.
    e.priceDecimalsIndex = 2;
    e.withholdingTaxRate = 20;
    e.imageFormat = 3;
    e.imageFolder = QStringLiteral("/dati/immagini");
    e.excelProgramPath = QStringLiteral("/opt/calc/Excel.exe");
    ASSERT_EQ(company::SaveParameters(e), SaveParametersOutcome::Saved);

    const ParametersRecord r = stored();
    EXPECT_EQ(r.showToolBar, 1);
    EXPECT_EQ(r.showStatusBar, 1);
    // A box left unticked is stored as 0.
    EXPECT_EQ(r.showAgendaAtStart, 0);
    EXPECT_EQ(r.nameCompletionOn, 1);
    EXPECT_EQ(r.alternativeSettlementWindow, 1.0);
    EXPECT_EQ(r.screenSaverLock, 1.0);
    EXPECT_EQ(r.lineBeepOn, 1.0);
    EXPECT_EQ(r.useExcel, 1.0);
    EXPECT_EQ(r.screenSaverPath, QStringLiteral("/usr/bin/saver.scr"));
    EXPECT_EQ(r.backgroundColour, 0x00f0d7);
    EXPECT_EQ(r.lookupRowLimit, 25);
    EXPECT_EQ(r.backupReminderDays, 7);
    EXPECT_EQ(r.windowBackgroundStyle, 3.0);
    EXPECT_EQ(r.notesKind, 2.0);
    EXPECT_EQ(r.printFontName, QStringLiteral("Arial"));
    EXPECT_EQ(r.printFontSize, 12);
    EXPECT_EQ(r.linesPerPage, 60);
    EXPECT_EQ(r.previewZoom, QStringLiteral("75"));
    EXPECT_EQ(r.printOrientation, 1);
    EXPECT_EQ(r.minimumVatDebt, 25.82);
    EXPECT_EQ(r.priceDecimals, 4);
    EXPECT_EQ(r.withholdingTaxRate, 20.0);
    EXPECT_EQ(r.imageFormat, 3.0);
    EXPECT_EQ(r.imageFolder, QStringLiteral("/dati/immagini"));
    EXPECT_EQ(r.excelProgramPath, QStringLiteral("/opt/calc/Excel.exe"));
    // After a typed save the print globals follow the typed values rather than the defaults.
    EXPECT_EQ(G.PrinterFontName, QStringLiteral("Arial"));
    EXPECT_EQ(G.PrinterFontSize, 12);
    EXPECT_EQ(G.PrintLinesPerPage, 60);
    EXPECT_EQ(G.LeftMarginText, QStringLiteral("15mm"));
    EXPECT_EQ(G.TopMarginText, QStringLiteral("8mm"));
}

// Seeds a record in which fields the window rebuilds and fields it never touches both hold
// non-default values, then saves the entries with nothing selected.
TEST(Parameters, FieldsTheWindowOwnsAreRebuiltTheOthersKept) {
    Fixture f;
    ParametersRecord before;
    before.lookupShowPrevious = 1;
    before.warnArticleMissing = before.warnArticleUnavailable = 1;
    before.partyFollowUpCommand = before.partyFollowUpEdit = 1;
    before.reservedFlag23 = before.reservedFlag33 = 1;
    before.reservedAmount10 = 4;
    before.reservedText6 = QStringLiteral("vecchio");
    before.revisionStockSwitch = 1;
    before.reminderTopLines = 3;
    before.reminderLetterText[0] = QStringLiteral("Gentile cliente,");
    before.parametersSaved = 1;
    before.reservedFlag41 = 7;
    before.reservedText72 = QStringLiteral("resta");
    before.windowBackgroundStyle = 2;
    before.notesKind = 2;
    before.imageFormat = 2;
    before.printOrientation = 1;
    before.documentPaymentTypes[7] = QStringLiteral("vecchio tipo");
    // The seeded record is written to disk and then read into memory before the save; the kept
    // fields can only survive if the save starts from that record.
    store(before);
    ASSERT_TRUE(company::ReadParametersRecord(1316));

    ParametersEntries e = minimal();  // no option of any group selected
    ASSERT_EQ(company::SaveParameters(e), SaveParametersOutcome::Saved);
    const ParametersRecord r = stored();
    // Fields the window owns are rebuilt from the entries: unticked boxes become 0, reserved
    // amounts and texts are emptied, and slot 7 of the payment types is cleared because the entry
    // list is empty.
    EXPECT_EQ(r.lookupShowPrevious, 0);
    EXPECT_EQ(r.warnArticleMissing, 0);
    EXPECT_EQ(r.warnArticleUnavailable, 0);
    EXPECT_EQ(r.partyFollowUpCommand, 0);
    EXPECT_EQ(r.partyFollowUpEdit, 0);
    EXPECT_EQ(r.reservedFlag23, 0);
    EXPECT_EQ(r.reservedFlag33, 0);
    EXPECT_EQ(r.reservedAmount10, 0);
    EXPECT_TRUE(r.reservedText6.isEmpty());
    EXPECT_TRUE(r.documentPaymentTypes[7].isEmpty());
    // Fields the window does not show keep the values seeded above.
    EXPECT_EQ(r.revisionStockSwitch, 1);
    EXPECT_EQ(r.reminderTopLines, 3);
    EXPECT_EQ(r.reminderLetterText[0], QStringLiteral("Gentile cliente,"));
    EXPECT_EQ(r.parametersSaved, 1.0);
    EXPECT_EQ(r.reservedFlag41, 7);
    EXPECT_EQ(r.reservedText72, QStringLiteral("resta"));
    // An option group with nothing selected leaves its field as it was.
    EXPECT_EQ(r.windowBackgroundStyle, 2.0);
    EXPECT_EQ(r.notesKind, 2.0);
    EXPECT_EQ(r.imageFormat, 2.0);
    EXPECT_EQ(r.printOrientation, 1);
}

// Worked mapping: purchase adds 1 and sales adds 2; confirm adds 10 only together with one of
// them, so all three give 13. Confirm alone gives 0 and is also unticked in the entries.
TEST(Parameters, ImageChecksGiveTheImageMode) {
    struct Case {
        bool purchase, sales, confirm;
        double mode;
        bool confirmAfter;
    };
    const Case cases[] = {{false, false, false, 0, false}, {true, false, false, 1, false}, {false, true, false, 2, false},
                          {true, true, false, 3, false},   {true, false, true, 11, true},   {false, true, true, 12, true},
                          {true, true, true, 13, true},    {false, false, true, 0, false}};
    for (const Case& c : cases) {
        ParametersEntries e;
        e.imagePurchase = c.purchase;
        e.imageSales = c.sales;
        e.imageConfirm = c.confirm;
        // Builds the record from an empty base without storing it; the entries are passed so that
        // the build can correct them, which the check on `imageConfirm` after the call relies on.
        const ParametersRecord r = company::BuildParametersRecord(ParametersRecord{}, e);
        EXPECT_EQ(r.documentImageMode, c.mode) << c.purchase << c.sales << c.confirm;
        EXPECT_EQ(e.imageConfirm, c.confirmAfter);
        // Shown again as stored.
        const ParametersEntries shown = company::EntriesFromRecord(r);
        EXPECT_EQ(shown.imagePurchase, c.purchase);
        EXPECT_EQ(shown.imageSales, c.sales);
        EXPECT_EQ(shown.imageConfirm, c.confirmAfter);
    }
}

// Shows how stored values come back into the window's entries.
TEST(Parameters, RecordIsShownAsTheWindowShowsIt) {
    ParametersRecord r;
    r.lookupRowLimit = 0;
    r.priceDecimals = 7;
    r.screenSaverLock = 0.5;
    r.useExcel = 1.0;
    r.windowBackgroundStyle = 2.0;
    r.notesKind = 0;
    r.printOrientation = 1;
    r.documentPaymentTypes[0] = QStringLiteral("Contanti");
    r.documentPaymentTypes[3] = QStringLiteral("Bonifico");
    r.documentPaymentTypes[50] = QStringLiteral("Ri.Ba.");
    ParametersEntries e = company::EntriesFromRecord(r);
    // A stored lookup limit of 0 is shown as "50" here, unlike the default of 10 that a save
    // applies.
    EXPECT_EQ(e.lookupRowLimit, QStringLiteral("50"));
    // 7 decimals matches no choice and shows index 0; 4 decimals shows index 2.
    EXPECT_EQ(e.priceDecimalsIndex, 0);
    // 0.5 shows as unticked and 1.0 as ticked.
    EXPECT_FALSE(e.screenSaverLock);
    EXPECT_TRUE(e.useExcel);
    EXPECT_EQ(e.windowStyle, 2);
    // Notes kind 0 is shown as choice 1, while 2 stays 2.
    EXPECT_EQ(e.notesKind, 1);
    EXPECT_EQ(e.orientation, 1);
    // Non-empty payment slots are gathered in slot order and empty ones are skipped, so slots 0, 3
    // and 50 become a list of three.
    EXPECT_EQ(e.paymentTypes, (QStringList{QStringLiteral("Contanti"), QStringLiteral("Bonifico"), QStringLiteral("Ri.Ba.")}));
    r.priceDecimals = 4;
    r.notesKind = 2;
    r.windowBackgroundStyle = 1.5;
    e = company::EntriesFromRecord(r);
    EXPECT_EQ(e.priceDecimalsIndex, 2);
    EXPECT_EQ(e.notesKind, 2);
    // Style 1.5 matches no option and shows as -1, nothing selected.
    EXPECT_EQ(e.windowStyle, -1);
}

// Three entries fill slots 0 to 2 in order, and every later slot up to `kPaymentTypeSlots` is
// empty.
TEST(Parameters, PaymentTypesAreStoredFromTheFirstEntry) {
    Fixture f;
    ParametersEntries e = minimal();
    e.paymentTypes = {QStringLiteral("Contanti"), QStringLiteral("Bonifico 30 gg"), QStringLiteral("Ri.Ba. 60 gg")};
    ASSERT_EQ(company::SaveParameters(e), SaveParametersOutcome::Saved);
    const ParametersRecord r = stored();
    EXPECT_EQ(r.documentPaymentTypes[0], QStringLiteral("Contanti"));
    EXPECT_EQ(r.documentPaymentTypes[1], QStringLiteral("Bonifico 30 gg"));
    EXPECT_EQ(r.documentPaymentTypes[2], QStringLiteral("Ri.Ba. 60 gg"));
    for (int i = 3; i < company::kPaymentTypeSlots; ++i) EXPECT_TRUE(r.documentPaymentTypes[size_t(i)].isEmpty()) << i;
}

TEST(Parameters, PaymentTypeBeyondTheTableIsRefused) {
    QStringList list;
    // Blank or whitespace-only text is refused as Empty, checked here against an empty list.
    EXPECT_EQ(company::CheckPaymentTypeAdd(list, QStringLiteral("   ")), company::PaymentTypeAdd::Empty);
    EXPECT_EQ(company::CheckPaymentTypeAdd(list, QString()), company::PaymentTypeAdd::Empty);
    for (int i = 0; i < company::kPaymentTypeSlots - 1; ++i) list << QStringLiteral("Tipo %1").arg(i);
    // With one slot free the add is accepted; once the list holds `kPaymentTypeSlots` entries, the
    // next add answers TableFull.
    EXPECT_EQ(company::CheckPaymentTypeAdd(list, QStringLiteral("Ultimo")), company::PaymentTypeAdd::Added);
    list << QStringLiteral("Ultimo");
    EXPECT_EQ(company::CheckPaymentTypeAdd(list, QStringLiteral("Uno di troppo")), company::PaymentTypeAdd::TableFull);

    // A list that grew beyond the table by other means is not stored cut.
    Fixture f;
    ParametersEntries e = minimal();
    e.paymentTypes = list;
    e.paymentTypes << QStringLiteral("Uno di troppo");
    // Answers the single message the save shows, so the unexpected-message handler does not fail
    // the test.
    f.data.responder.answer(1);
    EXPECT_EQ(company::SaveParameters(e), SaveParametersOutcome::TooManyPaymentTypes);
    EXPECT_EQ(f.data.responder.texts(), QStringList{QStringLiteral("Non si possono inserire più di 51 tipi di pagamento")});
    EXPECT_EQ(stored().parametersSaved, 0);
    EXPECT_TRUE(stored().documentPaymentTypes[0].isEmpty());
    EXPECT_EQ(f.rr(), QByteArray("<none>"));
}

TEST(Parameters, NetworkModeWritesTheServerFolderIntoRr) {
    // The path names this program's own file on the server.
    const QString own = company::ProgramFileName();
    // The cases below rely on a non-empty name; with an empty one the folder alone would equal
    // folder plus name.
    ASSERT_FALSE(own.isEmpty());
    struct Case {
        QString path;
        bool accepted;
    };
    // The folder must be followed by the program's own file name as a whole last part, in any
    // letter case: a shortened name, an extra character before it, or another file name is
    // refused.
    const Case cases[] = {{QStringLiteral("/srv/tavro/") + own, true},
                          {QStringLiteral("/srv/tavro/") + own.toUpper(), true},
                          {QStringLiteral("/srv/tavro/"), false},
                          {QString(), false},
                          {QStringLiteral("/srv/tavro/") + own.chopped(1), false},
                          {QStringLiteral("/srv/tavro/x") + own, false},
                          {QStringLiteral("/srv/tavro/Tavro7-Vendris.exe"), false}};
    for (const Case& c : cases) EXPECT_EQ(company::NetworkPathAccepted(c.path), c.accepted) << c.path.toStdString();

    Fixture f;
    ParametersEntries e = minimal();
    // In network mode the folder of the accepted path, trailing slash included, goes into `rr` as
    // its line; `ReadRrLine` answers it without the CR LF.
    e.networkMode = 2;
    e.programPath = QStringLiteral("/srv/tavro/") + own.toUpper();
    ASSERT_EQ(company::SaveParameters(e), SaveParametersOutcome::Saved);
    EXPECT_EQ(f.rr(), QByteArray("/srv/tavro/\r\n"));
    EXPECT_EQ(company::ReadRrLine(), QStringLiteral("/srv/tavro/"));

    // Back to one workstation.
    e.networkMode = 1;
    // Saving in one-workstation mode again rewrites `rr` to "mono".
    ASSERT_EQ(company::SaveParameters(e), SaveParametersOutcome::Saved);
    EXPECT_EQ(f.rr(), QByteArray("mono\r\n"));
}

// A network path without the program file stops the save before anything is stored: the print font
// is not stored, the print global stays empty, and `rr` is not written.
TEST(Parameters, NetworkWithoutTheProgramPathStoresNothing) {
    Fixture f;
    ParametersEntries e = minimal();
    e.networkMode = 2;
    e.programPath = QStringLiteral("/srv/tavro/");
    e.printFontName = QStringLiteral("Arial");
    // Queues the answer to the one error message the save shows.
    f.data.responder.answer(1);
    EXPECT_EQ(company::SaveParameters(e), SaveParametersOutcome::NetworkPathMissing);
    ASSERT_EQ(f.data.responder.messages().size(), 1u);
    EXPECT_EQ(f.data.responder.messages()[0].text, QStringLiteral("Non è stato inserito il percorso di rete"));
    EXPECT_EQ(f.data.responder.messages()[0].buttons, 48);
    EXPECT_EQ(f.data.responder.messages()[0].title, QStringLiteral("Errore"));
    EXPECT_NE(stored().printFontName, QStringLiteral("Arial"));  // nothing stored
    EXPECT_TRUE(G.PrinterFontName.isEmpty());
    EXPECT_EQ(f.rr(), QByteArray("<none>"));
}

TEST(Parameters, RevenueAccountIsCheckedByName) {
    Fixture f;
    // The name must match an account exactly: "Ricavi" is only part of the stored name and is not
    // found, and a match of kind "c" answers NotRevenueKind.
    EXPECT_EQ(company::FindRevenueAccount(kRevenue), company::AccountLookup::Found);
    EXPECT_EQ(company::FindRevenueAccount(QStringLiteral("Bianchi Mario")), company::AccountLookup::NotRevenueKind);
    EXPECT_EQ(company::FindRevenueAccount(QStringLiteral("Ricavi")), company::AccountLookup::NotFound);
    EXPECT_EQ(company::FindRevenueAccount(QString()), company::AccountLookup::NotFound);

    for (const char* name : {"Ricavi", ""}) {
        ParametersEntries e = minimal();
        e.revenueAccountName = QLatin1String(name);
        e.printFontName = QStringLiteral("Arial");
        // Messages are cleared and one answer is queued for each pass, so the single-message check
        // covers this pass only.
        f.data.responder.clear();
        f.data.responder.answer(1);
        // Beeps are counted from this point on, since earlier passes have already beeped.
        const int beeps = f.data.platform.beeps;
        EXPECT_EQ(company::SaveParameters(e), SaveParametersOutcome::RevenueAccountMissing);
        // Its own beep, and the message window's.
        EXPECT_EQ(f.data.platform.beeps, beeps + 2);
        ASSERT_EQ(f.data.responder.messages().size(), 1u);
        EXPECT_EQ(f.data.responder.messages()[0].text,
                  QStringLiteral("Non risulta registrato il conto al quale imputare i ricavi dall'emissione fatture"));
        EXPECT_EQ(f.data.responder.messages()[0].title, QStringLiteral("Errore"));
        EXPECT_NE(stored().printFontName, QStringLiteral("Arial"));  // nothing stored
        // A refused account leaves the revenue global empty and nothing stored.
        EXPECT_TRUE(G.InvoiceRevenueAccount.isEmpty());
        EXPECT_EQ(f.rr(), QByteArray("<none>"));
    }
}

TEST(Parameters, RecordThatCannotBeStoredIsNotPutInForce) {
    Fixture f;
    G.PrinterFontName = QStringLiteral("Courier New");
    G.param.rb.printFontName = QStringLiteral("Courier New");
    // Deleting the archive makes the save's store fail.
    ASSERT_EQ(vmx::VmxKill(G.DataPath + QStringLiteral("param")), 0);
    // The failure is reported through messages this test does not list one by one, so the
    // unexpected-message handler is removed.
    f.data.responder.onUnexpected = nullptr;  // the reporter's messages
    ParametersEntries e = minimal();
    e.printFontName = QStringLiteral("Arial");
    // A failed store puts nothing into force: the in-memory record, the print font global and the
    // revenue global keep their earlier values, and `rr` stays unwritten.
    EXPECT_EQ(company::SaveParameters(e), SaveParametersOutcome::StoreFailed);
    EXPECT_FALSE(f.data.responder.messages().empty());
    EXPECT_EQ(G.param.rb.printFontName, QStringLiteral("Courier New"));
    EXPECT_EQ(G.PrinterFontName, QStringLiteral("Courier New"));
    EXPECT_TRUE(G.InvoiceRevenueAccount.isEmpty());
    EXPECT_EQ(f.rr(), QByteArray("<none>"));
    // Nor does a failed read hand on anything but what the buffer held.
    EXPECT_FALSE(company::ReadParametersRecord(1316));
    EXPECT_EQ(G.param.rb.printFontName, QStringLiteral("Courier New"));
}
