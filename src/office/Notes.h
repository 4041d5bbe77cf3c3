#pragma once
// The notes: free rich-text pages kept in `nn` for the whole installation,
// either as a notebook (five tabs of ten pages, two pages on view) or as
// notecards (eight tabs of one page).  The two keep apart by the first
// character of their keys.  Here the keys, which page each notebook box shows
// and stores for the tab and page on view, and the one store of a page.

#include "shared/Table.h"
#include "shared/records/NoteParametersRecord.h"
#include "shared/records/NoteRecord.h"

#include <QString>
#include <optional>

namespace office {

constexpr int kNotebookTabs = 5;
constexpr int kNotebookLastPage = 10;
constexpr int kNotecardTabs = 8;

// "1", the tab digit, the page in two digits ("1010": page 10 of tab 0).
QString NotebookKey(int tab, int page);
// "2", the tab digit, "00".
QString NotecardKey(int tab);

// One notebook page.
struct NotebookPage {
    int tab = 0;
    int page = 1;
    bool operator==(const NotebookPage&) const = default;
};

// The notebook's two boxes: the even-numbered page on the left, the odd one
// on the right.
enum class NotebookBox { Even, Odd };

// The page `box` shows when the tab control turns to tab `tab`, page `page`
// (0 to 10); nothing when the box keeps what it shows.  Page 0 of a tab shows
// the last page of the tab before it.
std::optional<NotebookPage> NotebookPageShown(NotebookBox box, int tab, int page);
// The page under which a change of `box` is stored while the tab control
// stands on `tab`, `page`; nothing when it is not stored.
std::optional<NotebookPage> NotebookPageStored(NotebookBox box, int tab, int page);

// The page the tab control turns to from `page`, forward or back, the pairs
// on view being page 1 alone, 2 and 3, …, 8 and 9, and 10 alone, with page 0
// before page 1.
int TurnNotebookPage(int page, bool forward);

// Stores a page (insert or overwrite) with its rich text, the other fields
// empty; answers the status.
qint16 StoreNotePage(Table<NoteRecord>& nn, const QString& key, const QString& richText);
// The rich text of a page; nothing when it was never written or cannot be read.
std::optional<QString> ReadNotePage(Table<NoteRecord>& nn, const QString& key);

// The tab captions and colours of `parnot` (record "1"), opened, read and
// closed again; a failure of each is reported, and a record that cannot be
// read gives empty captions and black tabs.
NoteParametersRecord ReadNoteParameters();

}  // namespace office
