// What the stock movement windows share.
#include "warehouse/StockMovementWindows.h"

#include "deadlines/DeadlineWindows.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/ListViews.h"
#include "shared/State.h"

#include "shared/Window.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QRadioButton>
#include <QFont>
#include <QLabel>

namespace warehouse {

// Delegates wholly to the deadlines windows' preset, so both kinds of date field behave alike on
// entry.
void PresetWarehouseDate(DateField* field, std::function<void()> entered) {
    deadlines::PresetDateOnEntry(field, std::move(entered));
}

// The three forms a field takes when no date was typed: empty, the bare mask, or the mask already
// holding the fiscal year.
bool IsUnenteredDate(const QString& text) {
    return text.isEmpty() || text == QLatin1String("__/__/____") || text == G.DateMaskWithYear;
}

// The text is read again after the possible replacement, so an untouched field is checked as
// today's date.
bool LeaveWarehouseDate(DateField* field) {
    if (IsUnenteredDate(field->dateText())) field->setDateText(G.TodayText);
    QString date = field->dateText();
    return IsValidDateInYear(date);
}

// The order matches the buttons AddTypeFilter makes: index 0, with an empty type, lists every
// type.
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

TypeFilterButtons AddTypeFilter(QWidget* window, int left, std::function<void()> clicked) {
    TypeFilterButtons buttons{};
    auto* group = new QButtonGroup(window);
    // The six widths sum to 8200 twips; each button starts where the previous one ends, all at top
    // 270.
    const int widths[] = {900, 1000, 1100, 1500, 1700, 2000};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& o = TypeFilterOptions()[i];
        const windows::TwipsRect at{left, 270, widths[i], 255};
        buttons[i] = windows::Make<QRadioButton>(window, o.name, QString::fromUtf8(o.caption), at);
        left += widths[i];
        group->addButton(buttons[i]);
        QObject::connect(buttons[i], &QRadioButton::clicked, window, clicked);
    }
    buttons[0]->setChecked(true);
    return buttons;
}

// With no button checked the answer is empty, the same as "Tutti".
QString ChosenType(const TypeFilterButtons& buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return QString::fromLatin1(TypeFilterOptions()[i].type);
    return {};
}

QString MovementHeading() {
    return QStringLiteral("    Data     N. doc. Cliente/fornitore              Articolo             Quantità        Valore");
}

// Heading and list share one fixed font so the heading's columns line up over the lines; the
// indent of the frame width plus 2 lines the heading text up with the list's text.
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
