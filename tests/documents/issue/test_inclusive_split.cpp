// The one VAT-inclusive split of the program: the documents, the receipts
// summary and the registrations' takings take taxable amount and VAT out of
// a gross amount the same way, one-cent rule included.

#include "registrations/common/Entry.h"
#include "shared/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(InclusiveSplit, OneCentRule) {
    const struct {
        double gross, rate, taxable, vat;
    } cases[] = {
        {122.00, 22, 100.00, 22.00}, {10.06, 22, 8.24, 1.82}, {2.02, 22, 1.65, 0.37}, {100.00, 22, 81.97, 18.03},
        {0.50, 22, 0.41, 0.09},      {45.50, 0, 45.50, 0},    {-122.00, 22, -100.00, -22.00}, {0, 22, 0, 0},
        {104.00, 4, 100.00, 4.00},   {11.00, 10, 10.00, 1.00},
    };
    for (const auto& c : cases) {
        const InclusiveSplit s =
            SplitVatInclusive(FixedPointAmount::fromDouble(c.gross), FixedPointAmount::fromDouble(c.rate));
        EXPECT_EQ(s.taxable, FixedPointAmount::fromDouble(c.taxable)) << c.gross << " at " << c.rate;
        EXPECT_EQ(s.vat, FixedPointAmount::fromDouble(c.vat)) << c.gross << " at " << c.rate;
    }
}

// The split worked out in doubles, step by step, as the registrations
// always took it: the reference the fixed-point routine must meet.
registrations::Split splitInDoubles(double gross, double rate) {
    const auto currency = [](double v) { return RoundHalfEven(v, 4); };
    const double g = currency(gross);
    const double net = std::floor((g / (1 + rate / 100.0) + 0.005) * 100.0) / 100.0;
    const double p = currency(net * rate / 100.0);
    const double w = std::floor(100.0 * p + 0.5) / 100.0;
    if (currency(net + w - g) == 0.01) return {currency(g - w), w};
    return {net, currency(g - net)};
}

TEST(InclusiveSplit, AgreesWithTheSplitInDoublesForEveryCent) {
    // Every gross amount from -300.00 to 300.00 at the rates in use.
    int compared = 0;
    for (double rate : {4.0, 5.0, 10.0, 22.0}) {
        for (int cents = -30000; cents <= 30000; ++cents) {
            const double gross = cents / 100.0;
            const InclusiveSplit s =
                SplitVatInclusive(FixedPointAmount::fromDouble(gross), FixedPointAmount::fromDouble(rate));
            const registrations::Split r = splitInDoubles(gross, rate);
            const registrations::Split e = registrations::ExtractVat(gross, rate);
            ASSERT_EQ(e.taxable, s.taxable.toDouble()) << "the registrations split the same way";
            ASSERT_EQ(e.vat, s.vat.toDouble());
            ASSERT_EQ(s.taxable, FixedPointAmount::fromDouble(r.taxable)) << gross << " at " << rate;
            ASSERT_EQ(s.vat, FixedPointAmount::fromDouble(r.vat)) << gross << " at " << rate;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 4 * 60001);
}

}  // namespace
