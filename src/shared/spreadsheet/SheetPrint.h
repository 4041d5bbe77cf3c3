#pragma once
// Printing of the sheet: the used cells with their sizes, fonts, fills and
// borders, the grid lines when the sheet prints them, and the print header
// and footer, on A4 pages in the sheet's orientation (down, then across).

#include "shared/spreadsheet/Sheet.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

class QPainter;

namespace sheet {

// The header or footer text for one page: "&L", "&C" and "&R" start the
// left, centre and right parts (the centre when none is named); "&P" is the
// page, "&N" the pages, "&A" the sheet's name, "&F" the title, "&D" the date
// and "&&" an "&".
struct HeaderParts {
    QString left, centre, right;
};
HeaderParts ExpandHeader(const QString& code, int page, int pages, const Sheet& s, const QDate& date);

// The pages of the sheet: A4 in the sheet's orientation, the used cells
// broken into pages that fit (down, then across).  Positions are in twips.
class SheetPrintLayout {
public:
    explicit SheetPrintLayout(const Sheet& s);
    int pageCount() const { return pages_; }
    // Draws page `index` (from 0) with the painter's origin at the paper's top
    // left corner, in the device units of the painter's device.
    void paintPage(QPainter& p, int index) const;

private:
    const Sheet& s_;
    std::vector<std::pair<int, int>> colGroups_, rowGroups_;
    int pages_ = 1;
};

}  // namespace sheet
