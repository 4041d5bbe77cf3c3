// The customer card's deadlines and open total, the cards' document lines;
// the parametric list's lines and pages.
#include "parties/PartyCard.h"
#include "parties/PartyList.h"

#include "shared/Table.h"
#include "shared/records/DeadlineRecord.h"
#include "shared/records/DocumentRecord.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

namespace {

// Tests for the customer and supplier cards and for the parametric party list. The
// CustomerCardData fixture opens the pc and sd tables, fails the test on any unexpected message
// and gives helpers that write a party, write a deadline under a running eight-digit key, and
// flush both tables; tests must call written() before reading. Card tests go from ReadCardParty,
// by name, to the party's code, then to its deadlines (read whole, by DeadlineWalk a stretch at a
// time, or as paged DeadlineRows) and to the lines and open total built from them. Document tests
// read the party's chains and format three lines per chain, from which PickedDocumentKey recovers
// the key. The list tests build headings, rules and pages from ticked column numbers.
class CustomerCardData : public ::testing::Test {
protected:
    testsupport::TestData data;
    Table<AccountRecord> pc{"pc"};
    Table<DeadlineRecord> sd{"sd"};
    // Running sd key; the first deadline goes under "00000001", and every deadline gets a new key,
    // so none is ever added twice.
    int nextKey = 1;

