// The VAT code table as the editor keeps it: the refusal of a code entered
// twice, the rows it opens with, and the save of the whole table at once.

#include "shared/Catalogue.h"
#include "shared/Messages.h"
#include "shared/archive/Vmx.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/SalesRegisterLine.h"
#include "tests/support/Support.h"
#include "vat/registers/VatTableEditor.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <utility>

namespace {

using vat::VatRows;

// Each test gets fresh test data and the VAT code archive open. SetUp stops the test when the
// archive gives no handle, since every helper below reads and writes through G.civa.handle.
class VatTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        OpenVatCodesArchive();
        ASSERT_NE(G.civa.handle, 0);
    }
    // Stores one record straight into the archive, without the editor, and flushes at once so that
    // the save under test and the reads after it start from that record.
    static void putSlot(int slot, const QString& code, double rate, qint16 percent, const QString& description) {
        VatCodeRecord r{code, rate, percent, description};
        ASSERT_EQ(vmx::VmxPut(G.civa.handle, vat::SlotKey(slot), r, vmx::Store), vmx::Ok);
        vmx::VmxFlush(G.civa.handle);
    }
    // Reads a slot back by its key and passes the archive's status out when asked, so a test can
    // tell a slot that is missing from one holding an empty record. The two strings are outputs
    // this helper ignores.
    static VatCodeRecord slot(int i, qint16* status = nullptr) {
        VatCodeRecord r;
        QString f, p;
        const qint16 st = vmx::VmxGet(G.civa.handle, 0, vmx::Find, vat::SlotKey(i), f, p, r);
        if (status) *status = st;
        return r;
    }
    // Builds a table where only the listed rows have a code and every other row keeps its default,
    // empty values. A row listed twice ends with the later code.
    static VatRows rowsWithCodes(std::initializer_list<std::pair<int, const char*>> codes) {
        VatRows rows;
        for (const auto& [row, code] : codes) rows[row].code = QString::fromUtf8(code);
        return rows;
    }
    // Runs `sql` on the database of the VAT code table, as another program would.
    static void execOnTable(const QByteArray& sql) {
        // Pending archive writes are committed first so that the second connection opened here
        // sees them. The busy timeout of 5000 ms lets that connection wait for a lock instead of
        // failing at once.
        vmx::commitAll();
        const vmx::Location where = vmx::locate(ArchiveName(QStringLiteral("civa")));
        sqlite3* db = nullptr;
        sqlite3_open(where.database.toUtf8().constData(), &db);
        sqlite3_busy_timeout(db, 5000);
        QByteArray text = sql;
        // The placeholder TABLE_NAME becomes the archive's own table name in double quotes, so one
        // statement text serves whatever table the archive is located in.
        text.replace("TABLE_NAME", "\"" + where.table.toUtf8() + "\"");
        char* error = nullptr;
        sqlite3_exec(db, text.constData(), nullptr, nullptr, &error);
        // A failing statement fails the test and shows SQLite's text; the text is freed either
        // way.
        EXPECT_EQ(error, nullptr) << error;
        sqlite3_free(error);
        sqlite3_close(db);
    }
    std::unique_ptr<testsupport::TestData> data;
};

// CodeCounts gives each row the number of rows whose code matches it once trimmed and put in upper
// case, so "a1" and "A1" count 2 each. Seven rows are filled here, which leaves rows 7 to 24
// empty.
TEST_F(VatTableTest, CountsTakeLettersInUpperCaseAndLeaveBlanksOut) {
    VatRows rows = rowsWithCodes({{0, "a1"}, {1, "A1"}, {2, "22"}, {3, "22 "}, {4, " 22"}, {5, "22"}, {6, "2 2"}});
    const auto counts = vat::CodeCounts(rows);
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 2);
    // "22", "22 " and " 22" are one code; a blank inside makes another.
    EXPECT_EQ(counts[2], 4);
    EXPECT_EQ(counts[3], 4);
    EXPECT_EQ(counts[4], 4);
    EXPECT_EQ(counts[6], 1);
    // The 18 empty rows count one another, and are never reported.
    EXPECT_EQ(counts[7], 18);
    EXPECT_EQ(counts[24], 18);
}

