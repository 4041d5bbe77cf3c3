// The chart of the article card: twelve months by two years.
#include "warehouse/ArticleChart.h"

#include "platform/Platform.h"
#include "shared/WindowRoutines.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QClipboard>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintDevice>
#include <QValueAxis>

#include <algorithm>

ArticleChart::ArticleChart(QWidget* parent) : QChartView(parent) {
    // Sets up the rendering and keeps the legend at the bottom.
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    // Every figure on the axes in Italian form ("0,20", "1.500"), whatever
    // the machine's locale.
    chart()->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    chart()->setLocalizeNumbers(true);
    // Until setLabels is called, the rows are labelled "1" to "12" and every value is 0, so the
    // first redraw shows an empty year.
    for (int m = 1; m <= 12; ++m) rows_ << QString::number(m);
    redraw();
}

void ArticleChart::setLabels(const QString& column1, const QString& column2, const QStringList& rows) {
    columns_ = {column1, column2};
    rows_ = rows;
    redraw();
}

void ArticleChart::setData(int column, int row, double value) {
    // Indexes are 1-based, and anything outside 2 by 12 is ignored without a redraw.
    if (column < 1 || column > 2 || row < 1 || row > 12) return;
    data_[std::size_t(column - 1)][std::size_t(row - 1)] = value;
    redraw();
}

double ArticleChart::data(int column, int row) const {
    // Reading outside that range answers 0 and not an error.
    if (column < 1 || column > 2 || row < 1 || row > 12) return 0;
    return data_[std::size_t(column - 1)][std::size_t(row - 1)];
}

void ArticleChart::setSeries(const std::array<double, 12>& column1, const std::array<double, 12>& column2) {
    data_ = {column1, column2};
    redraw();
}

void ArticleChart::clearData() {
    data_ = {};
    redraw();
}

void ArticleChart::setChartType(int type) {
    // Only 1 (bars) and 3 (lines) are accepted; any other value keeps the current type.
    if (type != kBars && type != kLines) return;
    type_ = type;
    redraw();
}

void ArticleChart::redraw() {
    QChart* c = chart();
    // The whole chart is rebuilt on every change. removeAxis hands each axis back to the caller,
    // so the axes are deleted here to avoid piling up with each redraw.
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    auto* months = new QBarCategoryAxis;
    months->append(rows_);
    auto* figures = new QValueAxis;
    double low = 0, high = 0;
    for (const auto& column : data_)
        for (double v : column) low = std::min(low, v), high = std::max(high, v);
    if (low == high) high = low + 1;
    figures->setRange(low, high);
    // The ends are rounded to round tick values, so the axis may reach past the largest figure.
    figures->applyNiceNumbers();
    c->addAxis(months, Qt::AlignBottom);
    c->addAxis(figures, Qt::AlignLeft);
    if (type_ == kBars) {
        auto* series = new QBarSeries;
        for (std::size_t k = 0; k < 2; ++k) {
            auto* set = new QBarSet(columns_[k]);
            for (double v : data_[k]) set->append(v);
            series->append(set);
        }
        c->addSeries(series);
        series->attachAxis(months);
        series->attachAxis(figures);
    } else {
        for (std::size_t k = 0; k < 2; ++k) {
            auto* series = new QLineSeries;
            series->setName(columns_[k]);
            // The x values 0 to 11 fall on the category axis's twelve categories by position.
            for (std::size_t m = 0; m < 12; ++m) series->append(double(m), data_[k][m]);
            c->addSeries(series);
            series->attachAxis(months);
            series->attachAxis(figures);
        }
    }
}

void ArticleChart::copyToClipboard() {
    // grab() takes the view as it is on screen, at its current size.
    if (QClipboard* cb = QApplication::clipboard()) cb->setPixmap(grab());
}

void ArticleChart::printChart() {
    platform::Platform& pf = platform::current();
    platform::PrintJob job;
    job.title = QStringLiteral("Grafico");
    job.settings.printerName = pf.printer().name;
    job.pageCount = 1;
    // One landscape page goes to the platform's current printer.
    job.landscape = true;
    job.paintPage = [this](QPainter& painter, int) {
        // The chart across the page, a tenth of it left free all round.
        const QPaintDevice* page = painter.device();
        const QSizeF paper(page->width(), page->height());
        // For example, a page 1000 wide and 700 high gives a target at 100,70 sized 800 by 560.
        QRectF target(paper.width() / 10, paper.height() / 10, paper.width() * 0.8, paper.height() * 0.8);
        const QSizeF own = viewport()->size();
        if (own.width() > 0 && own.height() > 0) {
            // The chart keeps its screen proportions: a 400 by 300 view into 800 by 560 becomes
            // about 747 by 560, anchored at the top-left margin and not centred.
            const QSizeF fitted = own.scaled(target.size(), Qt::KeepAspectRatio);
            target = QRectF(target.topLeft(), fitted);
        }
        render(&painter, target, viewport()->rect());
    };
    pf.printDocument(job);
}

void ArticleChart::mousePressEvent(QMouseEvent* e) {
    // The right button opens the chart menu and is not passed on to the view.
    if (e->button() == Qt::RightButton) {
        ShowChartPopupMenu();
        return;
    }
    QChartView::mousePressEvent(e);
}
