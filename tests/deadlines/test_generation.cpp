// The deadlines of an invoice: the instalments, the due-date rules in table
// form, and the generator that reads the party's condition and writes them.

#include "deadlines/Generation.h"
#include "tests/deadlines/TermsAndGenerationKit.h"

#include <QStringList>

using namespace deadlines;
using namespace termstest;

namespace generationtest {

// Tests the deadline planner and the generator using tables of cases. PlanDeadlines is called
// directly with a condition record, an amount and a yyyymmdd document date, and expectPlan checks
// each planned deadline's amount, due date and payment kind in order. SplitInstalments is checked
// on its own for how the cents are shared. The DeadlineGeneration fixture first stores conditions
// and accounts, then GenerateDeadlines is called by account name, and the tests read back the
// written records, the side's key counter, the messages shown and the beeps. Failures must leave
// both deadline tables and the counter as they were.
struct DueAmount {
    double amount;
    const char* date;
};

// One planner case: the condition, amount and document date passed to PlanDeadlines, plus the
// deadlines expected in order. When set, kind replaces the expected payment kind, as credit notes
// are planned as rd whatever the condition says.
struct PlanCase {
    const char* what;
    PaymentTermRecord term;
    double amount;
    const char* documentDate;
    std::vector<DueAmount> expected;
    const char* kind = nullptr;  // the kind of every deadline; the condition's when null
};

// Compares a whole plan. The size is checked first with ASSERT, so a wrong count ends the case
// before the loop can index past the shorter vector. Then the amount, date and kind of each
// deadline are checked, each tagged with the case text and a position counted from 1.
void expectPlan(const PlanCase& c) {
    const std::vector<PlannedDeadline> plan = PlanDeadlines(c.term, c.amount, QLatin1String(c.documentDate));
    ASSERT_EQ(plan.size(), c.expected.size()) << c.what;
    // When the case sets no kind, every deadline must carry the condition's own paymentKind.
    const QString kind = c.kind ? QLatin1String(c.kind) : c.term.paymentKind;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        EXPECT_DOUBLE_EQ(plan[i].amount, c.expected[i].amount) << c.what << " #" << i + 1;
        EXPECT_EQ(plan[i].dueDate, QLatin1String(c.expected[i].date)) << c.what << " #" << i + 1;
        EXPECT_EQ(plan[i].paymentKind, kind) << c.what << " #" << i + 1;
    }
}

// The expected values show the rule: each share is the amount divided by the count, cut down to
// cents, and the leftover cents go on the first. For 100 in 3, 33.33 each makes 99.99, so the
// first gets 33.34. For 999999.99 in 4, 249999.99 each makes 999999.96, so the first gets
// 250000.02.
TEST(DeadlineInstalments, AddUpToTheAmountWithTheRemainderOnTheFirst) {
    struct Case {
        double amount;
        int count;
        std::vector<double> expected;
    };
    // 0.05 in 4 gives 0.01 each, with 0.02 on the first. 0.03 in 4 gives nothing per share, so the
    // whole 0.03 lands on the first. A zero amount still yields one share per instalment, and 0.1
    // + 0.2 is split as 0.30, not by its float error.
    const Case cases[] = {
        {100, 3, {33.34, 33.33, 33.33}},
        {100, 4, {25, 25, 25, 25}},
        {0.05, 4, {0.02, 0.01, 0.01, 0.01}},
        {0.03, 4, {0.03, 0, 0, 0}},         // less than a cent each: all on the first
        {0, 2, {0, 0}},
        {1000.01, 2, {500.01, 500}},
        {1234.57, 3, {411.53, 411.52, 411.52}},
        {0.1 + 0.2, 3, {0.1, 0.1, 0.1}},    // 0.30000000000000004 counts as 0.30
        {999999.99, 4, {250000.02, 249999.99, 249999.99, 249999.99}},
    };
    for (const Case& c : cases) {
        const std::vector<double> got = SplitInstalments(c.amount, c.count);
        ASSERT_EQ(got.size(), c.expected.size()) << c.amount;
        // EXPECT_DOUBLE_EQ tolerates only a few units in the last place, so each share must come
        // back as the double nearest to a whole number of cents.
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.expected[i]) << c.amount << " #" << i;
    }
}

