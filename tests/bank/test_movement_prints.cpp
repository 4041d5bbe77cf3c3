// The movement prints composed as pages: the heading block on every page,
// the break once the line counter passes the lines per page, the columns of
// one account's print and of the print of every account with references.

#include "bank/MovementPrints.h"
#include "bank/Posting.h"
#include "shared/Catalogue.h"
#include "shared/Table.h"
#include "tests/bank/BankAccountsTestKit.h"
#include "tests/support/Support.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace banktest;

namespace {

// Pages kept as text: the lines of each page, a form feed between pages.
QString PagesText(const bank::PrintPages& pages) {
    QStringList out;
    for (const QStringList& p : pages) out << p.join(QLatin1Char('\n'));
    return out.join(QStringLiteral("\n\f\n")) + QLatin1Char('\n');
}

QString GoldenPath(const char* name) {
    return QStringLiteral(TAVRO_SOURCE_INSTALL_DIR "/../tests/bank/golden/") + QLatin1String(name);
}

// Compares with the golden file; the pages composed are left for a look
// when they differ (testsupport::ShotFile: kept where TAVRO_SHOTS says).
void ExpectGolden(const bank::PrintPages& pages, const char* name) {
    const QString actual = PagesText(pages);
    QFile f(GoldenPath(name));
    QString expected;
    if (f.open(QIODevice::ReadOnly)) expected = QString::fromUtf8(f.readAll());
    const QString composed = testsupport::ShotFile(QLatin1String(name));
    if (actual != expected) {
        QFile out(composed);
        if (out.open(QIODevice::WriteOnly)) out.write(actual.toUtf8());
    }
    EXPECT_TRUE(actual == expected) << name << " differs from its golden file; the pages composed are in "
                                    << composed.toStdString();
}

class MovementPrintsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        ASSERT_EQ(EnsureBankArchives(), vmx::Ok);
        t = std::make_unique<Tables>();
        for (qint16 st : {t->pr.open(), t->cc.open(), t->cx.open()}) ASSERT_EQ(st, vmx::Ok);
        BankAccountRecord r;
        r.bankAccountName = QStringLiteral("Banca Popolare di Sondrio - Agenzia 12");
        ASSERT_EQ(t->cc.put(kBank, r, vmx::Add), vmx::Ok);
        // A fresh test year has no cash account: it is added as a new company has it.
        r.bankAccountName = QLatin1String(bank::kCashOnHandName);
        ASSERT_EQ(t->cc.put(kCash, r, vmx::Add), vmx::Ok);
    }
    void add(const QString& account, const QString& date, double in, double out, const QString& description) {
        CashMovementRecord m;
        m.bankAccountCode = account;
        m.movementDate = date;
        m.description = description;
        m.incomingAmount = in;
        m.outgoingAmount = out;
        QString key;
        ASSERT_EQ(bank::AddMovement(t->pr.handle(), t->cx.handle(), t->cc.handle(), m, {1, 2, 3, 4, 5}, key), vmx::Ok);
    }
    // `n` movements of the account, one a day from 1 January, deposits and
    // withdrawals in turn.
    void addMany(int n) {
        const QDate start(2026, 1, 1);
        for (int i = 0; i < n; ++i) {
            const QString date = start.addDays(i).toString(QStringLiteral("yyyyMMdd"));
            if (i % 2 == 0) add(kBank, date, 1000 + i, 0, QStringLiteral("Versamento n. %1").arg(i + 1));
            else add(kBank, date, 0, 250.5, QStringLiteral("Prelievo n. %1").arg(i + 1));
        }
    }
    bank::MovementPrintContext ctx{QStringLiteral("12/12/2026"), QStringLiteral("Ferramenta Rossi S.r.l."), 60};

    std::unique_ptr<testsupport::TestData> data;
    struct Tables {
        Table<CounterRecord> pr{"pr"};
        Table<BankAccountRecord> cc{"cc"};
        Table<CashMovementRecord> cx{"cx"};
    };
    std::unique_ptr<Tables> t;
};

TEST_F(MovementPrintsTest, AnAccountsPrintBreaksItsPagesAtSixtyLines) {
    addMany(57);
    const bank::PrintPages pages = bank::ComposeAccountMovementsPrint(
        QStringLiteral("Banca Popolare di Sondrio - Agenzia 12"), bank::AccountMovements(kBank), ctx);
    ASSERT_EQ(pages.size(), 2);
    // Five heading lines, 56 movements and the closing rule.
    EXPECT_EQ(pages[0].size(), 62);
    EXPECT_EQ(pages[1].size(), 6);
    for (const QString& line : pages[0].mid(5, 56)) EXPECT_LE(line.size(), 94) << line.toStdString();
    ExpectGolden(pages, "account_movements.txt");
}

