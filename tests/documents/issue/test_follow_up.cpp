// The chain rules of the document from a previous document: which sources
// may still be followed, which targets are issued already, and the
// transport data carried from the chain into the window and back.

#include "documents/issue/FollowUp.h"

#include <gtest/gtest.h>

using namespace documents;

namespace {

// Builds a chain record in which each listed slot holds a number, so a case can say which
// documents of the chain are already issued; every other slot stays as a default record has it.
DocumentRecord holding(std::initializer_list<int> which) {
    DocumentRecord d;
    for (int s : which) d.slotNumber[std::size_t(s)] = QStringLiteral("00001");
    return d;
}

// Each follow-up option names its source's slot and its target options, in order: options 1 and 2
// lead to 4 and 6, option 5 to 5 only, option 6 to 7. Option 3 is no source and option 8 no
// target, so both lookups give null.
TEST(FollowUpRules, SourcesAndTheirTargets) {
    const struct {
        int option;
        int slot;
        QList<int> targets;
    } cases[] = {{1, 1, {4, 6}}, {2, 2, {4, 6}}, {5, 4, {5}}, {6, 10, {7}}};
    for (const auto& c : cases) {
        const FollowUpSource* s = FollowUpSourceByOption(c.option);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->slot, c.slot);
        EXPECT_EQ(QList<int>(s->targets.begin(), s->targets.end()), c.targets);
    }
    EXPECT_FALSE(FollowUpSourceByOption(3));
    EXPECT_EQ(FollowUpTargetByOption(5)->printCode, QStringLiteral("fv"));
    EXPECT_EQ(FollowUpTargetByOption(6)->printCode, QStringLiteral("fa"));
    // Each target names the series counter its number rises in: bv for the DDT, fv1 for the
    // invoice, bc for goods received.
    EXPECT_EQ(FollowUpTargetByOption(4)->numbering().seriesCounter, QStringLiteral("bv"));
    EXPECT_EQ(FollowUpTargetByOption(5)->numbering().seriesCounter, QStringLiteral("fv1"));
    EXPECT_EQ(FollowUpTargetByOption(7)->numbering().seriesCounter, QStringLiteral("bc"));
    EXPECT_FALSE(FollowUpTargetByOption(8));
}

// SourceFollowed is asked twice per chain, by number and with the third argument true, and the
// answers differ: a source in slot 1 with slot 2 filled counts by number only, one in slot 2 with
// slot 3 filled counts by key only.
TEST(FollowUpRules, SourceAlreadyFollowed) {
    const struct {
        int source;
        std::initializer_list<int> chain;
        bool byNumber;
        bool byKey;
    } cases[] = {
        {1, {1}, false, false},       {1, {1, 2}, true, false},    {1, {1, 4}, true, false},
        {1, {1, 6}, true, false},     {2, {2}, false, false},      {2, {2, 4}, true, true},
        {2, {2, 3}, false, true},     {2, {2, 6}, true, true},     {4, {4}, false, false},
        {4, {4, 6}, true, true},      {10, {10}, false, false},    {10, {10, 11}, true, true},
    };
    for (const auto& c : cases) {
        const DocumentRecord d = holding(c.chain);
        EXPECT_EQ(SourceFollowed(c.source, d), c.byNumber) << c.source;
        EXPECT_EQ(SourceFollowed(c.source, d, true), c.byKey) << c.source << " by key";
    }
    // Slot 6 holding a text instead of a number still marks the DDT in slot 4 as followed.
    DocumentRecord summary = holding({4});
    summary.slotNumber[6] = QStringLiteral("riep.");
    EXPECT_TRUE(SourceFollowed(4, summary)) << "a DDT taken by a summary invoice";
}

