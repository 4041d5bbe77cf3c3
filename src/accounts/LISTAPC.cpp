// LISTAPC: the chart of accounts as a tree of revenues and costs, summary
// accounts and accounts ("Struttura piano dei conti"); a click copies a
// node's text.
#include "accounts/LISTAPC.h"

#include "accounts/ChartTree.h"

#include <QApplication>
#include <QClipboard>
#include <QTreeWidget>
#include <functional>

LISTAPC::LISTAPC(QWidget* parent)
    : windows::Form({.name = "LISTAPC", .title = QStringLiteral("Struttura piano dei conti"), .twipsSize = {7065, 5940},
                     .placement = windows::Placement::Area, .unloadOnClose = true,
                     .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint},
                    parent) {
    TreeView1 = add<QTreeWidget>("TreeView1", {240, 240, 6615, 5415});
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { copyNodeText(item); });
    BuildAccountTree();
}

void LISTAPC::BuildAccountTree() {
    Table<AccountRecord> pc("pc");
    accounts::ChartNode root{QStringLiteral("piano"), QStringLiteral("Piano dei conti"), {}};
    if (pc.open() == vmx::Ok) root = accounts::BuildAccountTree(pc);
    else {
        root.children.push_back({QStringLiteral("ricavi"), QStringLiteral("Ricavi"), {}});
        root.children.push_back({QStringLiteral("costi"), QStringLiteral("Costi"), {}});
    }
    // The nodes come sorted as the tree shows them; every node starts closed.
    std::function<void(QTreeWidgetItem*, const accounts::ChartNode&)> add = [&](QTreeWidgetItem* item,
                                                                                const accounts::ChartNode& n) {
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        for (const accounts::ChartNode& c : n.children) add(new QTreeWidgetItem(item), c);
    };
    auto* top = new QTreeWidgetItem(TreeView1);
    add(top, root);
    TreeView1->collapseAll();
}

void LISTAPC::copyNodeText(QTreeWidgetItem* item) {
    if (!item) return;
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(item->text(0));
}

TAVRO_REGISTER_WINDOW(LISTAPC)
