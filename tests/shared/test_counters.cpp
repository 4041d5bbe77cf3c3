// Numbers drawn from the counters and the writes that use them: stock
// movements under the counter's lock, the retry writers of the registrations,
// the document records and the sales offer, failures of a counter read, and
// several processes drawing movements at once.

#include "shared/Catalogue.h"
#include "shared/Counters.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "tests/support/AllRecords.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <QSet>

namespace counterstest {

using testsupport::RecordedMessage;

// Tests how numbers are drawn from counter records in the pr archive and used as keys. A writer
// reads a counter, takes the next number that is not already taken, stores its record under that
// number and leaves the counter at the number used. The fixture's TestData supplies the archives
// and counters. Its responder records each message and gives the answers queued for it, and its
// error log is checked too. The tests compare keys, counter values, stored records and the exact
// four-line reports, and kCr joins the lines of those reports.
const QString kCr(QChar(13));

// Builds the report expected for an archive failure: status, operation, archive and position on
// four lines. SignedNumberText leaves a place for the sign, as the sales keys " 7" and " 8" show.
// So 58 gives "Posizione:  58" with two spaces, the form the error log check looks for.
QString fourLines(int status, const QString& op, const QString& archive, int pos) {
    return QStringLiteral("Errore: ") + SignedNumberText(qint64(status)) + kCr + QStringLiteral("Operazione: ") + op +
           kCr + QStringLiteral("Archivio: ") + archive + kCr + QStringLiteral("Posizione: ") +
           SignedNumberText(qint64(pos));
}


// The first text field of a record: a mark that tells records apart.
struct FirstText {
    // Holds the first QString field the record hands to the visitor; later string fields leave it
    // unchanged.
    QString* text = nullptr;
    // Called once per field by the record's fields(). The if constexpr discards the body for every
    // type but QString, so records with fields of any type compile.
    template <class T> void operator()(T& v) {
        if constexpr (std::is_same_v<T, QString>)
            if (!text) text = &v;
    }
};
// Returns a reference into r itself. Assigning to it marks a record, and reading it tells stored
// records apart; the reference is only good while r lives.
template <class R> QString& firstText(R& r) {
    FirstText f;
    r.fields(f);
    return *f.text;
}

// SetUp turns any message the responder was not told to expect into a failure, so each test queues
// one answer for every report it provokes.
class CountersTest : public ::testing::Test {
protected:
    testsupport::TestData data;
    void SetUp() override {
        data.responder.onUnexpected = [](const RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
    }
    // The hooks set below capture local variables by reference, so the hook is cleared here and
    // can never run after the test that owns them.
    void TearDown() override { setLockWaitHook(nullptr); }
    // Deletes the counter record through the shared pr handle and flushes it, so the code under
    // test finds no record when it reads.
    void removeCounter(const QString& key) {
        ASSERT_EQ(vmx::VmxDelete(G.pr.handle, key), vmx::Ok);
        ASSERT_EQ(vmx::VmxFlush(G.pr.handle), vmx::Ok);
    }
};

// With the counter at 41, the movement is stored under 42 in eight-digit form and the counter
// holds 42. The article code loses its surrounding blanks.
TEST_F(CountersTest, StockMovementTakesTheNextNumberAndReleasesTheLock) {
    data.setCounter(QStringLiteral("mm"), 41);
    StockMovementRecord m;
    m.movementType = QStringLiteral("sc");
    m.articleCode = QStringLiteral("  ART 1  ");
    m.quantity = 3;
    QString key;

    ASSERT_EQ(AddStockMovement(G.pr.handle, m, key), vmx::Ok);

    EXPECT_EQ(key, QStringLiteral("00000042"));
    EXPECT_EQ(data.counter(QStringLiteral("mm")), 42);
    const auto moves = testsupport::AllRecords<StockMovementRecord>(QStringLiteral("mm"));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].first, QStringLiteral("00000042"));
    EXPECT_EQ(moves[0].second.articleCode, QStringLiteral("ART 1"));
    EXPECT_EQ(moves[0].second.movementType, QStringLiteral("sc"));
    EXPECT_EQ(moves[0].second.quantity, 3);

