#pragma once
// LISTAPC: the chart of accounts as a tree of revenues and costs, summary
// accounts and accounts ("Struttura piano dei conti"); a click copies a
// node's text.

#include "shared/Window.h"

class QTreeWidget;
class QTreeWidgetItem;

class LISTAPC : public windows::Form {
    Q_OBJECT
public:
    explicit LISTAPC(QWidget* parent = nullptr);

    QTreeWidget* TreeView1;

    // A node clicked: its text goes to the clipboard.
    void copyNodeText(QTreeWidgetItem* item);

private:
    void BuildAccountTree();
};
