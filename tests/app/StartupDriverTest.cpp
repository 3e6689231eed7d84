// The start-up through the headless driver on the game clock: the logo scene hands over to the
// loading scene after 0.3 s and the table is settled soon after, and the two start-up screens log
// their events to the analytics log: the first-time ones once per device (remembered in a
// preference named after the event, across runs), the others on every start.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DriverScript.h"

using nlohmann::json;

namespace {

const std::vector<std::string> kFirstStart = {"display_first_open_app",     "display_first_logo_scrn",
                                              "display_open_app",           "display_logo_scrn",
                                              "display_first_loading_scrn", "display_loading_scrn"};
const std::vector<std::string> kLaterStart = {"display_open_app", "display_logo_scrn",
                                              "display_loading_scrn"};

class StartupDriverTest : public driverscript::DriverScript {
protected:
    // The start-up events among the names, in their order.
    static std::vector<std::string> StartupEvents(const std::vector<std::string>& names) {
        std::vector<std::string> startup;
        for (const std::string& name : names)
            if (name.find("_open_app") != std::string::npos || name.find("_logo_scrn") != std::string::npos ||
                name.find("_loading_scrn") != std::string::npos)
                startup.push_back(name);
        return startup;
    }
    static std::vector<std::string> Names(const json& eventsAnswer) {
        std::vector<std::string> names;
        for (const json& e : eventsAnswer.value("events", json::array()))
            names.push_back(e.value("name", ""));
        return names;
    }
    // The events written to the analytics log in the data directory, oldest first.
    std::vector<std::string> LoggedNames() const {
        std::vector<std::string> names;
        std::ifstream file(DataDir() / "analytics.jsonl");
        for (std::string line; std::getline(file, line);)
            names.push_back(json::parse(line, nullptr, false).value("name", ""));
        return names;
    }

    static json Events() { return {{"cmd", "events"}}; }
    static json Step(int frames) { return {{"cmd", "step"}, {"frames", frames}}; }
    static json Until(const std::string& scene) {
        return {{"cmd", "until"}, {"scene", scene}, {"timeout", 8}};
    }
};

TEST_F(StartupDriverTest, TheLogoHandsOverAfterThreeTenthsOfASecondAndTheTableSettlesSoon) {
    const auto a = Run({Until("LoadingScene"),
                        Until("GamePlay"),
                        {{"cmd", "until"}, {"state", "Playing"}, {"timeout", 8}},
                        {{"cmd", "wait"}, {"seconds", 1}},
                        {{"cmd", "state"}}});
    ASSERT_EQ(a[0]["ok"], true) << a[0].dump();
    // The loading scene opens 0.3 s after the logo scene's first frame, give or take a frame.
    EXPECT_GE(a[0]["time"].get<double>(), 0.3) << a[0].dump();
    EXPECT_LE(a[0]["time"].get<double>(), 0.3 + 2.5 / 60) << a[0].dump();
    // The loading screen's own second of fade and its bar, then the table.
    ASSERT_EQ(a[1]["ok"], true) << a[1].dump();
    EXPECT_GT(a[1]["time"].get<double>(), 0.3 + 1.0);
    EXPECT_LT(a[1]["time"].get<double>(), 2.5);
    ASSERT_EQ(a[2]["ok"], true) << a[2].dump();
    EXPECT_LT(a[2]["time"].get<double>(), 3.5);
    EXPECT_FALSE(a[4].contains("loading")) << "the loading screen has gone: " << a[4].dump();
}

TEST_F(StartupDriverTest, StartupScreensLogTheirEventsFirstTimeOnesOncePerDevice) {
    // Events() first, before any frame: it drops what earlier runs in this process left.
    const auto first = Run({Events(),
                            Step(2),
                            Events(),
                            Until("LoadingScene"),
                            Step(2),
                            Events(),
                            Until("GamePlay"),
                            Events(),
                            {{"cmd", "prefs"},
                             {"keys",
                              {"display_first_open_app", "display_first_logo_scrn",
                               "display_first_loading_scrn", "display_open_app"}}}});
    // The logo scene's four as it starts, the loading scene's two only once it has opened.
    EXPECT_EQ(StartupEvents(Names(first[2])),
              std::vector<std::string>(kFirstStart.begin(), kFirstStart.begin() + 4));
    EXPECT_EQ(StartupEvents(Names(first[5])),
              std::vector<std::string>(kFirstStart.begin() + 4, kFirstStart.end()));
    EXPECT_TRUE(StartupEvents(Names(first[7])).empty()) << first[7].dump();
    const json& keys = first[8]["values"];
    EXPECT_EQ(keys["display_first_open_app"], "display_first_open_app");
    EXPECT_EQ(keys["display_first_logo_scrn"], "display_first_logo_scrn");
    EXPECT_EQ(keys["display_first_loading_scrn"], "display_first_loading_scrn");
    EXPECT_TRUE(keys["display_open_app"].is_null()) << "per-start events keep no key";

    // The same device started again: only the per-start events.
    const auto second = Run({Events(), {{"cmd", "until"}, {"state", "Playing"}, {"timeout", 8}}, Events()});
    EXPECT_EQ(StartupEvents(Names(second[2])), kLaterStart);

    // Both runs went through the analytics log, the table's events beside them.
    std::vector<std::string> both = kFirstStart;
    both.insert(both.end(), kLaterStart.begin(), kLaterStart.end());
    const std::vector<std::string> logged = LoggedNames();
    EXPECT_EQ(StartupEvents(logged), both);
    EXPECT_NE(std::find(logged.begin(), logged.end(), "display_main_scrn"), logged.end());
}

}  // namespace
