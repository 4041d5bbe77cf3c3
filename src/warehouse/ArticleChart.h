#pragma once
// The chart of the article card: twelve months by two years (the fiscal year
// and the one before), drawn as bars or as lines.  The main window's chart
// menu reaches it by its name `VtChart1` and calls setChartType (1 bars,
// 3 lines), copyToClipboard and printChart; the right mouse button on it
// shows that menu.

#include <QChartView>
#include <QString>
#include <QStringList>
#include <array>

class ArticleChart : public QChartView {
    Q_OBJECT
public:
    static constexpr int kBars = 1;
    static constexpr int kLines = 3;

    explicit ArticleChart(QWidget* parent = nullptr);

    // The two columns' labels and the twelve rows' labels.
    void setLabels(const QString& column1, const QString& column2, const QStringList& rows);
    // Column 1 or 2, row 1 to 12.
    void setData(int column, int row, double value);
    double data(int column, int row) const;
    // Both columns at once, rows 1 to 12 in entries 0 to 11.
    void setSeries(const std::array<double, 12>& column1, const std::array<double, 12>& column2);
    // Every data point 0.
    void clearData();

    Q_INVOKABLE void setChartType(int type);
    Q_INVOKABLE void copyToClipboard();
    Q_INVOKABLE void printChart();
    int chartType() const { return type_; }
    QStringList columnLabels() const { return {columns_[0], columns_[1]}; }
    QStringList rowLabels() const { return rows_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    void redraw();
    int type_ = kBars;
    std::array<std::array<double, 12>, 2> data_{};
    std::array<QString, 2> columns_;
    QStringList rows_;
};
