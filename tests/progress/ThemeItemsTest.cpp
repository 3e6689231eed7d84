// The theme items: the lock each item shows for the player's level and claims (a table over
// levels, claims and pack versus single item), the claim keys as stored, and item lists that
// match the generated art.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Prefs.h"
#include "progress/Contains.h"
#include "progress/ThemeItems.h"

namespace {

class ThemeItemsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::DeleteAll(); }
    void TearDown() override { engine::Prefs::DeleteAll(); }
};

TEST_F(ThemeItemsTest, LockFollowsLevelAndClaimForPacksAndSingleItems) {
    using Lock = ThemeItems::Lock;
    struct Case {
        int level, levelUnlock;
        bool claimed, pack;
        Lock lock;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, false, false, Lock::Open, ""},          // free: usable at once, no claim needed
        {5, 8, false, false, Lock::Locked, "Lv. 8"},   // below the level
        {5, 8, false, true, Lock::Locked, "Level 8"},  // a pack says it in full
        {7, 8, true, false, Lock::Locked, "Lv. 8"},    // a claim does not beat the level
        {8, 8, false, false, Lock::Claimable, "Unlock"},
        {9, 8, false, true, Lock::Claimable, "Unlock"},
        {8, 8, true, false, Lock::Open, ""},
        {30, 13, true, true, Lock::Open, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.levelUnlock));
        const Lock lock = ThemeItems::LockOf(c.level, c.levelUnlock, c.claimed);
        EXPECT_EQ(lock, c.lock);
        EXPECT_EQ(ThemeItems::LockText(lock, c.levelUnlock, c.pack), c.text);
    }
}

TEST_F(ThemeItemsTest, ClaimsAreStoredUnderTheirKeysAndReadBackPerItem) {
    EXPECT_EQ(Contains::ItemClaimKey(ThemeItems::kCardBackGround, 4), "UnlockItemCardBackGround4");
    EXPECT_EQ(Contains::ThemePackClaimKey(3), "UnlockItemThemeParkage3");
    const CardSlot& back = ThemeItems::CardbackData()[3];
    Contains::SetLevel(back.LevelUnlock);
    EXPECT_EQ(ThemeItems::SlotLock(ThemeItems::kCardBack, back), ThemeItems::Lock::Claimable);
    Contains::Claim(Contains::ItemClaimKey(ThemeItems::kCardBack, back.cardSlotID), back.cardSlotID);
    EXPECT_EQ(engine::Prefs::GetString("UnlockItemCardBack3", ""), "3");
    EXPECT_EQ(ThemeItems::SlotLock(ThemeItems::kCardBack, back), ThemeItems::Lock::Open);
    // The same id of another kind is a claim of its own.
    EXPECT_EQ(ThemeItems::SlotLock(ThemeItems::kCardBackGround, ThemeItems::CardbackgroundData()[3]),
              ThemeItems::Lock::Claimable);
}

TEST_F(ThemeItemsTest, ListsMatchTheArtAndKeepAccessibleFacesFree) {
    ASSERT_EQ(ThemeItems::CardfaceData().size(), 4u);
    ASSERT_EQ(ThemeItems::CardbackData().size(), 7u);
    ASSERT_EQ(ThemeItems::CardbackgroundData().size(), 7u);
    for (const char* kind : {ThemeItems::kCardFace, ThemeItems::kCardBack, ThemeItems::kCardBackGround}) {
        const auto& slots = ThemeItems::SlotsOf(kind);
        for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i].cardSlotID, static_cast<int>(i)) << kind;
    }
    // Large print and four colours.
    EXPECT_EQ(ThemeItems::CardfaceData()[1].LevelUnlock, 0);
    EXPECT_EQ(ThemeItems::CardfaceData()[2].LevelUnlock, 0);
    std::set<int> packIds;
    for (const ThemeData& pack : ThemeItems::themeData()) {
        EXPECT_TRUE(packIds.insert(pack.themPackID).second);
        EXPECT_LT(pack.cardFaceID, 4);
        EXPECT_LT(pack.CardBackID, 7);
        EXPECT_LT(pack.themeID, 7);
    }
    EXPECT_EQ(ThemeItems::themeData().front().themPackID, 0);
}

}  // namespace
