#pragma once
// The choice of a month or a quarter that the VAT position and the change of
// a settlement balance share: three groups of options, "Mensile" or
// "Trimestrale", the twelve months and the four quarters, one choice in each.

#include "vat/settlement/VatBalances.h"

#include <QList>
#include <QString>
#include <array>

class QRadioButton;
class QWidget;

namespace settlement {

// The options of a period choice, whatever their layout.
struct PeriodButtons {
    QRadioButton* monthly = nullptr;              // "Mensile"
    QRadioButton* quarterly = nullptr;            // "Trimestrale"
    std::array<QRadioButton*, 12> months{};       // January … December
    std::array<QRadioButton*, 4> quarters{};      // 1st … 4th
};

// The caption of month option `m` (1 … 12): the session's month name.
QString MonthCaption(int m);
// Chooses "Mensile", the month of `todayText` (dd/mm/yyyy; today when it is
// no date) and the quarter that holds it.
void SelectPeriodOf(const PeriodButtons& b, const QString& todayText);
// The period chosen: the month under "Mensile", the quarter under
// "Trimestrale".
Period ChosenPeriodOf(const PeriodButtons& b);

class PeriodChoice {
public:
    QRadioButton* Option1 = nullptr;            // "Mensile"
    QRadioButton* Option2 = nullptr;            // "Trimestrale"
    std::array<QRadioButton*, 12> mese{};       // mese1 … mese12: "Gennaio" … "Dicembre"
    std::array<QRadioButton*, 4> trim{};        // trim1 … trim4: "1°" … "4°"

    // Twips the three groups take in height, from the top given to make.
    static constexpr int kHeight = 2280;
    static constexpr int kWidth = 6120;

protected:
    // Makes the three groups on `parent`, the first at (`left`, `top`) twips,
    // the months in columns of a quarter above their quarter's option.
    void makePeriodChoice(QWidget* parent, int left, int top);
    // "Mensile", the month of `todayText` (dd/mm/yyyy) and its quarter.
    void selectPeriodOf(const QString& todayText);
    // The period chosen: the month under "Mensile", the quarter under
    // "Trimestrale".
    Period chosenPeriod() const;
    QList<QRadioButton*> periodOptions() const;
    PeriodButtons buttons() const { return {Option1, Option2, mese, trim}; }
};

}  // namespace settlement