    void SetUp() override {
        data.responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
        ASSERT_EQ(pc.open(), 0);
        ASSERT_EQ(sd.open(), 0);
    }
    void party(const QString& code, const QString& name, const QString& kind) {
        AccountRecord r;
        r.accountName = name;
        r.accountKind = kind;
        // Customers go in group "00001", every other kind in "00002"; the ordering key is group
        // plus code, e.g. "00001" + "00050" gives "0000100050".
        r.groupCode = kind == QLatin1String("c") ? QStringLiteral("00001") : QStringLiteral("00002");
        r.orderingKey = r.groupCode + code;
        ASSERT_EQ(pc.put(code, r, 1), 0);
    }
    void deadline(const QString& partyCode, const QString& due, double amount, const QString& paid) {
        DeadlineRecord d;
        d.invoiceNumber = QStringLiteral("00012");
        d.invoiceDate = QStringLiteral("20260105");
        d.partyCode = partyCode;
        d.amount = amount;
        d.dueDate = due;
        d.paymentDate = paid;
        // Party plus due date, e.g. "00050" + "20260331"; the expected lines come out in due-date
        // order whatever order the deadlines were written in.
        d.partyDueKey = partyCode + due;
        d.paymentKind = QStringLiteral("rb");
        // arg(nextKey++, 8, 10, '0') pads to eight digits: 1 becomes "00000001".
        ASSERT_EQ(sd.put(QStringLiteral("%1").arg(nextKey++, 8, 10, QLatin1Char('0')), d, 1), 0);
    }
    void written() {
        pc.flush();
        sd.flush();
    }
};

TEST_F(CustomerCardData, OpenTotalSumsOnlyTheOpenDeadlinesOfTheParty) {
    party(QStringLiteral("00050"), QStringLiteral("ALFA SRL"), QStringLiteral("c"));
    party(QStringLiteral("00051"), QStringLiteral("BETA SRL"), QStringLiteral("c"));
    // The open ones of 00050 add up to 1000.5 + 99.5 = 1100; the paid 250 and BETA's 7000 must
    // stay out of the total.
    deadline(QStringLiteral("00050"), QStringLiteral("20260331"), 1000.5, QString());
    deadline(QStringLiteral("00050"), QStringLiteral("20260228"), 250, QStringLiteral("20260301"));
    deadline(QStringLiteral("00050"), QStringLiteral("20260430"), 99.5, QString());
    deadline(QStringLiteral("00051"), QStringLiteral("20260115"), 7000, QString());  // another party's
    written();

    AccountRecord r;
    QString code;
    // The party is looked up by name and its code comes back through the last argument.
    ASSERT_TRUE(parties::ReadCardParty(parties::CustomerCard(), QStringLiteral("ALFA SRL"), r, code));
    EXPECT_EQ(code, QStringLiteral("00050"));
    const auto deadlines = parties::ReadCardDeadlines(parties::CustomerCard(), code);
    ASSERT_EQ(deadlines.size(), 3);
    EXPECT_DOUBLE_EQ(parties::OpenDeadlinesTotal(deadlines), 1100.0);
    // By due date; the paid one only under "Pagate".
    EXPECT_EQ(parties::DeadlineLines(parties::CustomerCard(), deadlines, parties::DeadlineView::Paid),
              QStringList{QStringLiteral("12     05/01/2026         250,00 28/02/2026 01/03/2026  rb")});
    EXPECT_EQ(parties::DeadlineLines(parties::CustomerCard(), deadlines, parties::DeadlineView::Open),
              (QStringList{QStringLiteral("12     05/01/2026       1.000,50 31/03/2026             rb"),
                           QStringLiteral("12     05/01/2026          99,50 30/04/2026             rb")}));
}

// The walk reads as far as it is asked and goes on from there; the list's
// rows are read the same way, a view's lines only.
TEST_F(CustomerCardData, DeadlinesAreReadAStretchAtATime) {
    party(QStringLiteral("00050"), QStringLiteral("ALFA SRL"), QStringLiteral("c"));
    party(QStringLiteral("00051"), QStringLiteral("BETA SRL"), QStringLiteral("c"));
    for (int day = 1; day <= 5; ++day)
        deadline(QStringLiteral("00050"), QStringLiteral("2026030%1").arg(day), day, day % 2 ? QString() : QStringLiteral("20260401"));
    deadline(QStringLiteral("00051"), QStringLiteral("20260101"), 7000, QString());  // the next party's
    written();

    parties::DeadlineWalk walk(parties::CustomerCard(), QStringLiteral("00050"));
    QStringList due;
    // Each callback records the due date and returns true while fewer than n are collected;
    // returning false stops the walk.
    const auto upTo = [&](int n) {
        return [&due, n](const parties::CardDeadline& d) {
            due << d.dueDate;
            return due.size() < n;
        };
    };
    // Stopping after two gives true; the next walk goes on from the third deadline, reaches the
    // end of the party's five and gives false.
    EXPECT_TRUE(walk.walk(upTo(2)));
    EXPECT_EQ(due, (QStringList{QStringLiteral("20260301"), QStringLiteral("20260302")}));
    EXPECT_EQ(walk.recordsRead(), 2);
    EXPECT_FALSE(walk.walk(upTo(100)));
    EXPECT_EQ(due.size(), 5);
    EXPECT_EQ(due.last(), QStringLiteral("20260305"));
    // A walk that is already at the end reads nothing more, and BETA's deadline never counts, so
    // recordsRead stays 5.
    EXPECT_FALSE(walk.walk(upTo(100)));
    EXPECT_EQ(walk.recordsRead(), 5);

    EXPECT_DOUBLE_EQ(parties::OpenDeadlinesTotal(parties::CustomerCard(), QStringLiteral("00050")), 1 + 3 + 5);
    const auto rows = parties::DeadlineRows(parties::CustomerCard(), QStringLiteral("00050"), parties::DeadlineView::Open);
    std::vector<lists::ListRow> lines;
    // read(start, count, lines) appends to lines and returns how many it read: the open view has
    // three lines (days 1, 3, 5), so 2, then 1, then 0.
    EXPECT_EQ(rows->read(0, 2, lines), 2);
    EXPECT_EQ(rows->read(2, 2, lines), 1);
    EXPECT_EQ(rows->read(3, 2, lines), 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].cells, QStringList{QStringLiteral("12     05/01/2026           5,00 05/03/2026             rb")});
}

