/*
 * Turns tab and page numbers into the keys of `nn`, works out for each of the notebook's two boxes
 * which page it shows and which it stores under, and steps the notebook forward and back by pairs
 * of pages. Pages are read and written one at a time through a `nn` table the caller opens and
 * closes. `ReadNoteParameters` opens, reads and closes `parnot` on its own.
 */
#include "office/Notes.h"

#include "shared/Errors.h"
#include "shared/archive/Vmx.h"

namespace office {

QString NotebookKey(int tab, int page) {
    // Tab 3, page 7 gives "1307"; the page is padded with zeros to two digits.
    return QStringLiteral("1") + QString::number(tab) + QStringLiteral("%1").arg(page, 2, 10, QLatin1Char('0'));
}

QString NotecardKey(int tab) { return QStringLiteral("2") + QString::number(tab) + QStringLiteral("00"); }

std::optional<NotebookPage> NotebookPageShown(NotebookBox box, int tab, int page) {
    if (page == 0) {
        // On tab 2 the even box shows page 10 of tab 1; tab 0 has no tab before it, so nothing
        // changes.
        if (box == NotebookBox::Even && tab >= 1) return NotebookPage{tab - 1, kNotebookLastPage};
        return std::nullopt;
    }
    return NotebookPageStored(box, tab, page);
}

std::optional<NotebookPage> NotebookPageStored(NotebookBox box, int tab, int page) {
    if (page <= 0 || page > kNotebookLastPage) return std::nullopt;
    if (page == 1) {
        if (box == NotebookBox::Odd) return NotebookPage{tab, 1};
        return std::nullopt;
    }
    if (page == kNotebookLastPage) {
        if (box == NotebookBox::Even) return NotebookPage{tab, kNotebookLastPage};
        return std::nullopt;
    }
    // The pair holding `page`: 4 and 5 both give even 4, so the even box stores under page 4 and
    // the odd box under page 5.
    const int even = page % 2 == 0 ? page : page - 1;
    return NotebookPage{tab, box == NotebookBox::Even ? even : even + 1};
}

int TurnNotebookPage(int page, bool forward) {
    if (forward) {
        if (page <= 0) return 1;
        if (page >= kNotebookLastPage) return kNotebookLastPage;
        // Forward from a right-hand page such as 3 lands on 4, from a left-hand page such as 4
        // lands on 6; 9 moves to 10, which stands alone.
        return page % 2 == 1 ? page + 1 : page + 2;
    }
    if (page <= 0) return 0;
    if (page == 1) return 0;
    const int even = page % 2 == 0 ? page : page - 1;
    // Back from 4 or 5 lands on 2; from 2 or 3 it lands on page 1, which stands alone.
    return even == 2 ? 1 : even - 2;
}

qint16 StoreNotePage(Table<NoteRecord>& nn, const QString& key, const QString& richText) {
    NoteRecord page;
    page.noteText = richText;
    vmx::Operation op;
    const qint16 st = nn.put(key, page, vmx::Store);
    // The commit runs only after a successful put; a failed put answers its own status.
    return st == vmx::Ok ? op.commit() : st;
}

std::optional<QString> ReadNotePage(Table<NoteRecord>& nn, const QString& key) {
    if (!nn.isOpen()) return std::nullopt;
    NoteRecord page;
    if (nn.find(key, page) != vmx::Ok) return std::nullopt;
    return page.noteText;
}

NoteParametersRecord ReadNoteParameters() {
    Table<NoteParametersRecord> parnot("parnot");
    parnot.open(1310);
    NoteParametersRecord read;
    const qint16 st = parnot.find(QStringLiteral("1"), read);
    // The status is reported whatever it is; the table is closed only if the open succeeded.
    ReportStatus(st, OpRead, 47, 1312);
    if (parnot.isOpen()) parnot.close(1313);
    // A failed read hands on nothing of what it may have filled.
    return st == vmx::Ok ? read : NoteParametersRecord{};
}

}  // namespace office
