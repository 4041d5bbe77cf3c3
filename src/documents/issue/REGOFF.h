#pragma once
// REGOFF: sets the company's sales promotion: the articles listed into a
// grid, a discount typed into each row, the period and the rule, registered
// in place of the previous promotion.

#include "documents/issue/SalesPromotion.h"

#include "shared/Window.h"

#include <QAbstractTableModel>
#include <vector>

class DateField;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace documents {

// The promotion grid's rows: "Sconto", "Codice", "Descrizione"; only the
// discount is typed, through the window's own cell editor.
class PromotionGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    const std::vector<PromotionRow>& rows() const { return rows_; }
    void setRows(std::vector<PromotionRow> rows);
    void setDiscount(int row, const QString& text);
    void setEveryDiscount(const QString& text);

private:
    std::vector<PromotionRow> rows_;
};

}  // namespace documents

class REGOFF : public windows::Form {
    Q_OBJECT
public:
    explicit REGOFF(QWidget* parent = nullptr);

    void ListPromotionArticles(documents::PromotionOrder order);  // "Carica (per codice)", "Carica (per descr.)"
    void LoadSalesPromotion();                                    // "Carica offerta"
    void RegisterSalesPromotion();                                // "&Registra"

    QLabel* Label1;      // "Data inizio:"
    DateField* text1;
    QLabel* Label2;      // "Data fine:"
    DateField* text2;
    QLabel* Label3;      // "Sconto:"
    QLineEdit* text3;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QCheckBox* Check1;
    QLabel* Label4;      // "Categoria:"
    QLineEdit* text2K;
    QLabel* Label5;      // "Campo libero 1:"
    QLineEdit* text3K;
    QLabel* Label6;      // "Campo libero 2:"
    QLineEdit* text4K;
    QTableView* Grid1;
    QLineEdit* TxtEdit;  // the discount column's cell editor
    QPushButton* Command7;
    QPushButton* command8;
    QPushButton* Command3;
    QPushButton* command1;
    QPushButton* Command2;
    QPushButton* Command4;
    QPushButton* Command5;

    documents::PromotionGridModel* grid() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    documents::PromotionFilters filters() const;
    // The "Sconto:" value for the rows; false (beep, focus there) when it
    // is no discount a row may take.
    bool proposedDiscount(QString& text);
    void startCellEdit(const QString& text);
    void endCellEdit();
    bool editorKey(QKeyEvent* e);
    bool gridKey(QKeyEvent* e);

    documents::PromotionGridModel* model_;
    int editRow_ = -1;
};
