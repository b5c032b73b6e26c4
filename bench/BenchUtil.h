#pragma once

#include <QByteArray>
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

// Czech words in Windows-1250, as one line or as lines of a few words.
inline QByteArray longText(bool oneLine)
{
    const char* words[] = {"\xBEluou\xE8k\xFD",
                           "k\xF9\xF2",
                           "\xFAp\xECl",
                           "\xEF\xE1"
                           "belsk\xE9",
                           "\xF3"
                           "dy",
                           "Praha",
                           "m\xECsto",
                           "z\xE1pis"};
    QByteArray text;
    unsigned seed = 7;
    for (int word = 0; text.size() < 2 * 1024 * 1024 - 200; ++word) {
        seed = seed * 1103515245 + 12345;
        text += words[(seed >> 16) % 8];
        text += oneLine || word % 6 != 5 ? " " : "\r\n";
    }
    return text;
}
