// Our own deterministic shuffle, used by `klondike-solve --seed`, the benchmark and the deal
// generator: seed N always gives the same deal on every platform. A splitmix64 stream seeded
// with N drives a Fisher-Yates shuffle of the card numbers 0..51 (from the last position down,
// each swap partner drawn without modulo bias); the result is read in deal-file order.
#pragma once

#include <cstdint>

#include "solver/Position.h"

namespace solver {

class DealShuffle {
public:
    explicit DealShuffle(uint64_t seed) : state_(seed) {}

    uint64_t Next();                 // the next 64 random bits
    uint64_t Below(uint64_t bound);  // uniform in 0..bound-1, bound > 0
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }  // uniform in [0, 1)

    static DeskCode Deal(uint64_t seed);

private:
    uint64_t state_;
};

}  // namespace solver