TEST_F(CustomerCardData, FailedReadHandsOnNothingOfTheEarlierParty) {
    party(QStringLiteral("00050"), QStringLiteral("ALFA SRL"), QStringLiteral("c"));
    party(QStringLiteral("00060"), QStringLiteral("GAMMA SPA"), QStringLiteral("f"));
    deadline(QStringLiteral("00050"), QStringLiteral("20260331"), 10, QString());
    written();
    AccountRecord r;
    QString code;
    ASSERT_TRUE(parties::ReadCardParty(parties::CustomerCard(), QStringLiteral("ALFA SRL"), r, code));
    // GAMMA SPA is a supplier, so the customer card does not find it; NESSUNO does not exist at
    // all.
    for (const char* name : {"GAMMA SPA", "NESSUNO"}) {
        EXPECT_FALSE(parties::ReadCardParty(parties::CustomerCard(), QString::fromUtf8(name), r, code)) << name;
        // A failed read empties the code and the record left by the ALFA read, and an empty code
        // gives no deadlines.
        EXPECT_TRUE(code.isEmpty()) << name;
        EXPECT_TRUE(r.accountName.isEmpty()) << name;
        EXPECT_TRUE(parties::ReadCardDeadlines(parties::CustomerCard(), code).isEmpty()) << name;
    }
}

TEST(PartyCardLines, TotalOfNoDeadlinesIsZeroAndSupplierLinesKeepTheNumber) {
    // An empty list totals zero.
    EXPECT_DOUBLE_EQ(parties::OpenDeadlinesTotal({}), 0.0);
    // A deadline with number "A/12", no invoice date, amount -5, due 20260110, no payment date and
    // kind "rd".
    const parties::CardDeadline d{QStringLiteral("A/12"), QString(), -5, QStringLiteral("20260110"), QString(),
                                  QStringLiteral("rd")};
    // The supplier line keeps "A/12" as it is, while the customer line below shows 0 for it; an
    // empty date shows as "//".
    EXPECT_EQ(parties::DeadlineLine(parties::SupplierCard(), d),
              QStringLiteral("A/12             //          -5,00 10/01/2026               rd"));
    EXPECT_EQ(parties::DeadlineLine(parties::CustomerCard(), d),
              QStringLiteral("0      //          -5,00 10/01/2026             rd"));
}

// The party's chains in the order of the party index, and only the party's:
// the chains of the parties before and after it stay out.
TEST_F(CustomerCardData, DocumentsOfThePartyInIndexOrder) {
    // Keys are out of step with the parties, and parties 00049 and 00051 come just before and
    // after 00050.
    Table<DocumentRecord> xx("xx");
    ASSERT_EQ(xx.open(), 0);
    const struct {
        const char* key;
        const char* party;
        int slot;
        const char* number;
        const char* date;
    } chains[] = {
        {"00000003", "00050", 1, "00012", "20240105"}, {"00000001", "00051", 6, "00001", "20240106"},
        {"00000002", "00050", 6, "00007", "20240110"}, {"00000004", "00049", 4, "00003", "20240111"},
        {"00000005", "00050", 10, "00002", "20240202"},
    };
    for (const auto& c : chains) {
        DocumentRecord d;
        d.partyCode = QLatin1String(c.party);
        // Each chain has a number and date in a single slot only; the slot decides which card
        // column, if any, shows it.
        d.slotNumber[c.slot] = QLatin1String(c.number);
        d.slotDate[c.slot] = QLatin1String(c.date);
        d.rowCode[1] = QStringLiteral("A1");
        ASSERT_EQ(xx.put(QLatin1String(c.key), d, vmx::Add), 0);
    }
    xx.flush();

    const auto docs = parties::ReadCardDocuments(parties::CustomerCard(), QStringLiteral("00050"));
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs[0].key, QStringLiteral("00000003"));
    EXPECT_EQ(docs[0].number[1], QStringLiteral("00012"));
    EXPECT_EQ(docs[0].date[1], QStringLiteral("20240105"));
    EXPECT_EQ(docs[1].key, QStringLiteral("00000002"));
    EXPECT_EQ(docs[1].number[6], QStringLiteral("00007"));
    // A chain of none of the card's slots is listed too, its lines empty.
    EXPECT_EQ(docs[2].key, QStringLiteral("00000005"));
    // Slot 10 is no customer column, so the customer line is 77 blanks plus the key; on the
    // supplier card the "00002" is right-aligned in six characters as "     2".
    EXPECT_EQ(parties::CardDocumentLine(parties::CustomerCard(), docs[2], 0),
              QString(77, QLatin1Char(' ')) + QStringLiteral("00000005"));
    const auto supplierDocs = parties::ReadCardDocuments(parties::SupplierCard(), QStringLiteral("00050"));
    ASSERT_EQ(supplierDocs.size(), 3u);
    EXPECT_EQ(parties::CardDocumentLine(parties::SupplierCard(), supplierDocs[2], 0),
              QStringLiteral("     2") + QString(23, QLatin1Char(' ')) + QStringLiteral("00000005"));

    EXPECT_TRUE(parties::ReadCardDocuments(parties::CustomerCard(), QStringLiteral("00099")).empty());
    // An unknown code and an empty code both give an empty list.
    EXPECT_TRUE(parties::ReadCardDocuments(parties::CustomerCard(), QString()).empty());
}

