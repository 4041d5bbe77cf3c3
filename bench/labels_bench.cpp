// The labels over 50,000 articles: the article grid loaded with a category
// filter in description order; 20,000 article labels with their barcodes
// prepared and composed into their sheets; the label window opened and its
// preview tab drawing a sheet, offscreen.  The first two against raw SQLite
// walking the same index and reading the same articles.  The data is made
// once per run in a temporary folder.

#include "labels/Barcode.h"
#include "labels/ETIC.h"
#include "labels/LabelSheets.h"
#include "labels/LabelSources.h"

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/print/PrintDocument.h"

#include "BenchYear.h"
#include "MedianTiming.h"
#include "RawSchema.h"
#include "RawSqlite.h"

#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace rawsql;
using benchtiming::Clock;
using benchtiming::median;
using benchtiming::since;
using benchyear::articleCode;
constexpr int kArticles = 50000;
constexpr int kLabelledArticles = 2000, kLabelsEach = 10;  // 20,000 labels
constexpr int kRounds = 5;

void fill() {
    benchyear::addArticles(0, kArticles, [](ArticleRecord& a, int i) {
        a.description = QStringLiteral("Articolo %1").arg((i * 7919) % kArticles, 6, 10, QLatin1Char('0'));
        a.category = QStringLiteral("CAT%1").arg(i % 20);
        a.freeField1 = QStringLiteral("L%1").arg(i % 3);
        a.barcode = QStringLiteral("8%1").arg(i, 11, 10, QLatin1Char('0'));
        a.alternativeDescription = QStringLiteral("Confezione da %1").arg(i % 12 + 1);
        for (int p = 1; p <= 50; ++p) a.priceList[std::size_t(p)] = 1 + i % 100 + p / 10.0;
    });
}

// The grid's load by raw SQLite: the description index walked, the same
// filter, the same rows.
std::vector<labels::ArticleRow> rawLoad(sqlite3* db, const QString& category) {
    std::vector<labels::ArticleRow> out;
    sqlite3_stmt* s = prepare(db, "SELECT articleCode, description, category, freeField1, freeField2 FROM " +
                                      table("ma") + " WHERE _i4 IS NOT NULL ORDER BY _i4, _seq");
    const QString wanted = category.toUpper();
    while (sqlite3_step(s) == SQLITE_ROW) {
        if (rawschema::columnText(s, 2).toUpper() != wanted) continue;
        out.push_back({QStringLiteral("1"), rawschema::columnText(s, 0), rawschema::columnText(s, 1)});
    }
    sqlite3_finalize(s);
    return out;
}

