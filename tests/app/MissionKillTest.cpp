// A reward is paid exactly once even when the game is killed right after the collect: the game
// process claims a mission and is killed (SIGKILL) as soon as the claim's answer arrives; the
// next start finds the mission collected and the experience added once.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverScript.h"
#include "GameProcess.h"
#include "flow/Helper.h"

using nlohmann::json;

namespace {

class MissionKillTest : public driverscript::DriverScript {
protected:
    static int TotalExp(const json& state) {
        int total = state["level"]["exp"];
        for (int level = 1; level < state["level"]["level"].get<int>(); ++level)
            total += Helper::GetEXPLevel(level);
        return total;
    }
    // Runs the game binary on the data folder, sends the lines one at a time and kills it once
    // the last one is answered; the answers in order.
    std::vector<json> RunAndKill(const std::vector<json>& lines) {
        return gameprocess::RunAndKill(
            {"--headless", "--data-dir", DataDir().string(), "--log-level", "error"}, lines);
    }
};

TEST_F(MissionKillTest, AClaimKilledAtOnceIsPaidOnceAfterTheRestart) {
    std::vector<json> script = {{{"cmd", "until"}, {"state", "Playing"}}};
    for (int win = 0; win < 2; ++win) {
        script.push_back({{"cmd", "deal"}, {"mode", "RandomMode"}, {"draw", 1}});
        script.push_back({{"cmd", "testpanel"}, {"action", "Win now"}});
        script.push_back({{"cmd", "wait"}, {"seconds", 7}});
    }
    script.push_back({{"cmd", "state"}});
    const json before = Run(script).back();
    ASSERT_TRUE(before["missions"]["missions"][0]["canCollect"]);

    const std::vector<json> killed = RunAndKill({{{"cmd", "until"}, {"state", "Playing"}},
                                                 {{"cmd", "missions"}, {"show", true}},
                                                 {{"cmd", "missions"}, {"claim", 0}}});
    ASSERT_EQ(killed.size(), 3u);
    ASSERT_TRUE(killed.back().value("ok", false)) << killed.back().dump().substr(0, 300);

    const std::vector<json> again = Run({{{"cmd", "until"}, {"state", "Playing"}},
                                         {{"cmd", "missions"}, {"show", true}},
                                         {{"cmd", "missions"}, {"claim", 0}},
                                         {{"cmd", "state"}}});
    const json& after = again.back();
    EXPECT_TRUE(after["missions"]["missions"][0]["collected"]);
    EXPECT_EQ(TotalExp(after), TotalExp(before) + before["missions"]["missions"][0]["reward"].get<int>());
}

}  // namespace
