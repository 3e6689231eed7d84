// "Show me the solution" and the rewind through the driver: a Vegas deal lost by turning its
// whole stock reads "no longer winnable", rewind takes it back to the last winnable position, and
// the solver's line played from there wins it; a deal won so counts in no record, where a win by
// hand of the same deal changes them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DriverScript.h"
#include "solver/DealShuffle.h"
#include "solver/Solver.h"

namespace {

using nlohmann::json;

json Cmd(const std::string& name, json fields = json::object()) {
    fields["cmd"] = name;
    return fields;
}

// The first seed of our shuffle from 1 whose deal the solver wins under the rules, quickly.
solver::DeskCode SolvableDeal(const solver::Rules& rules) {
    for (uint64_t seed = 1; seed < 200; ++seed) {
        const solver::DeskCode code = solver::DealShuffle::Deal(seed);
        solver::SolveOptions options;
        options.rules = rules;
        options.maxStates = 200'000;
        if (solver::Solver::SolveDeal(code, options).verdict == solver::Verdict::Solvable) return code;
    }
    ADD_FAILURE() << "no seed below 200 is solvable";
    return solver::DealShuffle::Deal(1);
}

json DealCommand(const solver::DeskCode& code, const char* mode, int draw) {
    json deskcode = json::array();
    for (uint8_t n : code) deskcode.push_back(n);
    return {{"cmd", "deal"}, {"deskcode", deskcode}, {"mode", mode}, {"draw", draw}};
}

int FoundationCards(const json& state) {
    int total = 0;
    for (const json& f : state["foundations"]) total += static_cast<int>(f.size());
    return total;
}

// Every stored record a won deal may touch: the statistics of each category with their chart,
// the streaks, the win-rate target, the experience and level, the level map's progress, the
// missions and achievements, the daily calendar.
const std::vector<std::string> kRecordKeys = {
    "UserStatictic", "RecentResults",        "winstreak_0",        "winstreak_1",
    "winstreak_2",   "CurrentWinrate",       "CurrentExp",         "CurentLevel",
    "LevelChoose",   "CurrentMap",           "TodayMission",       "ArchievementData",
    "DailyData",     "HeighScore/15_3_2026", "BestTime/15_3_2026", "FewestMove/15_3_2026"};

json ReadRecords() {
    return Cmd("prefs", {{"keys", kRecordKeys}});
}

class SolutionShowTest : public driverscript::DriverScript {
protected:
    // The records on the local leaderboard file (none when it was never written).
    int LeaderboardRows() {
        const std::filesystem::path file = DataDir() / "leaderboards.db";
        if (!std::filesystem::exists(file)) return 0;
        sqlite3* db = nullptr;
        int rows = 0;
        if (sqlite3_open(file.string().c_str(), &db) == SQLITE_OK) {
            sqlite3_exec(
                db, "SELECT COUNT(*) FROM records;",
                [](void* out, int, char** values, char**) {
                    *static_cast<int*>(out) = values[0] ? std::stoi(values[0]) : 0;
                    return 0;
                },
                &rows, nullptr);
        }
        sqlite3_close(db);
        return rows;
    }
};

// Vegas draw one has no recycle: turning the whole stock without playing a card loses the deal.
TEST_F(SolutionShowTest, ALostDealIsRewoundThenWonByTheShownLineAndCountsNowhere) {
    const solver::DeskCode code = SolvableDeal(solver::Rules::Vegas(1));
    std::vector<json> script = {Cmd("until", {{"state", "Playing"}}),
                                Cmd("setprefs", {{"values", {{"WinnableCheck", 1}}}}),
                                DealCommand(code, "VegasMode", 1)};
    // Each turn checked to its end, so the last winnable one is known.
    for (int i = 0; i < 24; ++i) {
        script.push_back(Cmd("press", {{"button", "stock"}}));
        script.push_back(Cmd("winnable", {{"settle", true}}));
    }
    script.push_back(ReadRecords());
    script.push_back(Cmd("rewind"));
    script.push_back(Cmd("winnable", {{"settle", true}}));
    script.push_back(Cmd("solve"));
    script.push_back(Cmd("wait", {{"seconds", 15}}));
    script.push_back(Cmd("state"));
    script.push_back(ReadRecords());
    const std::vector<json> a = Run(script);
    ASSERT_EQ(a.size(), script.size());
    const size_t lost = 50;
    EXPECT_EQ(a[lost]["verdict"], "no") << a[lost].dump();
    const json& rewound = a[lost + 2];
    ASSERT_EQ(rewound["ok"], true) << rewound.dump();
    EXPECT_GT(rewound["undone"].get<int>(), 0);
    EXPECT_EQ(a[lost + 3]["verdict"], "yes") << a[lost + 3].dump();
    const json& solved = a[lost + 4];
    ASSERT_EQ(solved["ok"], true) << solved.dump();
    EXPECT_FALSE(solved.contains("failure")) << solved.dump();
    const json& state = a[lost + 6];
    EXPECT_EQ(FoundationCards(state), 52) << state.dump();
    EXPECT_EQ(state["winnable"]["shown"], true);
    EXPECT_EQ(a[lost + 7]["values"], a[lost + 1]["values"]);
}

// Vegas draw one, the jack of spades alone on the first pile, the ten of hearts played on it when
// it is turned: the deal stays winnable until the turn that buries the jack of hearts (the 22nd,
// with no recycle left to bring it back), the known wrong move that loses it. With the nine of
// clubs played too, the turned-through stock leaves no move, and the no-moves dialog offers the
// rewind and the line; its "Show me the solution" rewinds to the last winnable move and wins the
// deal from there, counted nowhere.
std::vector<int> JackOfSpadesDeal() {
    const int C = 0, H = 1, D = 2, S = 3;
    using driverscript::Number;
    const std::vector<std::vector<int>> piles = {
        {Number(11, S)},
        {Number(1, C), Number(9, S)},
        {Number(1, H), Number(1, D), Number(9, H)},
        {Number(1, S), Number(8, C), Number(8, H), Number(9, D)},
        {Number(8, D), Number(8, S), Number(12, C), Number(12, H), Number(13, C)},
        {Number(12, D), Number(12, S), Number(2, C), Number(2, H), Number(2, D), Number(13, S)},
        {Number(2, S), Number(3, C), Number(3, H), Number(3, D), Number(3, S), Number(4, C), Number(13, H)}};
    std::vector<int> code;
    for (const auto& pile : piles) code.insert(code.end(), pile.begin(), pile.end());
    // The stock in turning order: the red tens come 17th and 18th, the nine of clubs 23rd.
    for (int n : {Number(4, H), Number(4, D), Number(4, S)}) code.push_back(n);
    for (int rank : {5, 6, 7, 10})
        for (int suit = 0; suit < 4; ++suit) code.push_back(Number(rank, suit));
    for (int n : {Number(11, C), Number(11, H), Number(11, D), Number(9, C), Number(13, D)})
        code.push_back(n);
    return code;
}

TEST_F(SolutionShowTest, TheNoMovesDialogRewindsAWrongMoveAndShowsTheWin) {
    const json settle = Cmd("winnable", {{"settle", true}});
    const json stock = Cmd("press", {{"button", "stock"}});
    std::vector<json> script = {
        Cmd("until", {{"state", "Playing"}}),
        Cmd("setprefs", {{"values", {{"WinnableCheck", 1}}}}),
        {{"cmd", "deal"}, {"deskcode", JackOfSpadesDeal()}, {"mode", "VegasMode"}, {"draw", 1}},
        settle};
    for (int i = 0; i < 17; ++i) script.insert(script.end(), {stock, settle});
    script.insert(script.end(), {Cmd("tap", {{"card", "10_Hearts"}}), settle});
    const size_t tapped = script.size();
    for (int i = 0; i < 6; ++i) script.insert(script.end(), {stock, settle});
    const size_t wrong = script.size();
    // A frame after the settled check: the dialog shows its offers from the frame after the verdict.
    script.insert(script.end(),
                  {Cmd("tap", {{"card", "9_Clubs"}}), settle, stock, settle, Cmd("step"), Cmd("state"),
                   ReadRecords(), Cmd("press", {{"button", "dialog:Show me the solution"}}),
                   Cmd("wait", {{"seconds", 120}}), Cmd("state"), ReadRecords()});
    const std::vector<json> a = Run(script);
    ASSERT_EQ(a.size(), script.size());
    // The settled verdicts after the 21st and the 22nd turn.
    EXPECT_EQ(a[tapped + 7]["verdict"], "yes") << a[tapped + 7].dump();
    EXPECT_EQ(a[tapped + 9]["verdict"], "no") << a[tapped + 9].dump();
    EXPECT_EQ(a[tapped + 9]["lastWinnableMove"], 22);
    const json& blocked = a[wrong + 5];
    ASSERT_FALSE(blocked["dialogs"].empty()) << blocked.dump();
    EXPECT_EQ(blocked["dialogs"].back()["buttons"],
              json::array(
                  {"Back to the last winnable move", "Show me the solution", "REPLAY", "NEW DEAL", "Close"}));
    ASSERT_EQ(a[wrong + 7]["ok"], true) << a[wrong + 7].dump();
    const json& won = a[wrong + 9];
    EXPECT_EQ(FoundationCards(won), 52) << won.dump();
    EXPECT_EQ(won["winnable"]["shown"], true);
    EXPECT_EQ(a[wrong + 10]["values"], a[wrong + 6]["values"]);
}

// The mode dialog's rewind button, offered while the deal is no longer winnable, undoes the turns
// back to the last winnable move, each a normal undo with its cost.
TEST_F(SolutionShowTest, TheModeDialogRewindsToTheLastWinnableMove) {
    const json settle = Cmd("winnable", {{"settle", true}});
    std::vector<json> script = {
        Cmd("until", {{"state", "Playing"}}),
        Cmd("setprefs", {{"values", {{"WinnableCheck", 1}}}}),
        {{"cmd", "deal"}, {"deskcode", JackOfSpadesDeal()}, {"mode", "VegasMode"}, {"draw", 1}},
        settle};
    for (int i = 0; i < 24; ++i) script.insert(script.end(), {Cmd("press", {{"button", "stock"}}), settle});
    script.insert(script.end(), {Cmd("popup", {{"open", "modes"}}), Cmd("step"), Cmd("state"),
                                 Cmd("press", {{"button", "dialog:Back to the last winnable move"}}),
                                 Cmd("wait", {{"seconds", 5}}), settle, Cmd("state")});
    const std::vector<json> a = Run(script);
    ASSERT_EQ(a.size(), script.size());
    const json& offered = a[a.size() - 5];
    ASSERT_FALSE(offered["dialogs"].empty()) << offered.dump();
    const json& buttons = offered["dialogs"].back()["buttons"];
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Back to the last winnable move"), buttons.end())
        << buttons.dump();
    ASSERT_EQ(a[a.size() - 4]["ok"], true) << a[a.size() - 4].dump();
    EXPECT_EQ(a[a.size() - 2]["verdict"], "yes") << a[a.size() - 2].dump();
    const json& back = a.back();
    EXPECT_TRUE(back["dialogs"].empty()) << back["dialogs"].dump();
    // The 19th turn lost the deal (the ten of spades buries both red tens for good): six turns
    // are taken back, each counting a move as an undo does.
    EXPECT_EQ(back["stock"].size(), 6u);
    EXPECT_EQ(back["moves"], offered["moves"].get<int>() + 6);
}

// A touch anywhere stops the line where it stands; the deal stays shown (it counts nowhere).
TEST_F(SolutionShowTest, ATouchStopsTheLine) {
    const solver::DeskCode code = SolvableDeal(solver::Rules{1, -1});
    const std::vector<json> a = Run({Cmd("until", {{"state", "Playing"}}), DealCommand(code, "RandomMode", 1),
                                     Cmd("solve", {{"nowait", true}}), Cmd("wait", {{"seconds", 3}}),
                                     Cmd("state"), Cmd("pointer", {{"type", "down"}, {"x", 5}, {"y", 5}}),
                                     Cmd("pointer", {{"type", "up"}, {"x", 5}, {"y", 5}}), Cmd("state"),
                                     Cmd("wait", {{"seconds", 3}}), Cmd("state")});
    ASSERT_EQ(a[2]["ok"], true) << a[2].dump();
    EXPECT_EQ(a[4]["winnable"]["solution"], "playing") << a[4]["winnable"].dump();
    const json& stopped = a.back();
    EXPECT_EQ(stopped["winnable"]["solution"], "idle");
    EXPECT_EQ(stopped["winnable"]["shown"], true);
    EXPECT_LT(FoundationCards(stopped), 52);
    EXPECT_EQ(stopped["moves"], a[7]["moves"]) << "a move was played after the touch";
}

// The same deal in each mode, won once by the shown line and once by hand ("Win now"): the
// shown win leaves every record as it was; the win by hand changes them.
TEST_F(SolutionShowTest, AShownWinLeavesEveryRecordAsItWas) {
    const solver::DeskCode code = SolvableDeal(solver::Rules{1, -1});
    struct Case {
        const char* mode;
        std::vector<std::string> moved;  // records a win by hand of this mode changes
        bool leaderboard;
    };
    const std::vector<Case> cases = {
        {"WiningMode", {"UserStatictic", "winstreak_0", "CurrentWinrate", "CurrentExp"}, true},
        {"Level", {"UserStatictic", "LevelChoose", "CurrentExp"}, false},
        {"Daily", {"UserStatictic", "DailyData", "CurrentExp", "HeighScore/15_3_2026"}, true},
    };
    for (const Case& c : cases)
        for (const bool shown : {true, false}) {
            SCOPED_TRACE(std::string(c.mode) + (shown ? " shown" : " by hand"));
            const std::vector<json> script = {
                Cmd("until", {{"state", "Playing"}}), Cmd("clock", {{"now", "2026-03-15T10:00:00"}}),
                Cmd("setprefs", {{"values", {{"WinnableCheck", 1}}}}), DealCommand(code, c.mode, 1),
                // A turn starts the deal's clock: a win in no time is no leaderboard record.
                Cmd("press", {{"button", "stock"}}), Cmd("wait", {{"seconds", 3}}),
                Cmd("winnable", {{"settle", true}}), ReadRecords(),
                shown ? Cmd("solve") : Cmd("testpanel", {{"action", "Win now"}}),
                Cmd("wait", {{"seconds", 15}}), Cmd("state"), ReadRecords()};
            const std::vector<json> a = Run(script);
            ASSERT_EQ(a.size(), script.size());
            ASSERT_EQ(a[8]["ok"], true) << a[8].dump();
            EXPECT_EQ(FoundationCards(a[10]), 52) << a[10].dump();
            // The win dialog says whether the game solved the deal for the player.
            const std::string dialogs = a[10]["dialogs"].dump();
            EXPECT_NE(dialogs.find("GameWinPopup"), std::string::npos) << dialogs;
            EXPECT_EQ(dialogs.find("Solved for you") != std::string::npos, shown) << dialogs;
            const json& before = a[7]["values"];
            const json& after = a[11]["values"];
            if (shown) {
                EXPECT_EQ(after, before);
                EXPECT_EQ(LeaderboardRows(), 0);
            } else {
                for (const std::string& key : c.moved) {
                    EXPECT_NE(after[key], before[key]) << key;
                }
                if (c.leaderboard) {
                    EXPECT_GT(LeaderboardRows(), 0);
                }
            }
            ForgetPlayer();
        }
}

}  // namespace
