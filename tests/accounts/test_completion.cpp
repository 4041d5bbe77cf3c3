// Name completion: which name a typed text completes to for the kinds a
// field accepts, what each key does to the field, and the customers it and
// the lookup list see after the chart changed under them.

#include "accounts/LookupRows.h"
#include "accounts/NameCompletion.h"
#include "shared/records/VatCodeRecord.h"
#include "tests/accounts/LookupKit.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <sqlite3.h>

#include <functional>

namespace {

using accounts::KindFilter;

class CompletionTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        lookupkit::StoreChart();
        pcTable = std::make_unique<Table<AccountRecord>>("pc");
        ASSERT_EQ(pcTable->open(), vmx::Ok);
    }
    std::unique_ptr<testsupport::TestData> data;
    std::unique_ptr<Table<AccountRecord>> pcTable;
    const KindFilter cc{QStringLiteral("cc")};
    const KindFilter parties{QStringLiteral("c"), QStringLiteral("f")};
    const KindFilter chart{QStringLiteral("m"), QStringLiteral("cc")};
    // The customers' lookup list read from `pc`, as "name|name".
    static std::string customersListed(Table<AccountRecord>& pc) {
        const accounts::LookupRules customers{KindFilter{QStringLiteral("c")}, false};
        return accounts::FillLookupRows(pc, QString(), customers, 100, false).rows.join(QLatin1Char('|')).toStdString();
    }
};

TEST_F(CompletionTest, CompletedNames) {
    struct Case {
        QString typed;
        KindFilter kinds;
        QString completed;  // null: nothing completes
    };
    const std::vector<Case> cases = {
        {QStringLiteral("ene"), cc, QStringLiteral("ENERGIA")},        // small letters complete capitals
        {QStringLiteral("ENE"), cc, QStringLiteral("ENERGIA")},
        {QStringLiteral("eNeR"), cc, QStringLiteral("ENERGIA")},
        {QStringLiteral("ENERGIA"), cc, QStringLiteral("ENERGIA")},    // the exact name stays as typed
        {QStringLiteral("en"), cc, QString()},                         // too short
        {QStringLiteral("ros"), cc, QString()},                        // a supplier is no account
        {QStringLiteral("ros"), parties, QStringLiteral("Rossi Spa")},
        {QStringLiteral("cos"), cc, QString()},                        // a summary account is no account
        {QStringLiteral("cos"), chart, QStringLiteral("COSTI GENERALI")},
        {QStringLiteral("car"), cc, QStringLiteral("Carta & cancelleria")},
        {QStringLiteral("bia"), KindFilter{}, QStringLiteral("Bianchi Mario")},
        // "ACQUA" comes first but is a summary account; of the accounts
        // no name begins with "ACQ" as typed, and "Acquisti merci" comes
        // before "acqua minerale" in name order.
        {QStringLiteral("ACQ"), cc, QStringLiteral("Acquisti merci")},
        {QStringLiteral("ACQ"), chart, QStringLiteral("ACQUA")},
        // A name begun as typed comes before one begun in other letters.
        {QStringLiteral("acq"), cc, QStringLiteral("acqua minerale")},
        {QStringLiteral("acq"), chart, QStringLiteral("acqua minerale")},
        {QStringLiteral("Acq"), chart, QStringLiteral("Acquisti merci")},
        {QStringLiteral("acqua"), cc, QStringLiteral("acqua minerale")},
        {QStringLiteral("ACQUA"), cc, QStringLiteral("acqua minerale")},  // an exact name of another kind goes on
        {QStringLiteral("zzz"), KindFilter{}, QString()},
        {QStringLiteral("telefonia"), cc, QString()},                   // longer than any name it begins
    };
    for (const Case& c : cases) {
        const QString got = accounts::CompleteName(*pcTable, c.typed, c.kinds);
        EXPECT_EQ(got, c.completed) << c.typed.toStdString() << " -> " << got.toStdString();
        EXPECT_EQ(got.isNull(), c.completed.isNull()) << c.typed.toStdString();
    }
}

