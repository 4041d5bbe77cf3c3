// The customer card's deadlines and open total; the parametric list's lines and pages.
#include "parties/PartyCard.h"
#include "parties/PartyList.h"

#include "shared/Table.h"
#include "shared/records/DeadlineRecord.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

namespace {

class CustomerCardData : public ::testing::Test {
protected:
    testsupport::TestData data;
    Table<AccountRecord> pc{"pc"};
    Table<DeadlineRecord> sd{"sd"};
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
        d.partyDueKey = partyCode + due;
        d.paymentKind = QStringLiteral("rb");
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
    deadline(QStringLiteral("00050"), QStringLiteral("20260331"), 1000.5, QString());
    deadline(QStringLiteral("00050"), QStringLiteral("20260228"), 250, QStringLiteral("20260301"));
    deadline(QStringLiteral("00050"), QStringLiteral("20260430"), 99.5, QString());
    deadline(QStringLiteral("00051"), QStringLiteral("20260115"), 7000, QString());  // another party's
    written();

    AccountRecord r;
    QString code;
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

TEST_F(CustomerCardData, FailedReadHandsOnNothingOfTheEarlierParty) {
    party(QStringLiteral("00050"), QStringLiteral("ALFA SRL"), QStringLiteral("c"));
    party(QStringLiteral("00060"), QStringLiteral("GAMMA SPA"), QStringLiteral("f"));
    deadline(QStringLiteral("00050"), QStringLiteral("20260331"), 10, QString());
    written();
    AccountRecord r;
    QString code;
    ASSERT_TRUE(parties::ReadCardParty(parties::CustomerCard(), QStringLiteral("ALFA SRL"), r, code));
    for (const char* name : {"GAMMA SPA", "NESSUNO"}) {
        EXPECT_FALSE(parties::ReadCardParty(parties::CustomerCard(), QString::fromUtf8(name), r, code)) << name;
        EXPECT_TRUE(code.isEmpty()) << name;
        EXPECT_TRUE(r.accountName.isEmpty()) << name;
        EXPECT_TRUE(parties::ReadCardDeadlines(parties::CustomerCard(), code).isEmpty()) << name;
    }
}

TEST(PartyCardLines, TotalOfNoDeadlinesIsZeroAndSupplierLinesKeepTheNumber) {
    EXPECT_DOUBLE_EQ(parties::OpenDeadlinesTotal({}), 0.0);
    const parties::CardDeadline d{QStringLiteral("A/12"), QString(), -5, QStringLiteral("20260110"), QString(),
                                  QStringLiteral("rd")};
    EXPECT_EQ(parties::DeadlineLine(parties::SupplierCard(), d),
              QStringLiteral("A/12             //          -5,00 10/01/2026               rd"));
    EXPECT_EQ(parties::DeadlineLine(parties::CustomerCard(), d),
              QStringLiteral("0      //          -5,00 10/01/2026             rd"));
}

TEST(PartyList, HeadingAndRuleOfTwoTickedColumns) {
    // Ticked in the reverse order: the column table's order decides.
    const QList<int> ticked{10, 13};
    EXPECT_EQ(parties::ListLineWidth(ticked), 56);
    EXPECT_EQ(parties::ListHeadingLine(ticked),
              QStringLiteral("Cellulare") + QString(16, ' ') + QStringLiteral("Pagamento") + QString(22, ' '));
    EXPECT_EQ(parties::ListRule(parties::ListLineWidth(ticked)), QString(70, QChar(0x00AF)));
    EXPECT_EQ(parties::ListRule(parties::ListLineWidth({0, 2, 4})), QString(88, QChar(0x00AF)));

    AccountRecord r;
    r.accountName = QStringLiteral("ALFA SRL");
    r.mobilePhone = QStringLiteral("333 1234567");
    r.paymentTermName = QStringLiteral("RB 30 gg");
    const parties::ListContext ctx{QStringLiteral("12/12/2026"), QStringLiteral("DITTA PROVA"), 0};
    const auto pages = parties::ComposePartyList(parties::CustomerList(), ticked, {r}, ctx);
    ASSERT_EQ(pages.size(), 1);
    const QString rule(70, QChar(0x00AF));
    EXPECT_EQ(pages[0], (QStringList{rule,
                                     QStringLiteral("Data: 12/12/2026") + QString(20, ' ') + QStringLiteral("STAMPA CLIENTI") +
                                         QString(14, ' ') + QStringLiteral("Pag. 1"),
                                     QStringLiteral("DITTA PROVA"), rule, parties::ListHeadingLine(ticked),
                                     QStringLiteral("333 1234567") + QString(14, ' ') + QStringLiteral("RB 30 gg") + QString(23, ' '),
                                     rule, QString(70, ' ')}));
    EXPECT_EQ(pages[0][1].size(), 70);
}

TEST(PartyList, NothingTickedHasItsMessageAndNoWidth) {
    EXPECT_EQ(parties::ListLineWidth({}), 0);
    EXPECT_EQ(parties::NothingTickedMessage(), QStringLiteral("Non è stato selezionato nessun dato da stampare"));
}

TEST(PartyList, PageBreaksAfterTheLinesPerPage) {
    std::vector<AccountRecord> rs(62);
    for (int i = 0; i < 62; ++i) rs[i].accountName = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
    const auto pages = parties::ComposePartyList(parties::SupplierList(), {0}, rs, {QStringLiteral("01/01/2026"), {}, 65});
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].size(), 5 + 61 + 1);
    EXPECT_TRUE(pages[1][1].endsWith(QStringLiteral("STAMPA FORNITORI") + QString(14, ' ') + QStringLiteral("Pag. 2")));
    EXPECT_TRUE(pages[1][5].startsWith(QStringLiteral("P61")));
}

}  // namespace
