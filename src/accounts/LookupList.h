#pragma once
// The window every lookup list shares: a list of rows around the text the
// calling field hands over, Enter or a double-click hands the chosen row's
// code back, Esc nothing.  Each list (ricerca1, ricerca5, the article lists,
// …) is this window with the row source it reads.

#include "accounts/LookupRows.h"

#include "shared/ListViews.h"
#include "shared/Window.h"

#include <functional>


class LookupList : public windows::Dialog {
    Q_OBJECT
public:
    lists::ListView* List1;

    // "Enter" or a double-click: the selected name, if any, goes back.
    void chooseRow();
    // "Esc": nothing goes back.
    void cancel();

    // What a list shows for a search text, a row limit and whether the rows
    // before the searched key are asked for.
    using PageReader = std::function<accounts::LookupPage(const QString& searchText, int rowLimit, bool showPrevious)>;
    template <class R> static PageReader pagesOf(accounts::LookupRowSource<R> source) {
        return [source = std::move(source)](const QString& text, int limit, bool previous) {
            return accounts::ReadLookupPage(source, text, limit, previous);
        };
    }

protected:
    // A list of the chart's names of `rules`.
    LookupList(const char* name, const accounts::LookupRules& rules, QSize twipsSize = QSize(4305, 2160),
               QWidget* parent = nullptr);
    // A list of the rows `pages` reads.
    LookupList(const char* name, PageReader pages, QSize twipsSize, QWidget* parent = nullptr);
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillLookupList();
    PageReader pages_;
};

// Runs the lookup protocol for `field`: its text is handed to the list
// `window` and the field emptied; the name chosen (or nothing) comes back
// into it.
class QLineEdit;
void LookUpInto(QLineEdit* field, const QString& window);
