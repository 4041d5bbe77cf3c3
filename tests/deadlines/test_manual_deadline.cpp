// Deadlines entered by hand: the checks in the order the operator meets
// them, and what a saved deadline holds.

#include "deadlines/ManualDeadline.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

using deadlines::EntryField;
using deadlines::ManualDeadlineEntry;
using deadlines::Side;

namespace {

// Tests entering a deadline by hand. CheckManualDeadline validates a ManualDeadlineEntry in a
// fixed order, beeps and shows at most one message, returns the field to correct or
// EntryField::None, and fills a DeadlineRecord. AddManualDeadline then numbers that record from
// the side's counter and stores it. Each test builds a fresh data set holding one customer and one
// supplier account, starts from a valid customer entry, and changes only what it tests.
void putAccount(const char* code, const char* name, const char* kind) {
    AccountRecord r;
    r.accountName = QString::fromUtf8(name);
    r.accountKind = QLatin1String(kind);
    ASSERT_EQ(vmx::VmxPut(G.pc.handle, QLatin1String(code), r, vmx::Add), vmx::Ok);
}

class ManualDeadlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        // The year's mask is the blank date mask with the fiscal year filled in; a date field
        // equal to it counts as not entered.
        G.DateMaskWithYear = QStringLiteral("__/__/") + G.FiscalYear;
        putAccount("00050", "ROSSI MARIO", "c");
        putAccount("00060", "ROSA SPA", "f");
    }
    // A customer entry that passes every check, with its amount in comma-decimal form and its
    // dates as dd/mm/yyyy.
    static ManualDeadlineEntry customer() {
        ManualDeadlineEntry e;
        e.partyName = QStringLiteral("ROSSI MARIO");
        e.customerInvoiceNumber = QStringLiteral("7");
        e.invoiceDate = QStringLiteral("15/01/2026");
        e.amount = QStringLiteral("1.234,50");
        e.dueDate = QStringLiteral("28/02/2026");
        return e;
    }
    std::unique_ptr<testsupport::TestData> data;
};

