/*
 * Lays out a period choice as three group boxes of radio options and reads it back through
 * PeriodButtons, so the same selecting and reading code serves any layout that fills that struct.
 * makePeriodChoice has to run before the other members, since they use the option pointers it
 * stores. selectPeriodOf checks "Mensile" plus the month and the quarter of the given date.
 * chosenPeriod reads the checked month and quarter and lets the "Trimestrale" option decide which
 * of the two ChosenPeriod uses.
 */
#include "vat/settlement/PeriodChoiceWindows.h"

#include "shared/State.h"
#include "shared/Window.h"
#include "vat/settlement/BalanceChange.h"

#include <QDate>
#include <QGroupBox>
#include <QRadioButton>

namespace settlement {

namespace {

const char* const kQuarterCaptions[4] = {"1°", "2°", "3°", "4°"};

// Twips between quarter columns: month index m sits in column m/3, so March (m=2) falls in column
// 0 and April (m=3) in column 1, above the options of quarters 1 and 2.
constexpr int kColumn = 1500;   // one quarter's column
constexpr int kOptionHeight = 285;
constexpr int kRowStep = 300;

// One choice per box: options that share a parent exclude one another.
QGroupBox* Box(QWidget* parent, const char* name, int left, int top, int height) {
    return windows::Make<QGroupBox>(parent, name, QString(), windows::TwipsRect{left, top, PeriodChoice::kWidth, height});
}

}  // namespace

QString MonthCaption(int m) {
    // An empty session name falls back to the number, so month 3 then reads "3".
    const QString& name = G.MonthNames[std::size_t(m)];
    return name.isEmpty() ? QString::number(m) : name;
}

void SelectPeriodOf(const PeriodButtons& b, const QString& todayText) {
    QDate today = QDate::fromString(todayText, QStringLiteral("dd/MM/yyyy"));
    if (!today.isValid()) today = QDate::currentDate();
    const int month = today.month();
    b.monthly->setChecked(true);
    // Month 5 checks months[4] and quarters[(5-1)/3], which is quarters[1], the 2nd quarter.
    b.months[std::size_t(month - 1)]->setChecked(true);
    b.quarters[std::size_t((month - 1) / 3)]->setChecked(true);
}

Period ChosenPeriodOf(const PeriodButtons& b) {
    // If no option in a group is checked, the period falls back to month 1 or quarter 1.
    int month = 1, quarter = 1;
    for (int m = 0; m < 12; ++m)
        if (b.months[std::size_t(m)]->isChecked()) month = m + 1;
    for (int q = 0; q < 4; ++q)
        if (b.quarters[std::size_t(q)]->isChecked()) quarter = q + 1;
    return ChosenPeriod(b.quarterly->isChecked(), month, quarter);
}

void PeriodChoice::makePeriodChoice(QWidget* parent, int left, int top) {
    QGroupBox* kind = Box(parent, "Frame1", left, top, 480);
    Option1 = windows::Make<QRadioButton>(kind, "Option1", QStringLiteral("Mensile"), {120, 105, 1380, kOptionHeight});
    Option2 = windows::Make<QRadioButton>(kind, "Option2", QStringLiteral("Trimestrale"),
                                          {120 + kColumn, 105, 1380, kOptionHeight});

    QGroupBox* months = Box(parent, "Frame2", left, top + 600, 1080);
    for (int m = 0; m < 12; ++m) {
        const QByteArray name = "mese" + QByteArray::number(m + 1);
        mese[m] = windows::Make<QRadioButton>(months, name.constData(), MonthCaption(m + 1),
                                              {120 + (m / 3) * kColumn, 90 + (m % 3) * kRowStep, 1380, kOptionHeight});
    }

    QGroupBox* quarters = Box(parent, "Frame3", left, top + 1800, 480);
    for (int q = 0; q < 4; ++q) {
        const QByteArray name = "trim" + QByteArray::number(q + 1);
        trim[q] = windows::Make<QRadioButton>(quarters, name.constData(), QString::fromUtf8(kQuarterCaptions[q]),
                                              {120 + q * kColumn, 105, 1380, kOptionHeight});
    }
}

void PeriodChoice::selectPeriodOf(const QString& todayText) { SelectPeriodOf(buttons(), todayText); }

Period PeriodChoice::chosenPeriod() const { return ChosenPeriodOf(buttons()); }

QList<QRadioButton*> PeriodChoice::periodOptions() const {
    QList<QRadioButton*> all{Option1, Option2};
    for (QRadioButton* r : mese) all << r;
    for (QRadioButton* r : trim) all << r;
    return all;
}

}  // namespace settlement
