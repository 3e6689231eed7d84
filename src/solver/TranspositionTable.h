// The set of positions the search has already seen, keyed by a 64-bit hash of the canonical
// position. Open addressing with linear probing, load at most one half while the table doubles.
// A table made with `withMarks` also keeps a few bits beside each key, which the search uses to
// note the waste positions it has seen a position with. At its last size, which it fills up to
// three quarters, the table keeps the marks within the 8-byte slot, beside the part of the key the
// slot's place does not give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/LargePages.h"

namespace solver {

class TranspositionTable {
public:
    // Marks at most this many bits wide fit a table at its last size (waste positions 0..24).
    static constexpr int kMarkBits = 25;

    // The table doubles while it is well below its last size, then takes its last size, enough for
    // `maxKeys` keys at three quarters full (Full), so that a search bounded to `maxKeys` positions
    // never needs more memory than that and the table it leaves.
    // (A search holds an empty table until it starts, so the default is as small as it gets.)
    explicit TranspositionTable(size_t initialCapacity = 16, bool withMarks = false,
                                size_t maxKeys = SIZE_MAX);

    // Adds the key; false when it was already present.
    bool Insert(uint64_t key);

    // The slot of the key (a table made with marks), adding the key with no marks when it is new;
    // its marks are read and added through the slot until the next key is added.
    size_t Slot(uint64_t key);
    uint32_t MarksAt(size_t slot) const {
        return last_ ? static_cast<uint32_t>(slots_[slot] & kMarkMask) : marks_[slot];
    }
    void AddMarks(size_t slot, uint32_t marks) {
        if (last_)
            slots_[slot] |= marks;
        else
            marks_[slot] |= marks;
    }

    // Whether the key is in the table, and its marks (for a plain table the marks read as "seen",
    // all bits set).
    bool Find(uint64_t key, uint32_t& marks) const;

    // Asks the processor to fetch the key's slot, ahead of an Insert of the same key.
    void Prefetch(uint64_t key) const {
#if defined(__GNUC__)
        const size_t i = Home(key);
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
        return last_ && size_ * 4 >= slots_.size() * 3;
    }
    size_t Bytes() const {
        return slots_.size() * sizeof(uint64_t) + marks_.size() * sizeof(uint32_t);
    }

private:
    static constexpr uint64_t kMarkMask = (uint64_t{1} << kMarkBits) - 1;

    // Where the key's probe starts: its low bits while the table doubles; at the last size, whose
    // slot count need not be a power of two (and stays below 2^32), its high 32 bits scaled to
    // the slot count, so that the low bits are free to tell keys apart within the slot.
    size_t Home(uint64_t key) const {
        if (!last_) return static_cast<size_t>(key) & mask_;
        return static_cast<size_t>(((key >> 32) * slots_.size()) >> 32);
    }
    size_t Next(size_t i) const {
        return last_ ? (i + 1 == slots_.size() ? 0 : i + 1) : (i + 1) & mask_;
    }
    // What a slot at the last size holds for the key: with marks, a bit that says the slot is taken
    // (an empty slot is all zero) and the key's low 38 bits above it; without, the key itself.
    uint64_t Stored(uint64_t key) const {
        if (!packed_) return key;
        return (key << (kMarkBits + 1)) | (uint64_t{1} << kMarkBits);
    }
    bool Holds(size_t i, uint64_t stored) const {
        return (packed_ ? slots_[i] & ~kMarkMask : slots_[i]) == stored;
    }
    size_t Take(uint64_t key);  // the key's slot, taken for it if it was new
    void Grow();

    std::vector<uint64_t, LargePageAllocator<uint64_t>> slots_;  // 0 marks an empty slot; keys are never 0
    std::vector<uint32_t, LargePageAllocator<uint32_t>> marks_;  // beside slots_ while it doubles, or empty
    size_t mask_ = 0;
    size_t size_ = 0;
    size_t lastSlots_ = SIZE_MAX;  // the slot count of the last size
    bool withMarks_ = false;
    bool last_ = false;    // at the last size
    bool packed_ = false;  // at the last size with the marks in the slots
};

}  // namespace solver
