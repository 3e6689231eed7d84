// Open-addressed key set for the search.
#include "solver/TranspositionTable.h"

#include <algorithm>
#include <cassert>

namespace solver {

namespace {

size_t RoundUpToPowerOfTwo(size_t n) {
    size_t capacity = 16;
    while (capacity < n) capacity <<= 1;
    return capacity;
}

}  // namespace

TranspositionTable::TranspositionTable(size_t initialCapacity, bool withMarks, size_t maxKeys)
    : slots_(RoundUpToPowerOfTwo(initialCapacity), 0), mask_(slots_.size() - 1), withMarks_(withMarks) {
    if (withMarks) marks_.assign(slots_.size(), 0);
    // Three quarters of the last size hold maxKeys; rounded up to whole cache lines.
    // Past 2^32 slots the table just doubles.
    if (maxKeys < (uint64_t{1} << 31)) lastSlots_ = ((maxKeys + maxKeys / 3 + 1) + 7) / 8 * 8;
}

size_t TranspositionTable::Take(uint64_t key) {
    // Keep the load at or below one half so probe runs stay short, up to the last size.
    if (!last_ && (size_ + 1) * 2 > slots_.size()) Grow();
    const uint64_t stored = Stored(key);
    size_t i = Home(key);
    while (slots_[i] != 0) {
        if (Holds(i, stored)) return i;
        i = Next(i);
    }
    slots_[i] = stored;
    ++size_;
    return i;
}

bool TranspositionTable::Insert(uint64_t key) {
    if (key == 0) key = 1;
    const size_t before = size_;
    Take(key);
    return size_ != before;
}

size_t TranspositionTable::Slot(uint64_t key) {
    if (key == 0) key = 1;
    return Take(key);
}

bool TranspositionTable::Find(uint64_t key, uint32_t& marks) const {
    if (key == 0) key = 1;
    const uint64_t stored = Stored(key);
    for (size_t i = Home(key); slots_[i] != 0; i = Next(i))
        if (Holds(i, stored)) {
            marks = !withMarks_ ? ~0u : MarksAt(i);
            return true;
        }
    return false;
}

// Doubles the table, or, once the next doubling would come within a quarter of the last size, takes
// the last size at once: the table of the doubling before never lies beside the last one, which
// keeps the peak memory of a search that fills its budget at the last table and a quarter of it.
void TranspositionTable::Grow() {
    std::vector<uint64_t, LargePageAllocator<uint64_t>> old;
    old.swap(slots_);
    std::vector<uint32_t, LargePageAllocator<uint32_t>> oldMarks;
    oldMarks.swap(marks_);
    if (old.size() * 4 >= lastSlots_) {
        last_ = true;
        packed_ = withMarks_;
        slots_.assign(std::max(lastSlots_, old.size() * 2), 0);
    } else {
        slots_.assign(old.size() * 2, 0);
        if (withMarks_) marks_.assign(slots_.size(), 0);
        mask_ = slots_.size() - 1;
    }
    for (size_t k = 0; k < old.size(); ++k) {
        if (old[k] == 0) continue;
        size_t i = Home(old[k]);
        while (slots_[i] != 0) i = Next(i);
        if (packed_) {
            assert(oldMarks[k] <= kMarkMask);
            slots_[i] = Stored(old[k]) | oldMarks[k];
        } else {
            slots_[i] = old[k];
            if (withMarks_) marks_[i] = oldMarks[k];
        }
    }
}

}  // namespace solver
