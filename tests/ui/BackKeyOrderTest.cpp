// The back key's decision against a table of open-dialog combinations: nothing open asks to quit;
// the first of message, question, rating, statistics, leaderboard and how-to-play closes alone;
// otherwise theme, modes, settings and the calendar (when it allows it) all close; the daily
// trophy animation alone holds the key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/BackKeyOrder.h"

namespace {

using Action = BackKeyOrder::Action;
using Open = BackKeyOrder::Open;

Open With(const std::string& names) {
    Open o;
    auto has = [&](const char* n) {
        return (" " + names + " ").find(std::string(" ") + n + " ") != std::string::npos;
    };
    o.message = has("message");
    o.yesNo = has("yesno");
    o.rateUs = has("rateus");
    o.statistic = has("statistic");
    o.leaderBoard = has("leaderboard");
    o.howToPlay = has("howtoplay");
    o.theme = has("theme");
    o.mode = has("mode");
    o.setting = has("setting");
    o.calendar = has("calendar") || has("calendar+");
    o.calendarCanHide = has("calendar+");
    o.dailyAnim = has("dailyanim");
    o.mission = has("mission");
    o.levelMap = has("levelmap");
    return o;
}

struct Case {
    const char* open;
    std::vector<Action> expected;
};

TEST(BackKeyOrderTest, FollowsTheOrderForEachCombinationOfOpenDialogs) {
    const Case cases[] = {
        {"", {Action::ShowQuit}},
        {"message", {Action::ForceCloseMessage}},
        {"yesno", {Action::CloseNo}},
        {"message yesno", {Action::ForceCloseMessage}},
        {"yesno rateus statistic", {Action::CloseNo}},
        {"rateus statistic", {Action::CloseRateUs}},
        {"statistic leaderboard howtoplay", {Action::CloseStatistic}},
        {"leaderboard howtoplay setting", {Action::CloseLeaderBoard}},
        {"howtoplay setting mode", {Action::CloseHowToPlay}},
        // The mode-change notice over the settings screen: only the notice goes.
        {"setting message", {Action::ForceCloseMessage}},
        {"setting", {Action::CloseSetting}},
        {"mode", {Action::CloseMode}},
        {"theme", {Action::CloseTheme}},
        {"theme mode setting calendar+",
         {Action::CloseTheme, Action::CloseMode, Action::CloseSetting, Action::CloseCalendar}},
        // A calendar that may not be closed stays, and is still "something open": no quit.
        {"calendar", {}},
        {"calendar mode", {Action::CloseMode}},
        {"calendar+", {Action::CloseCalendar}},
        {"dailyanim", {}},
        {"dailyanim calendar+", {Action::CloseCalendar}},
        {"dailyanim message", {Action::ForceCloseMessage}},
        // The missions panel closes with the screens, and under a message only the message goes.
        {"mission", {Action::CloseMission}},
        {"mission message", {Action::ForceCloseMessage}},
        {"setting mission calendar+", {Action::CloseSetting, Action::CloseMission, Action::CloseCalendar}},
        // The level map closes with the screens too; a locked level's notice over it goes alone.
        {"levelmap", {Action::CloseLevelMap}},
        {"levelmap message", {Action::ForceCloseMessage}},
        {"mission levelmap calendar+", {Action::CloseMission, Action::CloseLevelMap, Action::CloseCalendar}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackKeyOrder::Decide(With(c.open)), c.expected) << "open: " << c.open;
}

}  // namespace
