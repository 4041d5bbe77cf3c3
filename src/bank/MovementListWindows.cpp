#include "bank/MovementListWindows.h"

#include "bank/BankAccountWindows.h"
#include "shared/Dates.h"
#include "shared/ListViews.h"

#include <memory>

namespace bank {

void SetUpMovementGrid(lists::GridView* grid, const QStringList& headings, const QList<int>& widthsTwips) {
    grid->setFont(FixedPitchFont(9));
    for (int c = 0; c < headings.size(); ++c)
        grid->listModel()->setAlignment(c, c >= 2 && c <= 4 ? Qt::AlignRight : Qt::AlignLeft);
    grid->setHeadings(headings, widthsTwips);
}

int ShowMovements(lists::GridView* grid, MovementLines movements, bool withReference) {
    auto walked = std::make_shared<const MovementLines>(std::move(movements));
    const int n = int(walked->size());
    grid->setSource(std::make_unique<lists::IndexedSource>(n, [walked, withReference](int row) {
        const MovementLine w = (*walked)[size_t(row)];
        return lists::ListRow{GridRow(w, withReference), w.key};
    }));
    // Movements of one date show it once.
    const auto sameDate = [&](int a, int b) {
        const QString& x = walked->date(size_t(a));
        const QString& y = walked->date(size_t(b));
        return x == y || KeyToDate(x) == KeyToDate(y);
    };
    int runStart = 0;
    for (int r = 1; r <= n; ++r) {
        if (r < n && sameDate(r, r - 1)) continue;
        if (r - runStart > 1) grid->setSpan(runStart, 0, r - runStart, 1);
        runStart = r;
    }
    return n;
}

}  // namespace bank
