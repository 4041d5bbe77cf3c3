// DOCSOSP: the pending offers, order confirmations, delivery notes and
// supplier orders, each listed with its party and goods total; chosen ones
// can be hidden from these lists for good.
#include "documents/internal/DOCSOSP.h"

#include "documents/internal/DocumentListWindows.h"
#include "documents/internal/DocumentLists.h"
#include "shared/ListViews.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {
// Shown before hiding. A "No" answer leaves the list untouched.
const char* const kHideQuestion =
    "I documenti selezionati non saranno più presenti in questa visualizzazione. Rimangono comunque sempre "
    "disponibili nelle altre funzioni. Confermare l'operazione?";
}

DOCSOSP::DOCSOSP(QWidget* parent)
    : windows::Form({.name = "DOCSOSP", .title = QStringLiteral("Documenti sospesi"), .twipsSize = {9360, 6480},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .escapeCloses = true},
                    parent) {
    struct Choice {
        int index;
        const char* caption;
        int left;
        int width;
    };
    // The indices 1, 2, 4 and 6 are the keys of Option1 and the values passed to
    // ListPendingDocuments; they are not consecutive.
    const Choice choices[] = {{1, "Offerta (prevent.)", 240, 2160},
                              {2, "Conferma ordine", 2520, 2040},
                              {4, "DDT (bolla vend.)", 4680, 2040},
                              {6, "Ordine fornitore", 6840, 2160}};
    auto* kinds = new QButtonGroup(this);
    for (const Choice& c : choices) {
        // The object name carries the index in parentheses, and the "Index" property repeats it
        // for code that reads the button.
        auto* o = windows::Make<QRadioButton>(this, QStringLiteral("Option1(%1)").arg(c.index));
        o->setText(QString::fromUtf8(c.caption));
        o->setGeometry(windows::TwipsRect{c.left, 180, c.width, 285}.pixels());
        o->setProperty("Index", c.index);
        kinds->addButton(o);
        Option1.insert(c.index, o);
        // Each button captures its own index. The heading is reset to the customer form first, and
        // ListPendingDocuments switches it only for a supplier kind.
        connect(o, &QRadioButton::clicked, this, [this, i = c.index] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            Label1->setText(documents::PendingHeading(false));
            ListPendingDocuments(i);
            QApplication::restoreOverrideCursor();
        });
    }
    // Label1 is created after the loop, but the lambdas use it only on a click, when construction
    // is already complete.
    Label1 = add<QLabel>("Label1", documents::PendingHeading(false), {240, 600, 8880, 255});
    List1 = add<lists::ListView>("List1", {240, 900, 8880, 4320});
    Label3 = add<QLabel>("Label3", QStringLiteral("Totale:"), {5520, 5340, 960, 255});
    Label2 = add<QLabel>("Label2", {6480, 5340, 1800, 255});
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    command1 = add<QPushButton>("command1",
                                QStringLiteral("Elimina dal presente elenco i documenti sospesi selezionati"),
                                {240, 5760, 6000, 405});
    // A fixed pitch keeps the heading's columns over the rows' columns.
    documents::UseFixedPitch(Label1, List1);
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The filter catches Return and Enter on the list; see eventFilter.
    List1->installEventFilter(this);

    connect(command1, &QPushButton::clicked, this, [this] { HideSelectedDocuments(); });
    connect(List1, &QAbstractItemView::doubleClicked, this, [this] { docsosp_visual(); });

    // The window opens on index 4, the delivery notes, which is also selectedKind's fallback.
    Option1.value(4)->setChecked(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ListPendingDocuments(4);
    QApplication::restoreOverrideCursor();
}

int DOCSOSP::selectedKind() const {
    for (auto it = Option1.cbegin(); it != Option1.cend(); ++it)
        if (it.value()->isChecked()) return it.key();
    // Reached only when no button is checked; the answer is the same kind shown at start.
    return 4;
}

bool DOCSOSP::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return or Enter opens the current document as a double-click does. The event is consumed
        // so the form does not also act on it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            docsosp_visual();
            return true;
        }
    }
    return windows::Form::eventFilter(watched, event);
}

void DOCSOSP::ListPendingDocuments(int option) {
    const documents::PendingKind* kind = documents::PendingKindOf(option);
    // An index with no known kind leaves the list and total as they were.
    if (!kind) return;
    if (kind->supplier) Label1->setText(documents::PendingHeading(true));
    documents::PendingList list = documents::ListPendingDocuments(*kind);
    // The rows move into a new source that replaces the previous one, and the total label follows
    // the new list.
    List1->setSource(std::make_unique<lists::VectorSource>(std::move(list.rows)));
    Label2->setText(FormatAmount(list.total));
}

void DOCSOSP::docsosp_visual() {
    const int row = List1->currentRow();
    if (row < 0) return;
    // The document key is the row's last 8 characters, so a row ending "…00001234" opens key
    // "00001234". A row with no text opens nothing.
    const QString key = List1->text(row).right(8);
    if (key.isEmpty()) return;
    documents::ShowDocumentView(key, documents::ViewOpening::ShowAnyway);
}

void DOCSOSP::HideSelectedDocuments() {
    QList<int> rows;
    for (const QModelIndex& i : List1->selectionModel()->selectedIndexes()) rows << i.row();
    if (rows.isEmpty()) {
        ShowMessage(QStringLiteral("Non è stato selezionato nessun documento"), MsgExclamation, QString());
        return;
    }
    if (ShowMessage(QString::fromUtf8(kHideQuestion), MsgYesNoDefaultNo, QString()) != AnswerYes) return;
    // Sorting puts the keys in the order the rows are shown, whatever order the selection was made
    // in.
    std::sort(rows.begin(), rows.end());
    QStringList keys;
    for (int r : rows) keys << List1->text(r).right(8);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // After hiding, the checked kind is listed again, so the hidden rows disappear and the total
    // is recomputed without them.
    documents::HidePendingDocuments(keys);
    ListPendingDocuments(selectedKind());
    QApplication::restoreOverrideCursor();
}

TAVRO_REGISTER_WINDOW(DOCSOSP)
