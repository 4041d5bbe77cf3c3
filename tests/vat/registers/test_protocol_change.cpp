// Freeing a purchase protocol number: the lines at and above it move up by
// one, together, with their register keys rebuilt; or nothing moves.

#include "shared/Catalogue.h"
#include "shared/Messages.h"
#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "tests/support/Support.h"
#include "vat/registers/ProtocolChange.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

namespace {

class ProtocolChangeTest : public ::testing::Test {
protected:
    // ASSERT_EQ here returns only from SetUp. The first test calls SetUp again from its own body,
    // after resetting both objects, so every case gets a new table and new test data.
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        ia = std::make_unique<Table<PurchaseRegisterLine>>("ia");
        ASSERT_EQ(ia->open(), vmx::Ok);
        data->setCounter(QStringLiteral("prot1"), 11);
    }
    // A registration of `lines` lines under protocol `protocol`, registered
    // on the day `protocol` of March.
    void registration(int protocol, int lines = 1) {
        // Every line of one registration shares its protocol, invoice, dates and keys. Only
        // taxableAmount differs, so the lines stay distinct: protocol 7 with three lines gives
        // 107, 108 and 109.
        for (int l = 0; l < lines; ++l) {
            PurchaseRegisterLine r;
            r.month = QStringLiteral("03");
            r.protocolNumber = FiveDigits(protocol);
            r.supplierInvoiceNumber = QStringLiteral("F%1").arg(protocol);
            r.documentDate = QStringLiteral("01/03/2024");
            r.partyCode = QStringLiteral("00060");
            r.taxableAmount = 100 + protocol + l;
            r.vatCode = QStringLiteral("22");
            r.vatRateText = QStringLiteral(" 22");
            r.vatAmount = 22;
            // The day is protocol % 28 + 1, padded to two digits, so any protocol gives a valid
            // March day. Protocol 4 gives "05/03/2024", and 99999 gives 99999 % 28 = 11, so
            // "12/03/2024".
            r.registrationDate = QStringLiteral("%1/03/2024").arg(protocol % 28 + 1, 2, 10, QLatin1Char('0'));
            r.registerKey = DateToKey(r.registrationDate) + r.protocolNumber;
            r.registrationNumber = EightDigits(protocol);
            r.withoutAccountFlag = 1;
            // Primary keys are 1, 2, 3… as signed-number text. The rewrite leaves them unchanged,
            // so the before and after maps pair each line with itself by key.
            ASSERT_EQ(ia->put(SignedNumberText(qint64(++lastKey)), r, vmx::Add), vmx::Ok);
        }
        ia->flush();
    }
    // Every line by its primary key.
    std::map<QString, PurchaseRegisterLine> lines() {
        std::map<QString, PurchaseRegisterLine> out;
        PurchaseRegisterLine r;
        QString key;
        // The walk goes first, then next, until the status is no longer Ok; it stops on the end or
        // on any error.
        for (qint16 st = ia->first(r, &key); st == vmx::Ok; st = ia->next(r, &key)) out[key] = r;
        return out;
    }
    // Runs `sql` on the database of the purchase register, as another program would.
    void execOnRegister(const QByteArray& sql) {
        // Pending writes are committed first, so the second SQLite connection opened below works
        // on rows that are really in the database file.
        vmx::commitAll();
        const vmx::Location where = vmx::locate(ia->name());
        sqlite3* db = nullptr;
        sqlite3_open(where.database.toUtf8().constData(), &db);
        // If the database is locked, the connection waits up to 5000 ms instead of failing at
        // once.
        sqlite3_busy_timeout(db, 5000);
        QByteArray text = sql;
        // The placeholder TABLE_NAME in the SQL is replaced by the located table name, in double
        // quotes.
        text.replace("TABLE_NAME", "\"" + where.table.toUtf8() + "\"");
        char* error = nullptr;
        sqlite3_exec(db, text.constData(), nullptr, nullptr, &error);
        // sqlite3_exec sets error only on failure. The check prints the text, and sqlite3_free
        // then releases it; on success it is given a null pointer.
        EXPECT_EQ(error, nullptr) << error;
        sqlite3_free(error);
        sqlite3_close(db);
    }
    std::unique_ptr<testsupport::TestData> data;
    std::unique_ptr<Table<PurchaseRegisterLine>> ia;
    int lastKey = 0;
};

