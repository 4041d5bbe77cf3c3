#pragma once
// The model of a communication list over the rows of the communication's
// value: the window's list views show them as they are held ("&" once), the
// amount cells right-aligned.  A change of many rows resets the model once,
// so a list redraws once per fill.

#include "vat/communication/Communication.h"

#include <QAbstractTableModel>

namespace comm {

class CommListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CommListModel(ListId list, std::vector<Row>* rows, QObject* parent = nullptr);
    ListId list() const { return list_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // The rows in place of those shown, in one redraw.
    void replaceAll(std::vector<Row> rows);
    void append(Row row);
    void remove(int row);
    void setCell(int row, int column, const QString& text);

private:
    ListId list_;
    std::vector<Row>* rows_;
};

}  // namespace comm
