#pragma once
// What the stock movement windows share: the date field of the warehouse
// (entering shows the mask with the fiscal year, leaving it untouched takes
// today, a date outside the fiscal year is refused), the type filter of the
// view and the deletion, and their fixed-pitch heading and list.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class DateField;
class QLabel;
class QRadioButton;
class QWidget;
namespace lists {
class ListView;
}

namespace warehouse {

// Entering `field` shows the mask with the fiscal year, whatever it held;
// coming back from another window or a message is not entering it.
void PresetWarehouseDate(DateField* field, std::function<void()> entered = {});
// Leaving a warehouse date: an untouched field becomes today's date, then
// the date must be one of the fiscal year ("La data inserita non è valida"
// otherwise).  False when refused.
bool LeaveWarehouseDate(DateField* field);
// Whether a date field holds no date: empty, the empty mask or the mask
// with the fiscal year.
bool IsUnenteredDate(const QString& text);

// The type filter: OptionT "Tutti", Option1 "Carico", Option2 "Scarico",
// Option3 "Reso clienti", Option4 "Reso fornitori", Option5 "Scarico
// generico"; the type code each lists ("" every type).
struct TypeFilterOption {
    const char* name;
    const char* caption;
    const char* type;
};
const std::array<TypeFilterOption, 6>& TypeFilterOptions();
using TypeFilterButtons = std::array<QRadioButton*, 6>;
// Makes the six options on `window` in one row from `left` (twips), "Tutti"
// chosen, each click running `clicked`.
TypeFilterButtons AddTypeFilter(QWidget* window, int left, std::function<void()> clicked);
// The type code the chosen option lists ("" every type).
QString ChosenType(const TypeFilterButtons& buttons);

// The heading over the movement lines.
QString MovementHeading();
// A fixed-pitch heading label and list for the movement lines.
void SetUpMovementList(QLabel* heading, lists::ListView* list);

}  // namespace warehouse
