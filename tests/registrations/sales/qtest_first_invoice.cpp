// The first invoice of a fresh installation: the data directory as the first
// start makes it, the installed trial company opened without the choice
// window, and a sales invoice registered in mcfv with the VAT codes and the
// payment condition the installation brings, down to its register lines and
// deadlines.

#include "company/CompanyChoice.h"
#include "deadlines/PaymentTerms.h"
#include "registrations/sales/mcfv.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/records/PaymentTermRecord.h"
#include "shared/records/VatCodeRecord.h"
#include "tests/registrations/RegistrationWindowKit.h"
#include "tests/registrations/sales/SalesRegistrationKit.h"
#include "tests/support/Adapter.h"
#include "vat/registers/VatTableEditor.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using namespace registrationtest;
using namespace salestest;

namespace {
const QString kTrial = QStringLiteral("Azienda di prova");
const QString kRiba = QStringLiteral("Ri.Ba. 30/60/90 gg. fine mese");
}  // namespace

class FirstInvoiceTest : public QObject, public WindowKit {
    Q_OBJECT

public:
    FirstInvoiceTest() : WindowKit("mcfv") {}

private:
    KeepWindows<mcfv> keep_;
    QString year;

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>(false, testsupport::InstalledTables::AsShipped);
        unexpected.clear();
        frame = std::make_unique<testsupport::FrameAdapter>(*data);
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        QVERIFY(frame->start());
        // The start made the register and the trial company's year; no
        // choice window came up, so the company is opened as it would open it.
        year = QString::number(QDate::currentDate().year());
        QVERIFY(G.CompanyCode.isEmpty());
        // The trial chart comes with its revenue account: the opening is quiet.
        QCOMPARE(company::OpenCompanyYear(kTrial, year, {}), company::ChoiceOutcome::Opened);
        QCOMPARE(G.DateMaskWithYear, QStringLiteral("__/__/") + year);
        QVERIFY(data->responder.messages().empty());
        QVERIFY(!G.InvoiceRevenueAccount.isEmpty());
        QCOMPARE(PutAccount(QStringLiteral("00100"), QStringLiteral("ROSSI SRL"), QStringLiteral("c"), kRiba), qint16(0));
        QCOMPARE(PutAccount(QStringLiteral("00200"), QStringLiteral("RICAVI VENDITE"), QStringLiteral("cc")), qint16(0));
        QVERIFY(activateMain());
    }

    void cleanup() { finish(); }

    void theInstalledCodesAndConditionRegisterTheFirstInvoice() {
        QVERIFY(frame->trigger(QStringLiteral("b1")));
        QVERIFY(frame->window(QStringLiteral("mcfv")));
        auto* date = control<DateField>(QStringLiteral("text1"));
        enter(date);
        date->setDateText(QStringLiteral("10/03/") + year);
        typeAndTab(field("text2"), QStringLiteral("1"));
        typeAndTab(field("text5"), QStringLiteral("ROSSI SRL"));
        typeAndTab(row("controp", 0), QStringLiteral("RICAVI VENDITE"));
        typeAndTab(row("imponibile", 0), QStringLiteral("1000"));

        // A code the table does not hold: the beep alone, the focus back.
        int beeps = data->platform.beeps;
        typeAndTab(row("codiva", 0), QStringLiteral("21"));
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(focused(), static_cast<QWidget*>(row("codiva", 0)));
        QVERIFY(data->responder.messages().empty());

        // The ordinary rate the installation brings.
        typeAndTab(row("codiva", 0), QStringLiteral("22"));
        QCOMPARE(row("importoiva", 0)->text(), QStringLiteral("220,00"));

        // A non-taxable export on a second row: its description, no VAT.
        typeAndTab(row("controp", 1), QStringLiteral("RICAVI VENDITE"));
        typeAndTab(row("imponibile", 1), QStringLiteral("200"));
        data->responder.answer(AnswerOk);
        typeAndTab(row("codiva", 1), QStringLiteral("N8"));
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Non imp. art.8 DPR 633/72 esportazioni")});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("CODICE IVA"));
        QVERIFY(row("importoiva", 1)->text().isEmpty());
        QCOMPARE(field("text6")->text(), QStringLiteral("1.420,00"));
        data->responder.clear();

        control<QPushButton>(QStringLiteral("command1"))->click();
        QApplication::processEvents();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));

        // The register lines carry the installed codes and their rates.
        const auto lines = All<SalesRegisterLine>("iv");
        QCOMPARE(lines.size(), std::size_t(2));
        QStringList seen;
        for (const auto& [key, l] : lines)
            seen << l.vatCode + QLatin1Char('|') + l.vatRateText + QLatin1Char('|') +
                        FormatNumber(l.taxableAmount, QStringLiteral("0.00")) + QLatin1Char('|') +
                        FormatNumber(l.vatAmount, QStringLiteral("0.00")) + QLatin1Char('|') + l.month;
        seen.sort();
        QCOMPARE(seen, (QStringList{QStringLiteral("22| 22|1000,00|220,00|03"), QStringLiteral("N8| 0|200,00|0,00|03")}));

        // Three bank receipts at the end of April, May and June; the first
        // takes the cents the split leaves.
        const auto due = Deadlines();
        QStringList deadlines;
        for (const auto& [key, d] : due)
            deadlines << d.dueDate + QLatin1Char(' ') + FormatNumber(d.amount, QStringLiteral("0.00")) + QLatin1Char(' ') +
                             d.paymentKind + QLatin1Char(' ') + d.partyCode;
        deadlines.sort();
        QCOMPARE(deadlines, (QStringList{year + QStringLiteral("0430 473,34 rb 00100"),
                                         year + QStringLiteral("0531 473,33 rb 00100"),
                                         year + QStringLiteral("0630 473,33 rb 00100")}));
    }

    // What the installation brings stays the operator's: its codes are
    // changed and emptied through the editor's save, its conditions deleted
    // as any other.
    void theInstalledTablesAreTheOperatorsToChange() {
        vat::VatRows rows = vat::LoadEditorRows(G.civa.handle);
        QCOMPARE(rows[5].code, QStringLiteral("N8"));
        rows[5].description = QStringLiteral("Esportazioni");
        rows[16] = {};
        QCOMPARE(vat::SaveVatCodes(G.civa.handle, rows), vat::SaveOutcome::Saved);
        const vat::VatRows saved = vat::LoadEditorRows(G.civa.handle);
        QCOMPARE(saved[5].description, QStringLiteral("Esportazioni"));
        QVERIFY(saved[16].code.isEmpty());
        QCOMPARE(deadlines::DeletePaymentTerm(kRiba), deadlines::DeleteTermOutcome::Deleted);
        PaymentTermRecord term;
        QCOMPARE(deadlines::FindPaymentTerm(kRiba, term), qint16(vmx::NotFound));
        QVERIFY(data->responder.messages().empty());
    }
};

TAVRO_QTEST_MAIN(FirstInvoiceTest)
#include "qtest_first_invoice.moc"