    // A second handle on the pr archive stands for another workstation. It can lock the counter
    // only if AddStockMovement released its own lock.
    vmx::Handle other = 0;
    ASSERT_EQ(vmx::VmxOpen(ArchiveName(QStringLiteral("pr")), 0, 3, other, QString()), vmx::Ok);
    EXPECT_EQ(vmx::VmxLock(other, QStringLiteral("mm")), vmx::Ok) << "the counter's lock was released";
    vmx::VmxClose(other);
}

TEST_F(CountersTest, StockMovementMovesPastTakenKeys) {
    // A counter set back by hand: 42 and 43 are taken.
    data.setCounter(QStringLiteral("mm"), 41);
    // Records 42 and 43 go straight into the movement archive without touching the counter.
    // Drawing 42 and then 43 meets a taken key each time, so the writer goes on to 44, and the old
    // records keep their article codes.
    vmx::Handle h = 0;
    ASSERT_EQ(vmx::VmxOpen(ArchiveName(QStringLiteral("mm")), 0, 3, h, QString()), vmx::Ok);
    StockMovementRecord old;
    for (const char* key : {"00000042", "00000043"}) {
        old.articleCode = QStringLiteral("VECCHIO") + QLatin1String(key);
        ASSERT_EQ(vmx::VmxPut(h, QLatin1String(key), old, vmx::Add), vmx::Ok);
    }
    vmx::VmxClose(h);

    StockMovementRecord m;
    m.articleCode = QStringLiteral("NUOVO");
    QString key;
    ASSERT_EQ(AddStockMovement(G.pr.handle, m, key), vmx::Ok);

    EXPECT_EQ(key, QStringLiteral("00000044"));
    EXPECT_EQ(data.counter(QStringLiteral("mm")), 44);
    // The checks rely on the records coming back in key order, with the two old ones first.
    const auto moves = testsupport::AllRecords<StockMovementRecord>(QStringLiteral("mm"));
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].second.articleCode, QStringLiteral("VECCHIO00000042"));
    EXPECT_EQ(moves[1].second.articleCode, QStringLiteral("VECCHIO00000043"));
    EXPECT_EQ(moves[2].first, QStringLiteral("00000044"));
    EXPECT_EQ(moves[2].second.articleCode, QStringLiteral("NUOVO"));
}

// With the counter record gone the read fails, and one report is shown and answered.
// AddStockMovement returns NotFound and leaves the caller's key as it was, and no movement is
// stored.
TEST_F(CountersTest, AMissingCounterRecordStopsTheMovementAndStoresNothing) {
    removeCounter(QStringLiteral("mm"));
    StockMovementRecord m;
    m.articleCode = QStringLiteral("ART");
    data.responder.answer(1);
    QString key = QStringLiteral("prima");

    EXPECT_EQ(AddStockMovement(G.pr.handle, m, key), vmx::NotFound);

    EXPECT_EQ(key, QStringLiteral("prima")) << "no key is handed on";
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_EQ(data.responder.messages()[0].text,
              fourLines(1, QStringLiteral("lettura dati"), QStringLiteral("progressivi"), 58));
    EXPECT_TRUE(testsupport::AllRecords<StockMovementRecord>(QStringLiteral("mm")).empty());
    // data.counter gives -1 when the counter record is absent, so this shows the failed draw did
    // not recreate it.
    EXPECT_EQ(data.counter(QStringLiteral("mm")), -1) << "no counter record was stored";
    EXPECT_TRUE(data.errorLog().contains(QStringLiteral("Posizione:  58")));

    vmx::Handle other = 0;
    ASSERT_EQ(vmx::VmxOpen(ArchiveName(QStringLiteral("pr")), 0, 3, other, QString()), vmx::Ok);
    EXPECT_EQ(vmx::VmxLock(other, QStringLiteral("mm")), vmx::Ok) << "the lock is released after a failure";
    vmx::VmxClose(other);
}

