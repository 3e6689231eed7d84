// Two players against a real klondike-server started by the test: each wins the same daily deal
// by playing its stored winning moves, and each then sees both on the day's board, the faster
// first. With the server stopped, a win still settles its personal bests on the device and the
// leaderboard button shows the internet notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "app/DriverScript.h"
#include "solver/Position.h"
#include "solver/WinMove.h"

using nlohmann::json;

namespace {

json Cmd(const std::string& name, json fields = json::object()) {
    fields["cmd"] = name;
    return fields;
}

// The stored winning moves of 1 January's deal (draw one).
std::vector<solver::Move> NewYearMoves() {
    std::ifstream in(std::string(KLONDIKE_SOURCE_DIR) + "/data/deals/JsonData/Daily/desk1_10001.json");
    const json record = json::parse(in, nullptr, false);
    solver::DeskCode code{};
    for (size_t i = 0; i < code.size(); ++i) code[i] = static_cast<uint8_t>(record["DeskCode"][i].get<int>());
    solver::WinMove win;
    for (const json& step : record["WinMove"]["_list"]) {
        auto place = [](const json& p) {
            return solver::WinPlace{p["ID"].get<int>(), p["status"].get<int>(), p["LocationCode"].get<int>(),
                                    p["index"].get<int>()};
        };
        win.list.push_back({place(step["from"]), place(step["to"])});
    }
    std::vector<solver::Move> moves;
    if (auto error = win.ToMoves(solver::Position::FromDeal(code), solver::Rules{1, -1}, moves))
        ADD_FAILURE() << *error;
    return moves;
}

// The moves as a player's drags and stock presses.
// The clock starts at the first move; `idle` seconds pass after it.
void PlayMoves(std::vector<json>& c, const std::vector<solver::Move>& moves, double idle = 0) {
    using solver::MoveKind;
    for (const solver::Move& m : moves) {
        if (&m == &moves[1] && idle > 0) c.push_back(Cmd("wait", {{"seconds", idle}}));
        if (m.kind == MoveKind::Turn || m.kind == MoveKind::Recycle) {
            c.push_back(Cmd("press", {{"button", "stock"}}));
            if (m.kind == MoveKind::Recycle) c.push_back(Cmd("wait", {{"seconds", 0.3}}));
            continue;
        }
        const bool toFoundation = m.kind == MoveKind::WasteToFoundation ||
                                  m.kind == MoveKind::TableauToFoundation ||
                                  m.kind == MoveKind::FoundationToFoundation;
        c.push_back(Cmd("drag", {{"card", driverscript::CardName(m.card)},
                                 {"to", {{toFoundation ? "foundation" : "tableau", m.to}}}}));
    }
}

class LeaderboardServerTest : public driverscript::DriverScript {
protected:
    // A game run on 1 January with its data in the named folder.
    std::vector<json> RunAs(const std::string& player, const std::vector<json>& commands) {
        const auto folder = Dir() / player;
        std::filesystem::create_directories(Dir());
        if (std::filesystem::exists(folder)) std::filesystem::rename(folder, DataDir());
        std::vector<json> c = {Cmd("until", {{"state", "Playing"}, {"timeout", 5}}),
                               Cmd("clock", {{"now", "2026-01-01T09:00:00"}})};
        c.insert(c.end(), commands.begin(), commands.end());
        std::vector<json> answers = Run(c);
        std::filesystem::rename(DataDir(), folder);
        answers.erase(answers.begin(), answers.begin() + 2);
        return answers;
    }
    // Names the player, waits `idle` seconds, plays the day's deal to its win and lets the win
    // dialog settle its records.
    std::vector<json> Win(const std::string& name, double idle) {
        std::vector<json> c = {Cmd("leaderboard", {{"reachable", true}}),
                               Cmd("leaderboard", {{"open", "daily"}, {"name", name}, {"close", true}}),
                               Cmd("wait", {{"seconds", 1}}),
                               Cmd("calendar", {{"action", "open"}}),
                               Cmd("calendar", {{"action", "play"}}),
                               Cmd("until", {{"state", "Playing"}, {"timeout", 5}})};
        PlayMoves(c, moves, idle);
        c.push_back(Cmd("wait", {{"seconds", 16}}));
        c.push_back(Cmd("leaderboard"));
        c.push_back(Cmd("state"));
        return c;
    }
    static std::vector<std::string> Names(const json& board) {
        std::vector<std::string> names;
        for (const json& row : board["rows"])
            if (row["name"] != "---") names.push_back(row["name"]);
        return names;
    }

