#pragma once
// DOCSOSP: the pending offers, order confirmations, delivery notes and
// supplier orders, each listed with its party and goods total; chosen ones
// can be hidden from these lists for good.

#include "shared/Window.h"

#include <QMap>

class QLabel;
class QPushButton;
class QRadioButton;
namespace lists {
class ListView;
}

class DOCSOSP : public windows::Form {
    Q_OBJECT
public:
    explicit DOCSOSP(QWidget* parent = nullptr);

    // The pending documents of the kind of option `option` (1, 2, 4, 6)
    // in place of what the list showed.
    void ListPendingDocuments(int option);
    // The document of the current line in the document view.
    void docsosp_visual();
    // Hides the chosen documents, after the question.
    void HideSelectedDocuments();
    // The option chosen.
    int selectedKind() const;

    QMap<int, QRadioButton*> Option1;  // by index: 1, 2, 4, 6
    QLabel* Label1;                    // the heading of the lines
    lists::ListView* List1;
    QLabel* Label3;  // "Totale:"
    QLabel* Label2;
    QPushButton* command1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
