// The set of positions the search has already seen, keyed by a 64-bit hash of the canonical
// position. Open addressing with linear probing; keys only, no payload, so a seen position costs
// 16 bytes at the worst load before the table doubles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

class TranspositionTable {
public:
    explicit TranspositionTable(size_t initialCapacity = size_t{1} << 12);

    // Adds the key; false when it was already present.
    bool Insert(uint64_t key);

    // Asks the processor to fetch the key's slot, ahead of an Insert of the same key.
    void Prefetch(uint64_t key) const { __builtin_prefetch(&slots_[static_cast<size_t>(key) & mask_]); }

    size_t Size() const { return size_; }
    size_t Bytes() const { return slots_.size() * sizeof(uint64_t); }

private:
    void Grow();

    std::vector<uint64_t> slots_;  // 0 marks an empty slot; real keys are never 0
    size_t mask_ = 0;
    size_t size_ = 0;
};

}  // namespace solver