// Both draw paths must wait for a counter locked by another handle for as long as it stays locked.
// The hook counts each refused try and releases the lock on the fifth, so the sixth try succeeds
// and the counter moves from 10 to 11.
TEST_F(CountersTest, DrawingWaitsForALockHeldElsewhereWithoutLimit) {
    struct Case {
        const char* name;
        const char* counter;
        std::function<bool()> draw;
    };
    // Each case pairs a counter key with a call that draws from it. The sales case opens its own
    // iv table because PutSalesVatRecord writes through the target handle it is given.
    const std::vector<Case> cases = {
        {"stock movement", "mm",
         [] {
             QString key;
             return AddStockMovement(G.pr.handle, StockMovementRecord{}, key) == vmx::Ok;
         }},
        {"sales register retry", "iv",
         [] {
             Table<SalesRegisterLine> iv("iv");
             QString key;
             return iv.open() == vmx::Ok && PutSalesVatRecord(G.pr.handle, iv.handle(), SalesRegisterLine{}, key) == vmx::Ok;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QLatin1String(c.counter);
        data.setCounter(key, 10);
        vmx::Handle other = 0;
        ASSERT_EQ(vmx::VmxOpen(ArchiveName(QStringLiteral("pr")), 0, 3, other, QString()), vmx::Ok);
        ASSERT_EQ(vmx::VmxLock(other, key), vmx::Ok);
        int waits = 0;
        bool released = false;
        // Unlocks at most once, whichever of the hook and the fallback timer gets there first.
        auto release = [&] {
            if (released) return;
            released = true;
            EXPECT_EQ(vmx::VmxUnlock(other, key), vmx::Ok);
        };
        // The other workstation lets go after a while; the timer only keeps
        // the test from hanging when no wait is ever announced.
        setLockWaitHook([&] {
            if (++waits == 5) release();
        });
        QTimer fallback;  // dies with this case, so it never fires into a later one
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, release);
        fallback.start(3000);
        QElapsedTimer clock;
        clock.start();

        EXPECT_TRUE(c.draw());

        // Five refused tries give five waits. After the fifth wait releases the lock, the next try
        // succeeds without waiting, so a sixth wait would mean a try made after the lock was free.
        EXPECT_EQ(waits, 5) << "one wait per refused try, none after the lock is free";
        EXPECT_GE(clock.elapsed(), 5) << "the tries are spaced by a pause";
        EXPECT_EQ(data.counter(key), 11);
        // The hook captures this iteration's locals, so it is cleared before they go out of scope
        // and before the next case sets its own.
        setLockWaitHook(nullptr);
        vmx::VmxClose(other);
    }
}

// While a record lock is waited for, the program's queued work does not run
// in the middle of the work that waits: a zero-delay timer and a queued call
// made before the wait run once it is over, and are not lost.
TEST_F(CountersTest, TheWaitForALockRunsNoneOfTheQueuedWork) {
    const QString key = QStringLiteral("mm");
    vmx::Handle other = 0;
    ASSERT_EQ(vmx::VmxOpen(ArchiveName(QStringLiteral("pr")), 0, 3, other, QString()), vmx::Ok);
    // The lock is held by another handle from the start, so LockWithRetry has to wait before it
    // can return Ok.
    ASSERT_EQ(vmx::VmxLock(other, key), vmx::Ok);

    QObject receiver;
    int timerRuns = 0, callRuns = 0;
    QTimer zero;
    zero.setSingleShot(true);
    zero.setInterval(0);
    // The zero-delay timer and the queued call are both pending before the wait begins. If the
    // wait ran the event loop, either one would run and raise its count.
    QObject::connect(&zero, &QTimer::timeout, &receiver, [&] { ++timerRuns; });
    zero.start();
    QMetaObject::invokeMethod(&receiver, [&] { ++callRuns; }, Qt::QueuedConnection);

    // The other workstation lets go after a few refused tries; each try
    // notes whether any of the queued work ran before it.
    int tries = 0, ranDuringTheWait = 0;
    setLockWaitHook([&] {
        // Adds what has run so far at each try, so queued work run at any point of the wait leaves
        // ranDuringTheWait above zero.
        ranDuringTheWait += timerRuns + callRuns;
        if (++tries == 5) {
            EXPECT_EQ(vmx::VmxUnlock(other, key), vmx::Ok);
        }
    });
    // On return the lock belongs to G.pr.handle, which is why it is unlocked below before the
    // other handle closes.
    EXPECT_EQ(LockWithRetry(G.pr.handle, key), vmx::Ok);
    const int ranBeforeTheReturn = timerRuns + callRuns;
    setLockWaitHook(nullptr);
    EXPECT_EQ(tries, 5);
    EXPECT_EQ(ranDuringTheWait, 0);
    EXPECT_EQ(ranBeforeTheReturn, 0);
    EXPECT_EQ(vmx::VmxUnlock(G.pr.handle, key), vmx::Ok);
    vmx::VmxClose(other);

    // Only now does the test let the event loop run, for at most ten rounds, stopping once both
    // have run. Each must run exactly once, so the wait neither lost nor repeated them.
    for (int round = 0; round < 10 && timerRuns + callRuns < 2; ++round) QCoreApplication::processEvents();
    EXPECT_EQ(timerRuns, 1);
    EXPECT_EQ(callRuns, 1);
}

// The retry writers, each on its counter and target archive.
template <class R> struct RetryCase {
    const char* name;
    const char* code;  // the target archive
    // The writer under test draws from the counter through the first handle and adds r through the
    // second, setting key to the number it used.
    qint16 (*put)(vmx::Handle counters, vmx::Handle target, const R& r, QString& key);
    // Key of the counter record in the pr archive. Several writers share one, as the three VAT
    // registers share iv.
    const char* counter;
    // The archive name as the writer's failure report spells it, which differs from code.
    const char* archiveName;
    // The position expected in the report when the counter read fails.
    int readPosition;
    // True when keys are eight-digit text from EightDigits. False when they are SignedNumberText's
    // form with a leading sign place, such as " 7".
    bool eightDigits;
};

// Runs one writer through four steps in order: a plain draw, a counter set back onto a taken
// number, a missing counter record, and a failing add. Each step sets the counter it needs, so
// writers that share a counter do not disturb each other.
template <class R> void checkRetry(testsupport::TestData& data, const RetryCase<R>& c) {
    SCOPED_TRACE(c.name);
    const QString counter = QLatin1String(c.counter);
    auto keyOf = [&](qint64 n) { return c.eightDigits ? EightDigits(n) : SignedNumberText(n); };
    // Drops the messages left by the previous writer, since one test calls this once per writer.
    data.responder.clear();

    Table<R> target(c.code);
    ASSERT_EQ(target.open(), 0);
    data.setCounter(counter, 6);
    R r;
    firstText(r) = QStringLiteral("primo");
    QString key;
    // With the counter at 6, the record goes under 7 and the counter is left at 7.
    EXPECT_EQ(c.put(G.pr.handle, target.handle(), r, key), 0);
    EXPECT_EQ(key, keyOf(7));
    EXPECT_EQ(data.counter(counter), 7);

    // The counter set back: the number it gives is taken, the next one is used.
    data.setCounter(counter, 6);
    firstText(r) = QStringLiteral("secondo");
    // With the counter back at 6, 7 is taken, so the writer draws again, stores under 8 and leaves
    // the counter at 8. The record under 7 is not replaced.
    EXPECT_EQ(c.put(G.pr.handle, target.handle(), r, key), 0);
    EXPECT_EQ(key, keyOf(8));
    EXPECT_EQ(data.counter(counter), 8);
    target.close();

    const QString code = QLatin1String(c.code);
    auto records = testsupport::AllRecords<R>(code);
    ASSERT_EQ(records.size(), 2u);
    // Sorted by key so the checks do not depend on the order in which AllRecords lists the
    // records.
    std::sort(records.begin(), records.end(), [&](auto& a, auto& b) { return a.first < b.first; });
    EXPECT_EQ(records[0].first, keyOf(7));
    EXPECT_EQ(firstText(records[0].second), QStringLiteral("primo"));
    EXPECT_EQ(records[1].first, keyOf(8));
    EXPECT_EQ(firstText(records[1].second), QStringLiteral("secondo"));
    EXPECT_TRUE(data.responder.messages().empty());

    // No counter record: the read is reported, nothing is written, the caller sees the status.
    ASSERT_EQ(target.open(), 0);
    ASSERT_EQ(vmx::VmxDelete(G.pr.handle, counter), vmx::Ok);
    vmx::VmxFlush(G.pr.handle);
    firstText(r) = QStringLiteral("terzo");
    data.responder.answer(1);
    // The counter read fails, so the writer reports once and returns NotFound. It adds nothing and
    // does not recreate the counter record.
    EXPECT_EQ(c.put(G.pr.handle, target.handle(), r, key), vmx::NotFound);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_EQ(data.responder.messages()[0].text,
              fourLines(1, QStringLiteral("lettura dati"), QStringLiteral("progressivi"), c.readPosition));
    EXPECT_EQ(data.counter(counter), -1);
    target.close();
    EXPECT_EQ(testsupport::AllRecords<R>(code).size(), 2u);

    // A final add that fails for another reason than a taken key is reported
    // and answered; the number drawn is not given back.
    data.responder.clear();
    // The counter record is restored at 8. Target handle 0 makes the add fail with BadHandle
    // rather than a taken key, so the writer reports once instead of drawing again, and the
    // counter still ends at 9.
    data.setCounter(counter, 8);
    data.responder.answer(1);
    EXPECT_EQ(c.put(G.pr.handle, 0, r, key), vmx::BadHandle);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    // Only the start of the report is fixed here; its position line is left unchecked.
    EXPECT_TRUE(data.responder.messages()[0].text.startsWith(
        QStringLiteral("Errore:  9") + kCr + QStringLiteral("Operazione: registrazione dati") + kCr +
        QStringLiteral("Archivio: ") + QLatin1String(c.archiveName) + kCr + QStringLiteral("Posizione: ")))
        << data.responder.messages()[0].text.toStdString();
    EXPECT_EQ(data.counter(counter), 9);
}

// Each row gives the writer, target archive, counter, report archive name, read position and key
// form. The deadline writers have their own counters and eight-digit keys.
TEST_F(CountersTest, RetryWritersTakeNewNumbersUntilAnAddSucceedsAndReportOtherFailures) {
    checkRetry<RegistrationAccountLine>(data, {"account lines", "tt", PutAccountLine, "dati", "tt", 228, false});
    checkRetry<PurchaseRegisterLine>(data, {"purchase register", "ia", PutPurchaseVatRecord, "iv", "iva acquisti", 267, false});
    checkRetry<ReceiptsRegisterLine>(data, {"receipts register", "ic", PutReceiptsVatRecord, "iv", "iva corrisp.", 295, false});
    checkRetry<SalesRegisterLine>(data, {"sales register", "iv", PutSalesVatRecord, "iv", "iva vendite", 244, false});
    checkRetry<SupplierDeadlineRecord>(
        data, {"supplier deadlines", "sf", PutSupplierDeadline, "scafornrd", "scad. fornitori", 78, true});
    checkRetry<DeadlineRecord>(data, {"customer deadlines", "sd", PutCustomerDeadline, "scaclird", "scad. clienti rd", 66, true});
}

// Sales register keys have SignedNumberText's form. Counter 6 gives " 7", and after a reset to 6
// the taken " 7" is skipped for " 8", while the record at " 7" keeps its invoice number.
TEST_F(CountersTest, SalesLineGoesUnderBlankSevenOrBlankEight) {
    data.setCounter(QStringLiteral("iv"), 6);
    Table<SalesRegisterLine> iv("iv");
    ASSERT_EQ(iv.open(), 0);
    SalesRegisterLine line;
    line.invoiceNumber = QStringLiteral("00012");
    QString key;
    ASSERT_EQ(PutSalesVatRecord(G.pr.handle, iv.handle(), line, key), 0);
    EXPECT_EQ(key, QStringLiteral(" 7"));
    SalesRegisterLine read;
    EXPECT_EQ(iv.find(QStringLiteral(" 7"), read), vmx::Ok);
    EXPECT_EQ(read.invoiceNumber, QStringLiteral("00012"));

    data.setCounter(QStringLiteral("iv"), 6);
    line.invoiceNumber = QStringLiteral("00013");
    ASSERT_EQ(PutSalesVatRecord(G.pr.handle, iv.handle(), line, key), 0);
    EXPECT_EQ(key, QStringLiteral(" 8"));
    EXPECT_EQ(iv.find(QStringLiteral(" 8"), read), vmx::Ok);
    EXPECT_EQ(read.invoiceNumber, QStringLiteral("00013"));
    EXPECT_EQ(iv.find(QStringLiteral(" 7"), read), vmx::Ok);
    EXPECT_EQ(read.invoiceNumber, QStringLiteral("00012"));
}

// A document is stored once under an eight-digit key and can be found again either by that key or
// by the number held in one of its slots.
TEST_F(CountersTest, DocumentsAreWrittenOnceAndReadByTheirNumberOrKey) {
    DocumentRecord doc;
    doc.slotNumber[4] = QStringLiteral("00012");
    doc.partyCode = QStringLiteral("00051");
    ASSERT_EQ(PutDocument(QStringLiteral("00000001"), doc), 0);

    struct Read {
        const char* name;
        qint16 keyField;
        const char* number;
        qint16 status;
    };
    // GetDocument looks in slot keyField for an exact match of the number. Status 0 fills the
    // record, and status 1 leaves the prefilled party code empty. The same number under slot 5 and
    // a shorter prefix both miss.
    const Read reads[] = {
        {"number of its slot", 4, "00012", 0},
        {"a number no document of that type has", 4, "00099", 1},
        {"the number under another slot", 5, "00012", 1},
        {"a shorter number is no match", 4, "0001", 1},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.name);
        DocumentRecord read;
        read.partyCode = QStringLiteral("prima");
        EXPECT_EQ(GetDocument(r.keyField, QLatin1String(r.number), read), r.status);
        EXPECT_EQ(read.partyCode, r.status == 0 ? QStringLiteral("00051") : QString());
    }

    {
        // GetDocumentByKey reads by record key through a handle the caller opened, and returns 1
        // for a key that is not stored.
        Table<DocumentRecord> xx("xx");
        ASSERT_EQ(xx.open(), 0);
        DocumentRecord read;
        EXPECT_EQ(GetDocumentByKey(xx.handle(), QStringLiteral("00000001"), read), 0);
        EXPECT_EQ(read.slotNumber[4], QStringLiteral("00012"));
        EXPECT_EQ(GetDocumentByKey(xx.handle(), QStringLiteral("00000002"), read), 1);
    }
    EXPECT_TRUE(data.responder.messages().empty());

    // A second document under the same key is refused, shown and logged.
    doc.partyCode = QStringLiteral("00077");
    // Beeps are counted from zero so that at least one can be seen. The report, its log line with
    // the four parts joined by spaces, and the unchanged first record show the duplicate was
    // refused, not written over.
    data.platform.beeps = 0;
    data.responder.answer(1);
    EXPECT_EQ(PutDocument(QStringLiteral("00000001"), doc), vmx::DuplicateKey);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_EQ(data.responder.messages()[0].text,
              fourLines(2, QStringLiteral("registrazione dati"), QStringLiteral("documenti"), 84));
    EXPECT_GE(data.platform.beeps, 1);
    EXPECT_TRUE(data.errorLog().contains(
        QStringLiteral("Errore:  2 Operazione: registrazione dati Archivio: documenti Posizione:  84")));
    const auto docs = testsupport::AllRecords<DocumentRecord>(QStringLiteral("xx"));
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].second.partyCode, QStringLiteral("00051"));
}

