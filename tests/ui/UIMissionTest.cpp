// The missions panel: each row shows the button of its state (Play, Claim, Done; Collect while a
// tier is reached) with its count, a claim pays the reward with the level rule, the tabs switch
// the lists, and a landscape screen puts the rows in two columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FrameTest.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/Helper.h"
#include "progress/Contains.h"
#include "progress/MissionManager.h"
#include "ui/UIMission.h"

namespace {

// Drives the missions panel against a live MissionManager and checks what the player would see. A
// test writes mission and tier state straight into the manager's records, opens the panel, lets
// frames pass and reads the rows back. The fixture wipes the saved preferences before it makes the
// manager and again after the test, so levels and progress do not carry over to the next one. The
// level rule is tested without a panel, through a batch of preference writes.
class UIMissionTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        engine::Prefs::DeleteAll();
        missions = engine::GameObject::Create("MissionManager")->AddComponent<MissionManager>();
        // The manager gets one frame before a test touches its lists.
        Step(1);
    }
    void TearDown() override {
        // The panel is reached through static calls, not held by the fixture, so it is closed here
        // whichever test opened it, and before the base class tears down.
        UIMission::CloseNow();
        engine::Prefs::DeleteAll();
        FrameTest::TearDown();
    }
    // A null button counts as hidden, so a row may lack one of its buttons and still be asked
    // about it.
    static bool Shown(const engine::ui::Button* button) {
        return button && button->gameObject()->activeSelf();
    }

    MissionManager* missions = nullptr;
};

TEST_F(UIMissionTest, EachRowShowsTheButtonOfItsState) {
    // An assertion that stops the test, since the next lines take references to elements 0 to 2.
    ASSERT_GE(missions->todaymisson.mission.size(), 3u);
    Mission& counting = missions->todaymisson.mission[0];
    Mission& fulfilled = missions->todaymisson.mission[1];
    Mission& collected = missions->todaymisson.mission[2];
    counting.require = 2;
    counting.current = 1;
    fulfilled.current = fulfilled.require;
    collected.current = collected.require;
    collected.isRerawd = true;
    // Called once all three records are set and before the panel opens. The references above are
    // read again after this call and after the claim, so the test relies on the vector keeping its
    // elements in place.
    missions->UpdateMission();
    Archievement& reached = missions->archievementData.achievements[0];
    // Progress stands exactly on the third threshold while the current tier index is 2: two tiers
    // are behind it, which gives two stars, and the third is ready to collect.
    reached.progress = reached.requres[2];
    reached.currentArchievement = 2;

    UIMission* panel = UIMission::ShowMission();
    Step(30);
    struct Case {
        size_t row;
        bool play, claim, done;
        std::string progress;
    };
    // Row 0 has current 1 of require 2, hence "1/2". The other two have current equal to require,
    // so their text repeats the same number on both sides.
    const Case cases[] = {
        {0, true, false, false, "1/2"},
        {1, false, true, false, std::to_string(fulfilled.require) + "/" + std::to_string(fulfilled.require)},
        {2, false, false, true, std::to_string(collected.require) + "/" + std::to_string(collected.require)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const UIMission::Row& row = panel->missionRows[c.row];
        // All three buttons are compared, so a row showing a second button next to the right one
        // fails too.
        EXPECT_EQ(Shown(row.play), c.play);
        EXPECT_EQ(Shown(row.claim), c.claim);
        EXPECT_EQ(Shown(row.done), c.done);
        EXPECT_EQ(row.progress->plainText(), c.progress);
    }
    const UIMission::Row& tier = panel->archievementRows[0];
    EXPECT_TRUE(Shown(tier.claim));
    int stars = 0;
    for (const engine::GameObject* star : tier.stars) stars += star->activeSelf() ? 1 : 0;
    EXPECT_EQ(stars, 2);
    EXPECT_EQ(tier.description->plainText(), MissionManager::Describe(reached));

    // A claim pays and turns the row to Done; the achievement tab shows its list alone.
    const int exp = Contains::CurrentExp();
    panel->OnClaimClick(1);
    // The plain sum holds only while the reward stays short of the level threshold; past it only
    // the surplus remains, as the next test shows.
    EXPECT_EQ(Contains::CurrentExp(), exp + fulfilled.reward);
    EXPECT_TRUE(Shown(panel->missionRows[1].done));
    panel->ClickTap(1);
    EXPECT_FALSE(panel->missionList->activeSelf());
    EXPECT_TRUE(panel->archievementList->activeSelf());
}

TEST_F(UIMissionTest, ARewardFillsTheBarWithTheLevelRule) {
    struct Case {
        int level, exp, reward, level2, exp2;
    };
    // Reaching the threshold is enough to rise: 340 + 60 = 400 leaves 0, and 390 + 150 = 540
    // leaves 140. In the last case 1 + 900 = 901 leaves 499, so level 2 takes 402, not 400.
    const Case cases[] = {
        {1, 1, 60, 1, 61},
        {1, 340, 60, 2, 0},  // exactly the threshold of 400
        {1, 390, 150, 2, 140},
        {2, 1, 900, 3, 499},  // one level per reward; the surplus waits for the next award
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        Contains::SetLevelAndExp(c.level, c.exp);
        engine::PreferenceStore::Batch batch;
        // The award goes into a batch first, so the level and experience are read back only after
        // the batch has been applied.
        UIMission::AddExpTo(batch, c.reward);
        engine::Prefs::Apply(batch);
        EXPECT_EQ(Contains::Level(), c.level2);
        EXPECT_EQ(Contains::CurrentExp(), c.exp2);
    }
}

TEST_F(UIMissionTest, ALandscapeScreenPutsTheRowsInTwoColumns) {
    UIMission* panel = UIMission::ShowMission();
    Step(30);
    // Reads the positions anew at each call, because Relayout moves the same rows.
    auto xs = [panel] {
        std::vector<float> x;
        for (const UIMission::Row& row : panel->missionRows)
            x.push_back(row.object->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x);
        return x;
    };
    // True asks for portrait, where the rows share x = 0; false asks for landscape.
    panel->Relayout(true);
    for (float x : xs()) EXPECT_EQ(x, 0);
    panel->Relayout(false);
    EXPECT_TRUE(panel->IsLandscape());
    const std::vector<float> landscape = xs();
    // Only the ends of the list are checked: the first row lies left of the portrait position and
    // the last one right of it.
    EXPECT_LT(landscape.front(), 0);
    EXPECT_GT(landscape.back(), 0);
}

}  // namespace
