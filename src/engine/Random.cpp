// xoshiro256** (Blackman and Vigna), its state filled from the seed by splitmix64; ranges are
// reduced without bias by rejecting the few raw values that would favour small results.
#include "engine/Random.h"

#include <chrono>

#include "engine/EngineContext.h"

namespace engine {
namespace {

struct RandomState {
    uint64_t s[4] = {0, 0, 0, 0};
    uint64_t seed = 0;
    bool seeded = false;
};

RandomState& State() {
    return EngineContext::Current().Get<RandomState>();
}

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

void EnsureSeeded() {
    if (State().seeded) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    Random::Seed(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
                 (static_cast<uint64_t>(ticks.count()) << 17));
}

// A value in [0, span), span > 0.
uint64_t Below(uint64_t span) {
    const uint64_t threshold = (0 - span) % span;  // 2^64 mod span
    for (;;) {
        const uint64_t r = Random::Next();
        if (r >= threshold) return r % span;
    }
}

}  // namespace

void Random::Seed(uint64_t seed) {
    RandomState& st = State();
    st.seed = seed;
    st.seeded = true;
    uint64_t x = seed;
    for (uint64_t& word : st.s) word = SplitMix64(x);
}

uint64_t Random::CurrentSeed() {
    EnsureSeeded();
    return State().seed;
}

uint64_t Random::Next() {
    EnsureSeeded();
    uint64_t* s = State().s;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    const int64_t lo = minInclusive;
    const int64_t hi = maxExclusive;
    if (lo == hi) return minInclusive;
    if (lo < hi) return static_cast<int>(lo + static_cast<int64_t>(Below(static_cast<uint64_t>(hi - lo))));
    return static_cast<int>(hi + 1 + static_cast<int64_t>(Below(static_cast<uint64_t>(lo - hi))));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
