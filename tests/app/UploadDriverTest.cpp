// The event files reach a real klondike-server started by the test: every line of analytics.jsonl
// is stored exactly once, in order, across a SIGKILL of the game while it uploads, a SIGKILL of
// the server, a game killed while the server is away (its batch written down, backing off) and
// the server's restart; a scripted session's file arrives line for line; and without a server
// nothing runs and no id is made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "DriverScript.h"
#include "GameProcess.h"
#include "ServerProcess.h"
#include "services/HttpClient.h"

using nlohmann::json;

namespace {

json Cmd(const std::string& name, json fields = json::object()) {
    fields["cmd"] = name;
    return fields;
}

const std::string kAdmin = "the-operator-token-of-the-test";

class UploadDriverTest : public driverscript::DriverScript {
protected:
    std::unique_ptr<klondike_server::testing::ServerProcess> StartServer(int port = 0) {
        std::filesystem::create_directories(Dir());
        std::ofstream(Dir() / "admin-token") << kAdmin << "\n";
        return std::make_unique<klondike_server::testing::ServerProcess>(
            std::vector<std::string>{"--store", "sqlite:" + (Dir() / "server.db").string(),
                                     "--admin-token-file", (Dir() / "admin-token").string(), "--rate-address",
                                     "0", "--rate-events", "0"},
            port);
    }
    static std::string Url(int port) { return "http://127.0.0.1:" + std::to_string(port); }
    // What the server holds of the install's analytics stream.
    static json Stored(int port, const std::string& install) {
        const HttpClient::Response r =
            HttpClient::Perform(Url(port) + "/v1/events?install=" + install + "&stream=analytics", "GET", "",
                                {"Authorization: Bearer " + kAdmin}, 5000);
        EXPECT_EQ(r.status, 200) << r.body;
        return json::parse(r.body, nullptr, false);
    }
    std::vector<std::string> FileLines() const {
        std::ifstream in(DataDir() / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The lines written before the game began to quit: the deal left at quitting reports its end
    // as the game closes, after the last upload (those lines go at the next start).
    std::vector<std::string> LinesBeforeQuit() const {
        std::vector<std::string> lines = FileLines();
        while (!lines.empty() && lines.back().find("\"quit_game\":1") != std::string::npos) lines.pop_back();
        return lines;
    }
    std::vector<std::string> GameArgs(int port) const {
        return {"--headless", "--data-dir", DataDir().string(), "--log-level",
                "error",      "--server",   Url(port)};
    }
};

TEST_F(UploadDriverTest, EveryLineIsStoredOnceAcrossKillsOfTheGameAndOfTheServer) {
    auto server = StartServer();
    const int port = server->Port();
    ASSERT_GT(port, 0);
    // The game is killed as soon as a third of its lines are acknowledged, with batches in flight.
    const std::vector<json> first =
        gameprocess::RunAndKill(GameArgs(port), {Cmd("until", {{"state", "Playing"}, {"timeout", 5}}),
                                                 Cmd("logevent", {{"name", "first_run"}, {"count", 300}}),
                                                 Cmd("upload", {{"sent", 100}, {"seconds", 30}})});
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(first[2]["settled"], true) << first[2].dump();
    const std::string install = first[2]["upload"]["install"];

    ASSERT_EQ(server->Stop(SIGKILL), 128 + SIGKILL);
    // With the server away the next run writes its batch down, fails and backs off, and is killed.
    const std::vector<json> second =
        gameprocess::RunAndKill(GameArgs(port), {Cmd("until", {{"state", "Playing"}, {"timeout", 5}}),
                                                 Cmd("logevent", {{"name", "while_away"}, {"count", 120}}),
                                                 Cmd("upload", {{"seconds", 3}})});
    ASSERT_EQ(second.size(), 3u);
    const json& away = second[2]["upload"];
    EXPECT_EQ(second[2]["settled"], false);
    EXPECT_EQ(away["install"], install);
    EXPECT_GE(away["failures"].get<int>(), 1) << away.dump();
    EXPECT_EQ(away["lastStatus"], 0);
    EXPECT_EQ(away["pending"], true);
    EXPECT_GT(away["queued"].get<int>(), 120);

    server = StartServer(port);
    ASSERT_EQ(server->Port(), port);
    SetExtraArgs({"--server", Url(port)});
    const std::vector<json> third = Run({Cmd("until", {{"state", "Playing"}, {"timeout", 5}}),
                                         Cmd("upload", {{"retry", true}, {"seconds", 60}})});
    ASSERT_EQ(third[1]["settled"], true) << third[1].dump();
    const std::vector<std::string> lines = LinesBeforeQuit();
    ASSERT_GT(lines.size(), 420u);
    const json stored = Stored(port, install);
    EXPECT_EQ(stored["lines"].get<std::vector<std::string>>(), lines);
}

TEST_F(UploadDriverTest, AScriptedSessionsAnalyticsArriveLineForLine) {
    auto server = StartServer();
    ASSERT_GT(server->Port(), 0);
    SetExtraArgs({"--server", Url(server->Port())});
    const std::vector<json> answers =
        Run({Cmd("until", {{"state", "Playing"}, {"timeout", 5}}),
             Cmd("deal", {{"mode", "RandomMode"}, {"draw", 1}}), Cmd("testpanel", {{"action", "Win now"}}),
             Cmd("wait", {{"seconds", 7}}), Cmd("deal", {{"mode", "RandomMode"}, {"draw", 3}}),
             Cmd("setprefs", {{"values", {{"Volume", 0.5}}}}), Cmd("upload"), Cmd("state")});
    ASSERT_EQ(answers[6]["settled"], true) << answers[6].dump();
    const std::vector<std::string> lines = LinesBeforeQuit();
    ASSERT_GT(lines.size(), 5u);
    const json stored = Stored(server->Port(), answers[7]["upload"]["install"]);
    EXPECT_EQ(stored["lines"].get<std::vector<std::string>>(), lines);
    // Each event also went to the attribution stream, by name.
    EXPECT_EQ(answers[7]["upload"]["sent"], 2 * lines.size());
}

TEST_F(UploadDriverTest, WithoutAServerNothingRunsAndNoIdIsMade) {
    const std::vector<json> answers =
        Run({Cmd("until", {{"state", "Playing"}, {"timeout", 5}}),
             Cmd("logevent", {{"name", "local_only"}, {"count", 5}}), Cmd("upload"), Cmd("state")});
    EXPECT_EQ(answers[2]["ok"], false);
    EXPECT_FALSE(answers[3].contains("upload")) << answers[3]["upload"].dump();
    EXPECT_GE(FileLines().size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "install-id"));
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "upload-state.json"));

    // The setting names a server as well as the command line does.
    auto server = StartServer();
    ASSERT_GT(server->Port(), 0);
    const std::vector<json> again =
        Run({Cmd("setprefs", {{"values", {{"ServerUrl", Url(server->Port())}}}})});
    const std::vector<json> online =
        Run({Cmd("until", {{"state", "Playing"}, {"timeout", 5}}), Cmd("upload")});
    ASSERT_EQ(online[1]["settled"], true) << online[1].dump();
    EXPECT_EQ(Stored(server->Port(), online[1]["upload"]["install"])["lines"].get<std::vector<std::string>>(),
              LinesBeforeQuit());
}

}  // namespace
