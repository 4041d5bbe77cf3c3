#include "bank/MovementListWindows.h"

#include "bank/BankAccountWindows.h"
#include "shared/Twips.h"

#include <QHeaderView>
#include <QTableWidget>

namespace bank {

void SetUpMovementGrid(QTableWidget* grid, const QStringList& headings, const QList<int>& widthsTwips) {
    grid->setFont(FixedPitchFont(9));
    grid->setColumnCount(int(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < widthsTwips.size(); ++c) grid->setColumnWidth(c, twips(widthsTwips.at(c)));
    for (int c = 0; c < headings.size(); ++c)
        if (QTableWidgetItem* h = grid->horizontalHeaderItem(c))
            h->setTextAlignment((c >= 2 && c <= 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
}

void FillMovementGrid(QTableWidget* grid, const QList<QStringList>& rows) {
    grid->clearSpans();
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    int runStart = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows.at(r);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            if (c >= 2 && c <= 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
        // Movements of one date show it once.
        if (r > 0 && cells.value(0) == rows.at(r - 1).value(0)) continue;
        if (r - runStart > 1) grid->setSpan(runStart, 0, r - runStart, 1);
        runStart = r;
    }
    if (rows.size() - runStart > 1) grid->setSpan(runStart, 0, int(rows.size()) - runStart, 1);
}

}  // namespace bank