TEST_F(MovementPrintsTest, PageCounts) {
    // A number of lines that fills its pages exactly ends on a page of the
    // heading alone; a period without movements prints the heading.
    struct Case {
        int movements;
        int linesPerPage;
        QList<int> pageSizes;
    };
    const Case cases[] = {
        {0, 60, {5}},
        {56, 60, {62, 5}},
        {55, 60, {60}},
        {4, 6, {8, 8, 5}},     // two lines a page, then the heading alone
        {70, 0, {75}},         // no lines per page: one long page
    };
    for (const Case& c : cases) {
        std::vector<bank::WalkedMovement> walked;
        bank::WalkedMovement w;
        w.movement.movementDate = QStringLiteral("20260105");
        w.movement.description = QStringLiteral("Versamento");
        w.movement.incomingAmount = 10;
        for (int i = 0; i < c.movements; ++i) {
            w.balance.add(10, 0);
            walked.push_back(w);
        }
        bank::MovementPrintContext k = ctx;
        k.linesPerPage = c.linesPerPage;
        QList<int> sizes;
        for (const QStringList& p : bank::ComposeAccountMovementsPrint(QStringLiteral("Banca"), walked, k)) sizes << int(p.size());
        EXPECT_EQ(sizes, c.pageSizes) << c.movements << " lines, " << c.linesPerPage << " a page";
        QList<int> allSizes;
        for (const QStringList& p : bank::ComposeAllMovementsPrint(walked, true, k)) allSizes << int(p.size());
        EXPECT_EQ(allSizes, c.pageSizes) << "the print of every account breaks alike";
    }
}

TEST_F(MovementPrintsTest, TheColumnsOfAnAccountsLines) {
    add(kBank, QStringLiteral("20260310"), 100, 0, QStringLiteral("Versamento"));
    add(kBank, QStringLiteral("20260311"), 0, 100, QStringLiteral("Prelievo"));
    add(kBank, QStringLiteral("20260312"), 0, 1234567.89, QStringLiteral("Acquisto immobile"));
    const auto walked = bank::AccountMovements(kBank, QStringLiteral("20260301"), QStringLiteral("20260331"));
    ASSERT_EQ(walked.size(), 3u);
    const QString pad = QString(41 - 10, QLatin1Char(' '));
    EXPECT_EQ(bank::AccountMovementLine(walked[0]), QStringLiteral("10/03/2026 Versamento") + pad +
                                                        QStringLiteral("        100,00") + QString(14, QLatin1Char(' ')) +
                                                        QStringLiteral("        100,00"));
    // A balance of exactly nothing prints nothing: the line ends after "Avere".
    const QString second = bank::AccountMovementLine(walked[1]);
    EXPECT_EQ(second.size(), 80);
    EXPECT_TRUE(second.endsWith(QStringLiteral("        100,00")));
    EXPECT_TRUE(bank::AccountMovementLine(walked[2]).endsWith(QStringLiteral("  1.234.567,89 -1.234.567,89")));
}

TEST_F(MovementPrintsTest, EveryAccountInLandscapeWithReferences) {
    add(kBank, QStringLiteral("20260305"), 200, 0, QStringLiteral("Versamento assegno"));
    add(kCash, QStringLiteral("20260316"), 0, 200, QStringLiteral("Pagamento fornitore"));
    add(kCash, QStringLiteral("20260320"), 35.5, 0, QStringLiteral("Incasso scontrini"));
    add(kBank, QStringLiteral("20260325"), 0, 12.4, QStringLiteral("Commissioni"));
    add(kBank, QStringLiteral("20260402"), 99, 0, QStringLiteral("Fuori periodo"));
    // From 15/03: the deposit of 05/03 is in the first line's balance.
    const auto walked = bank::AllMovements(QStringLiteral("20260315"), QStringLiteral("20260331"));
    ASSERT_EQ(walked.size(), 3u);
    const bank::PrintPages withReference = bank::ComposeAllMovementsPrint(walked, true, ctx);
    ExpectGolden(withReference, "all_movements_reference.txt");
    ASSERT_EQ(withReference.size(), 1);
    EXPECT_EQ(withReference[0][0].size(), 122);
    EXPECT_EQ(withReference[0][4].indexOf(QStringLiteral("Riferimento")), 92);
    // Balance exactly 0 on the first line: the name follows "Avere".
    EXPECT_EQ(withReference[0][5].indexOf(QStringLiteral("Cassa contante")), 80);
    EXPECT_EQ(withReference[0][6].indexOf(QStringLiteral("Cassa contante")), 92);

    const bank::PrintPages plain = bank::ComposeAllMovementsPrint(walked, false, ctx);
    ExpectGolden(plain, "all_movements.txt");
    EXPECT_EQ(plain[0][0].size(), 94);
    EXPECT_EQ(plain[0][4].size(), 90);
}

}  // namespace
