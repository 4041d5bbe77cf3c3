// VISMAG: the card of one article, with its monthly sales or purchases.
#include "warehouse/VISMAG.h"

#include "warehouse/ArticleCard.h"
#include "warehouse/ArticleChart.h"
#include "warehouse/ArticleCodeField.h"
#include "warehouse/ArticleLookup.h"
#include "warehouse/Articles.h"

#include "shared/Foglio.h"
#include "shared/Messages.h"
#include "shared/PlainLineFields.h"
#include "shared/RoutineTexts.h"
#include "shared/State.h"
#include "shared/WindowRoutines.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using windows::Make;
using windows::TwipsRect;

namespace {

// Captions are plain text, so a caption is never interpreted as markup.
QLabel* caption(QWidget* page, const char* name, const QString& text, const TwipsRect& r) {
    auto* l = Make<QLabel>(page, name, text, r);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A value label: sunken, plain text (what the operator typed is never markup).
QLabel* value(QWidget* page, const char* name, const TwipsRect& r, bool number = false) {
    auto* l = Make<QLabel>(page, name, QString(), r);
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // Only numeric values are right-aligned. Text values keep the default alignment.
    if (number) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Reads the price decimals from the shared parameters. When the setting is 0, it writes 2 back
// into them, so every later reader of G.param.rb.priceDecimals also sees 2.
int priceDecimals() {
    if (G.param.rb.priceDecimals == 0) G.param.rb.priceDecimals = 2;
    return G.param.rb.priceDecimals;
}

}  // namespace

// Builds the six tab pages in order, then the code field beneath them. The statistics table and
// the chart stay empty until an article is shown and its statistics are loaded.
VISMAG::VISMAG(QWidget* parent)
    : windows::Form({.name = "VISMAG", .title = QStringLiteral("Scheda articolo del magazzino"),
                     .twipsSize = {10560, 6480}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .escapeCloses = true, .editMenu = true},
                    parent) {
    TabPro1 = add<QTabWidget>("TabPro1", {120, 120, 10320, 5520});
    buildParameters(AddTabPage(TabPro1, QStringLiteral("Parametri")));
    buildAccounts(AddTabPage(TabPro1, QStringLiteral("Contabile")));
    buildPrices(AddTabPage(TabPro1, QStringLiteral("Listini")));
    buildStatistics(AddTabPage(TabPro1, QStringLiteral("Statistiche")));
    buildChart(AddTabPage(TabPro1, QStringLiteral("Grafici")));
    QWidget* picture = AddTabPage(TabPro1, QStringLiteral("Immagine"));
    Picture1 = Make<QLabel>(picture, "Picture1", TwipsRect{120, 120, 9960, 4860});
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The styling runs after all six pages exist, so every page gets it.
    StyleTabPages(TabPro1);

    Label29 = add<QLabel>("Label29", QStringLiteral("Codice:"), {240, 5820, 900, 285});
    text1 = add<ArticleCodeField>("text1", {1140, 5790, 2400, 315});
    text1->setMaxLength(13);
    UsePlainLineEntry(text1);
    text1->setAdvancedLookup(true);
    // Leaving the code field loads the card. A false answer, given when the article is not found,
    // is handed to the field's leave check.
    text1->setLeaveCheck([this] { return LoadArticleCard(); });
    text1->installEventFilter(this);
    // Enter also loads the card, without leaving the field.
    connect(text1, &QLineEdit::returnPressed, this, [this] { LoadArticleCard(); });
    setTabOrder(text1, TabPro1);
    text1->setFocus(Qt::OtherFocusReason);
}

VISMAG::~VISMAG() { ClearStatusHint(); }

// Each entry stores its new value label through the QLabel** pointer, so LoadArticleCard can later
// fill Label2, Label4 and the rest. Each value sits 240 twips below its caption: for example, the
// Descrizione caption at top 780 puts its value at 1020.
void VISMAG::buildParameters(QWidget* page) {
    // Each caption above its value.
    struct Field {
        const char* captionName;
        const char* text;
        const char* valueName;
        QLabel** label;
        int left, top, width;
    };
    const Field fields[] = {
        {"Label1", "Codice articolo", "Label2", &Label2, 120, 120, 2400},
        {"Label3", "Codice a barre", "Label4", &Label4, 2760, 120, 2400},
        {"Label5", "Codice fornitore", "Label6", &Label6, 5400, 120, 2400},
        {"Label7", "Descrizione", "Label8", &Label8, 120, 780, 5040},
        {"Label9", "Descrizione alternativa/aggiuntiva", "Label10", &Label10, 120, 1440, 9960},
        {"Label21", "Categoria", "Label24", &Label24, 120, 2100, 2400},
        {"Label22", "Campo libero 1", "Label25", &Label25, 2760, 2100, 2400},
        {"Label23", "Campo libero 2", "Label26", &Label26, 5400, 2100, 2400},
        {"Label13", "U.M.", "Label14", &Label14, 120, 2760, 1200},
        {"Label19", "Cod. Iva", "Label20", &Label20, 1560, 2760, 1200},
    };
    for (const Field& f : fields) {
        caption(page, f.captionName, QString::fromUtf8(f.text), {f.left, f.top, f.width, 240});
        *f.label = value(page, f.valueName, {f.left, f.top + 240, f.width, 285});
    }
}

// Rows run 420 twips apart from top 420, so the tenth row, Scorta, sits at 4200. The quantity
// labels follow the row order Label32 to Label40, then Label48, which is the order LoadArticleCard
// fills them in.
void VISMAG::buildAccounts(QWidget* page) {
    struct Row {
        const char* captionName;
        const char* text;
        const char* quantityName;
        QLabel** quantity;
        const char* valueName;
        QLabel** value;
    };
    const Row rows[] = {
        {"Label11", "Esist. iniziale:", "Label32", &Label32, nullptr, nullptr},
        {"Label12", "Carico:", "Label33", &Label33, "Label50", &Label50},
        {"Label15", "Reso clienti:", "Label34", &Label34, "Label51", &Label51},
        {"Label16", "Scarico:", "Label35", &Label35, "Label52", &Label52},
        {"Label17", "Reso fornit.:", "Label36", &Label36, "Label53", &Label53},
        {"Label18", "Esistenza:", "Label37", &Label37, nullptr, nullptr},
        {"Label27", "Impegnato:", "Label38", &Label38, nullptr, nullptr},
        {"Label28", "Ordinato:", "Label39", &Label39, nullptr, nullptr},
        {"Label30", "Disponibilità:", "Label40", &Label40, nullptr, nullptr},
        {"Label47", "Scorta:", "Label48", &Label48, nullptr, nullptr},
    };
    caption(page, "Label49", QStringLiteral("Valore"), {3960, 120, 1800, 240});
    int top = 420;
    for (const Row& r : rows) {
        caption(page, r.captionName, QString::fromUtf8(r.text), {120, top + 30, 1800, 240});
        *r.quantity = value(page, r.quantityName, {1920, top, 1800, 285}, true);
        // Only the four movement rows (loads, customer returns, unloads and supplier returns) get
        // a value label: Label50 to Label53, in that order. Rows with null names create none.
        if (r.value) *r.value = value(page, r.valueName, {3960, top, 1800, 285}, true);
        top += 420;
    }
    struct Right {
        const char* captionName;
        const char* text;
        const char* valueName;
        QLabel** label;
    };
    const Right right[] = {
        {"Label55", "Ultimo prezzo acq.:", "Label56", &Label56},
        {"Label57", "Prezzo medio acq.:", "Label58", &Label58},
        {"Label59", "Prezzo medio vend.:", "Label60", &Label60},
        {"Label61", "Ultima data acq.:", "Label63", &Label63},
        {"Label62", "Ultima data vend.:", "Label64", &Label64},
    };
    // The right-hand column starts again at the same top, so its five rows line up with the first
    // five rows on the left.
    top = 420;
    for (const Right& r : right) {
        caption(page, r.captionName, QString::fromUtf8(r.text), {6120, top + 30, 2040, 240});
        *r.label = value(page, r.valueName, {8160, top, 1800, 285}, true);
        top += 420;
    }
}

void VISMAG::buildPrices(QWidget* page) {
    // Five columns of ten, filled column by column, each label after its
    // list number.
    for (int n = 1; n <= 50; ++n) {
        // For n = 23: column (22)/10 = 2 and row 22%10 = 2, which gives left 120+2*2040 = 4200 and
        // top 120+2*450 = 1020. Slot 0 of listino is never set here, and reads use 1 to 50.
        const int column = (n - 1) / 10, row = (n - 1) % 10;
        const int left = 120 + column * 2040, top = 120 + row * 450;
        Make<QLabel>(page, nullptr, QString::number(n) + QChar(0x00B0), TwipsRect{left, top + 30, 480, 240});
        listino[std::size_t(n)] = value(page, "listino", {left + 480, top, 1440, 285}, true);
        // The Index property carries the list number on each label, matching its slot in listino.
        listino[std::size_t(n)]->setProperty("Index", n);
    }
}

void VISMAG::buildStatistics(QWidget* page) {
    Option1 = Make<QRadioButton>(page, "Option1", QStringLiteral("Venduto"), TwipsRect{120, 120, 1560, 285});
    Option2 = Make<QRadioButton>(page, "Option2", QStringLiteral("Acquistato"), TwipsRect{1800, 120, 1680, 285});
    // Sales is the default kind, because kind() reports Purchases only when Option2 is checked.
    Option1->setChecked(true);
    auto* group = new QButtonGroup(page);
    group->addButton(Option1);
    group->addButton(Option2);
    Command2 = Make<QPushButton>(page, "Command2", QStringLiteral("&Carica dati"), TwipsRect{5760, 60, 1680, 375});
    Command5 = Make<QPushButton>(page, "Command5", QStringLiteral("C&opia"), TwipsRect{7560, 60, 1320, 375});
    Command5->setToolTip(QStringLiteral("Copia dati nel foglio elettronico"));

    // The grid: the two years over their pairs of columns, the column
    // captions, the month names and an unlabelled totals row.
    Label66 = caption(page, "Label66", G.FiscalYear, {2040, 540, 3600, 240});
    Label71 = caption(page, "Label71", warehouse::PreviousYearText(G.FiscalYear), {5760, 540, 3600, 240});
    Label66->setAlignment(Qt::AlignCenter);
    Label71->setAlignment(Qt::AlignCenter);
    const int lefts[] = {2040, 3840, 5760, 7560};
    const char* headings[] = {"Quantità", "Valore", "Quantità", "Valore"};
    for (int c = 0; c < 4; ++c) {
        QLabel* l = Make<QLabel>(page, nullptr, QString::fromUtf8(headings[c]), TwipsRect{lefts[c], 800, 1740, 240});
        l->setAlignment(Qt::AlignCenter);
    }
    std::array<QLabel*, 14>* columns[] = {&A1, &B1, &A2, &B2};
    const char* names[] = {"A1", "B1", "A2", "B2"};
    // Rows 1 to 13 are spaced 285 apart from top 1080. Row 13 has no month caption and holds the
    // totals, at 1080+12*285 = 4500.
    for (int i = 1; i <= 13; ++i) {
        const int top = 1080 + (i - 1) * 285;
        if (i <= 12) Make<QLabel>(page, nullptr, G.MonthNames[std::size_t(i)] + QLatin1Char(':'), TwipsRect{120, top + 20, 1800, 240});
        for (int c = 0; c < 4; ++c) {
            QLabel* l = value(page, names[c], {lefts[c], top, 1740, 270}, true);
            // Each value label carries its row number, the same index used in A1, B1, A2 and B2.
            l->setProperty("Index", i);
            (*columns[c])[std::size_t(i)] = l;
        }
    }

    // Switching between sold and purchased empties only the table. stats_ and the chart keep the
    // previously loaded figures until Carica dati runs again.
    connect(Option1, &QRadioButton::clicked, this, [this] { clearStatisticsTable(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { clearStatisticsTable(); });
    connect(Command2, &QPushButton::clicked, this, [this] { LoadArticleStatistics(); });
    connect(Command5, &QPushButton::clicked, this, [this] { CopyArticleStatistics(); });
}

void VISMAG::buildChart(QWidget* page) {
    Option3 = Make<QRadioButton>(page, "Option3", QStringLiteral("Quantità"), TwipsRect{120, 120, 1560, 285});
    Option4 = Make<QRadioButton>(page, "Option4", QStringLiteral("Valore"), TwipsRect{1800, 120, 1560, 285});
    Option3->setChecked(true);
    auto* group = new QButtonGroup(page);
    group->addButton(Option3);
    group->addButton(Option4);
    VtChart1 = Make<ArticleChart>(page, "VtChart1", QString(), TwipsRect{120, 480, 9960, 4500});
    QStringList months;
    // The chart's month labels are the first three characters of each month name, months 1 to 12.
    for (int m = 1; m <= 12; ++m) months << G.MonthNames[std::size_t(m)].left(3);
    VtChart1->setLabels(G.FiscalYear, warehouse::PreviousYearText(G.FiscalYear), months);
    VtChart1->clearData();
    // Both options redraw from stats_, so they show whatever figures were last loaded.
    connect(Option3, &QRadioButton::clicked, this, [this] { drawChart(false); });
    connect(Option4, &QRadioButton::clicked, this, [this] { drawChart(true); });
}

// In the code field, Escape closes the window, and Down or Up step to the next or previous article
// relative to the one shown. All three keys are consumed; other events go on to the form.
bool VISMAG::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            closeWindow();
            return true;
        }
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            StepArticle(key == Qt::Key_Down);
            return true;
        }
    }
    return windows::Form::eventFilter(watched, event);
}

