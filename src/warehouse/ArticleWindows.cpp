// The article entry and change windows' shared tabs.
#include "warehouse/ArticleWindows.h"

#include "shared/EntryFields.h"
#include "shared/PlainLineFields.h"
#include "shared/State.h"
#include "shared/Window.h"
#include "shared/WindowRoutines.h"
#include "warehouse/Articles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>

namespace warehouse {

namespace {

// Builds and drives the tabbed article page shared by the entry and change windows. build lays out
// the Parametri, Listini, optional Contabile and Immagine tabs and registers every amount field
// with the window's FieldChecks. read copies the controls into an ArticleRecord, stopping at the
// first refused amount and bringing its tab forward; show fills the controls from a record, and
// clear empties them. focusRefused puts focus on the field an ArticleOutcome blames. The picture
// combo lists the picture files found under the data path, and showPicture loads the chosen one.
// build must run before the others, which use the pointers it sets.
QLineEdit* field(QWidget* page, const char* name, int maxLength, const windows::TwipsRect& rect) {
    auto* f = windows::Make<QLineEdit>(page, name, rect);
    // A maxLength of 0 leaves QLineEdit's default limit.
    if (maxLength > 0) f->setMaxLength(maxLength);
    UsePlainLineEntry(f);
    return f;
}

void label(QWidget* page, const char* name, const QString& caption, int left, int top, int width = 2400) {
    windows::Make<QLabel>(page, name, caption, windows::TwipsRect{left, top, width, 255});
}

AmountField* amount(QWidget* page, const char* name, int decimals, const windows::TwipsRect& rect,
                    FieldChecks* checks) {
    auto* f = windows::Make<AmountField>(page, name, rect);
    f->setDecimals(decimals);
    f->setValue(0);
    // Checked again, with the others, when the window saves.
    checks->add(f, [f] {
        double v = 0;
        // The parsed value is thrown away; only whether the field accepts its text matters here.
        return f->valueOrRefuse(v);
    });
    return f;
}

// The Delete key in the picture list clears the choice.
class ClearOnDelete : public QObject {
public:
    ClearOnDelete(QComboBox* box, ArticlePage* page) : QObject(box), box_(box), page_(page) {}
    // Delete clears the choice and the picture and is consumed, so the combo never sees it; every
    // other event passes on.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
            box_->setCurrentIndex(-1);
            page_->showPicture();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QComboBox* box_;
    ArticlePage* page_;
};

// The decimals of the prices: those of the parameters, 2 when they say 0
// (and the parameters in memory say 2 from then on).
int priceDecimals() {
    if (G.param.rb.priceDecimals == 0) G.param.rb.priceDecimals = 2;
    // Clamped to the range 2 to 5: a parameter of 7 gives 5.
    return qBound(2, int(G.param.rb.priceDecimals), 5);
}

}  // namespace

void ArticlePage::build(QWidget* window, int top, bool withStock, FieldChecks* checks) {
    TabPro1 = windows::Make<QTabWidget>(window, "TabPro1", windows::TwipsRect{120, top, 9840, 4680});
    QWidget* data = AddTabPage(TabPro1, QStringLiteral("Parametri"));
    QWidget* prices = AddTabPage(TabPro1, QStringLiteral("Listini"));
    // Without stock, the Contabile tab and its three fields are never created; read tests text200
    // to know whether they exist.
    QWidget* stock = withStock ? AddTabPage(TabPro1, QStringLiteral("Contabile")) : nullptr;
    QWidget* picture = AddTabPage(TabPro1, QStringLiteral("Immagine"));

    label(data, "Label1", QStringLiteral("Codice articolo"), 120, 120);
    text1 = field(data, "text1", 13, {120, 360, 2400, 315});
    label(data, "Label4", QStringLiteral("Descrizione "), 2640, 120);
    text4 = field(data, "text4", 30, {2640, 360, 4440, 315});
    label(data, "Label2", QStringLiteral("Codice a barre"), 120, 750);
    text2 = field(data, "text2", 13, {120, 990, 2400, 315});
    UseDigitsOnly(text2);
    label(data, "Label5", QStringLiteral("Descrizione alternativa/aggiuntiva "), 2640, 750, 4440);
    text5 = field(data, "text5", 0, {2640, 990, 6960, 315});
    label(data, "Label3", QStringLiteral("Codice fornitore"), 120, 1380);
    text3 = field(data, "text3", 13, {120, 1620, 2400, 315});
    label(data, "Label12", QStringLiteral("Categoria"), 2640, 1380, 1800);
    text12 = field(data, "text12", 10, {2640, 1620, 1800, 315});
    label(data, "Label13", QStringLiteral("Campo libero 1"), 4560, 1380);
    text13 = field(data, "text13", 0, {4560, 1620, 2400, 315});
    label(data, "Label14", QStringLiteral("Campo libero 2"), 7080, 1380);
    text14 = field(data, "text14", 0, {7080, 1620, 2520, 315});
    label(data, "Label7", QStringLiteral("U.M."), 120, 2010, 900);
    text7 = field(data, "text7", 0, {120, 2250, 900, 315});
    label(data, "Label6", QStringLiteral("Codice Iva"), 1200, 2010, 1320);
    Combo1 = windows::Make<QComboBox>(data, "Combo1", windows::TwipsRect{1200, 2250, 1320, 315});
    // Editable with inline completion, but NoInsert means typed codes are never added to the list.
    // The combo starts blank.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->completer()->setCompletionMode(QCompleter::InlineCompletion);
    UsePlainLineEntry(Combo1->lineEdit());
    Combo1->addItems(VatCodesInOrder());
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Check1 = windows::Make<QCheckBox>(data, "Check1", windows::TwipsRect{2760, 2250, 315, 315});
    Check1->setToolTip(QStringLiteral(
        "Se selezionato, nell'emissione documento sarà inserita automaticamente una seconda riga di descrizione"));

    const int decimals = priceDecimals();
    // Fifty price fields in five columns of ten. List 23 falls in column 2, row 2, at left
    // 120+2*1920=3960 and top 120+2*400=920.
    for (int n = 1; n <= 50; ++n) {
        const int column = (n - 1) / 10, row = (n - 1) % 10;
        const int left = 120 + column * 1920, rowTop = 120 + row * 400;
        windows::Make<QLabel>(prices, nullptr, QString::number(n) + QChar(0x00B0),
                              windows::TwipsRect{left, rowTop + 30, 420, 255});
        // listino is used from 1 to 50 and entry 0 is never created; read, show and clear all loop
        // over 1 to 50.
        listino[n] = amount(prices, "listino", decimals, {left + 420, rowTop, 1380, 315}, checks);
        listino[n]->setProperty("Index", n);  // the element of the control array
    }

    if (stock) {
        label(stock, "Label200", QStringLiteral("Esistenza iniziale:"), 120, 120);
        label(stock, "Label200b", QStringLiteral("Quantità"), 120, 450, 1200);
        text200 = amount(stock, "text200", -1, {1320, 420, 1800, 315}, checks);
        label(stock, "Label201", QStringLiteral("Valore (per inventario al costo medio ponderato)"), 120, 900, 5400);
        text201 = amount(stock, "text201", 2, {1320, 1200, 1800, 315}, checks);
        label(stock, "Label202", QStringLiteral("Scorta minima:"), 120, 1680);
        label(stock, "Label202b", QStringLiteral("Quantità"), 120, 2010, 1200);
        text202 = amount(stock, "text202", -1, {1320, 1980, 1800, 315}, checks);
    }

    label(picture, "Label250", QStringLiteral("Immagine:"), 120, 150, 960);
    combo250 = windows::Make<QComboBox>(picture, "combo250", windows::TwipsRect{1080, 120, 3600, 315});
    combo250->addItems(ArticlePictureNames(G.DataPath));
    combo250->setCurrentIndex(-1);
    // The filter is parented to the combo, so it is deleted along with it.
    combo250->installEventFilter(new ClearOnDelete(combo250, this));
    Picture1 = windows::Make<QLabel>(picture, "Picture1", windows::TwipsRect{120, 600, 5400, 3480});
    Picture1->setScaledContents(true);
    // Any index change, including the -1 set by clear or by Delete, refreshes the picture.
    QObject::connect(combo250, &QComboBox::currentIndexChanged, Picture1, [this] { showPicture(); });
}

bool ArticlePage::read(ArticleRecord& r) const {
    r.articleCode = text1->text();
    r.supplierArticleCode = text3->text();
    r.barcode = text2->text();
    r.description = text4->text();
    r.alternativeDescription = text5->text();
    r.category = text12->text();
    r.freeField1 = text13->text();
    r.freeField2 = text14->text();
    r.unitOfMeasure = text7->text();
    r.vatCode = Combo1->currentText();
    // With no selection, an empty file name is stored instead of the combo's text.
    r.imageFileName = combo250->currentIndex() < 0 ? QString() : combo250->currentText();
    // The flag is stored as a double, 1 or 0, and show ticks the box only for exactly 1.
    r.secondLineFlag = Check1->isChecked() ? 1.0 : 0.0;
    for (int n = 1; n <= 50; ++n)
        if (!listino[n]->valueOrRefuse(r.priceList[n])) {
            TabPro1->setCurrentWidget(listino[n]->parentWidget());
            listino[n]->setFocus();
            return false;
        }
    if (text200) {
        for (auto [f, v] : {std::pair{text200, &r.initialQuantity}, std::pair{text201, &r.initialValue},
                            std::pair{text202, &r.minimumStock}})
            if (!f->valueOrRefuse(*v)) {
                TabPro1->setCurrentWidget(f->parentWidget());
                f->setFocus();
                return false;
            }
    }
    return true;
}

void ArticlePage::show(const ArticleRecord& r) {
    // clear(false) also drops the picture choice and returns to the first tab before the fields
    // are filled.
    clear(false);
    text1->setText(r.articleCode);
    text2->setText(r.barcode);
    text3->setText(r.supplierArticleCode);
    text4->setText(r.description);
    text5->setText(r.alternativeDescription);
    text7->setText(r.unitOfMeasure);
    // A code the list does not hold leaves the combo box as it was.
    if (const int i = Combo1->findText(r.vatCode); i >= 0) Combo1->setCurrentIndex(i);
    text12->setText(r.category);
    text13->setText(r.freeField1);
    text14->setText(r.freeField2);
    Check1->setChecked(r.secondLineFlag == 1.0);
    // The stock fields text200 to text202 are not filled here.
    for (int n = 1; n <= 50; ++n) listino[n]->setValue(r.priceList[n]);
    // The picture as the folder spells it; none when the file is gone.
    int chosen = -1;
    for (int i = 0; i < combo250->count(); ++i)
        if (combo250->itemText(i).compare(r.imageFileName, Qt::CaseInsensitive) == 0) chosen = i;
    combo250->setCurrentIndex(chosen);
    showPicture();
}

void ArticlePage::clear(bool keepPicture) {
    // Combo1 and the stock fields are not reset here.
    for (QLineEdit* f : {text1, text2, text3, text4, text5, text7, text12, text13, text14}) f->clear();
    for (int n = 1; n <= 50; ++n) listino[n]->setValue(0);
    Check1->setChecked(false);
    // keepPicture keeps the combo's choice, but the picture box is cleared either way.
    if (!keepPicture) combo250->setCurrentIndex(-1);
    Picture1->clear();
    TabPro1->setCurrentIndex(0);
}

bool ArticlePage::focusRefused(ArticleOutcome o) {
    QLineEdit* f = nullptr;
    switch (o) {
    case ArticleOutcome::CodeMissing:
    case ArticleOutcome::CodeReserved:
    case ArticleOutcome::CodeTaken: f = text1; break;
    case ArticleOutcome::BarcodeInvalid:
    case ArticleOutcome::BarcodeTaken: f = text2; break;
    case ArticleOutcome::SupplierCodeTaken: f = text3; break;
    case ArticleOutcome::VatCodeUnknown: f = Combo1->lineEdit(); break;
    // Outcomes not tied to one of these fields return false, leaving them to the caller.
    default: return false;
    }
    // Every blamed field lives on the first tab.
    TabPro1->setCurrentIndex(0);
    f->setFocus();
    return true;
}

void ArticlePage::showPicture() {
    const QString name = combo250->currentIndex() < 0 ? QString() : combo250->currentText();
    const QString path = ArticlePicturePath(G.DataPath, name);
    if (path.isEmpty()) {
        Picture1->clear();
        return;
    }
    // A file that cannot be read leaves the box as it was.
    QPixmap p;
    if (p.load(path)) Picture1->setPixmap(p);
}

}  // namespace warehouse
