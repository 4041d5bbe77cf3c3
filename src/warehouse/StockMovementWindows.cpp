// What the stock movement windows share.
#include "warehouse/StockMovementWindows.h"

#include "deadlines/DeadlineWindows.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/ListViews.h"
#include "shared/State.h"

#include <QFocusEvent>
#include <QFont>
#include <QLabel>

namespace warehouse {

namespace {

class OperatorFocus : public QObject {
public:
    OperatorFocus(QObject* parent, QEvent::Type type, std::function<void()> run)
        : QObject(parent), type_(type), run_(std::move(run)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != type_) return false;
        switch (static_cast<QFocusEvent*>(e)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::ShortcutFocusReason:
            run_();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> run_;
};

}  // namespace

void OnOperatorLeave(QWidget* field, std::function<void()> run) {
    field->installEventFilter(new OperatorFocus(field, QEvent::FocusOut, std::move(run)));
}

void OnOperatorEnter(QWidget* field, std::function<void()> run) {
    field->installEventFilter(new OperatorFocus(field, QEvent::FocusIn, std::move(run)));
}

void PresetWarehouseDate(DateField* field, std::function<void()> entered) {
    deadlines::PresetDateOnEntry(field, std::move(entered));
}

bool IsUnenteredDate(const QString& text) {
    return text.isEmpty() || text == QLatin1String("__/__/____") || text == G.DateMaskWithYear;
}

bool LeaveWarehouseDate(DateField* field) {
    if (IsUnenteredDate(field->dateText())) field->setDateText(G.TodayText);
    QString date = field->dateText();
    return IsValidDateInYear(date);
}

const std::array<TypeFilterOption, 6>& TypeFilterOptions() {
    static const std::array<TypeFilterOption, 6> options = {{
        {"OptionT", "Tutti", ""},
        {"Option1", "Carico", "ca"},
        {"Option2", "Scarico", "sc"},
        {"Option3", "Reso clienti", "rc"},
        {"Option4", "Reso fornitori", "rf"},
        {"Option5", "Scarico generico", "sg"},
    }};
    return options;
}

QString MovementHeading() {
    return QStringLiteral("    Data     N. doc. Cliente/fornitore              Articolo             Quantità        Valore");
}

void SetUpMovementList(QLabel* heading, lists::ListView* list) {
    QFont fixed(QStringLiteral("Courier New"), 9);
    fixed.setStyleHint(QFont::TypeWriter);
    heading->setFont(fixed);
    heading->setTextFormat(Qt::PlainText);
    heading->setText(MovementHeading());
    heading->setIndent(list->frameWidth() + 2);
    list->setFont(fixed);
}

}  // namespace warehouse
