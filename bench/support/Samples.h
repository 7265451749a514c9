// Timing for the benchmark programs: time each call of a piece of work on its own, and summarise the
// samples (median, 99th percentile, mean, worst).
#pragma once

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

namespace bench {

struct Summary {
    double median = 0, p99 = 0, mean = 0, max = 0;
};

inline Summary Summarise(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    const double sum = std::accumulate(samples.begin(), samples.end(), 0.0);
    return {samples[samples.size() / 2], samples[(samples.size() - 1) * 99 / 100],
            sum / static_cast<double>(samples.size()), samples.back()};
}

// Seconds, scaled by `unit` (1e6 for microseconds), of each of `runs` calls of work(i).
template <class Work>
std::vector<double> TimeEach(int runs, double unit, Work work) {
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work(i);
        samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() *
                          unit);
    }
    return samples;
}

constexpr double kMilli = 1e3, kMicro = 1e6, kNano = 1e9;

}  // namespace bench