// The day rules as these cases use them: 0 keeps the invoice day, clamped to each month's length;
// 30 is month end; 10, 15 or 20 fix that day. With a fixed day, an invoice dated after it pushes
// the first due a month further: 11 January with al 10 gives 10 March, while 5 or 10 January give
// 10 February. The 31 January case shows that clamping is done per month and not carried over: 28
// February, then 31 March and 30 April.
TEST(DeadlinePlan, DayRules) {
    const PlanCase cases[] = {
        {"data fattura, three instalments", Term("3 rate", "rd", 3, 1, 0), 100, "20100115",
         {{33.34, "20100215"}, {33.33, "20100315"}, {33.33, "20100415"}}},
        {"data fattura on the 31st, kept within each month", Term("t", "rb", 3, 1, 0), 90, "20100131",
         {{30, "20100228"}, {30, "20100331"}, {30, "20100430"}}},
        {"fine mese, first due two months on, across the year", Term("t", "rb", 2, 2, 30), 1000, "20081215",
         {{500, "20090228"}, {500, "20090331"}}},
        {"fine mese through a 30-day month", Term("t", "rd", 4, 1, 30), 4, "20100310",
         {{1, "20100430"}, {1, "20100531"}, {1, "20100630"}, {1, "20100731"}}},
        {"al 10, invoice day before it", Term("t", "rd", 1, 1, 10), 10, "20100105", {{10, "20100210"}}},
        {"al 10, invoice day past it: a month further", Term("t", "rd", 1, 1, 10), 10, "20100111", {{10, "20100310"}}},
        {"al 10, on the day itself", Term("t", "rd", 1, 1, 10), 10, "20100110", {{10, "20100210"}}},
        {"al 10, two instalments a month apart", Term("t", "rd", 2, 1, 10), 20, "20100105",
         {{10, "20100210"}, {10, "20100310"}}},
        {"al 20 past the day in November: into January", Term("t", "rd", 1, 1, 20), 10, "20101125",
         {{10, "20110120"}}},
        {"al 15 with the first due five months on", Term("t", "rb", 1, 5, 15), 10, "20100920", {{10, "20110315"}}},
    };
    for (const PlanCase& c : cases) expectPlan(c);
}

// Rule 1 moves a deadline that falls in August to 31 August, and under data fattura the following
// ones keep that 31st, clamped (30 September). With a fixed day, 31 August is past it, so the next
// one comes a month further: al 10 gives 10 October. Rule 2 moves the deadline to 15 September (or
// from December to 15 January) and counts on from there, so al 10 gives 10 November. skipAugust
// pushes the August instalment and all later ones a month on: 15 June gives 15 July, 15 September,
// 15 October.
TEST(DeadlinePlan, AugustRules) {
    const PlanCase cases[] = {
        {"August rule 1, data fattura: the 31st carries on", Term("t", "rd", 3, 1, 0, 1), 30, "20100605",
         {{10, "20100705"}, {10, "20100831"}, {10, "20100930"}}},
        {"August rule 1 with al 10: 10 July, 31 August, 10 October", Term("t", "rd", 3, 1, 10, 1), 30, "20100605",
         {{10, "20100710"}, {10, "20100831"}, {10, "20101010"}}},
        {"August rule 1 with al 15", Term("t", "rd", 2, 1, 15, 1), 20, "20100710",
         {{10, "20100831"}, {10, "20101015"}}},
        {"August rule 1 with al 20", Term("t", "rd", 2, 1, 20, 1), 20, "20100710",
         {{10, "20100831"}, {10, "20101020"}}},
        {"August rule 1 with fine mese", Term("t", "rd", 2, 1, 30, 1), 20, "20100710",
         {{10, "20100831"}, {10, "20100930"}}},
        {"August rule 2: August to 15 September, then on from there", Term("t", "rb", 3, 1, 0, 2), 30, "20100605",
         {{10, "20100705"}, {10, "20100915"}, {10, "20101015"}}},
        {"August rule 2: December to 15 January of the next year", Term("t", "rb", 3, 1, 0, 2), 30, "20101020",
         {{10, "20101120"}, {10, "20110115"}, {10, "20110215"}}},
        {"August rule 2 with al 10", Term("t", "rd", 2, 1, 10, 2), 20, "20100705",
         {{10, "20100915"}, {10, "20101110"}}},
        {"August rule 2 with fine mese", Term("t", "rd", 2, 1, 30, 2), 20, "20100710",
         {{10, "20100915"}, {10, "20101031"}}},
        {"skip-August: July, September, October", Term("t", "rd", 3, 1, 0, 0, 1), 30, "20100615",
         {{10, "20100715"}, {10, "20100915"}, {10, "20101015"}}},
        {"skip-August with fine mese", Term("t", "rd", 2, 2, 30, 0, 1), 20, "20100610",
         {{10, "20100930"}, {10, "20101031"}}},
        {"no August rule: August stays", Term("t", "rd", 1, 2, 0), 10, "20100615", {{10, "20100815"}}},
    };
    for (const PlanCase& c : cases) expectPlan(c);
}

