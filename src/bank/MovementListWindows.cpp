#include "bank/MovementListWindows.h"

#include "bank/BankAccountWindows.h"
#include "shared/Dates.h"
#include "shared/ListViews.h"

#include <algorithm>
#include <memory>

namespace bank {

void SetUpMovementGrid(lists::GridView* grid, const QStringList& headings, const QList<int>& widthsTwips) {
    grid->setFont(FixedPitchFont(9));
    for (int c = 0; c < headings.size(); ++c)
        grid->listModel()->setAlignment(c, c >= 2 && c <= 4 ? Qt::AlignRight : Qt::AlignLeft);
    grid->setHeadings(headings, widthsTwips);
}

namespace {

// The rows of a grid of movements, read a page at a time as they come into
// sight: one read of the archives for the texts of a page.
class MovementSource : public lists::RowSource {
public:
    MovementSource(std::shared_ptr<const MovementLines> lines, bool withReference)
        : lines_(std::move(lines)), withReference_(withReference) {}
    int size() const override { return int(lines_->size()); }
    int read(int first, int count, std::vector<lists::ListRow>& out) override {
        const std::vector<MovementLine> lines = lines_->read(std::size_t(std::max(0, first)), std::size_t(std::max(0, count)));
        for (const MovementLine& l : lines) out.push_back({GridRow(l, withReference_), l.key});
        return int(lines.size());
    }

private:
    std::shared_ptr<const MovementLines> lines_;
    bool withReference_;
};

}  // namespace

int ShowMovements(lists::GridView* grid, MovementLines movements, bool withReference) {
    auto walked = std::make_shared<const MovementLines>(std::move(movements));
    const int n = int(walked->size());
    grid->setSource(std::make_unique<MovementSource>(walked, withReference));
    // Movements of one date show it once: the runs of equal dates, with the
    // neighbouring runs whose dates read the same.
    const std::size_t runs = walked->dateRuns();
    std::size_t spanStart = 0;
    for (std::size_t k = 1; k <= runs; ++k) {
        if (k < runs) {
            const QString& x = walked->runDate(k);
            const QString& y = walked->runDate(k - 1);
            if (x == y || KeyToDate(x) == KeyToDate(y)) continue;
        }
        const int from = int(walked->runStart(spanStart));
        const int to = k < runs ? int(walked->runStart(k)) : n;
        if (to - from > 1) grid->setSpan(from, 0, to - from, 1);
        spanStart = k;
    }
    return n;
}

}  // namespace bank