// Older data may hold one name twice, in other letters: each is reached by
// typing it as it is stored, and a text in third letters completes to the
// first in name order.
TEST_F(CompletionTest, TheNameBegunAsTypedComesFirst) {
    AccountRecord r;
    r.accountKind = QStringLiteral("cc");
    r.accountName = QStringLiteral("Banca Beta");
    ASSERT_EQ(pcTable->put(QStringLiteral("00091"), r, vmx::Add), vmx::Ok);
    r.accountName = QStringLiteral("banca beta");
    ASSERT_EQ(pcTable->put(QStringLiteral("00092"), r, vmx::Add), vmx::Ok);
    const struct {
        const char* typed;
        const char* completed;
    } cases[] = {
        {"banca b", "banca beta"}, {"Banca B", "Banca Beta"}, {"banca beta", "banca beta"},
        {"Banca Beta", "Banca Beta"}, {"BANCA B", "Banca Beta"}, {"bAnca b", "Banca Beta"},
        {"BANCA", "BANCA"},  // an exact name stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(accounts::CompleteName(*pcTable, QString::fromUtf8(c.typed), cc), QString::fromUtf8(c.completed))
            << c.typed;
}

// Keys typed one after another into a customer's field, each through a
// chart handle of its own as the field opens it, look the customers' places
// up once while the chart stays as it was; a customer renamed or added is
// completed at the next key, under its new name and no longer under the old.
TEST_F(CompletionTest, KeysLookTheCustomersUpOnceWhileTheChartStaysAsItWas) {
    const KindFilter customers{QStringLiteral("c")};
    // What the field shows after `keys` were typed into it, empty at first:
    // a completed rest is replaced by the next key.
    const auto typeIn = [&](const QString& keys) {
        QString typed, shown;
        for (const QChar key : keys) {
            Table<AccountRecord> pc("pc");
            EXPECT_EQ(pc.open(), vmx::Ok);
            const accounts::CompletionKeyResult r = accounts::CompleteOnKey(pc, typed, typed.size(), key, customers);
            shown = r.text;
            typed = r.text.left(r.caret);
        }
        return shown;
    };
    struct Step {
        const char* what;
        std::function<void()> change;  // of the chart, before the keys
        const char* keys;
        const char* shown;
        qint64 reads;                  // of the customers' places, over the keys
    };
    const auto store = [&](const char* number, const char* name, const char* kind) {
        AccountRecord r;
        r.accountName = QString::fromUtf8(name);
        r.accountKind = QString::fromUtf8(kind);
        ASSERT_EQ(pcTable->put(QString::fromUtf8(number), r), vmx::Ok);
        ASSERT_EQ(vmx::VmxFlush(pcTable->handle()), vmx::Ok);
    };
    const Step steps[] = {
        {"first keys", [] {}, "bia", "Bianchi Mario", 1},
        {"another name, the chart unchanged", [] {}, "verdi", "Verdi && figli", 0},
        {"a customer renamed", [&] { store("00087", "Neri Mario", "c"); }, "bian", "bian", 1},
        {"the new name", [] {}, "ner", "Neri Mario", 0},
        {"a customer added", [&] { store("00120", "Bianco Luca", "c"); }, "bia", "Bianco Luca", 1},
        {"a supplier added", [&] { store("00121", "Bianca Srl", "f"); }, "bia", "Bianco Luca", 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const qint64 before = vmx::StepFilterPlacesReads();
        EXPECT_EQ(typeIn(QString::fromUtf8(step.keys)), QString::fromUtf8(step.shown));
        EXPECT_EQ(vmx::StepFilterPlacesReads() - before, step.reads);
    }
}

// The customers' places kept with the chart's database are those the
// connection that read them saw.  When the first archive the connection
// opened closes while the chart stays open, the program goes on with a new
// connection to the chart's database, which counts its own changes and the
// other workstations' commits afresh: a customer another workstation added
// meanwhile is listed and completed, never hidden by the places read before.
TEST_F(CompletionTest, ACustomerAddedElsewhereIsSeenWhenTheFirstArchiveOpenedCloses) {
    const KindFilter customers{QStringLiteral("c")};
    // The chart opened after an archive of the installation's database,
    // which is then the connection's first.
    pcTable.reset();
    for (vmx::Handle* h : {&G.pc.handle, &G.ct.handle, &G.pr.handle}) {
        ASSERT_EQ(vmx::VmxClose(*h), vmx::Ok);
        *h = 0;
    }
    Table<VatCodeRecord> vatCodes("civa");
    ASSERT_EQ(vatCodes.open(), vmx::Ok);
    Table<AccountRecord> pc("pc");
    ASSERT_EQ(pc.open(), vmx::Ok);
    const auto listed = [&] { return customersListed(pc); };
    EXPECT_EQ(listed(), "Bianchi Mario|Verdi && figli");
    EXPECT_TRUE(accounts::CompleteName(pc, QStringLiteral("Gam"), customers).isNull());
    ASSERT_EQ(vmx::VmxFlush(pc.handle()), vmx::Ok);  // a commit point: the others may write

    // Another workstation adds the customer "Gamma", a copy of Bianchi's record.
    const vmx::Location where = vmx::locate(pc.name());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(where.database).constData(), &other), SQLITE_OK);
    const QString add = QStringLiteral(
                            "CREATE TEMP TABLE gamma AS SELECT * FROM \"%1\" WHERE accountName = 'Bianchi Mario';"
                            "UPDATE gamma SET _seq = NULL, _pk = '00120', accountName = 'Gamma', _i1 = 'Gamma';"
                            "INSERT INTO \"%1\" SELECT * FROM gamma;")
                            .arg(where.table);
    EXPECT_EQ(sqlite3_exec(other, add.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_close(other);

    ASSERT_EQ(vatCodes.close(), vmx::Ok);
    EXPECT_EQ(listed(), "Bianchi Mario|Gamma|Verdi && figli");
    EXPECT_EQ(accounts::CompleteName(pc, QStringLiteral("Gam"), customers).toStdString(), "Gamma");
}

// Places read inside an operation serve that operation alone: one taken back
// takes back what its walks saw.  A customer made a supplier inside an
// operation that is taken back is listed and completed again as the customer
// it still is.
TEST_F(CompletionTest, ACustomerChangedInAnOperationTakenBackIsListedAsItWas) {
    const KindFilter customers{QStringLiteral("c")};
    const auto listed = [&] { return customersListed(*pcTable); };
    const std::string asItWas = "Bianchi Mario|Verdi && figli";
    EXPECT_EQ(listed(), asItWas);
    AccountRecord verdi;
    QString number;
    ASSERT_EQ(pcTable->find(QStringLiteral("Verdi && figli"), verdi, 1, &number), vmx::Ok);
    {
        vmx::Operation op;
        verdi.accountKind = QStringLiteral("f");
        ASSERT_EQ(pcTable->put(number, verdi), vmx::Ok);
        EXPECT_EQ(listed(), "Bianchi Mario");
        EXPECT_TRUE(accounts::CompleteName(*pcTable, QStringLiteral("Ver"), customers).isNull());
    }  // never committed: taken back
    EXPECT_EQ(listed(), asItWas);
    EXPECT_EQ(accounts::CompleteName(*pcTable, QStringLiteral("Ver"), customers).toStdString(), "Verdi && figli");
}

TEST_F(CompletionTest, KeysOnTheField) {
    struct Case {
        const char* what;
        QString text;
        int caret;
        QString key;
        bool consumed;
        QString after;
        int caret2;
        int selected;
    };
    const std::vector<Case> cases = {
        {"third letter completes", QStringLiteral("en"), 2, QStringLiteral("e"), true, QStringLiteral("ENERGIA"), 3, 4},
        {"second letter does not", QStringLiteral("e"), 1, QStringLiteral("n"), true, QStringLiteral("en"), 2, 0},
        {"the first key on an empty field", QString(), 0, QStringLiteral("e"), true, QStringLiteral("e"), 1, 0},
        {"inside the text the field edits", QStringLiteral("ENERGIA"), 3, QStringLiteral("x"), false, QString(), 0, 0},
        {"Backspace at the end removes one letter", QStringLiteral("ene"), 3, QStringLiteral("\b"), true,
         QStringLiteral("en"), 2, 0},
        {"Backspace on an empty field", QString(), 0, QStringLiteral("\b"), false, QString(), 0, 0},
        {"Tab is the field's", QStringLiteral("en"), 2, QStringLiteral("\t"), false, QString(), 0, 0},
        {"Enter is the field's", QStringLiteral("en"), 2, QStringLiteral("\r"), false, QString(), 0, 0},
        {"no name begins so", QStringLiteral("xy"), 2, QStringLiteral("z"), true, QStringLiteral("xyz"), 3, 0},
        {"an exact name stays as typed", QStringLiteral("BANC"), 4, QStringLiteral("A"), true, QStringLiteral("BANCA"), 5, 0},
    };
    for (const Case& c : cases) {
        const accounts::CompletionKeyResult r = accounts::CompleteOnKey(*pcTable, c.text, c.caret, c.key, cc);
        EXPECT_EQ(r.consumed, c.consumed) << c.what;
        if (!c.consumed) continue;
        EXPECT_EQ(r.text, c.after) << c.what;
        EXPECT_EQ(r.caret, c.caret2) << c.what;
        EXPECT_EQ(r.selectionLength, c.selected) << c.what;
    }
}

}  // namespace