// The calendar decides February: every leap year has its 29th.
TEST(DeadlinePlan, LeapFebruary) {
    // The Gregorian exceptions are covered: 2100 is divisible by 100 and is not leap, 2000 is
    // divisible by 400 and is leap. A data fattura day of 30 clamps to 29 or 28 in February, and
    // the next instalment returns to the 30th, as in 30 March 2019.
    const PlanCase cases[] = {
        {"fine mese, February 2012", Term("t", "rd", 1, 2, 30), 10, "20111215", {{10, "20120229"}}},
        {"fine mese, February 2016", Term("t", "rd", 1, 2, 30), 10, "20151215", {{10, "20160229"}}},
        {"fine mese, February 2024", Term("t", "rd", 1, 1, 30), 10, "20240131", {{10, "20240229"}}},
        {"fine mese, February 2015", Term("t", "rd", 1, 2, 30), 10, "20141215", {{10, "20150228"}}},
        {"fine mese, February 2100 is not leap", Term("t", "rd", 1, 1, 30), 10, "21000115", {{10, "21000228"}}},
        {"fine mese, February 2000 is leap", Term("t", "rd", 1, 1, 30), 10, "20000115", {{10, "20000229"}}},
        {"data fattura of the 30th, February 2016", Term("t", "rd", 1, 2, 0), 10, "20151230", {{10, "20160229"}}},
        {"data fattura of the 30th, February 2020", Term("t", "rd", 1, 2, 0), 10, "20191230", {{10, "20200229"}}},
        {"data fattura of the 30th, February 2019", Term("t", "rd", 2, 2, 0), 20, "20181230",
         {{10, "20190228"}, {10, "20190330"}}},
    };
    for (const PlanCase& c : cases) expectPlan(c);
}

// The amount's sign and the instalment count select these single cases. A count of 0 puts the
// whole amount on the document date with the condition's kind. Any negative amount, even -0.01,
// gives one rd deadline on the document date, ignoring count, month offset and August rules. A
// zero amount still gets its deadlines, and an empty kind gives none.
TEST(DeadlinePlan, SingleDeadlines) {
    const PlanCase cases[] = {
        {"a vista: the whole amount on the document date", Term("t", "rb", 0, 1, 0), 250.5, "20100315",
         {{250.5, "20100315"}}},
        {"a credit note: one rd deadline on the document date", Term("t", "rb", 3, 2, 30, 2, 0), -50, "20100315",
         {{-50, "20100315"}}, "rd"},
        {"a credit note with a vista", Term("t", "rb", 0, 1, 0), -0.01, "20100315", {{-0.01, "20100315"}}, "rd"},
        {"a tiny amount in four instalments", Term("t", "rd", 4, 1, 0), 0.05, "20100315",
         {{0.02, "20100415"}, {0.01, "20100515"}, {0.01, "20100615"}, {0.01, "20100715"}}},
        {"nothing to pay, still two deadlines", Term("t", "rd", 2, 1, 0), 0, "20100315",
         {{0, "20100415"}, {0, "20100515"}}},
        {"a description-only condition gives none", Term("t", "", 0, 0, 0), 100, "20100315", {}},
    };
    for (const PlanCase& c : cases) expectPlan(c);
}

// Only lower-case c, f and ag map to a side. The match is exact, so C and cc give no side.
TEST(DeadlinePlan, SidesOfAccountKinds) {
    EXPECT_EQ(SideOfAccountKind(QStringLiteral("c")), Side::Customers);
    EXPECT_EQ(SideOfAccountKind(QStringLiteral("f")), Side::Suppliers);
    EXPECT_EQ(SideOfAccountKind(QStringLiteral("ag")), Side::Suppliers);
    for (const char* k : {"cc", "m", "", "C"}) EXPECT_FALSE(SideOfAccountKind(QLatin1String(k)).has_value()) << k;
}