bool VISMAG::LoadArticleCard() {
    ClearStatusHint();
    const QString code = text1->text();
    // An empty field accepts the leave and keeps the card as it is.
    if (code.isEmpty()) return true;
    ArticleRecord a;
    // The lookup uses the article code key. Any status other than Ok counts as not found.
    if (warehouse::FindArticle(warehouse::kArticleCodeKey, code, a) != vmx::Ok) {
        // The card keeps the article it showed, the field what was typed.
        Beep();
        text1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const std::pair<QLabel*, const QString*> texts[] = {
        {Label2, &a.articleCode}, {Label4, &a.barcode},    {Label6, &a.supplierArticleCode},
        {Label8, &a.description}, {Label10, &a.alternativeDescription}, {Label24, &a.category},
        {Label25, &a.freeField1}, {Label26, &a.freeField2}, {Label14, &a.unitOfMeasure},
        {Label20, &a.vatCode}};
    for (const auto& [label, text] : texts) label->setText(*text);

    // CardTexts formats the figures using the price decimals. Quantities fill the labels in
    // buildAccounts row order, and values fill Label50 to Label53.
    const warehouse::ArticleCardTexts t = warehouse::CardTexts(a, priceDecimals());
    QLabel* quantities[] = {Label32, Label33, Label34, Label35, Label36, Label37, Label38, Label39, Label40, Label48};
    for (std::size_t i = 0; i < t.quantities.size(); ++i) quantities[i]->setText(t.quantities[i]);
    QLabel* values[] = {Label50, Label51, Label52, Label53};
    for (std::size_t i = 0; i < t.values.size(); ++i) values[i]->setText(t.values[i]);
    // The purchase prices and the fifty list prices are optional. When CardTexts gives none, those
    // labels are left as they were.
    if (t.prices) {
        Label56->setText((*t.prices)[0]);
        Label58->setText((*t.prices)[1]);
        Label60->setText((*t.prices)[2]);
    }
    if (t.listPrices)
        for (std::size_t n = 1; n <= 50; ++n) listino[n]->setText((*t.listPrices)[n]);
    Label63->setText(t.lastLoadDate);
    Label64->setText(t.lastSaleDate);

    // The figures of the article shown before go, tables included, so that
    // the chart can never draw them for this one.
    stats_ = {};
    clearStatisticsTable();
    VtChart1->clearData();

    // Once the card is filled, the field is emptied. The code shown stays in Label2, which
    // StepArticle, the statistics and the copy all read.
    text1->clear();
    text1->setFocus(Qt::OtherFocusReason);
    showPicture(a.imageFileName);
    return true;
}

void VISMAG::showPicture(const QString& fileName) {
    // An empty path, or a file that fails to load, clears the picture, so the previous article's
    // image never stays on screen.
    const QString path = warehouse::ArticlePicturePath(G.DataPath, fileName);
    QPixmap p;
    if (path.isEmpty() || !p.load(path)) {
        Picture1->clear();
        return;
    }
    // A large picture is shown whole, within the box.
    if (p.width() > Picture1->width() || p.height() > Picture1->height())
        p = p.scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Picture1->setPixmap(p);
}

void VISMAG::StepArticle(bool forward) {
    // The neighbour is found from the code shown in Label2, not the typed text. When there is no
    // neighbour, nothing changes.
    const std::optional<QString> code = warehouse::NeighbourArticle(Label2->text(), forward);
    if (!code) return;
    // Putting the code in the field and loading it goes through the normal load path, which
    // empties the field again on success.
    text1->setText(*code);
    LoadArticleCard();
}

warehouse::StatisticsKind VISMAG::kind() const {
    return Option2->isChecked() ? warehouse::StatisticsKind::Purchases : warehouse::StatisticsKind::Sales;
}

// Clears all thirteen rows of the four columns, totals included.
void VISMAG::clearStatisticsTable() {
    for (auto* column : {&A1, &B1, &A2, &B2})
        for (int i = 1; i <= 13; ++i) (*column)[std::size_t(i)]->clear();
}

void VISMAG::LoadArticleStatistics() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The statistics are computed for the article shown in Label2 and the chosen kind, with a wait
    // cursor around the work. stats_ keeps the figures so drawChart can redraw them later.
    stats_ = warehouse::ComputeArticleStatistics(ArchivePaths::current(), Label2->text(), kind());
    const std::pair<std::array<QLabel*, 14>*, std::array<QString, 14>> columns[] = {
        {&A1, warehouse::QuantityColumnTexts(stats_.thisYearQuantities)},
        {&B1, warehouse::ValueColumnTexts(stats_.thisYearValues)},
        {&A2, warehouse::QuantityColumnTexts(stats_.previousYearQuantities)},
        {&B2, warehouse::ValueColumnTexts(stats_.previousYearValues)}};
    // Each column's texts fill rows 1 to 13, with row 13 holding the totals.
    for (const auto& [labels, texts] : columns)
        for (std::size_t i = 1; i <= 13; ++i) (*labels)[i]->setText(texts[i]);
    // After a load the chart shows quantities.
    Option3->setChecked(true);
    drawChart(false);
    QApplication::restoreOverrideCursor();
}

