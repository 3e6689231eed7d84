// The set of positions the search has already seen, keyed by a 64-bit hash of the canonical
// position. Open addressing with linear probing, 8 bytes a slot, load at most one half before the
// table doubles. A table made with `withMarks` also keeps 32 bits beside each key, which the
// search uses to note the waste positions it has seen a position with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/LargePages.h"

namespace solver {

class TranspositionTable {
public:
    // The table doubles until it has at least `maxKeys` slots; from then on it fills up to three
    // quarters (Full), so that a search bounded to `maxKeys` positions never needs the memory of
    // the next doubling, old and new slots side by side.
    explicit TranspositionTable(size_t initialCapacity = size_t{1} << 12, bool withMarks = false,
                                size_t maxKeys = SIZE_MAX);

    // Adds the key; false when it was already present.
    bool Insert(uint64_t key);

    // The marks of the key (a table made with marks), adding the key with no marks when it is new.
    uint32_t& Marks(uint64_t key);

    // The marks of the key, or null when it is not in the table (for a plain table the marks read
    // as "seen", all bits set).
    const uint32_t* Find(uint64_t key) const;

    // Asks the processor to fetch the key's slot, ahead of an Insert of the same key.
    void Prefetch(uint64_t key) const {
#if defined(__GNUC__)
        const size_t i = static_cast<size_t>(key) & mask_;
        __builtin_prefetch(&slots_[i]);
        if (!marks_.empty()) __builtin_prefetch(&marks_[i]);
#else
        (void)key;
#endif
    }

    size_t Size() const {
        return size_;
    }
    // No key may be added any more (at its last size, three quarters of the slots are taken).
    bool Full() const {
        return size_ * 4 >= slots_.size() * 3;
    }
    size_t Bytes() const {
        return slots_.size() * sizeof(uint64_t) + marks_.size() * sizeof(uint32_t);
    }

private:
    size_t Take(uint64_t key);  // the key's slot, taken for it if it was new
    void Grow();

    std::vector<uint64_t, LargePageAllocator<uint64_t>> slots_;  // 0 marks an empty slot; keys are never 0
    std::vector<uint32_t, LargePageAllocator<uint32_t>> marks_;  // beside slots_, or empty
    size_t mask_ = 0;
    size_t size_ = 0;
    size_t maxKeys_ = SIZE_MAX;
};

}  // namespace solver