TEST(PartyCardLines, ThreeLinesPerDocument) {
    parties::CardDocument d{QStringLiteral("00000031"), {}, {}};
    d.number[1] = QStringLiteral("00012");
    d.date[1] = QStringLiteral("20240105");
    // "riep." is kept as text, while "00012" becomes "    12", right-aligned in six characters.
    d.number[6] = QStringLiteral("riep.");  // taken into a summary invoice
    d.date[6] = QStringLiteral("20240110");
    d.number[3] = QStringLiteral("00099");  // no column of the card
    const parties::CardConfig& customers = parties::CustomerCard();
    EXPECT_EQ(parties::CardDocumentLine(customers, d, 0),
              QStringLiteral("    12                                riep.                                  00000031"));
    EXPECT_EQ(parties::CardDocumentLine(customers, d, 1),
              QStringLiteral("05/01/2024                          10/01/2024                                  00000031"));
    // The third line is a rule of dashes: 71 on the customer card, 37 on the supplier card, with
    // no key.
    EXPECT_EQ(parties::CardDocumentLine(customers, d, 2), QString(71, QLatin1Char('-')));

    parties::CardDocument o{QStringLiteral("00000002"), {}, {}};
    o.number[10] = QStringLiteral("00007");
    o.date[10] = QStringLiteral("20240202");
    // Six digits in a narrower column are neither cut nor dropped.
    o.number[11] = QStringLiteral("123456");  // wider than its column: whole
    o.number[6] = QStringLiteral("00000");
    const parties::CardConfig& suppliers = parties::SupplierCard();
    EXPECT_EQ(parties::CardDocumentLine(suppliers, o, 0), QStringLiteral("     7       123456          00000002"));
    EXPECT_EQ(parties::CardDocumentLine(suppliers, o, 1), QStringLiteral("02/02/2024                      00000002"));
    EXPECT_EQ(parties::CardDocumentLine(suppliers, o, 2), QString(37, QLatin1Char('-')));
    // Number zero shows nothing.
    EXPECT_EQ(parties::CardDocumentLine(customers, o, 0), QString(77, QLatin1Char(' ')) + QStringLiteral("00000002"));
}

TEST(PartyCardLines, PickedKeyIsTheLastEightCharacters) {
    const struct {
        const char* line;
        const char* key;
    } cases[] = {
        {"    12        riep.          00000031", "00000031"},
        {"05/01/2024            00000031", "00000031"},
        {"-------------------------------------", ""},
        {"                00000000", ""},
        {"", ""},
    };
    // The key is the last eight characters, except that a rule line, a key of all zeros or an
    // empty line gives an empty key.
    for (const auto& c : cases) EXPECT_EQ(parties::PickedDocumentKey(QLatin1String(c.line)), QLatin1String(c.key)) << c.line;
}

