// The window every lookup list shares.
#include "accounts/LookupList.h"

#include "shared/ListViews.h"
#include "shared/State.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

// Reads the chart's names for `rules` through pagesOf, so the archive "pc" is opened again at each
// fill.
LookupList::LookupList(const char* name, const accounts::LookupRules& rules, QSize twipsSize, QWidget* parent)
    : LookupList(name, pagesOf(accounts::AccountRows(rules)), twipsSize, parent) {}

LookupList::LookupList(const char* name, PageReader pages, QSize twipsSize, QWidget* parent)
    : windows::Dialog({.name = name, .twipsSize = twipsSize, .unloadOnClose = true,
                       .flags = Qt::Tool | Qt::CustomizeWindowHint},
                      parent),
      pages_(std::move(pages)) {
    // The list is inset 120 twips from the left and top edges: the default 4305×2160 dialog gives
    // a 4095×1920 list.
    List1 = add<lists::ListView>("List1", {120, 120, twipsSize.width() - 210, twipsSize.height() - 240});
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(9.75);
    List1->setFont(font);
    List1->setFrameShape(QFrame::Box);
    List1->setStyleSheet(QStringLiteral("QListView { border: 1px solid black; }"));
    // Return, Enter and Esc typed in the list are caught by eventFilter and routed to
    // keyPressEvent.
    List1->installEventFilter(this);
    connect(List1, &QAbstractItemView::doubleClicked, this, [this] { chooseRow(); });
    // The rows are read around G.LookupSearchText, which the caller must set before the window
    // opens, as LookUpInto does.
    FillLookupList();
}

void LookupList::FillLookupList() {
    // Cleared first, so a window closed without a choice hands back an empty result.
    G.LookupResult.clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const accounts::LookupPage page =
        pages_(G.LookupSearchText, G.param.rb.lookupRowLimit, G.param.rb.lookupShowPrevious == 1);
    // Each row keeps the code it hands back: a text is shown as it is and
    // never read back from the screen.
    std::vector<lists::ListRow> rows;
    rows.reserve(std::size_t(page.rows.size()));
    for (int i = 0; i < page.rows.size(); ++i) rows.push_back({{page.rows.at(i)}, page.codes.value(i)});
    List1->listModel()->setRows(std::move(rows));
    // selected is -1 on an empty page, which leaves no current row.
    if (page.selected >= 0) {
        List1->setCurrentRow(page.selected);
        List1->scrollTo(List1->listModel()->index(page.selected, 0));
    }
    QApplication::restoreOverrideCursor();
}

void LookupList::chooseRow() {
    const int row = List1->currentRow();
    // Both current and selected are required; key(row) is the code kept with the row, never the
    // text shown.
    if (row >= 0 && List1->isRowSelected(row)) G.LookupResult = List1->key(row);
    closeWindow();
}

void LookupList::cancel() {
    G.LookupResult.clear();
    closeWindow();
}

void LookupList::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseRow();
        return;
    case Qt::Key_Escape:
        cancel();
        return;
    default:
        windows::Dialog::keyPressEvent(e);
    }
}

bool LookupList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            // Returning true stops the list from also handling the key.
            return true;
        }
    }
    return windows::Dialog::eventFilter(watched, event);
}

void LookUpInto(QLineEdit* field, const QString& window) {
    G.LookupSearchText = field->text();
    field->clear();
    G.LookupResult.clear();
    windows::open(window, windows::Modality::Modal);
    // The field takes whatever G.LookupResult holds once open returns: the chosen code, or empty
    // after Esc, since the field was cleared beforehand.
    field->setText(G.LookupResult);
}
