// The instalments of a printed document, by the calendar.
#include "layouts/Instalments.h"

#include <gtest/gtest.h>

using namespace layouts;

namespace {
// The payment kind is set to a non-empty value because a term with an empty kind yields no dates.
PaymentTermRecord term(int count, int months, int dayRule = 0, int august = 0, int skipAugust = 0) {
    PaymentTermRecord t;
    t.paymentKind = QStringLiteral("rb");
    t.instalmentCount = qint16(count);
    t.firstDueMonths = qint16(months);
    t.dueDayRule = qint16(dayRule);
    t.augustRule = qint16(august);
    t.skipAugust = qint16(skipAugust);
    return t;
}
}  // namespace

TEST(Instalments, AmountsAddUpToTheTotal) {
    // 1000.50 over 3 instalments gives 333 for each, and the 1.50 left over goes to the first,
    // making 334.50. The unused fourth slot stays at 0 with no date.
    const DocumentInstalments d = PlanDocumentInstalments(1000.50, QStringLiteral("10/01/2024"), term(3, 1));
    EXPECT_DOUBLE_EQ(d.amounts[1], 334.50);
    EXPECT_DOUBLE_EQ(d.amounts[2], 333);
    EXPECT_DOUBLE_EQ(d.amounts[3], 333);
    EXPECT_DOUBLE_EQ(d.amounts[4], 0);
    EXPECT_EQ(d.dates[4], QString());
    // A count of 0 makes one instalment "a vista" for the whole amount.
    const DocumentInstalments sight = PlanDocumentInstalments(50, QStringLiteral("10/01/2024"), term(0, 0));
    EXPECT_EQ(sight.dates[1], QStringLiteral("a vista"));
    EXPECT_DOUBLE_EQ(sight.amounts[1], 50);
    PaymentTermRecord none = term(2, 1);
    none.paymentKind.clear();
    EXPECT_EQ(PlanDocumentInstalments(50, QStringLiteral("10/01/2024"), none).dates[1], QString());
}

TEST(Instalments, DueDatesFollowTheCalendarAndTheRules) {
    const struct {
        const char* date;
        PaymentTermRecord t;
        const char* first;
        const char* second;
    } cases[] = {
        {"31/01/2012", term(2, 1), "29/02/12", "31/03/12"},
        {"31/01/2013", term(2, 1), "28/02/13", "31/03/13"},
        {"31/01/2024", term(2, 1), "29/02/24", "31/03/24"},  // the calendar's leap year
        {"31/01/2100", term(2, 1), "28/02/00", "31/03/00"},
        {"20/07/2023", term(2, 1, 0, 0, 1), "20/09/23", "20/10/23"},
        {"20/03/2023", term(2, 1, 15), "15/05/23", "15/06/23"},
        {"10/03/2023", term(1, 1, 15), "15/04/23", ""},
        {"10/11/2023", term(1, 1, 0, 2), "15/01/24", ""},
        {"10/07/2023", term(1, 1, 0, 1), "31/08/23", ""},
        {"05/03/2023", term(2, 1, 30), "30/04/23", "31/05/23"},
        {"05/01/2024", term(1, 1, 30), "28/02/24", ""},
    };
    for (const auto& c : cases) {
        const DocumentInstalments d = PlanDocumentInstalments(100, QLatin1String(c.date), c.t);
        EXPECT_EQ(d.dates[1], QLatin1String(c.first)) << c.date;
        EXPECT_EQ(d.dates[2], QLatin1String(c.second)) << c.date;
    }
}
