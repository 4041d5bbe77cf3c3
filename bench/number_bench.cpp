// FormatNumber and the rounding routines against the routines they replaced
// (tests/support/NumbersReference.h: each double printed with "%.14e" and
// its digits rounded as text), on a mix of the values and masks the lists and
// prints meet: amounts in cents, results of VAT arithmetic, balances, counter
// numbers and quantities.  Checks first that both give the same texts, then
// prints "before X, now Y, ratio Z" (nanoseconds per call, the best of five
// passes over the mix) for each routine and whether FormatNumber is at least
// ten times faster.

#include "shared/Numbers.h"
#include "tests/support/NumbersReference.h"

#include "MedianTiming.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using benchtiming::Clock;
constexpr int kValues = 200000;
constexpr int kPasses = 5;

struct Call {
    double value;
    int mask;
};

const QString kMasks[] = {QStringLiteral("###,###,##0.00"), QStringLiteral("###,##0.00"), QStringLiteral("#0.00"),
                          QStringLiteral("00000000"), QStringLiteral("##,###,##0.000"), QStringLiteral("###")};

std::vector<Call> mix() {
    std::mt19937_64 rng(24);
    std::uniform_int_distribution<long long> cents(-5000000, 50000000);
    std::uniform_int_distribution<int> pick(0, 9), rate(0, 3);
    const double rates[] = {22, 10, 4, 5};
    std::vector<Call> calls;
    double balance = 0;
    for (int i = 0; i < kValues; ++i) {
        const double amount = double(cents(rng)) / 100.0;
        switch (pick(rng)) {
        case 0:
        case 1:
        case 2: calls.push_back({amount, 0}); break;                                 // an amount
        case 3: calls.push_back({amount * rates[rate(rng)] / 100.0, 0}); break;      // its VAT
        case 4: calls.push_back({amount / (1 + rates[rate(rng)] / 100.0), 2}); break;  // a net of a gross
        case 5: calls.push_back({balance += amount, 1}); break;                      // a running balance
        case 6: calls.push_back({double(i + 1), 3}); break;                          // a number
        case 7: calls.push_back({amount / 7.0, 4}); break;                           // a quantity
        case 8: calls.push_back({double(std::llabs(cents(rng)) % 1000), 5}); break;  // a count
        default: calls.push_back({0, 0}); break;                                     // an empty amount
        }
    }
    return calls;
}

template <class F> double bestNanos(const std::vector<Call>& calls, F&& f) {
    double best = 1e30;
    for (int p = 0; p < kPasses; ++p) {
        qsizetype sink = 0;
        const auto start = Clock::now();
        for (const Call& c : calls) sink += f(c);
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / double(calls.size());
        if (sink == -1) std::printf("%lld\n", static_cast<long long>(sink));
        best = std::min(best, ns);
    }
    return best;
}

void print(const char* what, double before, double now) {
    std::printf("%s: before %.0f ns, now %.0f ns, ratio %.1f\n", what, before, now, before / now);
}

}  // namespace

int main() {
    const std::vector<Call> calls = mix();
    for (const Call& c : calls)
        if (FormatNumber(c.value, kMasks[c.mask]) != reference::FormatNumber(c.value, kMasks[c.mask])) {
            std::fprintf(stderr, "number_bench: the two routines differ on %.17g\n", c.value);
            return 2;
        }
    std::printf("FormatNumber on a mix of %d values and %zu masks (the same texts from both)\n", kValues,
                std::size(kMasks));
    const double before = bestNanos(calls, [](const Call& c) { return reference::FormatNumber(c.value, kMasks[c.mask]).size(); });
    const double now = bestNanos(calls, [](const Call& c) { return FormatNumber(c.value, kMasks[c.mask]).size(); });
    print("FormatNumber", before, now);
    std::printf("    target at least 10x faster: %s\n", before / now >= 10 ? "met" : "MISSED");
    const double evenBefore =
        bestNanos(calls, [](const Call& c) { return qsizetype(reference::roundWith(c.value, 4, 2) != 0); });
    const double evenNow = bestNanos(calls, [](const Call& c) { return qsizetype(RoundHalfEven(c.value, 4) != 0); });
    print("RoundHalfEven to four decimals", evenBefore, evenNow);
    const double upBefore =
        bestNanos(calls, [](const Call& c) { return qsizetype(reference::roundWith(c.value, 2, 1) != 0); });
    const double upNow = bestNanos(calls, [](const Call& c) { return qsizetype(RoundCents(c.value) != 0); });
    print("RoundCents", upBefore, upNow);
    return 0;
}
