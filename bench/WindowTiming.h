#pragma once
// How long a window takes to open as the operator sees it: made (its lists
// filled), shown and painted, offscreen.

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace benchtiming {

// The median, in milliseconds, of `rounds` openings of the window `make`
// gives; each is closed and deleted before the next.
inline double medianOpenMillis(const std::function<QWidget*()>& make, int rounds = 5) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> t;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        QWidget* w = make();
        w->show();
        w->repaint();
        QCoreApplication::processEvents();
        t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        w->close();
        delete w;
        QCoreApplication::processEvents();
    }
    std::nth_element(t.begin(), t.begin() + rounds / 2, t.end());
    return t[std::size_t(rounds / 2)];
}

}  // namespace benchtiming
