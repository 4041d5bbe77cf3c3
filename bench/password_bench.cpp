// One company password check as the password window makes it (the stored
// salted hash read back and the typed password hashed with the same work
// factor), right and wrong, the best of five tries each, against the target
// of a tenth of a second.

#include "shared/Passwords.h"

#include "MedianTiming.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using benchtiming::Clock;

double bestOfFive(const QString& typed, const QString& stored, bool expected) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        const bool ok = VerifyCompanyPassword(typed, stored);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (ok != expected) {
            std::fprintf(stderr, "password_bench: the check answered %d\n", int(ok));
            std::exit(1);
        }
        best = std::min(best, ms);
    }
    return best;
}

}  // namespace

int main() {
    const QString stored = HashCompanyPassword(QStringLiteral("tempo"));
    const double right = bestOfFive(QStringLiteral("tempo"), stored, true);
    const double wrong = bestOfFive(QStringLiteral("altro"), stored, false);
    std::printf("password check: right %.1f ms, wrong %.1f ms (target under 100 ms): %s\n", right, wrong,
                std::max(right, wrong) < 100 ? "met" : "MISSED");
    return 0;
}
