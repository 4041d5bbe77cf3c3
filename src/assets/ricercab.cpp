// ricercab: the lookup list of asset descriptions, from the text typed in
// the asking field.
#include "assets/ricercab.h"

#include "assets/Assets.h"
#include "shared/State.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

// The dialog opens already filled. It clears G.LookupResult, lists the descriptions for
// G.LookupSearchText and selects the first one. The choice goes back through G.LookupResult, which
// only choose sets.
ricercab::ricercab(QWidget* parent)
    : windows::Dialog({.name = "ricercab", .title = QStringLiteral("Ricerca beni ammortizzabili"),
                       .twipsSize = {4800, 3600}, .placement = windows::Placement::Screen, .unloadOnClose = true},
                      parent) {
    auto* heading = add<QLabel>("Label1", QStringLiteral("Descrizione").leftJustified(30), {120, 60, 4560, 240});
    List1 = add<QListWidget>("List1", QString(), {120, 300, 4560, 3180});
    const QFont courier(QStringLiteral("Courier New"), 10);
    heading->setFont(courier);
    List1->setFont(courier);
    // Clearing this first means that any close other than choose leaves an empty result, never a
    // stale one from an earlier lookup.
    G.LookupResult.clear();
    for (const QString& d : assets::LookupDescriptions(G.LookupSearchText)) List1->addItem(d);
    if (List1->count() > 0) List1->setCurrentRow(0);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { choose(); });
    List1->setFocus();
}

void ricercab::choose() {
    QListWidgetItem* item = List1->currentItem();
    // When the list is empty there is no current item, so the dialog is still accepted but with an
    // empty result.
    G.LookupResult = item ? item->text() : QString();
    accept();
}

void ricercab::keyPressEvent(QKeyEvent* e) {
    // Return and Enter choose, and Escape clears the result and rejects. Every other key goes to
    // the base dialog.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        choose();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        G.LookupResult.clear();
        reject();
        return;
    }
    windows::Dialog::keyPressEvent(e);
}

TAVRO_REGISTER_WINDOW(ricercab)
