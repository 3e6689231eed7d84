// What the server's load benchmarks share: their command line, the store their server runs on,
// percentiles of latencies and pinning to CPUs.
#pragma once

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "TempPostgres.h"

namespace klondike_server::bench {

// --store sqlite|postgresql, --clients N, --seconds N (counted, after a warm-up), --server-cpus N,
// --rate R (a benchmark's own pace; 0: as fast as it goes).
struct LoadArgs {
    std::string store = "sqlite";
    int clients = 0;
    int seconds = 10;
    int serverCpus = 4;
    double rate = 0;
};

inline LoadArgs ParseLoadArgs(int argc, char** argv, int defaultClients) {
    LoadArgs args;
    args.clients = defaultClients;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--store")
            args.store = argv[i + 1];
        else if (arg == "--clients")
            args.clients = std::atoi(argv[i + 1]);
        else if (arg == "--seconds")
            args.seconds = std::atoi(argv[i + 1]);
        else if (arg == "--server-cpus")
            args.serverCpus = std::atoi(argv[i + 1]);
        else if (arg == "--rate")
            args.rate = std::atof(argv[i + 1]);
    }
    return args;
}

// The server's store: a SQLite file in dir, or a fresh database of the shared throwaway
// PostgreSQL; empty (said on stderr) when PostgreSQL cannot be had.
inline std::string StoreUrl(const std::string& store, const std::string& dir, const std::string& file) {
    if (store != "postgresql") return "sqlite:" + dir + "/" + file;
    auto& pg = klondike_server::testing::TempPostgres::Shared();
    if (!pg.Skipped().empty() || !pg.Failed().empty()) {
        std::cerr << "no PostgreSQL: " << pg.Skipped() << pg.Failed() << "\n";
        return "";
    }
    return pg.NewDatabase();
}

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
