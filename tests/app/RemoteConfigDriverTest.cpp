// The remote configuration and the ads through the driver, against a real klondike-server
// serving a configuration file: the served flow drives the interstitials, a changed file changes
// the flow after the next fetch, a stopped server leaves the last good copy in force and a fresh
// data directory the defaults; the update prompts; the house ads' failure mode; and a fresh
// offline start reaches Playing with no dialog open.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverScript.h"
#include "server/tests/ServerProcess.h"

using nlohmann::json;

namespace {

class RemoteConfigDriverTest : public driverscript::DriverScript {
protected:
    void TearDown() override {
        unsetenv("KLONDIKE_CONFIG_URL");
        DriverScript::TearDown();
    }

    // Writes the served file: the values as texts, with a version tag.
    void Serve(const std::string& tag, const json& values) {
        std::filesystem::create_directories(Dir());
        std::ofstream(ConfigFile()) << json{{"version", tag}, {"values", values}}.dump();
    }
    // Starts the server on the file and points the game at it.
    std::unique_ptr<klondike_server::testing::ServerProcess> StartServer() {
        auto server = std::make_unique<klondike_server::testing::ServerProcess>(std::vector<std::string>{
            "--store", "sqlite:" + (Dir() / "server.db").string(), "--config", ConfigFile().string()});
        EXPECT_GT(server->Port(), 0);
        setenv("KLONDIKE_CONFIG_URL",
               ("http://127.0.0.1:" + std::to_string(server->Port()) + "/v1/config").c_str(), 1);
        return server;
    }
    std::filesystem::path ConfigFile() const { return Dir() / "config.json"; }

    static json Until() { return {{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}}; }
    static json Fetched() { return {{"cmd", "config"}, {"wait", 5}}; }
    static json NewDeal() { return {{"cmd", "newdeal"}, {"mode", "RandomMode"}}; }
    // Long enough for the flow after a deal and the cover before an interstitial.
    static json Settle() { return {{"cmd", "wait"}, {"seconds", 1.5}}; }
    static json State() { return {{"cmd", "state"}}; }

