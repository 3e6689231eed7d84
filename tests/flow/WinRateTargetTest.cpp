// The adaptive win-rate target: the level curves, and the target's moves over scripted series of
// winning-mode wins, draws (wins after the no-move notice) and losses at several levels, with the
// escalating steps, the floor, the reset and the 98 ceiling.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/FrameTest.h"
#include "flow/Helper.h"
#include "progress/Contains.h"

namespace {

using Enums::Streak::draw;
using Enums::Streak::lose;
using Enums::Streak::win;

// Checks how the stored win-rate target of a level moves with the player's results.
// GetLevelPercent gives each level its bounds, and AddWinrate uses them together with the stored
// streak to compute the next target. Both the target and the streak live in stored state, so each
// case sets its own start before adding outcomes.
class WinRateTargetTest : public FrameTest {};

TEST_F(WinRateTargetTest, LevelCurvesFollowTheirTable) {
    struct Case {
        int level, minWinrate, winRateToReset;
    };
    // The floor stops falling at 5, but the reset value has no lower limit: it reaches 0 at level
    // 361 and -10 at level 400.
    const std::vector<Case> cases = {{1, 50, 90},  {2, 50, 90},  {3, 49, 90},  {4, 49, 89},   {7, 48, 88},
                                     {10, 47, 88}, {20, 43, 85}, {50, 32, 78}, {100, 14, 65}, {125, 5, 59},
                                     {150, 5, 53}, {200, 5, 40}, {361, 5, 0},  {400, 5, -10}};
    for (const Case& c : cases) {
        const LevelCaculate bounds = Helper::GetLevelPercent(c.level);
        EXPECT_EQ(bounds.maxWinrate, 98) << c.level;
        EXPECT_EQ(bounds.minWinrate, c.minWinrate) << c.level;
        EXPECT_EQ(bounds.winRateToReset, c.winRateToReset) << c.level;
    }
}

TEST_F(WinRateTargetTest, TargetMovesOverScriptedSeries) {
    // outcomes and targets pair up by index. The streak lists wins, losses and draws in that
    // order, and an outcome of one kind clears the other two.
    struct Case {
        const char* name;
        int level;
        std::optional<int> start;  // nothing stored when empty
        std::vector<Enums::Streak> outcomes;
        std::vector<int> targets;  // after each outcome
        Streak streak;             // after the series
    };
    // A win takes 2 off. Losses in a row add 2, 4, 6, 8, 10 and draws 1, 2, 3, 4, 5, as those two
    // streaks stop at 5. A win that would pass the floor stops on it, and a win from the floor
    // jumps to the reset value: at level 1, 51 goes to 50, then to 90.
    const std::vector<Case> cases = {
        {"no target yet reads the reset value", 1, std::nullopt, {win, win}, {88, 86}, {2, 0, 0}},
        {"a win below the floor from the floor resets", 1, 50, {win}, {90}, {1, 0, 0}},
        {"a win below the floor from above stops at it", 1, 51, {win, win}, {50, 90}, {2, 0, 0}},
        {"losses escalate and stop at 98",
         1,
         60,
         {lose, lose, lose, lose, lose, lose},
         {62, 66, 72, 80, 90, 98},
         {0, 5, 0}},
        {"a win clears the loss streak", 1, 60, {lose, lose, win, lose}, {62, 66, 64, 66}, {0, 1, 0}},
        {"draws escalate by one to five",
         1,
         60,
         {draw, draw, draw, draw, draw, draw},
         {61, 63, 66, 70, 75, 80},
         {0, 0, 5}},
        {"a draw after losses starts its own streak", 1, 60, {lose, lose, draw}, {62, 66, 67}, {0, 0, 1}},
        {"97 and a loss of step 4 stores 98", 1, 93, {lose, lose, lose}, {95, 98, 98}, {0, 3, 0}},
        {"level 100: floor 14, reset 65", 100, 15, {win, win, win}, {14, 65, 63}, {3, 0, 0}},
        {"level 200: floor 5, reset 40", 200, 6, {win, win}, {5, 40}, {2, 0, 0}},
        {"level 400: the reset is below zero and holds", 400, 5, {win, lose}, {-10, -10}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the target and streak left by the previous case; otherwise the steps would start
        // from its streak.
        engine::Prefs::DeleteAll();
        if (c.start) Helper::SetCurrentWinrate(c.level, *c.start);
        EXPECT_EQ(Helper::GetCurrentWinrate(c.level), c.start ? *c.start : Helper::GetWinrateReset(c.level));
        std::vector<int> targets;
        for (Enums::Streak outcome : c.outcomes) {
            Helper::AddWinrate(c.level, outcome);
            targets.push_back(Helper::GetCurrentWinrate(c.level));
        }
        EXPECT_EQ(targets, c.targets);
        EXPECT_EQ(Contains::UserStreak(), c.streak) << Contains::UserStreak().ToString();
    }
}

TEST_F(WinRateTargetTest, StoredTargetNeverExceeds98) {
    for (int start : {96, 97, 98, 120}) {
        Helper::SetCurrentWinrate(1, start);
        // Four losses stored make the next one the fifth, with a step of 10: 96 would become 106
        // and is cut to 98. A start of 120, already above the ceiling, is brought down to it too.
        Contains::SetUserStreak({0, 4, 0});
        Helper::AddWinrate(1, lose);
        EXPECT_EQ(Helper::GetCurrentWinrate(1), 98) << start;
    }
}

}  // namespace
