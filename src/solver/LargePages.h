// Memory for the transposition tables: large blocks straight from the system on 2 MB boundaries,
// with huge pages asked for, where the system maps anonymous memory (mmap); plain heap blocks
// elsewhere, and for small blocks. The table is read at random, and with small pages nearly every
// probe also misses the address cache. Mapping the blocks apart from the heap also gives them back
// to the system the moment they are freed, so a process that solves many deals does not keep the
// largest tables' memory.
#pragma once

#include <cstddef>

namespace solver {

void* AllocateLarge(size_t bytes);
void FreeLarge(void* p, size_t bytes);

// A standard allocator on AllocateLarge, for the tables' vectors.
template <typename T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(AllocateLarge(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { FreeLarge(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const LargePageAllocator<U>&) const {
        return true;
    }
};

}  // namespace solver
