// Open-addressed key set for the search.
#include "solver/TranspositionTable.h"

namespace solver {

namespace {

size_t RoundUpToPowerOfTwo(size_t n) {
    size_t capacity = 16;
    while (capacity < n) capacity <<= 1;
    return capacity;
}

}  // namespace

TranspositionTable::TranspositionTable(size_t initialCapacity)
    : slots_(RoundUpToPowerOfTwo(initialCapacity), 0), mask_(slots_.size() - 1) {}

bool TranspositionTable::Insert(uint64_t key) {
    if (key == 0) key = 1;
    // Keep the load at or below one half so probe runs stay short.
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    size_t i = static_cast<size_t>(key) & mask_;
    while (slots_[i] != 0) {
        if (slots_[i] == key) return false;
        i = (i + 1) & mask_;
    }
    slots_[i] = key;
    ++size_;
    return true;
}

void TranspositionTable::Grow() {
    std::vector<uint64_t> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, 0);
    mask_ = slots_.size() - 1;
    for (uint64_t key : old) {
        if (key == 0) continue;
        size_t i = static_cast<size_t>(key) & mask_;
        while (slots_[i] != 0) i = (i + 1) & mask_;
        slots_[i] = key;
    }
}

}  // namespace solver