// The fx archive does not exist yet. ReadSalesOffer creates it, returns 0 without a report and
// hands back an empty record, clearing the prefilled fields. Comparing encoded bytes with a
// default record checks every field at once.
TEST_F(CountersTest, SalesOfferIsCreatedEmptyOnFirstRead) {
    ASSERT_FALSE(vmx::archiveExists(ArchiveName(QStringLiteral("fx"))));
    SalesOfferRecord read;
    read.promotionStart = QStringLiteral("20240101");
    read.combineMode = 3;

    EXPECT_EQ(ReadSalesOffer(read), 0);

    EXPECT_TRUE(data.responder.messages().empty());
    EXPECT_TRUE(vmx::archiveExists(ArchiveName(QStringLiteral("fx"))));
    SalesOfferRecord empty;
    EXPECT_EQ(vmx::encodeRecord(read), vmx::encodeRecord(empty));

    // Later reads find what was stored.
    vmx::Handle h = 0;
    // An offer stored under key 1 with Replace stands for a saved offer, and the next read returns
    // its fields.
    ASSERT_EQ(vmx::VmxOpen(ArchiveName(QStringLiteral("fx")), 0, 3, h, QString()), vmx::Ok);
    SalesOfferRecord offer;
    offer.promotionStart = QStringLiteral("20240301");
    offer.combineMode = 2;
    ASSERT_EQ(vmx::VmxPut(h, QStringLiteral("1"), offer, vmx::Replace), vmx::Ok);
    vmx::VmxClose(h);
    EXPECT_EQ(ReadSalesOffer(read), 0);
    EXPECT_EQ(read.promotionStart, QStringLiteral("20240301"));
    EXPECT_EQ(read.combineMode, 2);
}

