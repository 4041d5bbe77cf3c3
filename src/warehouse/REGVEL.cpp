// REGVEL: unloads sold goods piece by piece from their barcodes.
#include "warehouse/REGVEL.h"

#include "warehouse/ArticleLookup.h"

#include "shared/Dates.h"
#include "shared/ListViews.h"
#include "shared/Messages.h"
#include "shared/State.h"

#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Enter in the barcode field adds a line.
class EnterKey : public QObject {
public:
    // The filter is parented to text1, so it is deleted along with the field.
    EnterKey(QObject* parent, std::function<void()> run) : QObject(parent), run_(std::move(run)) {}

protected:
    // Only Return and Enter key presses are consumed, so the field never receives them; all other
    // events pass through.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        run_();
        return true;
    }

private:
    std::function<void()> run_;
};

}  // namespace

REGVEL::REGVEL(QWidget* parent)
    : windows::Form({.name = "REGVEL", .title = QStringLiteral("Registrazione veloce scarico"),
                     .twipsSize = {8880, 6720}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    // A fixed-pitch font keeps the column layout of QuickUnloadLineText aligned under the heading.
    QFont fixed(QStringLiteral("Courier New"), 9);
    fixed.setStyleHint(QFont::TypeWriter);
    Label1 = add<QLabel>("Label1", QStringLiteral("Codice a barre:"), {240, 300, 1560, 255});
    text1 = add<QLineEdit>("text1", {1800, 240, 2400, 315});
    text1->setMaxLength(13);
    Label2 = add<QLabel>("Label2", QStringLiteral("Listino:"), {4560, 300, 900, 255});
    Combo1 = add<QComboBox>("Combo1", {5460, 240, 960, 315});
    // Only the fifty price lists can be chosen.
    for (int n = warehouse::kFirstPriceList; n <= warehouse::kLastPriceList; ++n) Combo1->addItem(QString::number(n));
    // The first list, 1, is preselected.
    Combo1->setCurrentIndex(0);
    Label3 = add<QLabel>("Label3", {240, 780, 8400, 255});
    Label3->setFont(fixed);
    Label3->setTextFormat(Qt::PlainText);
    // "Articolo" padded to 36 columns puts "Prezzo" in columns 37 to 42, ending where each line's
    // price ends.
    Label3->setText(QStringLiteral("Articolo").leftJustified(36) + QStringLiteral("Prezzo"));
    List1 = add<lists::ListView>("List1", {240, 1050, 8400, 4440});
    List1->setFont(fixed);
    // Indents the heading by the list's frame so that it lines up with the rows.
    Label3->setIndent(List1->frameWidth() + 2);
    Label5 = add<QLabel>("Label5", QStringLiteral("Totale:"), {240, 5700, 900, 255});
    Label4 = add<QLabel>("Label4", {1140, 5700, 1800, 255});
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    OK = add<QPushButton>("OK", QStringLiteral("&Registra"), {3240, 6120, 1320, 405});
    Command3 = add<QPushButton>("Command3", QStringLiteral("&Elimina"), {4620, 6120, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("A&zzera"), {6000, 6120, 1320, 405});
    command1 = add<QPushButton>("command1", QStringLiteral("&Annulla"), {7380, 6120, 1320, 405});

    text1->installEventFilter(new EnterKey(text1, [this] { AddQuickUnloadLine(); }));
    connect(OK, &QPushButton::clicked, this, [this] { RegisterQuickUnload(); });
    connect(Command3, &QPushButton::clicked, this, [this] { RemoveQuickUnloadLine(); });
    connect(Command2, &QPushButton::clicked, this, [this] { ClearQuickUnloadList(); });
    connect(command1, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// Rebuilds every row from lines_. An index outside the list, such as -1, selects nothing. The
// total is refreshed every time.
void REGVEL::showLines(int selected) {
    QStringList texts;
    for (const auto& l : lines_) texts << warehouse::QuickUnloadLineText(l);
    List1->setRows(texts);
    if (selected >= 0 && selected < int(lines_.size())) {
        List1->setCurrentRow(selected);
        List1->scrollTo(List1->listModel()->index(selected, 0));
    }
    Label4->setText(warehouse::QuickUnloadTotalText(lines_));
}

// An empty barcode does nothing. An unknown barcode beeps and leaves the code in the field.
void REGVEL::AddQuickUnloadLine() {
    const QString barcode = text1->text();
    if (barcode.isEmpty()) return;
    ArticleRecord article;
    if (warehouse::FindArticle(warehouse::kBarcodeIndex, barcode, article) != vmx::Ok) {
        Beep();
        text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The price of the list chosen now: lines already listed keep theirs.
    const auto line = warehouse::QuickUnloadLineFor(article, Combo1->currentText().toInt());
    // Combo text that is not a number reads as 0 and is refused here, with the focus moved to the
    // list choice.
    if (!line) {
        Beep();
        Combo1->setFocus(Qt::OtherFocusReason);
        return;
    }
    lines_.push_back(*line);
    // The new line is selected and scrolled into view.
    showLines(int(lines_.size()) - 1);
    text1->clear();
    text1->setFocus(Qt::OtherFocusReason);
}

void REGVEL::RemoveQuickUnloadLine() {
    const int row = List1->currentRow();
    // A line is removed only if it is both current and selected; otherwise the button beeps.
    if (row < 0 || !List1->isRowSelected(row) || row >= int(lines_.size())) {
        Beep();
        return;
    }
    lines_.erase(lines_.begin() + row);
    showLines(-1);
}

void REGVEL::clearAll() {
    lines_.clear();
    List1->clear();
    text1->clear();
    Label4->clear();
    text1->setFocus(Qt::OtherFocusReason);
}

void REGVEL::ClearQuickUnloadList() {
    // The default answer is No; only Yes clears the list.
    if (ShowMessage(QStringLiteral("Azzerare tutto  ?"), MsgYesNoDefaultNo, QStringLiteral("Tavro")) == AnswerYes)
        clearAll();
}

void REGVEL::RegisterQuickUnload() {
    if (lines_.empty()) return;
    // A posting that fails has been reported, and nothing of the list was
    // posted: the list stays to be registered again.
    if (warehouse::RegisterQuickUnload(lines_, DateToKey(G.TodayText)) != vmx::Ok) return;
    clearAll();
}

TAVRO_REGISTER_WINDOW(REGVEL)
