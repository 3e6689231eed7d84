// What the server's load benchmarks share: percentiles of latencies and pinning to CPUs.
#pragma once

#include <sched.h>

#include <algorithm>
#include <vector>

namespace klondike_server::bench {

inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

// Pins this process (and the children it starts next) to CPUs first..first+count-1.
inline void Pin(int first, int count) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c = first; c < first + count; ++c) CPU_SET(c, &set);
    sched_setaffinity(0, sizeof set, &set);
}

}  // namespace klondike_server::bench
