// NOTES: the notebook.
#include "office/NOTES.h"

#include "office/NotesWindows.h"
#include "shared/RtfText.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTextEdit>
#include <QToolButton>

// Builds the frameless window with its tab bar, page buttons, two page labels and two note boxes,
// sets its tabs from the stored note parameters, opens the notes archive and shows the first pair
// of pages of the first tab.
NOTES::NOTES(QWidget* parent)
    : windows::Form({.name = "NOTES", .title = QStringLiteral("Notes"), .twipsSize = {8400, 6240},
                     .unloadOnClose = true, .escapeCloses = true, .flags = Qt::FramelessWindowHint},
                    parent) {
    Tab1 = add<office::NotesTabBar>("Tab1", {120, 60, 6960, 360});
    PageBack = add<QToolButton>("PageBack", QStringLiteral("\u25C0"), {7140, 60, 540, 360});
    PageBack->setToolTip(QStringLiteral("Pagine precedenti"));
    PageForward = add<QToolButton>("PageForward", QStringLiteral("\u25B6"), {7740, 60, 540, 360});
    PageForward->setToolTip(QStringLiteral("Pagine seguenti"));
    Label1 = add<QLabel>("Label1", {120, 480, 3855, 240});
    Label2 = add<QLabel>("Label2", {4425, 480, 3855, 240});
    Label1->setAlignment(Qt::AlignLeft);
    Label2->setAlignment(Qt::AlignRight);
    RichTextBox1 = add<QTextEdit>("RichTextBox1", {120, 780, 3855, 5100});
    RichTextBox2 = add<QTextEdit>("RichTextBox2", {4425, 780, 3855, 5100});
    office::SetUpNotesBox(RichTextBox1, 1);
    office::SetUpNotesBox(RichTextBox2, 2);
    // With no frame, dragging the tab bar is the way to move the window.
    office::MoveByDragging(Tab1, this);
    office::PlaceNotesWindow(this, 8);

    // The tabs with their captions and colours.
    const NoteParametersRecord settings = office::ReadNoteParameters();
    Tab1->addTabs(office::kNotebookTabs, settings.notebookTabCaption, settings.notebookTabColour,
                  settings.notebookCaptionColour);
    nn_.open(1291);

    // A new tab opens on its first page.
    connect(Tab1, &QTabBar::currentChanged, this, [this](int t) { turnTo(t, 1); });
    connect(PageBack, &QToolButton::clicked, this, [this] {
        // TurnNotebookPage works out the new page from the one on view; the tab stays.
        turnTo(tab_, office::TurnNotebookPage(page_, false));
    });
    connect(PageForward, &QToolButton::clicked, this, [this] {
        turnTo(tab_, office::TurnNotebookPage(page_, true));
    });
    // Each edit stores its own box: the left box is the even page, the right the odd.
    connect(RichTextBox1, &QTextEdit::textChanged, this, [this] { store(office::NotebookBox::Even, RichTextBox1); });
    connect(RichTextBox2, &QTextEdit::textChanged, this, [this] { store(office::NotebookBox::Odd, RichTextBox2); });
    // The pages on view are shown before anything can be typed into them.
    turnTo(0, 1);
}

void NOTES::turnTo(int tab, int page) {
    // Tab and page are set first, since showBox reads them.
    tab_ = tab;
    page_ = page;
    if (Tab1->currentIndex() != tab) {
        // Silent, so currentChanged does not call turnTo again and send the page back to 1.
        const QSignalBlocker quiet(Tab1);
        Tab1->setCurrentIndex(tab);
    }
    showBox(office::NotebookBox::Even, RichTextBox1, Label1);
    showBox(office::NotebookBox::Odd, RichTextBox2, Label2);
}

void NOTES::showBox(office::NotebookBox which, QTextEdit* box, QLabel* number) {
    // A box without a page of its own at this turn shows nothing and takes
    // no typing: what were typed there would be kept nowhere.
    const auto shown = office::NotebookPageShown(which, tab_, page_);
    if (shown) {
        office::LoadNotePage(nn_, office::NotebookKey(shown->tab, shown->page), box);
        // A page of another tab shows that tab's caption before its number; a page of this tab
        // shows the number alone.
        number->setText(shown->tab == tab_ ? QString::number(shown->page)
                                           : Tab1->tabText(shown->tab) + QLatin1Char(' ') +
                                                 QString::number(shown->page));
    } else {
        // Cleared silently so the emptying is not stored.
        const QSignalBlocker quiet(box);
        box->clear();
        number->clear();
    }
    // Shown and stored pages are asked separately, so a box can show a page and still take no
    // typing.
    box->setReadOnly(!office::NotebookPageStored(which, tab_, page_));
}

void NOTES::store(office::NotebookBox which, QTextEdit* box) {
    // After the close the archive is shut, so nothing is stored.
    if (closed_) return;
    const auto page = office::NotebookPageStored(which, tab_, page_);
    if (!page) return;
    // A failed store is not reported: the text stays in the box.
    office::StoreNotePage(nn_, office::NotebookKey(page->tab, page->page), QString::fromUtf8(rtf::Notes(box)));
}

void NOTES::closeEvent(QCloseEvent* e) {
    if (!closed_) {
        // Closed first so no store runs during the teardown; nothing is stored here, since each
        // change already was.
        closed_ = true;
        if (nn_.isOpen()) nn_.close(1293);
    }
    windows::Form::closeEvent(e);
}

TAVRO_REGISTER_WINDOW(NOTES)