// Each case first puts "prima" back in slot 0. A refusal is then shown by the slot still holding
// it, and a save by the slot holding row 0's trimmed code.
TEST_F(VatTableTest, DuplicateCodesAreRefusedWithTheFirstOneNamed) {
    struct Case {
        const char* what;
        VatRows rows;
        const char* message;  // nullptr: the save goes through
    };
    // The code named is the one whose first row comes first, shown as typed in that row. "22 " in
    // row 3 gives two blanks before "è", while the case starting with "22" in row 0 gives one.
    // Five of the seven cases are refused, which the beep count at the end relies on.
    const Case cases[] = {
        {"one code in two cases", rowsWithCodes({{2, "a1"}, {5, "A1"}}), "Il codice a1 è stato inserito  2 volte"},
        {"three times", rowsWithCodes({{0, "Es"}, {3, "ES"}, {24, "es"}}), "Il codice Es è stato inserito  3 volte"},
        {"two codes twice: the first in row order", rowsWithCodes({{1, "4"}, {2, "10"}, {3, "10"}, {9, "4"}}),
         "Il codice 4 è stato inserito  2 volte"},
        {"surrounding blanks do not make another code", rowsWithCodes({{0, "22"}, {1, " 22"}, {2, "22 "}}),
         "Il codice 22 è stato inserito  3 volte"},
        {"a code beside the same with a blank after it", rowsWithCodes({{3, "22 "}, {8, "22"}}),
         "Il codice 22  è stato inserito  2 volte"},
        {"blanks alone are an empty code", rowsWithCodes({{0, "N8"}, {4, "  "}, {5, " "}}), nullptr},
        {"empty rows are never duplicates", rowsWithCodes({{12, "22"}}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putSlot(0, QStringLiteral("prima"), 4, 0, QStringLiteral("com'era"));
        data->responder.clear();
        // An answer is queued only where a refusal window is expected.
        if (c.message) data->responder.answer(AnswerOk);
        const vat::SaveOutcome outcome = vat::SaveVatCodes(G.civa.handle, c.rows);
        if (c.message) {
            EXPECT_EQ(outcome, vat::SaveOutcome::DuplicateCode);
            ASSERT_EQ(data->responder.messages().size(), 1u);
            EXPECT_EQ(data->responder.messages()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(data->responder.messages()[0].buttons, 48);
            EXPECT_EQ(data->responder.messages()[0].title, QStringLiteral("Errore"));
            EXPECT_EQ(slot(0).vatCode, QStringLiteral("prima"));  // nothing written
        } else {
            EXPECT_EQ(outcome, vat::SaveOutcome::Saved);
            EXPECT_TRUE(data->responder.messages().empty());
            // Row 0's code trimmed is "N8" in the first saved case and an empty string in the
            // second.
            EXPECT_EQ(slot(0).vatCode, c.rows[0].code.trimmed());
        }
    }
    // No beep of its own: only the message window's, once per refusal.
    EXPECT_EQ(data->platform.beeps, 5);
}

// "4" is in rows 1 and 9 and "10" in rows 2 and 3, so the first refusal names "4" because row 1
// comes first. Once row 9 reads "4b", only "10" repeats and the second refusal names it. Two
// answers are queued, one for each refusal window.
TEST_F(VatTableTest, AfterTheNamedCodeIsMendedTheNextSaveNamesTheOther) {
    VatRows rows = rowsWithCodes({{1, "4"}, {2, "10"}, {3, "10"}, {9, "4"}});
    data->responder.answer(AnswerOk);
    data->responder.answer(AnswerOk);
    EXPECT_EQ(vat::SaveVatCodes(G.civa.handle, rows), vat::SaveOutcome::DuplicateCode);
    rows[9].code = QStringLiteral("4b");
    EXPECT_EQ(vat::SaveVatCodes(G.civa.handle, rows), vat::SaveOutcome::DuplicateCode);
    EXPECT_EQ(data->responder.texts(),
              (QStringList{QStringLiteral("Il codice 4 è stato inserito  2 volte"),
                           QStringLiteral("Il codice 10 è stato inserito  2 volte")}));
}

// Every slot is written, including the rows left at their defaults. Slot 13, filled beforehand,
// must therefore come back holding the empty default row.
TEST_F(VatTableTest, SaveWritesEverySlotAsItsRowStands) {
    VatRows rows;
    rows[0] = {QStringLiteral("22"), 22, false, QStringLiteral("Ordinaria")};
    rows[1] = {QStringLiteral("Ind"), 10, true, QStringLiteral("Indetraibile")};
    rows[7] = {QString(), 0, true, QStringLiteral("senza codice")};  // stored as it stands
    rows[24] = {QStringLiteral(" e15 "), 0, false, QString()};  // stored trimmed
    putSlot(13, QStringLiteral("vecchio"), 7, 100, QStringLiteral("da togliere"));
    ASSERT_EQ(vat::SaveVatCodes(G.civa.handle, rows), vat::SaveOutcome::Saved);
    // A code with blanks round it is stored trimmed. This is checked by itself before the loop
    // covers all slots.
    EXPECT_EQ(slot(24).vatCode, QStringLiteral("e15"));
    for (int i = 0; i < vat::kSlotCount; ++i) {
        SCOPED_TRACE(i);
        qint16 st = -1;
        const VatCodeRecord r = slot(i, &st);
        // Every slot must be found, so the save leaves no key missing.
        ASSERT_EQ(st, vmx::Ok);
        EXPECT_EQ(r.vatCode, rows[i].code.trimmed());
        EXPECT_DOUBLE_EQ(r.vatRate, rows[i].rate);
        // A ticked box becomes 100 in the record, and an unticked one becomes 0.
        EXPECT_EQ(r.nonDeductiblePercent, rows[i].nonDeductible ? 100 : 0);
        EXPECT_EQ(r.vatDescription, rows[i].description);
    }
    EXPECT_TRUE(data->responder.messages().empty());
}

TEST_F(VatTableTest, TheEditorOpensOnlyRowsWithACode) {
    putSlot(0, QStringLiteral("22"), 22, 0, QStringLiteral("Ordinaria"));
    // A record with no code that still holds a rate, 100 and a description.
    putSlot(3, QString(), 9, 100, QStringLiteral("resto di un codice tolto"));
    // A percentage of 50 opens unticked.
    putSlot(4, QStringLiteral("P50"), 10, 50, QString());
    putSlot(5, QStringLiteral("Ind"), 10, 100, QStringLiteral("Indetraibile"));
    const VatRows rows = vat::LoadEditorRows(G.civa.handle);
    EXPECT_EQ(rows[0].code, QStringLiteral("22"));
    EXPECT_DOUBLE_EQ(rows[0].rate, 22);
    EXPECT_EQ(rows[0].description, QStringLiteral("Ordinaria"));
    // An empty code opens as an empty row whatever else its record holds.
    EXPECT_TRUE(rows[3].code.isEmpty());
    EXPECT_DOUBLE_EQ(rows[3].rate, 0);
    EXPECT_FALSE(rows[3].nonDeductible);
    EXPECT_TRUE(rows[3].description.isEmpty());
    EXPECT_FALSE(rows[4].nonDeductible);  // only 100 ticks the box
    EXPECT_TRUE(rows[5].nonDeductible);
}

// Every slot starts as "v<i>" with "vecchio". The new table would write "n<i>" everywhere, but row
// 7's code trips the triggers. Every slot must still read as before, so nothing is written even
// for the rows before the failing one.
TEST_F(VatTableTest, AFailedWriteLeavesTheWholeTableAsItWas) {
    for (int i = 0; i < vat::kSlotCount; ++i) putSlot(i, QStringLiteral("v%1").arg(i), i, 0, QStringLiteral("vecchio"));
    // Slot 7 cannot be written: the disk refuses it.
    execOnTable("CREATE TRIGGER refuse_ins BEFORE INSERT ON TABLE_NAME WHEN NEW.vatCode = 'GUASTO' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                "CREATE TRIGGER refuse_upd BEFORE UPDATE ON TABLE_NAME WHEN NEW.vatCode = 'GUASTO' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Both insert and update are refused for that code, so the refusal holds however the save
    // writes the slot.
    VatRows rows;
    for (int i = 0; i < vat::kSlotCount; ++i) rows[i] = {QStringLiteral("n%1").arg(i), 20, false, QStringLiteral("nuovo")};
    rows[7].code = QStringLiteral("GUASTO");
    // One answer for the archive error window.
    data->responder.answer(AnswerOk);
    EXPECT_EQ(vat::SaveVatCodes(G.civa.handle, rows), vat::SaveOutcome::WriteFailed);
    ASSERT_EQ(data->responder.messages().size(), 1u);
    EXPECT_EQ(data->responder.messages()[0].title, QStringLiteral("Errore durante operazione sugli archivi"));
    // Only these two parts of the error text are checked: the position and the archive's
    // description.
    EXPECT_TRUE(data->responder.messages()[0].text.contains(QStringLiteral("Posizione:  146")));
    EXPECT_TRUE(data->responder.messages()[0].text.contains(QStringLiteral("codici iva")));
    for (int i = 0; i < vat::kSlotCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slot(i).vatCode, QStringLiteral("v%1").arg(i));
        EXPECT_EQ(slot(i).vatDescription, QStringLiteral("vecchio"));
    }
}

// A nonzero rate in a row whose code is empty or only blanks refuses the save. The refusal names
// that row through `focus` and writes nothing. A zero rate without a code, or a rate with its
// code, saves.
TEST_F(VatTableTest, ARateWithoutACodeIsRefusedOnItsRow) {
    const struct {
        const char* what;
        int row;          // the row given a rate
        const char* code;
        double rate;
        bool refused;
    } cases[] = {
        {"a rate and no code", 6, "", 10, true},
        {"a rate and blanks for a code", 0, "   ", 4, true},
        {"a rate of zero without a code", 6, "", 0, false},
        {"a rate with its code", 6, "R6", 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putSlot(0, QStringLiteral("prima"), 4, 0, QStringLiteral("com'era"));
        data->responder.clear();
        // Every case has one ordinary coded row in row 2 beside the row under test.
        VatRows rows = rowsWithCodes({{2, "22"}});
        rows[c.row].code = QString::fromUtf8(c.code);
        rows[c.row].rate = c.rate;
        if (c.refused) data->responder.answer(AnswerOk);
        int focus = -1;
        const vat::SaveOutcome outcome = vat::SaveVatCodes(G.civa.handle, rows, &focus);
        if (c.refused) {
            EXPECT_EQ(outcome, vat::SaveOutcome::RateWithoutCode);
            EXPECT_EQ(focus, c.row);
            EXPECT_EQ(data->responder.texts(), QStringList{QStringLiteral("Aliquota senza codice iva: inserire il codice o azzerare l'aliquota")});
            EXPECT_EQ(data->responder.messages()[0].title, QStringLiteral("Errore"));
            EXPECT_EQ(slot(0).vatCode, QStringLiteral("prima"));  // nothing written
        } else {
            EXPECT_EQ(outcome, vat::SaveOutcome::Saved);
            EXPECT_TRUE(data->responder.messages().empty());
        }
    }
}

// The register lines of the current year, one per code given.
class CodesInUseTest : public VatTableTest {
protected:
    // Slots 0 to 3 get "22", "10", "es" and "4". The sales register holds "22" and "ES", purchases
    // hold "22" and receipts hold "10", so "4" is the only code no line uses. All three register
    // tables must open, or SetUp stops the test.
    void SetUp() override {
        VatTableTest::SetUp();
        putSlot(0, QStringLiteral("22"), 22, 0, QStringLiteral("Ordinaria"));
        putSlot(1, QStringLiteral("10"), 10, 0, QStringLiteral("Ridotta"));
        putSlot(2, QStringLiteral("es"), 0, 0, QStringLiteral("Esente"));
        putSlot(3, QStringLiteral("4"), 4, 0, QStringLiteral("Minima"));
        Table<SalesRegisterLine> iv("iv");
        Table<PurchaseRegisterLine> ia("ia");
        Table<ReceiptsRegisterLine> ic("ic");
        ASSERT_EQ(iv.open(), vmx::Ok);
        ASSERT_EQ(ia.open(), vmx::Ok);
        ASSERT_EQ(ic.open(), vmx::Ok);
        SalesRegisterLine sale;
        sale.month = QStringLiteral("02");
        sale.vatCode = QStringLiteral("22");
        ASSERT_EQ(iv.put(QStringLiteral(" 1"), sale), vmx::Ok);
        sale.vatCode = QStringLiteral("ES");  // the code in other letters, as the registration took it
        ASSERT_EQ(iv.put(QStringLiteral(" 2"), sale), vmx::Ok);
        PurchaseRegisterLine purchase;
        purchase.vatCode = QStringLiteral("22");
        ASSERT_EQ(ia.put(QStringLiteral(" 1"), purchase), vmx::Ok);
        ReceiptsRegisterLine receipt;
        receipt.vatCode = QStringLiteral("10");
        ASSERT_EQ(ic.put(QStringLiteral(" 1"), receipt), vmx::Ok);
    }
    // The rows as the editor opens them from the archive.
    static VatRows storedRows() { return vat::LoadEditorRows(G.civa.handle); }
};

// "22" is in both sales and purchases but is listed once. The expected order is sales codes, then
// purchases, then receipts, and "ES" keeps the letters of its line, not the table's "es".
TEST_F(CodesInUseTest, TheRegistersOfTheYearNameEachCodeOnce) {
    EXPECT_EQ(vat::CodesInRegisters(), (QStringList{QStringLiteral("22"), QStringLiteral("ES"), QStringLiteral("10")}));
}

// Each change is tried with No and then with Yes. Before each try the four slots are put back and
// slot 9 is emptied, because a Yes saves the change and the next try must start from the same
// table.
TEST_F(CodesInUseTest, ACodeTheRegistersUseIsAskedAboutBeforeItLeavesTheTable) {
    // Only codes that leave the table are asked about. Moving "22" to row 9 keeps it, and "ES" for
    // "es" still matches the register line. In "two codes emptied" the focus is row 2, the row of
    // "es", because "ES" comes before "10" in the message.
    const struct {
        const char* what;
        std::function<void(VatRows&)> change;
        const char* asked;  // the codes named; nullptr: no question
        int focus;          // the row that held the first of them
    } cases[] = {
        {"a code emptied", [](VatRows& r) { r[0] = {}; }, "22", 0},
        {"two codes emptied", [](VatRows& r) { r[1] = {}; r[2] = {}; }, "ES, 10", 2},
        {"a code changed", [](VatRows& r) { r[1].code = QStringLiteral("11"); }, "10", 1},
        {"a code moved to another row", [](VatRows& r) { std::swap(r[0], r[9]); }, nullptr, -1},
        {"a code typed in other letters", [](VatRows& r) { r[2].code = QStringLiteral("ES"); }, nullptr, -1},
        {"a code no line uses emptied", [](VatRows& r) { r[3] = {}; }, nullptr, -1},
    };
    for (const auto& c : cases) {
        for (const qint16 answer : {AnswerNo, AnswerYes}) {
            SCOPED_TRACE(std::string(c.what) + (answer == AnswerYes ? ", Yes" : ", No"));
            putSlot(0, QStringLiteral("22"), 22, 0, QStringLiteral("Ordinaria"));
            putSlot(1, QStringLiteral("10"), 10, 0, QStringLiteral("Ridotta"));
            putSlot(2, QStringLiteral("es"), 0, 0, QStringLiteral("Esente"));
            putSlot(3, QStringLiteral("4"), 4, 0, QStringLiteral("Minima"));
            putSlot(9, QString(), 0, 0, QString());
            data->responder.clear();
            VatRows rows = storedRows();
            c.change(rows);
            // The answer is queued only when a question is expected.
            if (c.asked) data->responder.answer(answer);
            int focus = -1;
            const vat::SaveOutcome outcome = vat::SaveVatCodes(G.civa.handle, rows, &focus);
            if (!c.asked) {
                EXPECT_EQ(outcome, vat::SaveOutcome::Saved);
                EXPECT_TRUE(data->responder.messages().empty());
                continue;
            }
            ASSERT_EQ(data->responder.messages().size(), 1u);
            const testsupport::RecordedMessage& m = data->responder.messages()[0];
            EXPECT_EQ(m.text, QStringLiteral("Codici iva usati nelle registrazioni dell'anno e tolti dalla tabella: ") +
                                  QLatin1String(c.asked) +
                                  QStringLiteral(". Senza di essi la liquidazione iva non conterà quelle righe. "
                                                 "Registrare comunque la tabella?"));
            EXPECT_EQ(m.buttons, MsgYesNoDefaultNo);
            EXPECT_EQ(m.title, QStringLiteral("Attenzione"));
            // On No nothing is written, and `focus` points back to the row of the first code
            // named.
            if (answer == AnswerNo) {
                EXPECT_EQ(outcome, vat::SaveOutcome::CodeInUseKept);
                EXPECT_EQ(focus, c.focus);
                // The table keeps every code.
                const VatRows after = storedRows();
                for (int i : {0, 1, 2}) EXPECT_FALSE(after[i].code.isEmpty()) << i;
                // Row 1 is checked for its own code as well, since "11" would also pass the
                // nonempty check.
                EXPECT_EQ(after[1].code, QStringLiteral("10"));
            } else {
                // On Yes every row is stored as edited.
                EXPECT_EQ(outcome, vat::SaveOutcome::Saved);
                const VatRows after = storedRows();
                for (int i = 0; i < vat::kSlotCount; ++i) EXPECT_EQ(after[i].code, rows[i].code) << i;
            }
        }
    }
}

// With the company code cleared, the list is empty even though SetUp wrote register lines.
TEST_F(CodesInUseTest, WithoutACompanyYearNoRegisterIsRead) {
    G.CompanyCode.clear();
    EXPECT_TRUE(vat::CodesInRegisters().isEmpty());
}

}  // namespace
