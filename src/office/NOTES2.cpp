// NOTES2: the notecards.
#include "office/NOTES2.h"

#include "office/Notes.h"
#include "office/NotesWindows.h"
#include "shared/RtfText.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QCloseEvent>
#include <QTextEdit>

// Builds the tab strip and the card box, gives the tabs their captions and colours, opens `nn_`
// and shows the card of the last tab used; the table must be open before the first `turnTo`, since
// a closed table reads as an empty card.
NOTES2::NOTES2(QWidget* parent)
    : windows::Form({.name = "NOTES2", .title = QStringLiteral("Notes"), .twipsSize = {10815, 3420},
                     .unloadOnClose = true, .escapeCloses = true, .flags = Qt::FramelessWindowHint},
                    parent) {
    Tab1 = add<office::NotesTabBar>("Tab1", {120, 60, 10575, 360});
    RichTextBox1 = add<QTextEdit>("RichTextBox1", {120, 480, 10575, 2775});
    office::SetUpNotesBox(RichTextBox1, 3);
    office::MoveByDragging(Tab1, this);
    // With the divisor 1.7 the window's top stands at the free height over 1.7: 1000 free pixels
    // put it 588 down.
    office::PlaceNotesWindow(this, 1.7);

    const NoteParametersRecord settings = office::ReadNoteParameters();
    Tab1->addTabs(office::kNotecardTabs, settings.notecardTabCaption, settings.notecardTabColour,
                  settings.notecardCaptionColour);
    if (G.param.rb.backgroundPictureOn == 0) {
        // The window and its tabs on the program's background colour.
        QPalette p = palette();
        p.setColor(QPalette::Window, windows::ParameterColour(G.param.rb.backgroundColour));
        setPalette(p);
        setAutoFillBackground(true);
        Tab1->setPalette(p);
        Tab1->setAutoFillBackground(true);
    }
    nn_.open(1291);

    connect(Tab1, &QTabBar::currentChanged, this, &NOTES2::turnTo);
    connect(RichTextBox1, &QTextEdit::textChanged, this, &NOTES2::store);
    // A saved tab outside 0 to 7, such as -1 or 8, falls back to the first card.
    const int last = G.LastNotecardTab >= 0 && G.LastNotecardTab < office::kNotecardTabs ? G.LastNotecardTab : 0;
    {
        // Blocked so the change of index does not call `turnTo` as well; the call below also
        // covers tab 0, which is already current once the tabs are added and so emits nothing.
        const QSignalBlocker quiet(Tab1);
        Tab1->setCurrentIndex(last);
    }
    turnTo(last);
}

void NOTES2::turnTo(int tab) {
    tab_ = tab;
    office::LoadNotePage(nn_, office::NotecardKey(tab), RichTextBox1);
}

void NOTES2::store() {
    // Once the window has closed the table is shut, so a late change of the text is not stored.
    if (closed_) return;
    office::StoreNotePage(nn_, office::NotecardKey(tab_), QString::fromUtf8(rtf::Notes(RichTextBox1)));
}

void NOTES2::closeEvent(QCloseEvent* e) {
    if (!closed_) {
        closed_ = true;
        if (nn_.isOpen()) nn_.close(1293);
        G.LastNotecardTab = qint16(tab_);
    }
    windows::Form::closeEvent(e);
}

TAVRO_REGISTER_WINDOW(NOTES2)
