// A second workstation for the document tests: issues one delivery note of
// one row of article A1 for a party, answering Yes to every question and
// telling on its output what it was asked and what it issued.
//   documents_worker <data dir> <company> <year> <number> <party name>
// With a sixth argument "summary" it makes the party's summary invoice of
// 15/03/2024 under that number instead.
// It writes "ready" before the issue begins.
// With a sixth argument "promotion" it registers <number> times a promotion
// giving every article the discount <party name> (a whole number):
//   documents_worker <data dir> <company> <year> <count> <discount> promotion

#include "documents/internal/SummaryInvoicing.h"
#include "documents/issue/DocumentTypes.h"
#include "documents/issue/PostingEngine.h"
#include "documents/issue/SalesPromotion.h"
#include "shared/Catalogue.h"
#include "shared/Messages.h"
#include "shared/State.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 6) return 1;
    G.DataPath = a[1];
    G.CompanyCode = a[2];
    G.FiscalYear = a[3];
    OpenCountersArchive();
    if (G.IsamStatus != 0) return 2;
    OpenChartArchive();
    OpenVatCodesArchive();
    setMessagePresenter([](const QString& text, int, const QString&) {
        std::printf("asked: %s\n", text.toUtf8().constData());
        std::fflush(stdout);
        return qint16(AnswerYes);
    });
    if (a.size() > 6 && a[6] == QLatin1String("promotion")) {
        std::vector<documents::PromotionRow> rows;
        if (documents::ListPromotionArticles(documents::PromotionOrder::ByCode, {}, false, rows) != 0) return 2;
        for (documents::PromotionRow& r : rows) r.discount = a[5];
        std::printf("ready\n");
        std::fflush(stdout);
        for (int i = 0; i < a[4].toInt(); ++i)
            if (documents::RegisterSalesPromotion(rows, {QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024")}) != 0)
                return 3;
        return 0;
    }
    if (a.size() > 6 && a[6] == QLatin1String("summary")) {
        documents::SummaryInvoiceRequest request;
        request.customerName = a[5];
        request.number = a[4].toInt();
        request.date = QStringLiteral("15/03/2024");
        documents::LoadSummaryVatSlots(request.vat);
        std::printf("ready\n");
        std::fflush(stdout);
        const documents::SummaryInvoiceOutcome out = documents::InvoiceCustomer(request);
        if (out.result != documents::SummaryInvoiceOutcome::Posted) return 3;
        std::printf("issued: %d\n", out.number);
        return 0;
    }
    DocumentRecord d;
    d.rowCode[1] = QStringLiteral("A1");
    d.rowQuantity[1] = 1;
    d.rowAmount[1] = 10;
    d.rowVatCode[1] = QStringLiteral("22");
    documents::PostingRequest request;
    request.number = a[4].toInt();
    request.date = QStringLiteral("15/03/2024");
    request.partyName = a[5];
    std::printf("ready\n");
    std::fflush(stdout);
    const documents::PostingOutcome out = documents::IssueDocument(
        documents::IssuePlan(documents::TypeOf(documents::DocumentKind::Ddt)), request, d);
    if (out.result != documents::PostingOutcome::Posted) return 3;
    std::printf("issued: %d\n", out.number);
    return 0;
}
