#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

// The times of several runs of one piece of work, in milliseconds.
struct Figures {
    std::vector<double> all;

    void add(double ms) { all.push_back(ms); }
    double min() const { return *std::min_element(all.begin(), all.end()); }
    double median()
    {
        std::sort(all.begin(), all.end());
        return all[all.size() / 2];
    }
};

inline double elapsedMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}