// v chooses values over quantities for both years, and it is passed to ChartSeries too, so each
// series is built for the measure it shows.
void VISMAG::drawChart(bool v) {
    VtChart1->setSeries(warehouse::ChartSeries(v ? stats_.thisYearValues : stats_.thisYearQuantities, v),
                        warehouse::ChartSeries(v ? stats_.previousYearValues : stats_.previousYearQuantities, v));
}

void VISMAG::CopyArticleStatistics() {
    // A sheet the operator changed and keeps is left as it is.
    if (!SpreadsheetFillBegin()) return;
    std::array<std::array<QString, 14>, 4> columns;
    const std::array<QLabel*, 14>* labels[] = {&A1, &B1, &A2, &B2};
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t i = 1; i <= 13; ++i) columns[c][i] = (*labels[c])[i]->text();
    for (const warehouse::SheetCell& cell :
         warehouse::StatisticsSheetCells(kind(), Label2->text(), Label8->text(), Label66->text(), Label71->text(),
                                         G.MonthNames, columns))
        SpreadsheetSetText(cell.row, cell.column, cell.text);
    // Formatting is applied only when the spreadsheet window exists. Each setSelection picks the
    // range that the following calls format.
    if (Foglio* f = SpreadsheetWindow()) {
        sheet::SheetView* s = f->F1Book1;
        s->setSelection(17, 2, 17, 5);
        s->setBorder(-1, -1, -1, 2, -1, 0, 0, 0, 0, 0, 0);
        s->setSelection(5, 2, 20, 5);
        s->setNumberFormat(QStringLiteral("#.##0,00"));
        s->setAlignment(4, false, 2, 0);
        s->setSelection(4, 2, 4, 5);
        s->setAlignment(3, false, 2, 0);
        s->setSelection(3, 2, 3, 3);
        s->setAlignment(7, false, 2, 0);
        s->setSelection(3, 4, 3, 5);
        s->setAlignment(7, false, 2, 0);
        s->autoFitColumns(3, 1, 20, 5);
        s->setActiveCell(2, 1);
        s->setSelection(2, 1, 2, 1);
    }
    // The external spreadsheet program opens only when this parameter equals exactly 1.0.
    if (G.param.rb.useExcel == 1.0) OpenInSpreadsheetProgram();
    QApplication::restoreOverrideCursor();
}

TAVRO_REGISTER_WINDOW(VISMAG)
