// Large blocks for the transposition tables: mmap on 2 MB boundaries with huge pages asked for
// where the system has it, the heap elsewhere.
#include "solver/LargePages.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#if defined(__unix__)
#include <sys/mman.h>
#endif

#if defined(__unix__) && defined(MAP_ANONYMOUS)
#define KLONDIKE_SOLVER_MMAP 1
#else
#define KLONDIKE_SOLVER_MMAP 0
#endif

namespace solver {

namespace {

#if KLONDIKE_SOLVER_MMAP
constexpr size_t kHugePage = size_t{2} << 20;

// Blocks from this size on are mapped apart from the heap.
bool IsLarge(size_t bytes) {
    return bytes >= 2 * kHugePage;
}

size_t RoundUpToHugePages(size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}
#endif

}  // namespace

void* AllocateLarge(size_t bytes) {
#if KLONDIKE_SOLVER_MMAP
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
#if KLONDIKE_SOLVER_MMAP
    if (IsLarge(bytes)) {
        munmap(p, RoundUpToHugePages(bytes));
        return;
    }
#endif
    std::free(p);
}

}  // namespace solver
