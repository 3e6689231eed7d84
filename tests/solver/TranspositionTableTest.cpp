// The seen-position table: it keeps every key it is given, and stops doubling at its last size so
// that a search bounded in positions stays within a bounded memory.
#include <gtest/gtest.h>

#include "solver/TranspositionTable.h"

namespace solver {
namespace {

uint64_t KeyOf(uint64_t i) {
    return (i + 1) * 0x9E3779B97F4A7C15ull;
}

TEST(TranspositionTable, StopsDoublingAtItsLastSizeAndFillsToThreeQuarters) {
    for (bool marks : {false, true}) {
        TranspositionTable table(16, marks, 64);
        uint64_t added = 0;
        while (!table.Full()) {
            if (marks)
                table.Marks(KeyOf(added)) |= 1;
            else
                EXPECT_TRUE(table.Insert(KeyOf(added)));
            ++added;
        }
        EXPECT_EQ(added, 48u) << "marks " << marks;
        EXPECT_EQ(table.Bytes(), 64u * (marks ? 12 : 8)) << "marks " << marks;
        for (uint64_t i = 0; i < added; ++i) ASSERT_NE(table.Find(KeyOf(i)), nullptr) << i;
        EXPECT_EQ(table.Find(KeyOf(added)), nullptr);
        if (!marks) {
            EXPECT_FALSE(table.Insert(KeyOf(3)));  // already there
        }
    }
}

}  // namespace
}  // namespace solver
