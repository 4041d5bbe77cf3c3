#pragma once
// ETIC: the label window: lays out a sheet of labels, keeps the layout in a
// file, previews one sheet and prints labels with typed lines, with the
// addresses of customers or suppliers, with article data and barcodes, or
// one single label at a chosen place of the sheet.

#include "labels/LabelLayout.h"
#include "labels/LabelSheets.h"
#include "labels/LabelSources.h"
#include "shared/EntryFields.h"
#include "shared/Window.h"

#include <QAbstractTableModel>
#include <QImage>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace print {
class PrintDocument;
class PrintPreview;
}  // namespace print

namespace labels {
class Barcode;

// The rows of the article grid: number of labels, code, description.
class ArticleGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void setRows(std::vector<ArticleRow> rows);
    const std::vector<ArticleRow>& rows() const { return rows_; }

private:
    std::vector<ArticleRow> rows_;
};
}  // namespace labels

class ETIC : public windows::Form {
    Q_OBJECT
public:
    explicit ETIC(QWidget* parent = nullptr);
    ~ETIC() override;

    QTabWidget* TabPro1;
    // tab "Etichette"
    QFrame* Picture2;
    QRadioButton* Option8;   // "A4"
    QRadioButton* Option9;   // "11 pollici"
    QRadioButton* Option10;  // "12 pollici"
    QRadioButton* Option11;  // "Altezza mm:"
    QLineEdit* text25;
    QPushButton* command1;  // "Font"
    QLabel* Label2;
    QComboBox* Combo1;
    QLineEdit* text1;
    QLineEdit* text2;
    QLineEdit* text3;
    QLineEdit* text4;
    QLineEdit* text5;
    QLineEdit* text6;
    QRadioButton* Option1;   // "Manuale"
    QRadioButton* Option2;   // "Clienti"
    QRadioButton* Option3;   // "Fornitori"
    QRadioButton* Option5;   // "Magazzino"
    QRadioButton* Option12;  // "Unica etich."
    QLineEdit* testo1;
    QLineEdit* testo2;
    QLineEdit* testo3;
    QLineEdit* testo4;
    QLineEdit* testo5;
    QFrame* Image4;  // the count panel
    QRadioButton* Option6;  // "Singola"
    QRadioButton* Option7;  // "Circolare"
    QLabel* Label13;
    QLineEdit* text7;
    QFrame* Image5;  // the position panel
    QLabel* Label40;
    QLineEdit* text200;
    QLabel* Label41;
    QLineEdit* text201;
    QPushButton* Command3;  // "Apri"
    QPushButton* Command2;  // "Salva"
    QCheckBox* check1;      // "Immagine"
    QCheckBox* check2;      // "Codice a barre"
    // tab "Immagine"
    QPushButton* XPButton201;  // "Sfoglia"
    QLineEdit* text20;
    QComboBox* Combo2;
    QLabel* Image1;
    // tab "Cod. barre"
    QFrame* Picture1;
    labels::Barcode* Barcode;
    QLineEdit* text50;
    QLabel* Label100;
    QSpinBox* Spin1;
    QSpinBox* Spin2;
    QSpinBox* Spin3;
    QSpinBox* Spin4;
    QSpinBox* Spin5;
    QCheckBox* Check3;  // "Mostra numero"
    QComboBox* combo3;
    // tab "Magazzino"
    QTableView* Grid1;
    QLineEdit* TxtEdit;
    QComboBox* Combo4;
    QLineEdit* text2K;
    QLineEdit* text3K;
    QLineEdit* text4K;
    QPushButton* Command7;  // "Carica (per &codice)"
    QPushButton* command8;  // "Carica (per &descr.)"
    QCheckBox* Check8;      // "Codice"
    QCheckBox* Check7;      // "Descrizione"
    QCheckBox* Check9;      // "Descrizione aggiuntiva"
    QCheckBox* Check11;     // "Listino"
    // tab "Clienti/Fornitori"
    QListWidget* List1;
    QPushButton* command6;  // "Deseleziona tutto" / "Seleziona tutto"
    // tab "Anteprima"
    print::PrintPreview* VSPrinter1;
    // below the tabs
    QLabel* Label39;
    QPushButton* Command4;  // "&Stampa"
    QPushButton* Command5;  // "&Annulla"
    labels::Barcode* Barcode2;

    // The layout as the controls hold it now.
    labels::LabelLayout layout() const;
    // The document the preview tab shows and the printing composes.
    print::PrintDocument* document() const { return doc_.get(); }
    labels::ArticleGridModel* gridModel() const { return grid_; }
    // The picture of "Immagine" as loaded.
    const QImage& picture() const { return picture_; }

    void PrintManualLabels();
    void PrintPartyLabels();
    void PrintArticleLabels();
    void PrintSingleLabel();
    void DrawLabelPreview();
    void SaveLabelLayout();
    void LoadLabelLayout();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLabelsTab(QWidget* page);
    void buildPictureTab(QWidget* page);
    void buildBarcodeTab(QWidget* page);
    void buildArticlesTab(QWidget* page);
    void buildPartiesTab(QWidget* page);
    void chooseSource(labels::LabelSource source);
    void chooseSheetKind(labels::LabelSheetKind kind);
    void chooseFont();
    void choosePicture();
    bool showPicture(const QString& path);
    void barcodeChanged();
    void readBorderLimits();
    void printClicked();
    void toggleSelection();
    void loadArticles(labels::ArticleOrder order);
    void StartCountEdit(const QString& typed);
    void CountEditorKey(int key);
    void commitCountEdit();
    void fillFromFirstLine();
    void applyLayout(const labels::LabelLayout& l, int lines);
    // Printer dialog and begin; false when the dialog was cancelled.
    bool beginPrint();
    void endPrint();
    // A label with `text` and the picture or the typed code's barcode the
    // layout asks for.
    labels::LabelContent labelWith(const labels::LabelLayout& l, const QString& text) const;

    std::unique_ptr<print::PrintDocument> doc_;
    labels::ArticleGridModel* grid_;
    FieldChecks* checks_;
    QImage picture_;
    QString fontName_ = QStringLiteral("Courier New");
    double fontSize_ = 10;
    std::array<bool, 4> fontFlags_{};
    bool dialogUsed_ = false;
    QPersistentModelIndex editing_;
};
