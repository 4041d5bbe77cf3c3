// The open deadlines of the previous year carried into the new one: only
// the open ones, under this year's numbers, once; a failed run leaves the
// year unmarked to be run again.

#include "company/NewYear.h"
#include "deadlines/Transfer.h"
#include "shared/records/YearControlRecord.h"
#include "tests/deadlines/TermsAndGenerationKit.h"

using namespace deadlines;
using namespace termstest;

namespace transfertest {

// Builds a deadline dated 10 January 2024 with payment kind "rb". An empty `paid` leaves the
// payment date and move empty, so the deadline stays open. A payment date also brings a payment
// move, so the tests' paid deadlines carry both.
DeadlineRecord Deadline(const char* party, const char* number, double amount, const char* due, const char* paid = "") {
    DeadlineRecord d;
    d.partyCode = QLatin1String(party);
    d.invoiceNumber = QLatin1String(number);
    d.invoiceDate = QStringLiteral("20240110");
    d.amount = amount;
    d.dueDate = QLatin1String(due);
    d.paymentDate = QLatin1String(paid);
    d.paymentKind = QStringLiteral("rb");
    if (*paid) d.paymentMove = QStringLiteral("00000009");
    return d;
}

// The company's year 2024 with its deadlines, and 2025 opened after it by the
// new-year routine and chosen, as the operator finds them in January.
struct DeadlineTransfer : Fixture {
    ArchivePaths previous;
    // Five customer deadlines for 2024 are stored. Three are open: 00001 due 10/10/2024, 00002,
    // and 00004 due in 2025. The supplier's one deadline is paid. This gives the 3 and 0 the tests
    // expect after a transfer.
    void SetUp() override {
        Fixture::SetUp();
        // Taken before the year changes, so `previous` keeps naming the 2024 archives that the
        // deadlines are written into.
        previous = ArchivePaths::current();
        add(Side::Customers, Deadline("00101", "00001", 100, "20241010"));
        add(Side::Customers, Deadline("00101", "00001", 100, "20241110", "20241112"));
        add(Side::Customers, Deadline("00102", "00002", 55.5, "20241231"));
        add(Side::Customers, Deadline("00103", "00003", -20, "20241120", "20241201"));
        add(Side::Customers, Deadline("00101", "00004", 80, "20250131"));
        add(Side::Suppliers, Deadline("00201", "FT 9", 70, "20241130", "20241130"));
        // The new year must be created before the fiscal year is switched. The counters,
        // year-control and chart archives are then reopened after the switch, so that marker() and
        // the counters read the 2025 ones.
        ASSERT_EQ(company::OpenNextYear(), company::NewYearOutcome::Created);
        G.FiscalYear = QStringLiteral("2025");
        CloseCompanyYearArchives();
        OpenCountersArchive();
        OpenYearControlArchive();
        OpenChartArchive();
        ASSERT_EQ(G.IsamStatus, 0);
    }
    // Called only from SetUp before the year switch, so each deadline lands in 2024. AddDeadline
    // numbers it through G.pr; the key it returns is not used.
    void add(Side side, const DeadlineRecord& d) {
        QString key;
        DeadlineArchive a(side);
        ASSERT_EQ(a.open(), vmx::Ok);
        ASSERT_EQ(AddDeadline(side, G.pr.handle, a.handle(), d, key), vmx::Ok);
    }
    // Reads year-control record "1". The status of the find is not checked, so a failed find
    // returns the field of a default record. After a completed transfer the field reads "n".
    QString marker() {
        YearControlRecord r;
        QString f, p;
        vmx::VmxGet(G.ct.handle, 0, vmx::Find, QStringLiteral("1"), f, p, r);
        return r.deadlinesTransferred;
    }
};

TEST(DeadlineTransferYears, PreviousYear) {
    // A year of 2000 giving 1999 shows that the previous year is a numeric step back, not a change
    // to the last digit alone.
    EXPECT_EQ(PreviousYearOf(QStringLiteral("2025")), QStringLiteral("2024"));
    EXPECT_EQ(PreviousYearOf(QStringLiteral("2000")), QStringLiteral("1999"));
}

TEST_F(DeadlineTransfer, CopiesTheOpenDeadlinesOnceUnderThisYearsNumbers) {
    // With the customer counter at 7, the three copies take 8, 9 and 10, and the counter is left
    // at 10.
    data->setCounter(QStringLiteral("scaclird"), 7);
    const TransferResult r = TransferOpenDeadlines();
    ASSERT_EQ(r.outcome, TransferOutcome::Transferred);
    EXPECT_EQ(r.customerDeadlines, 3);
    EXPECT_EQ(r.supplierDeadlines, 0);
    EXPECT_EQ(marker(), QStringLiteral("n"));
    EXPECT_EQ(data->counter(QStringLiteral("scaclird")), 10);

    const auto sd = Stored(Side::Customers);
    ASSERT_EQ(sd.size(), 3u);
    // Keys, due dates and amounts come in key order. This matches the order in which SetUp stored
    // the open deadlines: 00001, 00002, 00004.
    const char* keys[] = {"00000008", "00000009", "00000010"};
    const char* dues[] = {"20241010", "20241231", "20250131"};
    const double amounts[] = {100, 55.5, 80};
    int i = 0;
    for (const auto& [key, d] : sd) {
        EXPECT_EQ(key, QLatin1String(keys[i]));
        EXPECT_EQ(d.dueDate, QLatin1String(dues[i]));  // a due date of last year stays as it was
        EXPECT_DOUBLE_EQ(d.amount, amounts[i]);
        // The party-and-due key is rebuilt for the new year, for example "00101" + "20241010".
        EXPECT_EQ(d.partyDueKey, d.partyCode + d.dueDate);
        EXPECT_EQ(d.invoiceDate, QStringLiteral("20240110"));
        EXPECT_EQ(d.paymentKind, QStringLiteral("rb"));
        EXPECT_TRUE(IsOpen(d) && d.paymentMove.isEmpty());
        ++i;
    }
    // A supplier side all paid copies nothing, and the year is marked all the same.
    EXPECT_TRUE(Stored(Side::Suppliers).empty());
    // The previous year is only read.
    EXPECT_EQ(Stored(Side::Customers, previous).size(), 5u);

    // The answer is queued for the message the second run shows. The count of 3 afterwards proves
    // that the second run copied nothing.
    data->responder.answer(1);
    EXPECT_EQ(TransferOpenDeadlines().outcome, TransferOutcome::AlreadyDone);
    EXPECT_EQ(data->responder.texts(), QStringList{QStringLiteral("Operazione già effettuata")});
    EXPECT_EQ(Stored(Side::Customers).size(), 3u);
}

TEST_F(DeadlineTransfer, ANumberAlreadyTakenIsPassedOver) {
    // A manual customer deadline is put straight under key 00000002 before the transfer. The
    // counter starts at 0, so the three copies take 1, 3 and 4.
    DeadlineRecord manual = Deadline("00109", "00011", 5, "20250115");
    Table<DeadlineRecord> sd("sd");
    ASSERT_EQ(sd.open(), vmx::Ok);
    ASSERT_EQ(sd.put(QStringLiteral("00000002"), manual, vmx::Add), vmx::Ok);
    ASSERT_EQ(TransferOpenDeadlines().outcome, TransferOutcome::Transferred);
    const auto stored = Stored(Side::Customers);
    QStringList keys;
    for (const auto& [k, d] : stored) keys << k;
    EXPECT_EQ(keys, (QStringList{QStringLiteral("00000001"), QStringLiteral("00000002"), QStringLiteral("00000003"),
                                 QStringLiteral("00000004")}));
    // The record already under 00000002 is left as it was, not overwritten by a copy.
    EXPECT_EQ(stored.at(QStringLiteral("00000002")).partyCode, QStringLiteral("00109"));
}

TEST_F(DeadlineTransfer, AFailedRunCopiesNothingAndCanBeRunAgain) {
    // An open supplier deadline whose numbering fails: the customer copies
    // made before it are taken back and the year stays unmarked.
    Table<SupplierDeadlineRecord> sf("sf", previous);
    ASSERT_EQ(sf.open(), vmx::Ok);
    SupplierDeadlineRecord open;
    open.partyCode = QStringLiteral("00202");
    open.dueDate = QStringLiteral("20241215");
    open.amount = 12;
    ASSERT_EQ(sf.put(QStringLiteral("00000050"), open, vmx::Add), vmx::Ok);
    sf.close();
    // Deleting the supplier counter's record makes numbering the open supplier deadline fail after
    // the customer copies have been made.
    ASSERT_EQ(vmx::VmxDelete(G.pr.handle, QStringLiteral("scafornrd")), vmx::Ok);
    vmx::VmxFlush(G.pr.handle);
    data->responder.onUnexpected = nullptr;
    EXPECT_EQ(TransferOpenDeadlines().outcome, TransferOutcome::Failed);
    ASSERT_FALSE(data->responder.messages().empty());
    // Told at the supplier counter's read of the transfer.
    EXPECT_TRUE(data->responder.messages().back().text.contains(QStringLiteral("Posizione:  2227")));
    // Rollback leaves neither side with copies, the year unmarked, and the customer counter back
    // at 0 despite the three numbers it had handed out.
    EXPECT_TRUE(Stored(Side::Customers).empty());
    EXPECT_TRUE(Stored(Side::Suppliers).empty());
    EXPECT_NE(marker(), QStringLiteral("n"));
    EXPECT_EQ(data->counter(QStringLiteral("scaclird")), 0);

    // Restoring the supplier counter at 0 is enough for the run to be repeated. Both sides are
    // copied and the supplier copy takes key 00000001.
    data->setCounter(QStringLiteral("scafornrd"), 0);
    data->responder.clear();
    const TransferResult r = TransferOpenDeadlines();
    ASSERT_EQ(r.outcome, TransferOutcome::Transferred);
    EXPECT_EQ(r.customerDeadlines, 3);
    EXPECT_EQ(r.supplierDeadlines, 1);
    // The key is built as "00202" + "20241215".
    EXPECT_EQ(Stored(Side::Suppliers).at(QStringLiteral("00000001")).partyDueKey, QStringLiteral("0020220241215"));
    EXPECT_EQ(marker(), QStringLiteral("n"));
    EXPECT_TRUE(data->responder.messages().empty());
}

TEST_F(DeadlineTransfer, ASideWithoutLastYearsArchiveHasNothingToCarry) {
    // Last year's supplier deadlines were never made: the customers' are
    // carried all the same, and the year is marked.
    ASSERT_EQ(vmx::VmxKill(previous.archive(QStringLiteral("sf"))), vmx::Ok);
    const TransferResult r = TransferOpenDeadlines();
    ASSERT_EQ(r.outcome, TransferOutcome::Transferred);
    EXPECT_EQ(r.customerDeadlines, 3);
    EXPECT_EQ(r.supplierDeadlines, 0);
    EXPECT_EQ(Stored(Side::Customers).size(), 3u);
    EXPECT_EQ(marker(), QStringLiteral("n"));
    EXPECT_TRUE(data->responder.messages().empty());
}

using DeadlineTransferFirstYear = Fixture;

TEST_F(DeadlineTransferFirstYear, WithoutAPreviousYearNothingChanges) {
    // The fixture's year 2024 is the company's first.
    YearControlRecord marker;
    // An empty control record is stored first, so that the find below has a record to read and can
    // show that the field was left empty.
    ASSERT_EQ(vmx::VmxPut(G.ct.handle, QStringLiteral("1"), marker, vmx::Store), vmx::Ok);
    data->responder.answer(1);
    EXPECT_EQ(TransferOpenDeadlines().outcome, TransferOutcome::NoPreviousYear);
    EXPECT_EQ(data->responder.texts(), QStringList{QStringLiteral("Archivi anno precedente non presenti")});
    EXPECT_EQ(data->responder.messages()[0].title, QStringLiteral("Errore"));
    YearControlRecord after;
    QString f, p;
    ASSERT_EQ(vmx::VmxGet(G.ct.handle, 0, vmx::Find, QStringLiteral("1"), f, p, after), vmx::Ok);
    EXPECT_TRUE(after.deadlinesTransferred.isEmpty());
    // Looking for a previous year creates no 2023 archives.
    EXPECT_FALSE(vmx::archiveExists(ArchivePaths{G.DataPath, G.CompanyCode, QStringLiteral("2023")}.archive(QStringLiteral("ct"))));
}

}  // namespace transfertest
