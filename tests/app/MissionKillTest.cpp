// A reward is paid exactly once even when the game is killed right after the collect: the game
// process claims a mission and is killed (SIGKILL) as soon as the claim's answer arrives; the
// next start finds the mission collected and the experience added once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverScript.h"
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
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return {};
        const pid_t child = fork();
        if (child == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            const std::string binary = std::string(KLONDIKE_BINARY_DIR) + "/klondike";
            const std::string dir = DataDir().string();
            execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", dir.c_str(), "--log-level",
                  "error", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        FILE* answers = fdopen(out[0], "r");
        std::vector<json> got;
        char buffer[1 << 16];
        for (const json& line : lines) {
            const std::string text = line.dump() + "\n";
            if (write(in[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) break;
            std::string answer;
            // An answer is one line; long ones come in several reads.
            while (fgets(buffer, sizeof buffer, answers)) {
                answer += buffer;
                if (!answer.empty() && answer.back() == '\n') break;
            }
            got.push_back(json::parse(answer, nullptr, false));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(in[1]);
        fclose(answers);
        EXPECT_TRUE(WIFSIGNALED(status));
        return got;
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