// Conditions are stored under codes, while accounts name them by description. Each account sets up
// one outcome: 00104 names no condition, 00105 names a condition that is not stored, and 00051 has
// kind cc, which belongs to no side.
struct DeadlineGeneration : Fixture {
    void SetUp() override {
        Fixture::SetUp();
        ASSERT_EQ(PutTerm(QStringLiteral("0002"), Term("30-60-90 fm", "rb", 3, 1, 30)), vmx::Ok);
        ASSERT_EQ(PutTerm(QStringLiteral("0003"), Term("Contanti", "", 0, 0, 0)), vmx::Ok);
        ASSERT_EQ(PutAccount(QStringLiteral("00101"), QStringLiteral("Rossi Mario"), QStringLiteral("c"),
                             QStringLiteral("30-60-90 fm")),
                  vmx::Ok);
        ASSERT_EQ(PutAccount(QStringLiteral("00102"), QStringLiteral("Agente Verdi"), QStringLiteral("ag"),
                             QStringLiteral("30-60-90 fm")),
                  vmx::Ok);
        ASSERT_EQ(PutAccount(QStringLiteral("00103"), QStringLiteral("Bianchi"), QStringLiteral("c"),
                             QStringLiteral("Contanti")),
                  vmx::Ok);
        ASSERT_EQ(PutAccount(QStringLiteral("00104"), QStringLiteral("Senza"), QStringLiteral("c"), QString()), vmx::Ok);
        ASSERT_EQ(PutAccount(QStringLiteral("00105"), QStringLiteral("Sparita"), QStringLiteral("f"),
                             QStringLiteral("Vecchia condizione")),
                  vmx::Ok);
        ASSERT_EQ(PutAccount(QStringLiteral("00051"), QStringLiteral("Affitti"), QStringLiteral("cc"),
                             QStringLiteral("30-60-90 fm")),
                  vmx::Ok);
    }
};

// With the customers' counter at 40, the three instalments take keys 41 to 43 as eight zero-padded
// digits and leave the counter at 43. The dates run from 15 January 2024, a month on at month end:
// 29 February in the leap year, then 31 March and 30 April. Each record is open, and its
// partyDueKey is the party code followed by the due date.
TEST_F(DeadlineGeneration, WritesOneOpenDeadlinePerInstalment) {
    data->setCounter(QStringLiteral("scaclird"), 40);
    const GenerationResult r = GenerateDeadlines(QStringLiteral("Rossi Mario"), 100, QStringLiteral("00007"),
                                                 QStringLiteral("20240115"));
    ASSERT_EQ(r.outcome, GenerationOutcome::Written);
    EXPECT_EQ(r.side, Side::Customers);
    EXPECT_EQ(r.keys, (QStringList{QStringLiteral("00000041"), QStringLiteral("00000042"), QStringLiteral("00000043")}));
    EXPECT_EQ(data->counter(QStringLiteral("scaclird")), 43);
    const auto sd = Stored(Side::Customers);
    ASSERT_EQ(sd.size(), 3u);
    const char* dues[] = {"20240229", "20240331", "20240430"};
    const double amounts[] = {33.34, 33.33, 33.33};
    int i = 0;
    for (const auto& [key, d] : sd) {
        EXPECT_EQ(d.invoiceNumber, QStringLiteral("00007"));
        EXPECT_EQ(d.invoiceDate, QStringLiteral("20240115"));
        EXPECT_EQ(d.partyCode, QStringLiteral("00101"));
        EXPECT_DOUBLE_EQ(d.amount, amounts[i]);
        EXPECT_EQ(d.dueDate, QLatin1String(dues[i]));
        EXPECT_EQ(d.partyDueKey, QStringLiteral("00101") + QLatin1String(dues[i]));
        EXPECT_EQ(d.paymentKind, QStringLiteral("rb"));
        EXPECT_TRUE(d.paymentDate.isEmpty() && d.paymentMove.isEmpty());
        EXPECT_TRUE(d.reservedText1.isEmpty() && d.reservedText2.isEmpty());
        EXPECT_EQ(d.reservedAmount1, 0);
        EXPECT_EQ(d.reservedAmount2, 0);
        ++i;
    }
    EXPECT_TRUE(Stored(Side::Suppliers).empty());
}