TEST_F(ManualDeadlineTest, ChecksRunInTheOrderOfTheSave) {
    struct Case {
        const char* what;
        std::function<void(ManualDeadlineEntry&)> change;
        EntryField field;
        const char* message;  // nullptr: a beep alone
    };
    // The order of the checks: an invoice number above 99999 comes first and beeps alone, even for
    // a supplier, because it reads the customer field. Then comes the party name, whose message
    // names the customer even on the supplier side; then number 0, the invoice date, the amount
    // and the due date. The account lookup comes last and beeps alone when the name is unknown or
    // belongs to the other side. An entry with no name and a zero amount stops at the name.
    const Case cases[] = {
        {"number above 99999", [](ManualDeadlineEntry& e) { e.customerInvoiceNumber = QStringLiteral("100000"); },
         EntryField::InvoiceNumber, nullptr},
        {"number above 99999 for a supplier too",
         [](ManualDeadlineEntry& e) {
             e.side = Side::Suppliers;
             e.partyName = QStringLiteral("ROSA SPA");
             e.customerInvoiceNumber = QStringLiteral("123456");
         },
         EntryField::InvoiceNumber, nullptr},
        {"no supplier: the customer's message",
         [](ManualDeadlineEntry& e) {
             e.side = Side::Suppliers;
             e.partyName.clear();
         },
         EntryField::Party, "NON E' STATO INSERITO IL CLIENTE"},
        {"no name and no amount: the name first",
         [](ManualDeadlineEntry& e) {
             e.partyName.clear();
             e.amount = QStringLiteral("0");
         },
         EntryField::Party, "NON E' STATO INSERITO IL CLIENTE"},
        {"customer number 0", [](ManualDeadlineEntry& e) { e.customerInvoiceNumber = QStringLiteral("0"); },
         EntryField::InvoiceNumber, "NON E' STATO INSERITO IL NUMERO DELLA FATTURA"},
        {"invoice date still the year's mask",
         [](ManualDeadlineEntry& e) { e.invoiceDate = G.DateMaskWithYear; }, EntryField::InvoiceDate,
         "NON E' STATA INSERITA LA DATA DELLA FATTURA"},
        {"invoice date the bare mask", [](ManualDeadlineEntry& e) { e.invoiceDate = QStringLiteral("__/__/____"); },
         EntryField::InvoiceDate, "NON E' STATA INSERITA LA DATA DELLA FATTURA"},
        {"invoice date not in the calendar, checked again",
         [](ManualDeadlineEntry& e) { e.invoiceDate = QStringLiteral("31/04/2026"); }, EntryField::InvoiceDate,
         "La data inserita non è valida"},
        {"amount 0", [](ManualDeadlineEntry& e) { e.amount = QStringLiteral("0"); }, EntryField::Amount,
         "NON E' STATO INSERITO L'IMPORTO"},
        {"amount empty", [](ManualDeadlineEntry& e) { e.amount.clear(); }, EntryField::Amount,
         "NON E' STATO INSERITO L'IMPORTO"},
        {"amount unreadable", [](ManualDeadlineEntry& e) { e.amount = QStringLiteral("12a"); }, EntryField::Amount,
         "L'importo inserito non è valido"},
        {"due date missing", [](ManualDeadlineEntry& e) { e.dueDate = G.DateMaskWithYear; },
         EntryField::DueDate, "NON E' STATA INSERITA LA DATA DELLA SCADENZA"},
        {"due date 29 February of a common year", [](ManualDeadlineEntry& e) { e.dueDate = QStringLiteral("29/02/2027"); },
         EntryField::DueDate, "La data inserita non è valida"},
        {"no account of that name", [](ManualDeadlineEntry& e) { e.partyName = QStringLiteral("ROSSI"); },
         EntryField::Party, nullptr},
        {"a supplier's name among customers", [](ManualDeadlineEntry& e) { e.partyName = QStringLiteral("ROSA SPA"); },
         EntryField::Party, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data->responder.clear();
        data->platform.beeps = 0;
        // Only a case with a message needs an answer queued for its window.
        if (c.message) data->responder.answer(1);
        ManualDeadlineEntry e = customer();
        c.change(e);
        DeadlineRecord r;
        EXPECT_EQ(deadlines::CheckManualDeadline(e, r), c.field);
        // A beep, and the message window's own when there is a message.
        EXPECT_EQ(data->platform.beeps, c.message ? 2 : 1);
        EXPECT_EQ(data->responder.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        if (c.message) {
            ASSERT_EQ(data->responder.messages().size(), 1u);
            EXPECT_EQ(data->responder.messages()[0].buttons, 48);
            EXPECT_EQ(data->responder.messages()[0].title, QStringLiteral("Errore"));
        }
    }
    // No case gets as far as numbering, so the customers' counter never moves.
    EXPECT_EQ(data->counter(QStringLiteral("scaclird")), 0);
}

// A negative amount is accepted, and bankReceipt sets kind rb. The saved record shows the
// conversions: number 7 is padded to 00007, dd/mm/yyyy dates become yyyymmdd, the party code is
// found by name, and partyDueKey is 00050 followed by 20280229. The first key is 00000001 and the
// counter moves to 1.
TEST_F(ManualDeadlineTest, CustomerDeadlineIsStoredOpenUnderTheNextNumber) {
    ManualDeadlineEntry e = customer();
    e.amount = QStringLiteral("-50");  // a negative amount is an amount
    e.bankReceipt = true;
    e.dueDate = QStringLiteral("29/02/2028");
    DeadlineRecord r;
    ASSERT_EQ(deadlines::CheckManualDeadline(e, r), EntryField::None);
    QString key;
    ASSERT_EQ(deadlines::AddManualDeadline(Side::Customers, r, key), vmx::Ok);
    EXPECT_EQ(key, QStringLiteral("00000001"));
    EXPECT_EQ(data->counter(QStringLiteral("scaclird")), 1);

    Table<DeadlineRecord> sd("sd");
    ASSERT_EQ(sd.open(), vmx::Ok);
    DeadlineRecord stored;
    ASSERT_EQ(sd.find(key, stored), vmx::Ok);
    EXPECT_EQ(stored.invoiceNumber, QStringLiteral("00007"));
    EXPECT_EQ(stored.invoiceDate, QStringLiteral("20260115"));
    EXPECT_EQ(stored.partyCode, QStringLiteral("00050"));
    EXPECT_DOUBLE_EQ(stored.amount, -50);
    EXPECT_EQ(stored.dueDate, QStringLiteral("20280229"));
    EXPECT_EQ(stored.paymentDate, QString());
    EXPECT_EQ(stored.partyDueKey, QStringLiteral("0005020280229"));
    EXPECT_EQ(stored.paymentKind, QStringLiteral("rb"));
    EXPECT_EQ(stored.paymentMove, QString());
    EXPECT_TRUE(data->responder.messages().empty());
}

// A supplier's number is copied exactly as typed, free text or empty, and without bankReceipt the
// kind is rd. Two saves move only the suppliers' counter, to 2.
TEST_F(ManualDeadlineTest, SupplierNumberIsKeptAsTypedEvenEmpty) {
    for (const QString& number : {QStringLiteral("A/12-bis"), QString()}) {
        ManualDeadlineEntry e = customer();
        e.side = Side::Suppliers;
        e.partyName = QStringLiteral("ROSA SPA");
        e.customerInvoiceNumber.clear();  // the hidden customer field
        e.supplierInvoiceNumber = number;
        DeadlineRecord r;
        ASSERT_EQ(deadlines::CheckManualDeadline(e, r), EntryField::None);
        QString key;
        ASSERT_EQ(deadlines::AddManualDeadline(Side::Suppliers, r, key), vmx::Ok);
        Table<SupplierDeadlineRecord> sf("sf");
        ASSERT_EQ(sf.open(), vmx::Ok);
        SupplierDeadlineRecord stored;
        ASSERT_EQ(sf.find(key, stored), vmx::Ok);
        EXPECT_EQ(stored.invoiceNumber, number);
        EXPECT_EQ(stored.partyCode, QStringLiteral("00060"));
        EXPECT_EQ(stored.paymentKind, QStringLiteral("rd"));
    }
    EXPECT_EQ(data->counter(QStringLiteral("scafornrd")), 2);
    EXPECT_EQ(data->counter(QStringLiteral("scaclird")), 0);
}

// With keys 1 and 2 taken and the counter at 0, numbering skips to 00000003 and leaves the counter
// at 3.
TEST_F(ManualDeadlineTest, TakenNumberMovesOnToTheNextFree) {
    Table<DeadlineRecord> sd("sd");
    ASSERT_EQ(sd.open(), vmx::Ok);
    for (const char* k : {"00000001", "00000002"}) ASSERT_EQ(sd.put(QLatin1String(k), DeadlineRecord{}, vmx::Add), vmx::Ok);
    sd.flush();
    DeadlineRecord r;
    ASSERT_EQ(deadlines::CheckManualDeadline(customer(), r), EntryField::None);
    QString key;
    ASSERT_EQ(deadlines::AddManualDeadline(Side::Customers, r, key), vmx::Ok);
    EXPECT_EQ(key, QStringLiteral("00000003"));
    EXPECT_EQ(data->counter(QStringLiteral("scaclird")), 3);
    DeadlineRecord stored;
    ASSERT_EQ(sd.find(key, stored), vmx::Ok);
    EXPECT_EQ(stored.partyCode, QStringLiteral("00050"));
}

}  // namespace
