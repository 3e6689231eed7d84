// The whole game run in process through the driver, as `klondike --headless` runs it but with a
// host that draws nothing: the start-up chain reaches the table, every answer is one JSON line,
// and time passes only as commands ask.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameMain.h"
#include "engine/DataPaths.h"

using nlohmann::json;

namespace {

// Each test hands a script of newline-separated JSON commands to RunGame, which feeds it to
// GameMain::Run through string streams and returns the parsed answers in output order, so a[i]
// answers the script's command i, counted from 0. The fixture gives every test a data folder of
// its own and removes it on both sides of the test. Since an index past the end of the answers is
// undefined, each test asserts the number of answers before it looks into them.
class DriverRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, the test name keeps
        // tests within one process apart. Only the path is built here; no folder is created.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("klondike-driver-run-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a crashed run with the same process id may have left; a missing folder is
        // not an error for remove_all.
        std::filesystem::remove_all(dataDir_);
    }
    void TearDown() override {
        // The override is static and would outlive the fixture, so it is reset before the folder
        // goes.
        engine::DataPaths::SetOverride({});
        std::filesystem::remove_all(dataDir_);
    }

    // Runs the game on the commands and returns one parsed answer per output line.
    std::vector<json> RunGame(const std::string& commands, int* status = nullptr) {
        std::istringstream in(commands);
        std::ostringstream out, err;
        // The host takes the size the game asks for and ignores the flag and the error string.
        auto host = [](bool, int w, int h, std::string*) -> std::unique_ptr<engine::IPlatformHost> {
            return std::make_unique<engine::NullHost>(w, h);
        };
        const int code = app::GameMain::Run({"--headless", "--data-dir", dataDir_.string(), "--seed", "5"},
                                            host, in, out, err);
        if (status) *status = code;
        std::vector<json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            // With exceptions turned off, a bad line gives a discarded value instead of a throw.
            // The test then fails with the line's text, and the value is still stored so that
            // later answers keep their index.
            json parsed = json::parse(line, nullptr, false);
            EXPECT_FALSE(parsed.is_discarded()) << "not one JSON answer per line: " << line;
            answers.push_back(parsed);
        }
        return answers;
    }

    std::filesystem::path dataDir_;
};

TEST_F(DriverRunTest, StartUpChainReachesTheTable) {
    auto a = RunGame(
        "{\"cmd\":\"state\"}\n"
        "{\"cmd\":\"until\",\"scene\":\"LoadingScene\",\"timeout\":5}\n"
        "{\"cmd\":\"until\",\"state\":\"Start\",\"timeout\":5}\n"
        "{\"cmd\":\"state\"}\n");
    ASSERT_EQ(a.size(), 4u);
    // The first scene opens with the first frame; before it nothing is loaded.
    EXPECT_EQ(a[0]["scene"], "");
    // Asking for the state steps no frame, so the count is still 0.
    EXPECT_EQ(a[0]["frame"], 0);
    EXPECT_TRUE(a[0]["state"].is_null());
    EXPECT_EQ(a[1]["ok"], true) << a[1].dump();
    EXPECT_EQ(a[2]["ok"], true) << a[2].dump();
    EXPECT_EQ(a[3]["scene"], "GamePlay");
    // Start, or a later state of the first deal when it follows within the same frame.
    EXPECT_THAT(a[3]["state"].get<std::string>(), ::testing::AnyOf("Start", "Waiting", "Playing"))
        << a[3].dump();
    // The logo holds the screen for 0.3 s, so the loading scene cannot come sooner.
    EXPECT_GE(a[1]["time"].get<double>(), 0.3);
    // Both waits together must stay under 5 s of game time, although each alone may take that
    // long.
    EXPECT_LT(a[3]["time"].get<double>(), 5.0);
}

TEST_F(DriverRunTest, LoadingScreenFadesOutOverTheTableThenGoes) {
    auto a = RunGame(
        "{\"cmd\":\"until\",\"scene\":\"GamePlay\",\"timeout\":8}\n"
        "{\"cmd\":\"wait\",\"seconds\":0.1}\n"
        "{\"cmd\":\"state\"}\n"
        "{\"cmd\":\"wait\",\"seconds\":1}\n"
        "{\"cmd\":\"state\"}\n");
    ASSERT_EQ(a.size(), 5u);
    ASSERT_EQ(a[0]["ok"], true) << a[0].dump();
    // The state is read 0.1 s after the table scene is reached, while the fade is still running.
    EXPECT_EQ(a[2]["loading"]["phase"], "FadingOut") << a[2].dump();
    // A further second on, the field is left out altogether, not set to null.
    EXPECT_FALSE(a[4].contains("loading")) << a[4].dump();
}

TEST_F(DriverRunTest, WaitAdvancesGameTimeByExactlyTheSeconds) {
    auto a = RunGame(
        "{\"cmd\":\"wait\",\"seconds\":0.5}\n"
        "{\"cmd\":\"wait\",\"seconds\":2}\n"
        "{\"cmd\":\"state\"}\n");
    ASSERT_EQ(a.size(), 3u);
    EXPECT_NEAR(a[0]["time"].get<double>(), 0.5, 1e-6);
    // 30 frames in 0.5 s is 60 frames per second.
    EXPECT_EQ(a[0]["frame"], 30);
    // Time adds up over commands: 0.5 + 2 = 2.5 s, which is 150 frames at 60 per second.
    EXPECT_NEAR(a[1]["time"].get<double>(), 2.5, 1e-6);
    EXPECT_EQ(a[2]["frame"], 150);
}

