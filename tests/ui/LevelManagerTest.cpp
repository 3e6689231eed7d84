// The level display on the game clock: the thresholds and the experience of a win, the award
// sequence (when the experience is counted, the level-up, the carried surplus, when the finish
// action runs and the bar goes), awards in a row over several levels, the quiet award, and the
// bar shown alone.
#include <gtest/gtest.h>

#include <vector>

#include "core/FrameTest.h"
#include "engine/AnalyticsSink.h"
#include "engine/GameObject.h"
#include "flow/Helper.h"
#include "progress/Contains.h"
#include "ui/LevelManager.h"

namespace {

// Builds a LevelManager for each test, gives it awards and compares what it shows and stores with
// worked figures. Award restarts the frame count and At steps the clock to a time measured from
// that moment, so the At calls after one award must go forward in time. The level and experience
// live in Contains, outside the manager, so tests that need a known start set them first. The
// analytics events are drained during set-up, which leaves the level-up test only those of its own
// award.
class LevelManagerTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        level = LevelManager::Build();
        Step();
        engine::AnalyticsSink::Instance().TakeEvents();
    }
    // Runs the clock on to t seconds after the award began.
    void At(double seconds) {
        // The target counts from the award, not from the last call: At(2.0) followed by At(2.6)
        // runs only the frames between, and an earlier time runs none.
        const int target = FramesFor(seconds);
        while (frames_ < target) {
            Step();
            ++frames_;
        }
    }
    // Only the clock count restarts here. The finished counter keeps adding up, so a test that
    // gives several awards and checks it must zero it itself.
    void Award(int exp) {
        frames_ = 0;
        level->AddExp(exp, [this] { ++finished; });
    }

    LevelManager* level = nullptr;
    int finished = 0;
    int frames_ = 0;
};

TEST(LevelThresholds, GetEXPLevelFollowsTheCurveUpTo2000) {
    // The threshold climbs with the level until it meets the ceiling: 1985 at level 115, 2000 at
    // 116, and still 2000 at 500.
    const std::vector<std::pair<int, int>> table = {
        {1, 400},  {2, 402},  {3, 404},   {4, 407},    {5, 410},    {10, 431},   {20, 496},
        {30, 584}, {50, 818}, {75, 1200}, {100, 1667}, {115, 1985}, {116, 2000}, {500, 2000}};
    for (const auto& [lvl, threshold] : table)
        EXPECT_EQ(Helper::GetEXPLevel(lvl), threshold) << "level " << lvl;
}

TEST(LevelThresholds, AWinEarnsItsModesBasePlusTheScoreTermAtMost400) {
    using M = Enums::ModePlay;
    struct Case {
        M mode;
        int score, exp;
    };
    // The same mode earns more for a higher score: RandomMode gives 88 at 5000 and 109 at 10000.
    // Daily at 29000 stops at the limit of 400, and VegasMode covers a score below zero.
    const std::vector<Case> cases = {{M::WiningMode, 0, 85},      {M::RandomMode, 5000, 88},
                                     {M::RandomMode, 10000, 109}, {M::Daily, 20000, 382},
                                     {M::Daily, 29000, 400},      {M::Level, 8000, 101},
                                     {M::VegasMode, -52, 65},     {M::VegasMode, 16000, 133}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelManager::WinExp(c.mode, c.score), c.exp)
            << "mode " << static_cast<int>(c.mode) << " score " << c.score;
}

TEST_F(LevelManagerTest, AFreshPlayerSeesLevelOneAloneOnTheBar) {
    level->ShowOnLyLevel();
    EXPECT_TRUE(level->IsBarShown());
    EXPECT_EQ(level->Caption(), "LV. 1");
    EXPECT_EQ(level->BarMax(), 400);
    // A fresh player holds 1 experience, not 0, which is why other tests here begin from level 1
    // with 1.
    EXPECT_EQ(level->BarValue(), 1);
    EXPECT_FALSE(level->bg->activeSelf());
    EXPECT_EQ(level->StarsShown(), 0);
    level->OnHideExp();
    EXPECT_FALSE(level->IsBarShown());
}

// One award with the progress before and after it. The finish comes at 3.4 s when the bar fills
// once, and at 4.4 s when a surplus needs a second fill on the new level.
struct AwardCase {
    const char* name;
    int startLevel, startExp, award;
    int endLevel, endExp;
    const char* caption;  // once the bar has arrived
    int stars;            // flying while the burst plays
    double finishAt;      // seconds after the award began
};

