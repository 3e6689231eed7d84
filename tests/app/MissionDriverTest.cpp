// Missions through the driver, as a player meets them: wins in a mode fill that mode's mission
// and achievement, the HUD's missions button opens the panel and carries a mark while something
// can be collected, a claim pays its experience once (the level bar's record moves, a second
// claim pays nothing), and a restart with the same data folder keeps all of it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverScript.h"
#include "flow/Helper.h"

using nlohmann::json;

namespace {

class MissionDriverTest : public driverscript::DriverScript {
protected:
    static void Win(std::vector<json>& script, const std::string& mode) {
        script.push_back({{"cmd", "deal"}, {"mode", mode}, {"draw", 1}});
        script.push_back({{"cmd", "testpanel"}, {"action", "Win now"}});
        // The win dialog counts the win once its award has played.
        script.push_back({{"cmd", "wait"}, {"seconds", 7}});
    }
    // The experience earned in all: the thresholds of the levels left behind and the bar's fill.
    static int TotalExp(const json& state) {
        int total = state["level"]["exp"];
        for (int level = 1; level < state["level"]["level"].get<int>(); ++level)
            total += Helper::GetEXPLevel(level);
        return total;
    }
    static size_t State(std::vector<json>& script) {
        script.push_back({{"cmd", "state"}});
        return script.size() - 1;
    }
};

TEST_F(MissionDriverTest, WinsFillTheirMissionAndAClaimPaysOnceAndSurvivesARestart) {
    // The player's stored achievements replace the game's set: one, whose first tier is two
    // random wins (the level's achievement would follow the developer panel's large awards).
    const std::string stored =
        R"({"achievements":[{"id":0,"iconID":0,"descriptions":"Win {0} random deals","reward":90,)"
        R"("require":0,"progress":0,"currentArchievement":0,"requres":[2,4,6,8,10,12],)"
        R"("isFinish":false,"isRerawd":false}]})";
    ASSERT_TRUE(Run({{{"cmd", "until"}, {"state", "Playing"}},
                     {{"cmd", "setprefs"}, {"values", {{"ArchievementData", stored}}}}})
                    .back()
                    .value("ok", false));

    std::vector<json> script = {{{"cmd", "until"}, {"state", "Playing"}}};
    const size_t fresh = State(script);
    Win(script, "RandomMode");
    const size_t oneWin = State(script);
    Win(script, "RandomMode");
    Win(script, "VegasMode");
    // A new deal: the table takes touches again, so the HUD's button opens the panel.
    script.push_back({{"cmd", "deal"}, {"mode", "RandomMode"}, {"draw", 1}});
    const size_t filled = State(script);
    script.push_back({{"cmd", "hud"}, {"press", "missions"}});
    script.push_back({{"cmd", "wait"}, {"seconds", 1}});
    const size_t opened = State(script);
    script.push_back({{"cmd", "missions"}, {"claim", 0}});
    const size_t claimed = State(script);
    script.push_back({{"cmd", "press"}, {"button", "dialog:OK"}});
    script.push_back({{"cmd", "wait"}, {"seconds", 1}});
    script.push_back({{"cmd", "missions"}, {"claim", 0}});
    const size_t twice = State(script);
    script.push_back({{"cmd", "missions"}, {"claim", 2}});
    script.push_back({{"cmd", "press"}, {"button", "dialog:OK"}});
    script.push_back({{"cmd", "missions"}, {"tab", 1}, {"collect", 0}});
    script.push_back({{"cmd", "press"}, {"button", "dialog:OK"}});
    script.push_back({{"cmd", "wait"}, {"seconds", 1}});
    const size_t allClaimed = State(script);
    const std::vector<json> a = Run(script);
    for (const json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump().substr(0, 400);

    const json& start = a[fresh]["missions"];
    EXPECT_EQ(start["missions"][0]["current"], 0);
    EXPECT_FALSE(start["collectable"]);
    EXPECT_FALSE(start["mark"]);
    EXPECT_EQ(a[oneWin]["missions"]["missions"][0]["current"], 1);
    EXPECT_FALSE(a[oneWin]["missions"]["mark"]);

    const json& full = a[filled]["missions"];
    EXPECT_EQ(full["missions"][0]["current"], 2);
    EXPECT_TRUE(full["missions"][0]["canCollect"]);
    EXPECT_EQ(full["missions"][1]["current"], 0);
    EXPECT_EQ(full["missions"][2]["current"], 1);
    ASSERT_EQ(full["achievements"].size(), 1u);
    EXPECT_EQ(full["achievements"][0]["progress"], 2);
    EXPECT_TRUE(full["achievements"][0]["canCollect"]);
    EXPECT_TRUE(full["mark"]);
    EXPECT_TRUE(a[opened]["missions"]["panel"]["shown"]);

    // Each claim's experience is on the level's record at once, with the reward message; the
    // second claim of mission 0 pays nothing.
    const int reward = full["missions"][0]["reward"];
    EXPECT_EQ(TotalExp(a[claimed]) - TotalExp(a[filled]), reward);
    ASSERT_FALSE(a[claimed]["dialogs"].empty());
    EXPECT_EQ(a[claimed]["dialogs"].back()["title"], "Reward!");
    EXPECT_TRUE(a[claimed]["missions"]["missions"][0]["collected"]);
    EXPECT_EQ(TotalExp(a[twice]), TotalExp(a[claimed]));
    // Only the panel is open: no reward message came.
    ASSERT_EQ(a[twice]["dialogs"].size(), 1u);
    EXPECT_EQ(a[twice]["dialogs"][0]["title"], "MISSIONS");

    const json& last = a[allClaimed];
    EXPECT_EQ(TotalExp(last) - TotalExp(a[twice]),
              full["missions"][2]["reward"].get<int>() + full["achievements"][0]["reward"].get<int>());
    EXPECT_EQ(last["missions"]["achievements"][0]["tier"], 1);
    EXPECT_FALSE(last["missions"]["mark"]);
    EXPECT_FALSE(last["missions"]["collectable"]);

    // A restart reads the claims and the experience back.
    const std::vector<json> again = Run({{{"cmd", "until"}, {"state", "Playing"}}, {{"cmd", "state"}}});
    const json& back = again.back();
    EXPECT_EQ(TotalExp(back), TotalExp(last));
    EXPECT_TRUE(back["missions"]["missions"][0]["collected"]);
    EXPECT_TRUE(back["missions"]["missions"][2]["collected"]);
    EXPECT_EQ(back["missions"]["missions"][0]["current"], 2);
    EXPECT_EQ(back["missions"]["achievements"][0]["tier"], 1);
    EXPECT_FALSE(back["missions"]["mark"]);
}

TEST_F(MissionDriverTest, EachRowsPlayOpensItsModeAndAnUnknownNameARandomDeal) {
    // The first game deals in the winning mode, so a random deal shows the change.
    const json unknown = {{"mission",
                           {{{"id", 0},
                             {"descriptions", "Win"},
                             {"reward", 5},
                             {"require", 1},
                             {"current", 0},
                             {"type", "PlayNothing"},
                             {"isFinish", false},
                             {"isRerawd", false}}}}};
    struct Case {
        int row;
        const char* mode;
        bool unknownType;
    };
    const Case cases[] = {{1, "WiningMode", false},
                          {2, "VegasMode", false},
                          {3, "Daily", false},
                          {4, "Level", false},
                          {0, "RandomMode", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ForgetPlayer();
        if (c.unknownType)
            Run({{{"cmd", "until"}, {"state", "Playing"}},
                 {{"cmd", "setprefs"}, {"values", {{"TodayMission", unknown.dump()}}}}});
        const std::vector<json> a = Run({{{"cmd", "until"}, {"state", "Playing"}},
                                         {{"cmd", "state"}},
                                         {{"cmd", "missions"}, {"show", true}},
                                         {{"cmd", "missions"}, {"play", c.row}},
                                         {{"cmd", "until"}, {"state", "Playing"}},
                                         {{"cmd", "state"}}});
        for (const json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump().substr(0, 400);
        EXPECT_EQ(a[1]["mode"], "WiningMode");
        EXPECT_EQ(a.back()["mode"], c.mode);
        EXPECT_FALSE(a.back()["missions"]["panel"]["shown"]);
    }
}

}  // namespace
