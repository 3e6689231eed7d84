// The run's one random source. Seeded once per run (Seed(n) from --seed, otherwise from the clock
// on first use) so a run can be replayed exactly. The generator (xoshiro256**, seeded through
// splitmix64) and the range reduction are our own, so a seed gives the same numbers on every
// platform and standard library.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // The seed in use (seeding from the clock first when nothing was set), for logging a run.
    static uint64_t CurrentSeed();

    // An int in [minInclusive, maxExclusive); Range(a, a) is a. When min > max the result lies
    // in (maxExclusive, minInclusive], keeping each bound's meaning.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
    // 64 raw bits.
    static uint64_t Next();
};

}  // namespace engine