// The labels by raw SQLite: each article read by its key, its text and
// barcode made as the program makes them.
std::vector<QString> rawLabels(sqlite3* db, const std::vector<labels::ArticleRow>& rows) {
    std::vector<QString> texts;
    sqlite3_stmt* s = prepare(db, "SELECT articleCode, description, barcode FROM " + table("ma") + " WHERE _pk=?1");
    for (const labels::ArticleRow& r : rows) {
        rawschema::bindText(s, 1, r.code);
        if (sqlite3_step(s) == SQLITE_ROW) {
            const QString text = rawschema::columnText(s, 0) + QLatin1Char('\r') + rawschema::columnText(s, 1) +
                                 QLatin1Char('\r');
            const QString barcode = rawschema::columnText(s, 2).left(12);
            for (int i = 0; i < r.count.toInt(); ++i) texts.push_back(text + barcode);
        }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    return texts;
}

labels::LabelLayout sheetLayout() {
    labels::LabelLayout l;
    l.columnCount = 3;
    l.rowCount = 8;
    l.labelWidthMm = 70;
    l.labelHeightMm = 37;
    l.barcodeOn = true;
    l.barcodeAlignment = 5;
    return l;
}

// The article print without the printer: the labels prepared, each with its
// own barcode, composed into their sheets.
int composeArticleLabels(const std::vector<labels::ArticleRow>& rows, print::PrintDocument& doc) {
    labels::ArticleLabelOptions options;
    options.barcode = true;
    const labels::PreparedLabels prepared = labels::PrepareArticleLabels(rows, options);
    const labels::LabelLayout l = sheetLayout();
    std::map<QString, std::shared_ptr<const print::CellPicture>> pictures;
    labels::BarcodeLook look;
    labels::BeginLabelDocument(doc, l, true);
    labels::ComposeLabelSheets(doc, l, qint64(prepared.texts.size()), [&](qint64 i) {
        labels::LabelContent c;
        c.text = prepared.texts[std::size_t(i)];
        const QString& code = prepared.barcodes[std::size_t(i)];
        if (!code.isEmpty()) {
            auto it = pictures.find(code);
            if (it == pictures.end()) {
                look.code = code;
                it = pictures.emplace(code, labels::MakeBarcodePicture(look)).first;
            }
            c.picture = it->second;
            c.pictureAlignment = l.barcodeAlignment;
        }
        return c;
    });
    doc.endDoc();
    return int(prepared.texts.size());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir(benchyear::folderTemplate("labels_bench"));
    benchyear::makeYear(dir, {"pr", "pc", "ma"});
    benchyear::printDataFolder(dir.path());
    auto t0 = Clock::now();
    fill();
    std::printf("built %d articles in %.1f s\n", kArticles, since(t0));

    // The grid, filtered on one category of twenty.  Each side's raw
    // connection is opened untimed before it.
    sqlite3* db = nullptr;
    const auto reopen = [&] {
        if (db) sqlite3_close(db);
        db = rawsql::open("ma", {}, true);
    };
    const labels::ArticleFilters filter{QStringLiteral("cat7"), {}, {}};
    std::vector<labels::ArticleRow> libRows, rawRows;
    const benchtiming::Paired grid = benchtiming::medianOfPairs(
        [&] { libRows = labels::LoadArticleRows(labels::ArticleOrder::ByDescription, filter, QStringLiteral("1")); },
        [&] { rawRows = rawLoad(db, filter.category); }, kRounds, reopen);
    bool same = libRows.size() == rawRows.size();
    for (std::size_t i = 0; same && i < libRows.size(); ++i) same = libRows[i].code == rawRows[i].code;
    if (!same) fatal("the grid and the raw walk disagree");
    std::printf("grid of %zu articles of %d, by description, filtered (medians of %d pairs run in turn, the first side "
                "alternating): library %.1f ms, raw SQLite %.1f ms, ratio %.2f; %s 1000 ms\n",
                libRows.size(), kArticles, kRounds, grid.library * 1000, grid.raw * 1000, grid.ratio,
                grid.library < 1.0 ? "under" : "NOT under");

    // 20,000 labels with their barcodes, prepared and composed.
    std::vector<labels::ArticleRow> rows;
    for (int i = 0; i < kLabelledArticles; ++i)
        rows.push_back({QString::number(kLabelsEach), articleCode((i * 24989) % kArticles), QString()});
    int labelsMade = 0, pages = 0;
    bool agree = true;
    const benchtiming::Paired labelled = benchtiming::medianOfPairs(
        [&] {
            print::PrintDocument doc;
            labelsMade = composeArticleLabels(rows, doc);
            pages = doc.pageCount();
        },
        [&] { agree = agree && int(rawLabels(db, rows).size()) == labelsMade; }, kRounds, reopen);
    sqlite3_close(db);
    if (!agree) fatal("the labels and the raw reads disagree");
    std::printf("%d labels with barcodes prepared and composed on %d sheets (medians of %d pairs run in turn, the "
                "first side alternating): library %.1f ms, raw SQLite reads %.1f ms, ratio %.2f; %s 3000 ms\n",
                labelsMade, pages, kRounds, labelled.library * 1000, labelled.raw * 1000, labelled.ratio,
                labelled.library < 3.0 ? "under" : "NOT under");

    // The window opened, a sheet of 8 × 3 with barcodes drawn on its preview tab.
    std::vector<double> opened, drawn;
    for (int round = 0; round < kRounds; ++round) {
        t0 = Clock::now();
        auto* w = new ETIC;
        w->show();
        QApplication::processEvents();
        opened.push_back(since(t0));
        w->text1->setText(QStringLiteral("3"));
        w->text2->setText(QStringLiteral("8"));
        w->text3->setText(QStringLiteral("70"));
        w->text4->setText(QStringLiteral("37"));
        w->testo1->setText(QStringLiteral("Ditta di prova"));
        w->check2->setChecked(true);
        t0 = Clock::now();
        w->TabPro1->setCurrentIndex(5);
        w->repaint();
        QApplication::processEvents();
        drawn.push_back(since(t0));
        if (w->document()->pageCount() != 1) fatal("the preview drew no sheet");
        delete w;
    }
    std::printf("ETIC opened in %.1f ms, its preview drawn in %.1f ms (medians of %d); %s 100 ms\n",
                median(opened) * 1000, median(drawn) * 1000, kRounds,
                median(opened) + median(drawn) < 0.1 ? "under" : "NOT under");
    return 0;
}