// Two helper processes and this one draw movements from the same counter at once: 150 each plus 50
// here makes 350. Every key from 1 to 350 must appear and every article code from A0 to B149 and
// from T0 to T49 must be stored, so no number was drawn twice and no movement was lost.
TEST_F(CountersTest, TwoProcessesAndThisOneDrawMovementsWithoutClashOrLoss) {
    const int perWorker = 150;
    const int own = 50;
    QProcess workers[2];
    const char* tags[2] = {"A", "B"};
    for (int w = 0; w < 2; ++w) {
        workers[w].setProgram(testsupport::HelperProgram(QStringLiteral("archive_worker")));
        workers[w].setArguments({QStringLiteral("movements"), data.dir(), QStringLiteral("AB"), QStringLiteral("2024"),
                                 QString::number(perWorker), QLatin1String(tags[w])});
        workers[w].start();
    }
    // Both workers are started before this process draws, so the three draw over the same stretch
    // of time.
    for (QProcess& p : workers) ASSERT_TRUE(p.waitForStarted(10000)) << p.errorString().toStdString();

    for (int i = 0; i < own; ++i) {
        StockMovementRecord m;
        m.articleCode = QStringLiteral("T%1").arg(i);
        QString key;
        ASSERT_EQ(AddStockMovement(G.pr.handle, m, key), 0) << i;
    }
    for (QProcess& p : workers) {
        ASSERT_TRUE(p.waitForFinished(240000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    const int total = 2 * perWorker + own;
    const auto moves = testsupport::AllRecords<StockMovementRecord>(QStringLiteral("mm"));
    // With exactly 350 records and a set of 350 expected keys, equal key sets also rule out any
    // key stored twice.
    ASSERT_EQ(int(moves.size()), total);
    QSet<QString> keys, codes;
    for (const auto& [key, m] : moves) {
        keys.insert(key);
        codes.insert(m.articleCode);
    }
    QSet<QString> expectedKeys, expectedCodes;
    for (int n = 1; n <= total; ++n) expectedKeys.insert(EightDigits(n));
    for (int i = 0; i < perWorker; ++i)
        for (const char* t : tags) expectedCodes.insert(QLatin1String(t) + QString::number(i));
    for (int i = 0; i < own; ++i) expectedCodes.insert(QStringLiteral("T%1").arg(i));
    EXPECT_EQ(keys, expectedKeys);
    EXPECT_EQ(codes, expectedCodes);
    EXPECT_EQ(data.counter(QStringLiteral("mm")), total);
    EXPECT_TRUE(data.responder.messages().empty());
}

}  // namespace counterstest