// Kind ag puts the agent on the supplier side. Key 00000002 already holds a record, so numbering
// passes over it and the keys are 1, 3 and 4. The last due date, counted from 10 June at month
// end, is 30 September.
TEST_F(DeadlineGeneration, AnAgentGetsSupplierDeadlinesPastATakenNumber) {
    SupplierDeadlineRecord taken;
    taken.partyCode = QStringLiteral("00999");
    Table<SupplierDeadlineRecord> sf("sf");
    ASSERT_EQ(sf.open(), vmx::Ok);
    ASSERT_EQ(sf.put(QStringLiteral("00000002"), taken, vmx::Add), vmx::Ok);
    const GenerationResult r = GenerateDeadlines(QStringLiteral("Agente Verdi"), 30, QStringLiteral("A/12"),
                                                 QStringLiteral("20240610"));
    ASSERT_EQ(r.outcome, GenerationOutcome::Written);
    EXPECT_EQ(r.side, Side::Suppliers);
    EXPECT_EQ(r.keys, (QStringList{QStringLiteral("00000001"), QStringLiteral("00000003"), QStringLiteral("00000004")}));
    const auto stored = Stored(Side::Suppliers);
    EXPECT_EQ(stored.at(QStringLiteral("00000004")).dueDate, QStringLiteral("20240930"));
    EXPECT_EQ(stored.at(QStringLiteral("00000001")).invoiceNumber, QStringLiteral("A/12"));
    EXPECT_TRUE(Stored(Side::Customers).empty());
}

// The last argument switches credit-note deadlines on or off. With 0 nothing is written and the
// outcome is CreditNotesOff. With 1 a single rd deadline of -50 is written on the document date,
// even though the account's condition is rb in three instalments.
TEST_F(DeadlineGeneration, CreditNotesOnlyWhenTheParametersAskForThem) {
    GenerationResult r = GenerateCreditNoteDeadlines(QStringLiteral("Rossi Mario"), 50, QStringLiteral("00003"),
                                                     QStringLiteral("20240320"), 0);
    EXPECT_EQ(r.outcome, GenerationOutcome::CreditNotesOff);
    EXPECT_TRUE(Stored(Side::Customers).empty());
    r = GenerateCreditNoteDeadlines(QStringLiteral("Rossi Mario"), 50, QStringLiteral("00003"),
                                    QStringLiteral("20240320"), 1);
    ASSERT_EQ(r.outcome, GenerationOutcome::Written);
    const auto sd = Stored(Side::Customers);
    ASSERT_EQ(sd.size(), 1u);
    const DeadlineRecord& d = sd.begin()->second;
    EXPECT_DOUBLE_EQ(d.amount, -50);
    EXPECT_EQ(d.dueDate, QStringLiteral("20240320"));
    EXPECT_EQ(d.paymentKind, QStringLiteral("rd"));
}

// These three refusals are silent: no record is written, the counter does not move, and no message
// or beep is given.
TEST_F(DeadlineGeneration, NothingWrittenWithoutAConditionThatMakesDeadlines) {
    struct Case {
        const char* account;
        GenerationOutcome outcome;
    };
    for (const Case& c : {Case{"Bianchi", GenerationOutcome::DescriptionOnly},
                          Case{"Senza", GenerationOutcome::NoCondition},
                          Case{"Affitti", GenerationOutcome::NotAParty}}) {
        const GenerationResult r =
            GenerateDeadlines(QLatin1String(c.account), 100, QStringLiteral("00001"), QStringLiteral("20240115"));
        EXPECT_EQ(r.outcome, c.outcome) << c.account;
        EXPECT_TRUE(r.keys.isEmpty()) << c.account;
    }
    EXPECT_TRUE(Stored(Side::Customers).empty());
    EXPECT_TRUE(Stored(Side::Suppliers).empty());
    EXPECT_EQ(data->counter(QStringLiteral("scaclird")), 0);
    EXPECT_TRUE(data->responder.messages().empty());
    EXPECT_EQ(data->platform.beeps, 0);
}