TEST(FollowUpRules, TargetIssuedAndZeroTaxable) {
    const FollowUpTarget& ddt = *FollowUpTargetByOption(4);
    const FollowUpTarget& invoice = *FollowUpTargetByOption(5);
    const FollowUpTarget& received = *FollowUpTargetByOption(7);
    // A DDT target counts as issued once slot 4 or slot 6 is filled; an invoice target counts only
    // once slot 6 is.
    EXPECT_FALSE(TargetIssued(ddt, holding({2})));
    EXPECT_TRUE(TargetIssued(ddt, holding({2, 4})));
    EXPECT_TRUE(TargetIssued(ddt, holding({2, 6})));
    EXPECT_FALSE(TargetIssued(invoice, holding({4})));
    EXPECT_TRUE(TargetIssued(invoice, holding({4, 6})));
    EXPECT_TRUE(TargetIssued(received, holding({10, 11})));
    // ChainTaxable adds up the buckets' taxable amounts. An empty record and buckets of 10 and -10
    // both give zero; a single cent in bucket 0 does not.
    DocumentRecord d;
    EXPECT_TRUE(ChainTaxable(d).isZero());
    d.bucketTaxable[3] = 10;
    d.bucketTaxable[4] = -10;
    EXPECT_TRUE(ChainTaxable(d).isZero());
    d.bucketTaxable[0] = 0.01;
    EXPECT_FALSE(ChainTaxable(d).isZero());
}

// From chain to window, the chain's means of transport, reason, date (yyyymmdd turned into
// dd/mm/yyyy), package count and weight replace what is shown. An unknown carriage term and the
// chain's empty carrier, time and note leave the shown values.
TEST(FollowUpTransport, StoredTextsOnlyReplaceWhatIsShown) {
    DocumentRecord chain;
    chain.transportBy = 3;
    chain.carriageTerms = 7;  // no known value: the options stay
    chain.transportReason = QStringLiteral("Reso");
    chain.transportDate = QStringLiteral("20240320");
    chain.packageCount = 0;
    chain.netWeight = 2.5;
    TransportData shown;
    shown.carriageTerms = 2;
    shown.carrierName = QStringLiteral("Rapido Srl");
    shown.time = QStringLiteral("08.30");
    shown.packageCount = 4;
    QString note = QStringLiteral("nota");
    TransportFromChain(chain, shown, note);
    EXPECT_EQ(shown.transportBy, 3);
    EXPECT_EQ(shown.carriageTerms, 2);
    EXPECT_EQ(shown.carrierName, QStringLiteral("Rapido Srl"));
    EXPECT_EQ(shown.time, QStringLiteral("08.30"));
    EXPECT_EQ(shown.reason, QStringLiteral("Reso"));
    EXPECT_EQ(shown.date, QStringLiteral("20/03/2024"));
    EXPECT_EQ(shown.packageCount, 0) << "numbers always come from the chain";
    EXPECT_EQ(shown.netWeight, 2.5);
    EXPECT_EQ(note, QStringLiteral("nota"));
}

// From window to chain, a means of 0 keeps the chain's own. The carriage term and the yyyymmdd
// date are written, and the note goes to noteLine.
TEST(FollowUpTransport, WindowIntoTheChain) {
    DocumentRecord chain;
    chain.transportBy = 2;
    chain.carriageTerms = 1;
    chain.carrierName = QStringLiteral("vecchio");
    TransportData t;
    t.transportBy = 0;  // none chosen: the chain's stay
    t.carriageTerms = 2;
    t.carrierName = QStringLiteral("Rapido Srl");
    t.date = QStringLiteral("16/03/2024");
    TransportToRecord(t, QStringLiteral("nota"), chain);
    EXPECT_EQ(chain.transportBy, 2);
    EXPECT_EQ(chain.carriageTerms, 2);
    EXPECT_TRUE(chain.carrierName.isEmpty()) << "the carrier only with \"Vettore\" chosen";
    EXPECT_EQ(chain.transportDate, QStringLiteral("20240316"));
    EXPECT_EQ(chain.noteLine, QStringLiteral("nota"));
    t.transportBy = 2;
    TransportToRecord(t, QString(), chain);
    EXPECT_EQ(chain.carrierName, QStringLiteral("Rapido Srl"));
}

}  // namespace
