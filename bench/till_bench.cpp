// A till line added on 50,000 articles: the article found by its barcode
// (the code read first, as the till reads a scanned code), the promotion
// looked at, the row made, the line appended to a list already holding 99
// lines, the total shown.  Timed twice: the till's logic alone, and the
// till window itself (offscreen) with the automatic quantity 1, a scanned
// barcode and Enter, until the line is in its list.  The target: under
// 100 ms a line.  A plain timed main: medians of a few rounds.
// TAVRO_BENCH_DIR chooses the folder the temporary data goes under.

#include "documents/internal/DOCDOC.h"
#include "documents/internal/Till.h"

#include "shared/Catalogue.h"
#include "shared/Counters.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/VatCodeRecord.h"
#include "warehouse/ArticleCodeField.h"
#include "warehouse/ArticleLookup.h"

#include "BenchYear.h"
#include "MedianTiming.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QListView>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using benchtiming::Clock;
constexpr int kArticles = 50000, kLinesBefore = 99, kRounds = 21;

using benchtiming::since;

using benchyear::fatal;

using benchyear::articleCode;
QString barcode(int i) { return QStringLiteral("80%1").arg(i, 11, 10, QLatin1Char('0')); }

void fill() {
    {
        Table<CounterRecord> pr("pr");
        if (pr.open()) fatal("pr cannot be opened");
        for (const char* key : {"mm", "xx", "co1"}) {
            CounterRecord c;
            if (pr.put(QLatin1String(key), c, vmx::Store)) fatal("a counter cannot be stored");
        }
    }
    {
        Table<VatCodeRecord> civa("civa");
        if (civa.open()) fatal("civa cannot be opened");
        VatCodeRecord v;
        v.vatCode = QStringLiteral("22");
        v.vatRate = 22;
        if (civa.put(QStringLiteral("01"), v, vmx::Store)) fatal("a VAT code cannot be stored");
    }
    benchyear::addArticles(0, kArticles, [](ArticleRecord& a, int i) {
        a.barcode = barcode(i);
        a.description = QStringLiteral("Articolo di prova %1").arg(i);
        a.category = QStringLiteral("CAT%1").arg(i % 40);
        a.vatCode = QStringLiteral("22");
        a.initialQuantity = a.stockQuantity = a.availableQuantity = 100;
        for (int l = 1; l <= 50; ++l) a.priceList[std::size_t(l)] = 1 + (i % 500) / 100.0 + l / 10.0;
    });
}

using benchtiming::median;

// The till's logic: what the window does for one scanned code.
double logicLine(documents::TillDocument& d, const SalesOfferRecord& offer, int i) {
    const auto t = Clock::now();
    ArticleRecord a;
    qint16 st = warehouse::FindArticle(warehouse::kArticleCodeKey, barcode(i), a);
    if (st == vmx::NotFound) st = warehouse::FindArticle(warehouse::kBarcodeIndex, barcode(i), a);
    if (st != vmx::Ok) fatal("an article was not found");
    const double price = documents::ListPrice(a, 1).value_or(0);
    const int discount = documents::TillDiscount(0, a, offer, QStringLiteral("20240315"));
    if (d.add(documents::MakeTillRow(a, 1, price, discount)) != documents::TillDocument::Added::Added)
        fatal("a line was refused");
    QStringList lines;
    for (int k = 0; k < d.count(); ++k) lines << d.line(k);
    volatile double total = d.total();
    (void)total;
    return since(t);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    QTemporaryDir dir(benchyear::folderTemplate("till_bench"));
    benchyear::enter(dir);
    G.TodayText = QStringLiteral("15/03/2024");
    G.param.rb.lineBeepOn = 0;
    benchyear::makeArchives({"pr", "ma", "mm", "xx", "pc", "civa", "fx"});
    auto t0 = Clock::now();
    fill();
    std::printf("built %d articles in %.1f s\n", kArticles, since(t0));
    OpenCountersArchive();
    OpenChartArchive();
    OpenVatCodesArchive();
    if (!G.pr.handle || !G.civa.handle) fatal("the always-open archives cannot be opened");
    SalesOfferRecord offer;
    ReadSalesOffer(offer);

    // The logic: rounds of a list of 99 lines and the 100th added.
    std::vector<double> logic;
    for (int round = 0; round < kRounds; ++round) {
        documents::TillDocument d(documents::TillLayout::Till);
        for (int k = 0; k < kLinesBefore; ++k) logicLine(d, offer, (round * 977 + k * 131) % kArticles);
        logic.push_back(logicLine(d, offer, (round * 7919 + 12345) % kArticles));
    }

    // The window: a barcode scanned with the automatic quantity 1.
    DOCDOC w;
    w.show();
    QApplication::setActiveWindow(&w);
    for (int i = 0; i < 100; ++i) QApplication::processEvents();
    w.Check1->setChecked(true);
    std::vector<double> window;
    auto scan = [&](int i) {
        const int before = w.List1->model()->rowCount();
        const auto t = Clock::now();
        w.Codice->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        w.Codice->setText(barcode(i));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.Codice, &enter);
        // The line comes once the code field's leave has run.
        for (int spins = 0; w.List1->model()->rowCount() == before; ++spins) {
            if (spins > 1000000) fatal("the window added no line");
            QApplication::processEvents();
        }
        return since(t);
    };
    for (int k = 0; k < kLinesBefore - kRounds; ++k) scan((k * 131) % kArticles);
    for (int round = 0; round < kRounds; ++round) window.push_back(scan((round * 7919 + 12345) % kArticles));

    const double l = median(logic), wl = median(window);
    std::printf("a till line added on %d articles (medians of %d; the logic's list holding %d lines before it, the "
                "window's %d to %d):\n",
                kArticles, kRounds, kLinesBefore, kLinesBefore - kRounds, kLinesBefore - 1);
    std::printf("    the till's logic %.2f ms, the window (scan and Enter to the line shown) %.2f ms\n", l * 1000,
                wl * 1000);
    std::printf("    slowest window line %.2f ms; target under 100 ms: %s\n",
                *std::max_element(window.begin(), window.end()) * 1000, wl < 0.1 ? "met" : "NOT met");
    return 0;
}
