// The seen-position table: it keeps every key it is given with its marks, and takes its last size
// once it comes near, so that a search bounded in positions stays within a bounded memory.
#include <gtest/gtest.h>

#include "solver/TranspositionTable.h"

namespace solver {
namespace {

uint64_t KeyOf(uint64_t i) {
    return (i + 1) * 0x9E3779B97F4A7C15ull;
}

uint32_t MarksOf(uint64_t i) {
    return static_cast<uint32_t>(1u << (i % TranspositionTable::kMarkBits)) | 1u;
}

TEST(TranspositionTable, KeepsEveryKeyAndItsMarksUpToItsLastSize) {
    // 1 000 keys: the table doubles from 16 slots, takes its last size of 1 336 slots (8 bytes
    // each, marks or not) and is full at three quarters of it, with room for every key asked for.
    for (bool marks : {false, true}) {
        TranspositionTable table(16, marks, 1000);
        uint64_t added = 0;
        while (!table.Full()) {
            if (marks) {
                table.AddMarks(table.Slot(KeyOf(added)), MarksOf(added));
            } else {
                EXPECT_TRUE(table.Insert(KeyOf(added)));
            }
            ++added;
        }
        EXPECT_GE(added, 1000u) << "marks " << marks;
        EXPECT_EQ(table.Bytes(), 1336u * 8) << "marks " << marks;
        for (uint64_t i = 0; i < added; ++i) {
            uint32_t found = 0;
            ASSERT_TRUE(table.Find(KeyOf(i), found)) << i;
            if (marks) {
                ASSERT_EQ(found, MarksOf(i)) << i;
            }
        }
        uint32_t found = 0;
        EXPECT_FALSE(table.Find(KeyOf(added), found));
        if (!marks) {
            EXPECT_FALSE(table.Insert(KeyOf(3)));  // already there
        }
    }
}

TEST(TranspositionTable, KeysThatDifferOnlyInTheirLowBitsStayApart) {
    // At the last size the slot's place comes from a key's high bits and the slot keeps its low
    // ones: keys alike in their high bits must still be told apart, and a key whose low bits are
    // all zero, kept without marks, is still there.
    TranspositionTable table(16, true, 200);
    for (uint64_t i = 0; i < 100; ++i) table.Slot(0x1234000000000000ull + (i << 40));
    for (uint64_t i = 0; i < 100; ++i) table.AddMarks(table.Slot(0xABCD000000000000ull + i), 1u << (i % 25));
    for (uint64_t i = 0; i < 100; ++i) {
        uint32_t found = 0;
        ASSERT_TRUE(table.Find(0xABCD000000000000ull + i, found)) << i;
        EXPECT_EQ(found, 1u << (i % 25)) << i;
        ASSERT_TRUE(table.Find(0x1234000000000000ull + (i << 40), found)) << i;
        EXPECT_EQ(found, 0u) << i;
    }
}

}  // namespace
}  // namespace solver
