#include "bank/MovementListWindows.h"

#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/Twips.h"
#include "shared/print/PrintDocument.h"
#include "shared/print/ReportPrinter.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QTableWidget>

namespace bank {

namespace {

class DateRules : public QObject {
public:
    DateRules(DateField* field, std::function<QString()> untouched, std::function<void()> left)
        : QObject(field), field_(field), untouched_(std::move(untouched)), left_(std::move(left)) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field_ && event->type() == QEvent::FocusIn) {
            field_->setDateText(G.DateMaskWithYear);
            field_->setCursorPosition(0);
        } else if (watched == field_ && event->type() == QEvent::FocusOut) {
            if (field_->isEmptyDate()) field_->setDateText(untouched_());
            if (left_) left_();
        }
        return false;
    }

private:
    DateField* field_;
    std::function<QString()> untouched_;
    std::function<void()> left_;
};

QFont FixedPitch() {
    QFont f(QStringLiteral("Courier New"), 9);
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

}  // namespace

void UseMovementDateField(DateField* field, std::function<QString()> untouched, std::function<void()> left) {
    new DateRules(field, std::move(untouched), std::move(left));
}

void SetUpMovementGrid(QTableWidget* grid, const QStringList& headings, const QList<int>& widthsTwips) {
    grid->setFont(FixedPitch());
    grid->setColumnCount(int(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < widthsTwips.size(); ++c) grid->setColumnWidth(c, twips(widthsTwips.at(c)));
    for (int c = 0; c < headings.size(); ++c)
        if (QTableWidgetItem* h = grid->horizontalHeaderItem(c))
            h->setTextAlignment((c >= 2 && c <= 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
}

void FillMovementGrid(QTableWidget* grid, const QList<QStringList>& rows) {
    grid->clearSpans();
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    int runStart = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows.at(r);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            if (c >= 2 && c <= 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
        // Movements of one date show it once.
        if (r > 0 && cells.value(0) == rows.at(r - 1).value(0)) continue;
        if (r - runStart > 1) grid->setSpan(runStart, 0, r - runStart, 1);
        runStart = r;
    }
    if (rows.size() - runStart > 1) grid->setSpan(runStart, 0, int(rows.size()) - runStart, 1);
}

void SetUpAccountChoice(QComboBox* combo) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(20);
    combo->addItems(AccountNamesForChoice());
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    if (QCompleter* c = combo->completer()) {
        c->setCompletionMode(QCompleter::InlineCompletion);
        c->setCaseSensitivity(Qt::CaseInsensitive);
    }
    if (QLineEdit* e = combo->lineEdit()) e->setMaxLength(30);
}

}  // namespace bank