TEST_F(LevelManagerTest, AnAwardCountsAfterTheBurstAndFinishesWhenTheBarArrives) {
    // The end values are start plus award, less the threshold once it is reached: 350 + 85 = 435,
    // and 435 - 400 leaves 35 on level 2; 1990 + 400 - 2000 leaves 390 on level 117.
    const std::vector<AwardCase> cases = {
        {"no level-up", 1, 1, 85, 1, 86, "LV. 1", 8, 3.4},
        {"a level-up carrying 35 into level 2", 1, 350, 85, 2, 35, "Level 2", 8, 4.4},
        {"exactly the threshold: no surplus, no second fill", 1, 315, 85, 2, 0, "Level 2", 8, 3.4},
        {"a small award shows no stars", 3, 10, 5, 3, 15, "LV. 3", 0, 3.4},
        {"the top threshold", 116, 1990, 400, 117, 390, "Level 117", LevelManager::kStarCount, 4.4},
    };
    for (const AwardCase& c : cases) {
        SCOPED_TRACE(c.name);
        Contains::SetLevelAndExp(c.startLevel, c.startExp);
        finished = 0;
        Award(c.award);
        EXPECT_TRUE(level->IsBarShown());
        EXPECT_TRUE(level->bg->activeSelf());
        // The award is counted somewhere between 2.0 and 2.6 s, so the stored experience is read
        // on both sides of that moment.
        At(2.0);
        EXPECT_EQ(Contains::CurrentExp(), c.startExp) << "counted before the stars burst";
        EXPECT_EQ(level->StarsShown(), c.stars);
        At(2.6);
        // Level and surplus are stored together, as soon as the award is counted.
        EXPECT_EQ(Contains::Level(), c.endLevel);
        EXPECT_EQ(Contains::CurrentExp(), c.endExp);
        // A tenth of a second either side pins the finish action to its time.
        At(c.finishAt - 0.1);
        EXPECT_EQ(finished, 0);
        At(c.finishAt + 0.1);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(level->Caption(), c.caption);
        EXPECT_FALSE(level->bg->activeSelf());
        EXPECT_TRUE(level->IsBarShown());
        if (c.endLevel > c.startLevel) EXPECT_EQ(level->BarValue(), c.endExp);
        // The bar outlasts the finish action for a moment, and the action must not run again as it
        // goes.
        At(c.finishAt + 0.6);
        EXPECT_FALSE(level->IsBarShown());
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(LevelManagerTest, ALevelUpIsAnnouncedOnceWithItsLevel) {
    // 400 + 100 passes level 4's threshold of 407, so this single award ends on level 5.
    Contains::SetLevelAndExp(4, 400);
    Award(100);
    At(5);
    int ups = 0;
    for (const engine::AnalyticsEvent& e : engine::AnalyticsSink::Instance().TakeEvents())
        if (e.name == "display_levelup_scrn") {
            ++ups;
            // Stops the test here if the count is wrong, since the next lines index the first
            // parameter.
            ASSERT_EQ(e.params.size(), 1u);
            EXPECT_EQ(e.params[0].first, "user_level");
            EXPECT_EQ(std::get<int64_t>(e.params[0].second), 5);
        }
    EXPECT_EQ(ups, 1);
}

TEST_F(LevelManagerTest, AwardsInARowCarryTheSurplusAcrossSeveralLevels) {
    Contains::SetLevelAndExp(1, 1);
    // Thresholds 400, 402, 404, 407: each award of 400 leaves what is over the threshold.
    const std::vector<std::pair<int, int>> after = {{2, 1}, {2, 401}, {3, 399}, {4, 395}, {5, 388}};
    for (const auto& [lvl, exp] : after) {
        Award(400);
        At(5);
        EXPECT_EQ(Contains::Level(), lvl);
        EXPECT_EQ(Contains::CurrentExp(), exp);
    }
}

TEST_F(LevelManagerTest, TheQuietAwardRaisesOneLevelAtATimeAndKeepsALargeSurplus) {
    Contains::SetLevelAndExp(1, 1);
    // 1 + 900 - 400 leaves 501 on level 2, already above its threshold of 402, yet the call stops
    // after one level. The award of 0 then takes the next step: 501 - 402 leaves 99 on level 3.
    const std::vector<std::pair<int, std::pair<int, int>>> steps = {
        {900, {2, 501}}, {0, {3, 99}}, {5, {3, 104}}};
    for (const auto& [exp, expected] : steps) {
        level->AddExpQuiet(exp);
        EXPECT_EQ(Contains::Level(), expected.first) << "after " << exp;
        EXPECT_EQ(Contains::CurrentExp(), expected.second) << "after " << exp;
    }
    EXPECT_FALSE(level->IsBarShown());
}

}  // namespace
