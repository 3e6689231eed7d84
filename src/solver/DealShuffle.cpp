// splitmix64 and the Fisher-Yates deal.
#include "solver/DealShuffle.h"

#include <utility>

namespace solver {

uint64_t DealShuffle::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint64_t DealShuffle::Below(uint64_t bound) {
    // Reject the top sliver of the range that would favour small values.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t value = Next();
    while (value >= limit) value = Next();
    return value % bound;
}

DeskCode DealShuffle::Deal(uint64_t seed) {
    DeskCode deal{};
    for (int i = 0; i < kCardCount; ++i) deal[i] = static_cast<uint8_t>(i);
    DealShuffle random(seed);
    for (int i = kCardCount - 1; i > 0; --i) {
        auto j = static_cast<int>(random.Below(static_cast<uint64_t>(i) + 1));
        std::swap(deal[i], deal[j]);
    }
    return deal;
}

}  // namespace solver