TEST_F(ProtocolChangeTest, LinesAtAndAboveTheNumberMoveUpByOne) {
    struct Case {
        const char* what;
        int number;
        int moved;
    };
    // Ten protocols make twelve lines, because protocol 7 has three. Freeing 4 moves protocols
    // 4–10: six single lines plus three, so 9. Freeing 7 moves 7–10: 3 + 3 = 6. Freeing 1 moves
    // all 12.
    const Case cases[] = {
        {"a protocol in the middle", 4, 9},
        {"the highest protocol", 10, 1},
        {"the lowest protocol", 1, 12},
        {"the registration of three lines", 7, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is reset before the test data, the reverse of the order in which they were
        // made. lastKey is also cleared, so primary keys start again at 1.
        ia.reset();
        data.reset();
        SetUp();
        lastKey = 0;
        // Protocols 1 to 10; protocol 7 has three lines.
        for (int p = 1; p <= 10; ++p) registration(p, p == 7 ? 3 : 1);
        const auto before = lines();
        // moved starts at -1, so a call that never writes it cannot pass for any expected count.
        int moved = -1;
        EXPECT_EQ(vat::FreeProtocolNumber(ia->handle(), c.number, &moved), vat::ProtocolChangeOutcome::Changed);
        EXPECT_EQ(moved, c.moved);
        const auto after = lines();
        ASSERT_EQ(after.size(), before.size());
        bool numberFree = true;
        for (const auto& [key, old] : before) {
            SCOPED_TRACE(key.toStdString());
            const PurchaseRegisterLine& now = after.at(key);
            const int oldProtocol = old.protocolNumber.toInt();
            // For example, freeing 4: protocol 3 stays 3, protocol 4 becomes 5, and protocol 10
            // becomes 11.
            const int wanted = oldProtocol >= c.number ? oldProtocol + 1 : oldProtocol;
            EXPECT_EQ(now.protocolNumber, FiveDigits(wanted));
            EXPECT_EQ(now.registerKey, DateToKey(old.registrationDate) + FiveDigits(wanted));
            if (now.protocolNumber == FiveDigits(c.number)) numberFree = false;
            // Everything else stays as it was.
            PurchaseRegisterLine same = now;
            // Copying back the two fields that may change makes the encoded comparison check every
            // other field at once.
            same.protocolNumber = old.protocolNumber;
            same.registerKey = old.registerKey;
            EXPECT_EQ(vmx::encodeRecord(same), vmx::encodeRecord(old));
        }
        EXPECT_TRUE(numberFree);
        // The protocol index follows the new numbers.
        PurchaseRegisterLine r;
        // Looking up by protocol, the freed number is no longer found, while 11, the old 10 moved
        // up, is.
        EXPECT_EQ(ia->find(FiveDigits(c.number), r, 2), vmx::NotFound);
        EXPECT_EQ(ia->find(FiveDigits(11), r, 2), vmx::Ok);
        EXPECT_EQ(data->counter(QStringLiteral("prot1")), 11);
        EXPECT_TRUE(data->responder.messages().empty());
        EXPECT_EQ(data->platform.beeps, 0);
    }
}

TEST_F(ProtocolChangeTest, RefusalsMoveNothing) {
    struct Case {
        const char* what;
        qint64 number;
        vat::ProtocolChangeOutcome outcome;
        QString message;  // empty: a beep only
    };
    // Zero and 100000 fall outside five digits and only beep. Protocol 3 is held by no line.
    // Freeing 5 would move 99999 up to 100000, past five digits.
    const Case cases[] = {
        {"zero", 0, vat::ProtocolChangeOutcome::OutOfRange, QString()},
        {"above five digits", 100000, vat::ProtocolChangeOutcome::OutOfRange, QString()},
        {"a protocol nobody holds", 3, vat::ProtocolChangeOutcome::NotRegistered,
         QStringLiteral("Protocollo non registrato")},
        {"the last protocol is taken", 5, vat::ProtocolChangeOutcome::LastInUse, vat::LastProtocolInUseMessage()},
    };
    registration(1);
    registration(2);
    registration(5);
    registration(99999);
    const auto before = lines();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data->responder.clear();
        data->platform.beeps = 0;
        // An answer is queued only when a message window is expected, so that window gets its
        // reply.
        if (!c.message.isEmpty()) data->responder.answer(AnswerOk);
        EXPECT_EQ(vat::FreeProtocolNumber(ia->handle(), c.number), c.outcome);
        // A beep, and the message window's own when there is a message.
        EXPECT_EQ(data->platform.beeps, c.message.isEmpty() ? 1 : 2);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(data->responder.messages().empty());
        } else {
            ASSERT_EQ(data->responder.messages().size(), 1u);
            EXPECT_EQ(data->responder.messages()[0].text, c.message);
            EXPECT_EQ(data->responder.messages()[0].buttons, 48);
            EXPECT_EQ(data->responder.messages()[0].title, QStringLiteral("Errore"));
        }
        const auto after = lines();
        ASSERT_EQ(after.size(), before.size());
        // Only protocol numbers are compared: on every refusal, no line's protocol may change.
        for (const auto& [key, old] : before) EXPECT_EQ(after.at(key).protocolNumber, old.protocolNumber);
    }
}

TEST_F(ProtocolChangeTest, AFailedRewriteTakesBackTheLinesAlreadyMoved) {
    // Both the update and the insert trigger refuse protocol 00006, so the refusal holds however
    // the line is rewritten. The test then checks that the lines already moved to 7…11 return to
    // their old numbers and keys.
    for (int p = 1; p <= 10; ++p) registration(p);
    // The line of protocol 5 cannot take 6: by then 10 … 6 have moved.
    execOnRegister("CREATE TRIGGER refuse_upd BEFORE UPDATE ON TABLE_NAME WHEN NEW.protocolNumber = '00006' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                   "CREATE TRIGGER refuse_ins BEFORE INSERT ON TABLE_NAME WHEN NEW.protocolNumber = '00006' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const auto before = lines();
    data->responder.answer(AnswerOk);
    EXPECT_EQ(vat::FreeProtocolNumber(ia->handle(), 4), vat::ProtocolChangeOutcome::Failed);
    ASSERT_EQ(data->responder.messages().size(), 1u);
    // The error message names the position and the register; the test checks for both.
    EXPECT_TRUE(data->responder.messages()[0].text.contains(QStringLiteral("Posizione:  9268")));
    EXPECT_TRUE(data->responder.messages()[0].text.contains(QStringLiteral("iva acquisti")));
    const auto after = lines();
    for (const auto& [key, old] : before) {
        EXPECT_EQ(after.at(key).protocolNumber, old.protocolNumber);
        EXPECT_EQ(after.at(key).registerKey, old.registerKey);
    }
}

}  // namespace
