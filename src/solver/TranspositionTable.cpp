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

TranspositionTable::TranspositionTable(size_t initialCapacity, bool withMarks, size_t maxKeys)
    : slots_(RoundUpToPowerOfTwo(initialCapacity), 0), mask_(slots_.size() - 1), maxKeys_(maxKeys) {
    if (withMarks) marks_.assign(slots_.size(), 0);
}

size_t TranspositionTable::Take(uint64_t key) {
    // Keep the load at or below one half so probe runs stay short, up to the last size.
    if ((size_ + 1) * 2 > slots_.size() && slots_.size() < maxKeys_) Grow();
    size_t i = static_cast<size_t>(key) & mask_;
    while (slots_[i] != 0) {
        if (slots_[i] == key) return i;
        i = (i + 1) & mask_;
    }
    slots_[i] = key;
    ++size_;
    return i;
}

bool TranspositionTable::Insert(uint64_t key) {
    if (key == 0) key = 1;
    const size_t before = size_;
    Take(key);
    return size_ != before;
}

uint32_t& TranspositionTable::Marks(uint64_t key) {
    if (key == 0) key = 1;
    return marks_[Take(key)];
}

const uint32_t* TranspositionTable::Find(uint64_t key) const {
    static const uint32_t kSeen = ~0u;
    if (key == 0) key = 1;
    for (size_t i = static_cast<size_t>(key) & mask_; slots_[i] != 0; i = (i + 1) & mask_)
        if (slots_[i] == key) return marks_.empty() ? &kSeen : &marks_[i];
    return nullptr;
}

void TranspositionTable::Grow() {
    std::vector<uint64_t, LargePageAllocator<uint64_t>> old;
    old.swap(slots_);
    std::vector<uint32_t, LargePageAllocator<uint32_t>> oldMarks;
    oldMarks.swap(marks_);
    slots_.assign(old.size() * 2, 0);
    if (!oldMarks.empty()) marks_.assign(slots_.size(), 0);
    mask_ = slots_.size() - 1;
    for (size_t k = 0; k < old.size(); ++k) {
        if (old[k] == 0) continue;
        size_t i = static_cast<size_t>(old[k]) & mask_;
        while (slots_[i] != 0) i = (i + 1) & mask_;
        slots_[i] = old[k];
        if (!oldMarks.empty()) marks_[i] = oldMarks[k];
    }
}

}  // namespace solver