TEST(PartyList, HeadingAndRuleOfTwoTickedColumns) {
    // Ticked in the reverse order: the column table's order decides.
    const QList<int> ticked{10, 13};
    // Each column is its heading padded with blanks: "Cellulare" plus 16 is 25, "Pagamento" plus
    // 22 is 31, so 25 + 31 = 56.
    EXPECT_EQ(parties::ListLineWidth(ticked), 56);
    EXPECT_EQ(parties::ListHeadingLine(ticked),
              QStringLiteral("Cellulare") + QString(16, ' ') + QStringLiteral("Pagamento") + QString(22, ' '));
    // The rule is U+00AF repeated: 70 characters for a width of 56.
    EXPECT_EQ(parties::ListRule(parties::ListLineWidth(ticked)), QString(70, QChar(0x00AF)));
    EXPECT_EQ(parties::ListRule(parties::ListLineWidth({0, 2, 4})), QString(88, QChar(0x00AF)));

    AccountRecord r;
    r.accountName = QStringLiteral("ALFA SRL");
    r.mobilePhone = QStringLiteral("333 1234567");
    r.paymentTermName = QStringLiteral("RB 30 gg");
    // Date, firm name and a third value that is 0 here and 65 in the paging test.
    const parties::ListContext ctx{QStringLiteral("12/12/2026"), QStringLiteral("DITTA PROVA"), 0};
    const auto pages = parties::ComposePartyList(parties::CustomerList(), ticked, {r}, ctx);
    ASSERT_EQ(pages.size(), 1);
    const QString rule(70, QChar(0x00AF));
    // One page: rule, title, firm, rule, headings, the party lines, a closing rule and a blank
    // line as wide as the rule.
    EXPECT_EQ(pages[0], (QStringList{rule,
                                     QStringLiteral("Data: 12/12/2026") + QString(20, ' ') + QStringLiteral("STAMPA CLIENTI") +
                                         QString(14, ' ') + QStringLiteral("Pag. 1"),
                                     QStringLiteral("DITTA PROVA"), rule, parties::ListHeadingLine(ticked),
                                     QStringLiteral("333 1234567") + QString(14, ' ') + QStringLiteral("RB 30 gg") + QString(23, ' '),
                                     rule, QString(70, ' ')}));
    // Title: "Data: 12/12/2026" (16) + 20 blanks + "STAMPA CLIENTI" (14) + 14 blanks + "Pag. 1"
    // (6) = 70, the rule's width.
    EXPECT_EQ(pages[0][1].size(), 70);
}

TEST(PartyList, NothingTickedHasItsMessageAndNoWidth) {
    EXPECT_EQ(parties::ListLineWidth({}), 0);
    // With nothing ticked the width is 0.
    EXPECT_EQ(parties::NothingTickedMessage(), QStringLiteral("Non è stato selezionato nessun dato da stampare"));
}

TEST(PartyList, PageBreaksAfterTheLinesPerPage) {
    std::vector<AccountRecord> rs(62);
    for (int i = 0; i < 62; ++i) rs[i].accountName = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
    const auto pages = parties::ComposePartyList(parties::SupplierList(), {0}, rs, {QStringLiteral("01/01/2026"), {}, 65});
    ASSERT_EQ(pages.size(), 2);
    // Five heading lines, 61 parties and one closing line; the 62nd party, P61, opens page 2 right
    // after its five heading lines, at index 5.
    EXPECT_EQ(pages[0].size(), 5 + 61 + 1);
    EXPECT_TRUE(pages[1][1].endsWith(QStringLiteral("STAMPA FORNITORI") + QString(14, ' ') + QStringLiteral("Pag. 2")));
    EXPECT_TRUE(pages[1][5].startsWith(QStringLiteral("P61")));
}

}  // namespace