    // A script of n deals after the first, each followed by the state (at 3k + 2 from the start
    // of the list) and, with `close`, the close of any interstitial and the next one's load.
    static std::vector<json> Deals(int n, bool close) {
        std::vector<json> script;
        for (int i = 0; i < n; ++i) {
            script.push_back(NewDeal());
            script.push_back(Settle());
            script.push_back(State());
            if (!close) continue;
            script.push_back({{"cmd", "ads"}, {"close", true}});
            script.push_back({{"cmd", "wait"}, {"seconds", 1}});
        }
        return script;
    }
    static int Shown(const json& state) { return state["ads"]["interstitialsShown"].get<int>(); }
};

// Every deal due and no spacing: an interstitial after every deal but the first of the run.
// The review prompt only far away, so it never takes a deal's place.
const json kEveryDeal = {{"ad_flow_config", R"({"interstitialAdConfigs":[{"startShow":0,"interval":-1}]})"},
                         {"interstitial_interval", "0"},
                         {"config_rating_start", "1000"},
                         {"config_rating_interval", "0"}};
// No deal due.
const json kNone = {{"ad_flow_config", R"({"interstitialAdConfigs":[{"startShow":0,"interval":0}]})"},
                    {"interstitial_interval", "0"},
                    {"config_rating_start", "1000"},
                    {"config_rating_interval", "0"}};

TEST_F(RemoteConfigDriverTest, TheServedFlowDrivesTheAdsAndItsLastGoodCopyOutlivesTheServer) {
    Serve("every", kEveryDeal);
    auto server = StartServer();
    std::vector<json> first = {Until(), {{"cmd", "ads"}, {"enabled", true}}, Fetched()};
    for (const json& c : Deals(3, true)) first.push_back(c);
    auto a = Run(first);
    ASSERT_EQ(a.size(), first.size());
    EXPECT_EQ(a[2]["config"]["version"], "every") << a[2].dump();
    EXPECT_EQ(a[2]["config"]["reachedServer"], true);
    EXPECT_EQ(a[2]["config"]["interstitialInterval"], 0);
    EXPECT_EQ(Shown(a[5]), 1) << a[5]["ads"].dump();
    EXPECT_EQ(a[5]["ads"]["interstitialOpen"], true);
    EXPECT_EQ(a[5]["ads"]["bannerShown"], true);
    EXPECT_EQ(a[6]["closed"], true);
    EXPECT_EQ(Shown(a[10]), 2);
    EXPECT_EQ(Shown(a[15]), 3);

    // The operator changes the file; the next fetch, at the next start, brings the new flow.
    Serve("none", kNone);
    std::vector<json> second = {Until(), {{"cmd", "ads"}, {"enabled", true}}, Fetched()};
    for (const json& c : Deals(3, true)) second.push_back(c);
    a = Run(second);
    EXPECT_EQ(a[2]["config"]["version"], "none") << a[2].dump();
    EXPECT_EQ(Shown(a[5]), 0);
    EXPECT_EQ(Shown(a[10]), 0);
    EXPECT_EQ(Shown(a[15]), 0);

    // The server stops: the last good copy is in force.
    server->Stop(SIGTERM);
    a = Run({Until(), Fetched(), State(), {{"cmd", "config"}, {"fetch", true}, {"wait", 5}}});
    EXPECT_EQ(a[1]["config"]["reachedServer"], false) << a[1].dump();
    EXPECT_EQ(a[1]["config"]["version"], "none");
    EXPECT_EQ(a[1]["config"]["adFlow"]["interstitialAdConfigs"][0]["interval"], 0);
    EXPECT_EQ(a[2]["state"], "Playing");
    // A fetch the script asks for fails the same way and changes nothing.
    EXPECT_EQ(a[3]["settled"], true);
    EXPECT_EQ(a[3]["config"]["version"], "none");

    // A fresh data directory: the defaults.
    ForgetPlayer();
    a = Run({Until(), Fetched()});
    EXPECT_EQ(a[1]["config"]["version"], "");
    EXPECT_EQ(a[1]["config"]["interstitialInterval"], 119);
    EXPECT_EQ(a[1]["config"]["adFlow"]["interstitialAdConfigs"][0]["interval"], 3);
}

TEST_F(RemoteConfigDriverTest, AFreshOfflineStartReachesPlayingWithNoDialogOpen) {
    unsetenv("KLONDIKE_CONFIG_URL");
    const auto a =
        Run({Until(),
             {{"cmd", "wait"}, {"seconds", 2}},
             State(),
             {{"cmd", "prefs"}, {"keys", {"FirstDefaultSetting", "Themesetting", "IsTouchEffect"}}}});
    EXPECT_EQ(a[0]["ok"], true) << a[0].dump();
    EXPECT_EQ(a[2]["state"], "Playing");
    EXPECT_TRUE(a[2]["dialogs"].empty()) << a[2]["dialogs"].dump();
    EXPECT_EQ(a[2]["config"]["fetched"], true);
    EXPECT_EQ(a[2]["config"]["reachedServer"], false);
    EXPECT_EQ(a[3]["values"]["FirstDefaultSetting"], 1);
    EXPECT_EQ(a[3]["values"]["Themesetting"], 1);
    EXPECT_EQ(a[3]["values"]["IsTouchEffect"], 0);
}

TEST_F(RemoteConfigDriverTest, TheServedVersionsAskForAnUpdate) {
    struct Case {
        const char* forced;
        const char* requested;
        const char* dialog;
        const char* yes;
        bool openAfterYes;
    };
    const Case cases[] = {
        // The forced update's message cannot be got past: "Yes" opens the store and it stays.
        {"9.0", "0.1", "MessagePopup", "Yes", true},
        // The requested update asks; "Yes" opens the store and closes the question.
        {"0.1", "0.2", "YesNoPopup", "Yes", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        ForgetPlayer();
        Serve("v", {{"force_update_app_version", c.forced}, {"request_update_app_version", c.requested}});
        auto server = StartServer();
        const auto a = Run({Until(),
                            Fetched(),
                            {{"cmd", "wait"}, {"seconds", 1}},
                            State(),
                            {{"cmd", "events"}},
                            {{"cmd", "press"}, {"button", std::string("dialog:") + c.yes}},
                            {{"cmd", "wait"}, {"seconds", 1}},
                            State(),
                            {{"cmd", "events"}}});
        ASSERT_EQ(a[3]["dialogs"].size(), 1u) << a[3]["dialogs"].dump();
        EXPECT_EQ(a[3]["dialogs"][0]["name"], c.dialog);
        EXPECT_EQ(a[3]["dialogs"][0]["title"], "Update!");
        EXPECT_EQ(a[3]["state"], "Playing");
        EXPECT_EQ(a[5]["ok"], true) << a[5].dump();
        EXPECT_EQ(a[7]["dialogs"].size(), c.openAfterYes ? 1u : 0u) << a[7]["dialogs"].dump();
        bool logged = false;
        for (const json& e : a[8]["events"]) logged = logged || e["name"] == "update_Yes";
        EXPECT_TRUE(logged) << a[8].dump();
    }
}

TEST_F(RemoteConfigDriverTest, FailingHouseAdsUseEveryRetryAndLandscapeHidesTheBanner) {
    unsetenv("KLONDIKE_CONFIG_URL");
    // The defaults: deal 3 is the review prompt's, deal 6 the first interstitial's (loaded at
    // start, before the failures began). The first deal is left before it is counted, so the
    // six new deals count 1 to 6.
    std::vector<json> script = {Until(), {{"cmd", "ads"}, {"enabled", true}, {"fail", true}}};
    for (const json& c : Deals(6, false)) script.push_back(c);
    script.push_back({{"cmd", "ads"}, {"close", true}});
    script.push_back({{"cmd", "wait"}, {"seconds", 20}});
    script.push_back(State());
    const auto a = Run(script);
    // The first deal's banner request and each later one failed; after three no more are made.
    EXPECT_EQ(a[4]["ads"]["bannerRetries"], 2) << a[4]["ads"].dump();
    EXPECT_EQ(a[7]["ads"]["bannerRetries"], 3);
    EXPECT_EQ(a[19]["ads"]["bannerRetries"], 3);
    EXPECT_EQ(a[19]["ads"]["bannerLoaded"], false);
    EXPECT_EQ(a[16]["ads"]["interstitialsShown"], 0) << a[16]["ads"].dump();
    EXPECT_EQ(a[19]["ads"]["interstitialsShown"], 1) << a[19]["ads"].dump();
    // The next interstitial's load failed, was retried once 15 s later, and failed again.
    EXPECT_EQ(a[20]["closed"], true);
    EXPECT_EQ(a[22]["ads"]["interstitialRetries"], 1) << a[22]["ads"].dump();
    EXPECT_EQ(a[22]["ads"]["interstitialLoaded"], false);
    EXPECT_EQ(a[22]["state"], "Playing");

    const auto b = Run({Until(),
                        {{"cmd", "ads"}, {"enabled", true}},
                        NewDeal(),
                        Settle(),
                        State(),
                        {{"cmd", "resize"}, {"width", 960}, {"height", 540}},
                        {{"cmd", "step"}, {"frames", 3}},
                        State(),
                        NewDeal(),
                        Settle(),
                        State()});
    EXPECT_EQ(b[4]["ads"]["bannerShown"], true) << b[4]["ads"].dump();
    EXPECT_EQ(b[7]["ads"]["bannerShown"], false);
    EXPECT_EQ(b[7]["ads"]["bannerLoaded"], true);
    EXPECT_EQ(b[10]["ads"]["bannerShown"], false);
}

}  // namespace