TEST_F(DriverRunTest, PrefsRoundTripAndScreenshotFailsClearlyWithoutRenderer) {
    // Starts at a value other than the expected 0, so the check below proves that Run's result was
    // stored.
    int status = -1;
    auto a = RunGame(
        "{\"cmd\":\"setprefs\",\"values\":{\"CurentLevel\":3,\"Volume\":0.5,\"Name\":\"Ann\",\"IsVibrate\":"
        "true}}\n"
        "{\"cmd\":\"prefs\",\"keys\":[\"CurentLevel\",\"Volume\",\"Name\",\"IsVibrate\",\"Missing\"]}\n"
        "{\"cmd\":\"setprefs\",\"values\":{\"Name\":[1]}}\n"
        "{\"cmd\":\"screenshot\",\"path\":\"" +
            (dataDir_ / "shots" / "never.png").string() +
            "\"}\n"
            "{\"cmd\":\"quit\"}\n"
            "{\"cmd\":\"state\"}\n",
        &status);
    EXPECT_EQ(status, 0);
    // Six commands go in, and the state command after quit gets no answer.
    ASSERT_EQ(a.size(), 5u) << "nothing after quit";
    EXPECT_EQ(a[0]["ok"], true) << a[0].dump();
    const json& v = a[1]["values"];
    EXPECT_EQ(v["CurentLevel"], 3);
    // JSON compares 3 and 3.0 as equal, so the stored type needs its own check.
    EXPECT_TRUE(v["CurentLevel"].is_number_integer());
    EXPECT_NEAR(v["Volume"].get<double>(), 0.5, 1e-6);
    EXPECT_TRUE(v["Volume"].is_number_float());
    EXPECT_EQ(v["Name"], "Ann");
    // A boolean is stored as an integer: true reads back as 1.
    EXPECT_EQ(v["IsVibrate"], 1);
    // Indexing a const object needs the key to exist, so the answer must list an unknown
    // preference as null, not drop it.
    EXPECT_TRUE(v["Missing"].is_null());
    // An array is not a value a preference can hold.
    EXPECT_EQ(a[2]["ok"], false);
    EXPECT_EQ(a[3]["ok"], false);
    EXPECT_NE(a[3]["error"].get<std::string>().find("screenshot"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dataDir_ / "shots" / "never.png"));
    EXPECT_EQ(a[4]["quit"], true);
}

TEST_F(DriverRunTest, ResizeTurnsTheScreen) {
    auto a = RunGame(
        "{\"cmd\":\"until\",\"scene\":\"LoadingScene\",\"timeout\":5}\n"
        "{\"cmd\":\"step\",\"frames\":2}\n"
        "{\"cmd\":\"state\"}\n"
        "{\"cmd\":\"resize\",\"width\":960,\"height\":540}\n"
        "{\"cmd\":\"state\"}\n"
        "{\"cmd\":\"focus\",\"focused\":false}\n"
        "{\"cmd\":\"pause\",\"paused\":true}\n");
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[2]["loading"]["layout"], "portrait") << a[2].dump();
    EXPECT_EQ(a[3]["width"], 960) << a[3].dump();
    EXPECT_EQ(a[3]["height"], 540);
    // No wait or step stands between the resize and this state command, so the new layout must
    // already be in place.
    EXPECT_EQ(a[4]["loading"]["layout"], "lancape") << "the loading screen follows the turn";
    EXPECT_EQ(a[5]["ok"], true);
    EXPECT_EQ(a[6]["ok"], true);
}

TEST_F(DriverRunTest, DeveloperPanelOpensAndItsButtonsPressByCaption) {
    auto a = RunGame(
        "{\"cmd\":\"wait\",\"seconds\":0.2}\n"
        "{\"cmd\":\"press\",\"caption\":\"Close\"}\n"
        "{\"cmd\":\"testpanel\"}\n"
        "{\"cmd\":\"state\"}\n"
        "{\"cmd\":\"wait\",\"seconds\":0.1}\n"
        "{\"cmd\":\"press\",\"caption\":\"Close\"}\n"
        "{\"cmd\":\"state\"}\n"
        "{\"cmd\":\"key\",\"key\":\"f2\"}\n"
        "{\"cmd\":\"state\"}\n");
    ASSERT_EQ(a.size(), 9u);
    // This press comes before the testpanel command has shown the panel.
    EXPECT_EQ(a[1]["ok"], false) << "hidden panel's buttons cannot be pressed";
    EXPECT_EQ(a[2]["shown"], true);
    EXPECT_NE(std::find(a[2]["actions"].begin(), a[2]["actions"].end(), "Win now"), a[2]["actions"].end());
    EXPECT_EQ(a[3]["testpanel"]["shown"], true);
    EXPECT_EQ(a[5]["ok"], true) << a[5].dump();
    EXPECT_EQ(a[6]["testpanel"]["shown"], false);
    // The Close press has hidden the panel by a[6], so the F2 key in a[7] brings it back.
    EXPECT_EQ(a[8]["testpanel"]["shown"], true) << "F2 toggles the panel";
}

}  // namespace
