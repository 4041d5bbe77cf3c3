#pragma once
// VISMAG: the card of one article ("Scheda articolo del magazzino"): its
// data, progressives, averages, fifty prices and picture, its monthly sales
// or purchases of this year and last as a table and a chart; the arrow keys
// step through the articles in code order.  It only reads.

#include "shared/Window.h"
#include "warehouse/ArticleStatistics.h"

#include <array>

class ArticleChart;
class ArticleCodeField;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

class VISMAG : public windows::Form {
    Q_OBJECT
public:
    explicit VISMAG(QWidget* parent = nullptr);
    ~VISMAG() override;

    QTabWidget* TabPro1;
    QLabel* Label29;          // "Codice:"
    ArticleCodeField* text1;  // the article code typed

    // "Parametri"
    QLabel *Label2, *Label4, *Label6, *Label8, *Label10, *Label24, *Label25, *Label26, *Label14, *Label20;
    // "Contabile": quantities, values, prices and dates
    QLabel *Label32, *Label33, *Label34, *Label35, *Label36, *Label37, *Label38, *Label39, *Label40, *Label48;
    QLabel *Label50, *Label51, *Label52, *Label53;
    QLabel *Label56, *Label58, *Label60, *Label63, *Label64;
    // "Listini": entries 1 to 50
    std::array<QLabel*, 51> listino{};
    // "Statistiche"
    QRadioButton* Option1;  // "Venduto"
    QRadioButton* Option2;  // "Acquistato"
    QPushButton* Command2;  // "&Carica dati"
    QPushButton* Command5;  // "C&opia"
    QLabel *Label66, *Label71;
    std::array<QLabel*, 14> A1{}, B1{}, A2{}, B2{};  // entries 1 to 13
    // "Grafici"
    QRadioButton* Option3;  // "Quantità"
    QRadioButton* Option4;  // "Valore"
    ArticleChart* VtChart1;
    // "Immagine"
    QLabel* Picture1;

    // Reads the article of the code field and fills the card; false (after
    // a beep, the card unchanged) when there is no such article.
    bool LoadArticleCard();
    // "&Carica dati": the monthly table and the chart of the article shown.
    void LoadArticleStatistics();
    // "C&opia": the table as shown into the spreadsheet window.
    void CopyArticleStatistics();
    // The next (`forward`) or previous article in code order, when there is one.
    void StepArticle(bool forward);

    const warehouse::ArticleStatistics& statistics() const { return stats_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildParameters(QWidget* page);
    void buildAccounts(QWidget* page);
    void buildPrices(QWidget* page);
    void buildStatistics(QWidget* page);
    void buildChart(QWidget* page);
    void clearStatisticsTable();
    void drawChart(bool values);
    void showPicture(const QString& fileName);
    warehouse::StatisticsKind kind() const;
    warehouse::ArticleStatistics stats_;
};