TEST_F(DeadlineGeneration, AConditionNoLongerStoredIsTold) {
    // The error message's answer is queued before the call; its text names the condition as the
    // account stores it.
    data->responder.answer(1);
    const GenerationResult r = GenerateDeadlines(QStringLiteral("Sparita"), 100, QStringLiteral("F1"),
                                                 QStringLiteral("20240115"));
    EXPECT_EQ(r.outcome, GenerationOutcome::ConditionMissing);
    ASSERT_EQ(data->responder.messages().size(), 1u);
    const auto& m = data->responder.messages()[0];
    EXPECT_EQ(m.text, QStringLiteral("La condizione di pagamento Vecchia condizione non risulta più registrata"));
    EXPECT_EQ(m.title, QStringLiteral("Errore"));
    EXPECT_EQ(m.buttons, 48);
    EXPECT_EQ(data->platform.beeps, 2);  // the beep before the message, and the message window's own
    EXPECT_TRUE(Stored(Side::Suppliers).empty());
}

TEST_F(DeadlineGeneration, AnUnknownAccountIsReportedAndWritesNothing) {
    data->responder.onUnexpected = nullptr;
    const GenerationResult r = GenerateDeadlines(QStringLiteral("Nessuno"), 100, QStringLiteral("00001"),
                                                 QStringLiteral("20240115"));
    // An account name with no record gives NoAccount, and the message shown carries the position
    // where the failure was raised.
    EXPECT_EQ(r.outcome, GenerationOutcome::NoAccount);
    ASSERT_FALSE(data->responder.messages().empty());
    EXPECT_TRUE(data->responder.messages().back().text.contains(QStringLiteral("Posizione:  64")));
    EXPECT_TRUE(Stored(Side::Customers).empty());
}

TEST_F(DeadlineGeneration, AllDeadlinesOfAnInvoiceOrNone) {
    // The counter reaches its end after the first instalment (whose key the
    // second one's meets, cut to eight digits): the second cannot be numbered,
    // and the first is taken back with it.
    data->responder.onUnexpected = nullptr;
    data->setCounter(QStringLiteral("scaclird"), 2147483645);
    const GenerationResult r = GenerateDeadlines(QStringLiteral("Rossi Mario"), 100, QStringLiteral("00007"),
                                                 QStringLiteral("20240115"));
    EXPECT_EQ(r.outcome, GenerationOutcome::Failed);
    EXPECT_TRUE(r.keys.isEmpty());
    EXPECT_TRUE(Stored(Side::Customers).empty());
    // An unchanged counter shows that the step taken for the first instalment was undone together
    // with its record.
    EXPECT_EQ(data->counter(QStringLiteral("scaclird")), 2147483645);
    EXPECT_FALSE(data->responder.messages().empty());
}

TEST_F(DeadlineGeneration, NumberingFailuresAreToldWhereTheyHappen) {
    // Without their counters no deadline can be numbered: the failure is told
    // at the position of a single deadline (a credit note) or of instalments,
    // by side, and nothing is written.
    data->responder.onUnexpected = nullptr;
    // Both sides' counters are removed from the table behind G.pr and flushed, so every path meets
    // a missing counter.
    for (const char* counter : {"scaclird", "scafornrd"})
        ASSERT_EQ(vmx::VmxDelete(G.pr.handle, QLatin1String(counter)), vmx::Ok);
    vmx::VmxFlush(G.pr.handle);
    struct Case {
        const char* account;
        double amount;
        const char* position;
    };
    // A positive amount goes through the instalment path and a negative one through the single
    // credit-note deadline, so each pair checks a separate position text for one side.
    const Case cases[] = {
        {"Rossi Mario", 100, "Posizione:  69"},
        {"Rossi Mario", -100, "Posizione:  66"},
        {"Agente Verdi", 100, "Posizione:  81"},
        {"Agente Verdi", -100, "Posizione:  78"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.account) + " " + std::to_string(c.amount));
        // Messages are cleared for each case, so the last message read belongs to this call.
        data->responder.clear();
        const GenerationResult r =
            GenerateDeadlines(QLatin1String(c.account), c.amount, QStringLiteral("00001"), QStringLiteral("20240115"));
        EXPECT_EQ(r.outcome, GenerationOutcome::Failed);
        ASSERT_FALSE(data->responder.messages().empty());
        const QString text = data->responder.messages().back().text;
        EXPECT_TRUE(text.contains(QLatin1String(c.position))) << text.toStdString();
    }
    EXPECT_TRUE(Stored(Side::Customers).empty());
    EXPECT_TRUE(Stored(Side::Suppliers).empty());
}

}  // namespace generationtest