    const std::vector<solver::Move> moves = NewYearMoves();
};

TEST_F(LeaderboardServerTest, TwoPlayersOfTheSameDayAreRankedOnTheServerAndAWinOfflineSettlesLocally) {
    ASSERT_FALSE(moves.empty());
    std::filesystem::create_directories(Dir());
    auto server = std::make_unique<klondike_server::testing::ServerProcess>(std::vector<std::string>{
        "--store", "sqlite:" + (Dir() / "server.db").string(), "--deals",
        std::string(KLONDIKE_SOURCE_DIR) + "/data/deals", "--rate-signin", "0", "--rate-token", "0"});
    ASSERT_GT(server->Port(), 0);
    SetExtraArgs({"--server", "http://127.0.0.1:" + std::to_string(server->Port())});

    // Ann plays at once, Bob after a minute: Bob's time is longer and his score lower.
    const std::vector<json> ann = RunAs("ann", Win("Ann", 0));
    const json annState = ann.back();
    ASSERT_EQ(annState["mode"], "Daily") << annState.dump();
    EXPECT_EQ(annState["user"]["signedIn"], true);
    const std::vector<json> bob = RunAs("bob", Win("Bob", 60));
    ASSERT_EQ(bob.back()["user"]["signedIn"], true);
    EXPECT_NE(bob.back()["user"]["uid"], annState["user"]["uid"]);

    for (const std::string& player : {"ann", "bob"}) {
        const std::vector<json> a =
            RunAs(player, {Cmd("leaderboard", {{"reachable", true}}), Cmd("leaderboard", {{"open", "daily"}}),
                           Cmd("leaderboard", {{"tab", "time"}}), Cmd("leaderboard", {{"tab", "moves"}})});
        const json& score = a[1]["leaderboard"];
        ASSERT_TRUE(score.is_object()) << a[1].dump();
        EXPECT_EQ(score["board"], "1_1_2026");
        EXPECT_EQ(Names(score), (std::vector<std::string>{"Ann", "Bob"})) << player << ": " << score.dump();
        EXPECT_EQ(score["myRank"], player == "ann" ? "1" : "2");
        EXPECT_EQ(Names(a[2]["leaderboard"]), (std::vector<std::string>{"Ann", "Bob"})) << player;
        // The same moves: both appear, in either order of their user ids.
        EXPECT_EQ(Names(a[3]["leaderboard"]).size(), 2u) << player;
    }

    // The server goes: Ann's next win still keeps her bests on the device, and the leaderboard
    // button answers with the internet notice.
    ASSERT_EQ(server->Stop(SIGTERM), 0);
    server.reset();
    // The calendar's Play asks for the internet as it deals: the network is forced on for it, as
    // if the connection went during the deal; the dead server answers nothing.
    std::vector<json> c = {
        Cmd("setprefs",
            {{"values",
              {{"HeighScore/1_1_2026", 1}, {"FewestMove/1_1_2026", 99999}, {"BestTime/1_1_2026", 99999}}}}),
        Cmd("network", {{"online", true}}), Cmd("calendar", {{"action", "open"}}),
        Cmd("calendar", {{"action", "play"}}), Cmd("until", {{"state", "Playing"}, {"timeout", 5}})};
    PlayMoves(c, moves);
    c.push_back(Cmd("wait", {{"seconds", 16}}));
    c.push_back(Cmd("network", {{"online", false}}));
    c.push_back(Cmd("leaderboard", {{"open", "play"}}));
    c.push_back(Cmd("state"));
    c.push_back(
        Cmd("prefs", {{"keys", {"HeighScore/1_1_2026", "FewestMove/1_1_2026", "BestTime/1_1_2026"}}}));
    const std::vector<json> a = RunAs("ann", c);
    const json& state = a[a.size() - 2];
    EXPECT_FALSE(state.contains("leaderboard")) << state["leaderboard"].dump();
    bool notice = false;
    for (const json& d : state["dialogs"]) notice = notice || d.value("title", "") == "Notice!";
    EXPECT_TRUE(notice) << state["dialogs"].dump();
    const json& prefs = a.back();
    EXPECT_GT(prefs["values"]["HeighScore/1_1_2026"].get<int>(), 1) << prefs.dump();
    EXPECT_LT(prefs["values"]["FewestMove/1_1_2026"].get<int>(), 99999) << prefs.dump();
    EXPECT_LT(prefs["values"]["BestTime/1_1_2026"].get<int>(), 99999) << prefs.dump();
}

}  // namespace
