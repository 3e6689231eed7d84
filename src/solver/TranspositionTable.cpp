// Open-addressed key set for the search.
#include "solver/TranspositionTable.h"

#include <cstdlib>
#include <new>
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace solver {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

// Blocks from this size on are mapped apart from the heap.
bool IsLarge(size_t bytes) {
    return bytes >= 2 * kHugePage;
}

size_t RoundUpToHugePages(size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

void* AllocateLarge(size_t bytes) {
#if defined(__linux__)
    if (IsLarge(bytes)) {
        const size_t length = RoundUpToHugePages(bytes);
        // Map a huge page more than needed, then unmap the ends so the block starts on a boundary.
        void* mapped =
            mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        auto* start = static_cast<char*>(mapped);
        const auto address = reinterpret_cast<uintptr_t>(start);
        char* block = start + (kHugePage - address % kHugePage) % kHugePage;
        if (block > start) munmap(start, static_cast<size_t>(block - start));
        const size_t tail = static_cast<size_t>(start + length + kHugePage - (block + length));
        if (tail > 0) munmap(block + length, tail);
#if defined(MADV_HUGEPAGE)
        madvise(block, length, MADV_HUGEPAGE);
#endif
        return block;
    }
#endif
    void* p = std::malloc(bytes);
    if (!p) throw std::bad_alloc();
    return p;
}

void FreeLarge(void* p, size_t bytes) {
#if defined(__linux__)
    if (IsLarge(bytes)) {
        munmap(p, RoundUpToHugePages(bytes));
        return;
    }
#endif
    std::free(p);
}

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
