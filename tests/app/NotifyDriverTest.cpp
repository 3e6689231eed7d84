// The reminders, the review prompt and the stored-solution viewer through the driver: the
// review requested after the deals that the configuration's start and interval name; the four
// reminders from the moment the table started, cancelled and counted again by the settings
// switch, and a due one shown once; the viewer stepping a daily deal's stored solution, one step
// every 2 s, each logged, each moved card lifted and none put down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverScript.h"
#include "engine/DateTime.h"

using nlohmann::json;

namespace {

class NotifyDriverTest : public driverscript::DriverScript {
protected:
    static json Cmd(const std::string& name, json fields = json::object()) {
        fields["cmd"] = name;
        return fields;
    }
    static json Playing() { return Cmd("until", {{"state", "Playing"}, {"timeout", 10}}); }
    static json State() { return Cmd("state"); }
};

TEST_F(NotifyDriverTest, TheReviewIsRequestedAfterTheDealsTheConfigurationNames) {
    struct Case {
        const char* start;
        const char* interval;
        std::vector<int> due;  // deal counts, 1 the table's first deal, up to 6
    };
    const Case cases[] = {
        {"3", "5", {3}},       {"2", "3", {2, 5}},
        {"4", "2", {2, 4, 6}},  // a difference that is a whole negative multiple counts too
        {"3", "0", {3}},       {"1", "-1", {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " every " + c.interval);
        // The configuration kept from an earlier fetch is what an offline start runs on.
        std::filesystem::remove_all(DataDir());
        std::filesystem::create_directories(DataDir());
        std::ofstream(DataDir() / "remote_config.json")
            << json{{"version", "t"},
                    {"values", {{"config_rating_start", c.start}, {"config_rating_interval", c.interval}}}}
                   .dump();
        std::vector<json> script = {Playing(), Cmd("wait", {{"seconds", 0.5}}), State()};
        for (int deal = 2; deal <= 6; ++deal) {
            script.push_back(Cmd("newdeal", {{"mode", "RandomMode"}}));
            script.push_back(Cmd("wait", {{"seconds", 0.5}}));
            script.push_back(State());
        }
        const auto a = Run(script);
        ASSERT_EQ(a.size(), script.size());
        std::vector<int> requested;
        size_t before = 0;
        for (int deal = 1; deal <= 6; ++deal) {
            const json& state = a[3 * deal - 1];
            const size_t now = state["reviews"]["requests"].size();
            EXPECT_LE(now - before, 1u) << state["reviews"].dump();
            if (now > before) requested.push_back(deal);
            before = now;
        }
        EXPECT_EQ(requested, c.due);
    }
}

TEST_F(NotifyDriverTest, TheRemindersFollowTheSwitchAndADueOneShowsOnce) {
    const auto a = Run({
        Cmd("clock", {{"now", "2026-03-01T09:00:00"}}),
        Playing(),
        State(),
        Cmd("settings", {{"show", true}, {"set", {{"notifications", false}}}}),
        State(),
        Cmd("clock", {{"now", "2026-03-02T10:00:00"}}),
        Cmd("settings", {{"set", {{"notifications", true}}}}),
        State(),
        Cmd("settings", {{"show", false}}),
        // Two seconds before the first reminder.
        Cmd("clock", {{"now", "2026-03-03T09:59:58"}}),
        Cmd("wait", {{"seconds", 1}}),
        State(),
        Cmd("wait", {{"seconds", 8}}),
        State(),
        Cmd("wait", {{"seconds", 5}}),
        State(),
    });
    ASSERT_EQ(a.size(), 16u);
    // The due times, checked to be 1, 3, 7 and 15 days after one moment within a few seconds of
    // `from` (the table takes a moment to start, and the screen to settle).
    const auto expectDays = [](const json& state, const std::string& from) {
        const json& scheduled = state["notifications"]["scheduled"];
        ASSERT_EQ(scheduled.size(), 4u) << state["notifications"].dump();
        const auto first = engine::DateTime::Parse(scheduled[0]["due"]);
        ASSERT_TRUE(first);
        const engine::DateTime base = first->AddDays(-1);
        const engine::DateTime earliest = *engine::DateTime::Parse(from);
        EXPECT_GE(base, earliest);
        EXPECT_LE(base, earliest.AddSeconds(5));
        const int days[] = {1, 3, 7, 15};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(scheduled[i]["due"], base.AddDays(days[i]).ToText()) << i;
    };
    const json& first = a[2]["notifications"];
    expectDays(a[2], "2026-03-01 09:00:00");
    EXPECT_EQ(first["scheduled"][0]["title"], "New interesting challenge!");
    EXPECT_EQ(first["scheduled"][3]["text"],
              "Let\u2019s play a solitaire game, relax and sharpen your brain.");
    EXPECT_EQ(first["channels"][0]["id"], "channel_id");

    EXPECT_TRUE(a[4]["notifications"]["scheduled"].empty()) << a[4]["notifications"].dump();
    expectDays(a[7], "2026-03-02 10:00:00");

    EXPECT_TRUE(a[11]["notifications"]["shown"].empty());
    ASSERT_EQ(a[13]["notifications"]["shown"].size(), 1u) << a[13]["notifications"].dump();
    EXPECT_EQ(a[13]["notifications"]["shown"][0]["due"], a[7]["notifications"]["scheduled"][0]["due"]);
    EXPECT_EQ(a[15]["notifications"]["shown"].size(), 1u);
    EXPECT_EQ(a[15]["notifications"]["scheduled"].size(), 3u);
}

TEST_F(NotifyDriverTest, TheViewerStepsADailyDealsStoredSolutionLiftingEachMovedCard) {
    // 2026-04-07's deal: its first four stored steps start from tableau piles 0, 6, 4 and 3.
    std::ifstream file(std::string(KLONDIKE_SOURCE_DIR) + "/data/deals/JsonData/Daily/desk1_10097.json");
    const json record = json::parse(file);
    const json& steps = record["WinMove"]["_list"];
    std::vector<json> script = {Cmd("clock", {{"now", "2026-04-07T09:00:00"}}),
                                Playing(),
                                Cmd("newdeal", {{"mode", "Daily"}}),
                                State(),
                                Cmd("log"),
                                Cmd("testpanel", {{"action", "Stored solution"}}),
                                Cmd("step", {{"frames", 2}}),
                                State()};
    for (int i = 0; i < 3; ++i) {
        script.push_back(Cmd("wait", {{"seconds", 2}}));
        script.push_back(State());
    }
    script.push_back(Cmd("log"));
    // Its solution belongs to the deal: a new deal ends it.
    script.push_back(Cmd("newdeal", {{"mode", "RandomMode"}}));
    script.push_back(State());
    const auto a = Run(script);
    ASSERT_EQ(a.size(), script.size());
    const json& dealt = a[3];
    ASSERT_EQ(dealt["deal"]["source"], "daily") << dealt["deal"].dump();

    std::vector<std::string> expectedLifted;
    for (int i = 0; i < 4; ++i) {
        const json& state = a[7 + 2 * i];
        SCOPED_TRACE("step " + std::to_string(i));
        const json& viewer = state["solutionViewer"];
        EXPECT_EQ(viewer["total"], steps.size());
        EXPECT_EQ(viewer["steps"], i + 1) << viewer.dump();
        // The card a step moves is the top card of its pile as dealt: nothing was put down or moved.
        const int pile = steps[i]["from"]["LocationCode"];
        const std::string top = dealt["tableau"][pile].back()["name"];
        if (std::find(expectedLifted.begin(), expectedLifted.end(), top) == expectedLifted.end())
            expectedLifted.push_back(top);
        EXPECT_EQ(viewer["lifted"], json(expectedLifted));
        EXPECT_EQ(state["tableau"], dealt["tableau"]);
    }
    EXPECT_EQ(expectedLifted.size(), 4u);

    std::vector<std::string> logged;
    EXPECT_FALSE(a.back().contains("solutionViewer")) << a.back()["solutionViewer"].dump();
    for (const json& line : a[a.size() - 3]["lines"])
        if (line.get<std::string>().rfind("step ", 0) != std::string::npos ||
            line.get<std::string>().find(" from-to ") != std::string::npos)
            logged.push_back(line);
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) {
        const json& s = steps[i];
        expected.push_back("step " + std::to_string(i) + " : From : " + s["from"]["LocationCode"].dump() +
                           "/" + s["from"]["index"].dump() + "--to--" + s["to"]["LocationCode"].dump() + "/" +
                           s["to"]["index"].dump());
        expected.push_back(s["from"]["LocationCode"].dump() + " from-to " + s["to"]["LocationCode"].dump());
    }
    for (size_t i = 0; i < std::min(logged.size(), expected.size()); ++i)
        EXPECT_NE(logged[i].find(expected[i]), std::string::npos) << logged[i];
    EXPECT_EQ(logged.size(), expected.size());
}

}  // namespace
