// The winnable check through the driver: off by default; on, a deal the solver wins reads
// "yes", a deal it proves lost reads "no", and a check that runs out of its budget stays at
// "checking" even on a lost deal.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/BuiltPosition.h"
#include "app/DriverScript.h"
#include "solver/DealShuffle.h"
#include "solver/Solver.h"

namespace {

using nlohmann::json;

// The first seed of our shuffle from 1 whose deal the solver decides as wanted, quickly.
solver::DeskCode FirstDeal(const solver::Rules& rules, solver::Verdict wanted) {
    for (uint64_t seed = 1; seed < 200; ++seed) {
        const solver::DeskCode code = solver::DealShuffle::Deal(seed);
        solver::SolveOptions options;
        options.rules = rules;
        options.maxStates = 200'000;
        if (solver::Solver::SolveDeal(code, options).verdict == wanted) return code;
    }
    ADD_FAILURE() << "no seed below 200 is " << solver::VerdictName(wanted);
    return solver::DealShuffle::Deal(1);
}

json DealCommand(const solver::DeskCode& code, const char* mode, int draw) {
    json deskcode = json::array();
    for (uint8_t n : code) deskcode.push_back(n);
    return {{"cmd", "deal"}, {"deskcode", deskcode}, {"mode", mode}, {"draw", draw}};
}

class WinnableDriverTest : public driverscript::DriverScript {};

TEST_F(WinnableDriverTest, TheVerdictOfAFreshDeal) {
    const solver::DeskCode won = FirstDeal(solver::Rules{1, -1}, solver::Verdict::Solvable);
    const solver::DeskCode lost = FirstDeal(solver::Rules::Vegas(1), solver::Verdict::Unsolvable);
    struct Case {
        const char* name;
        bool on;
        int states;
        solver::DeskCode code;
        const char* mode;
        std::string verdict;
        std::string mark;
        json lastWinnableMove;
    };
    const std::vector<Case> cases = {
        {"off by default", false, 2'000'000, won, "RandomMode", "off", "", nullptr},
        {"a deal the solver wins", true, 2'000'000, won, "RandomMode", "yes", "winnable", 0},
        {"a Vegas draw-one deal it proves lost", true, 2'000'000, lost, "VegasMode", "no",
         "no longer winnable", nullptr},
        {"a budget too small to decide", true, 1, lost, "VegasMode", "checking", "checking", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<json> script = {{{"cmd", "until"}, {"state", "Playing"}}};
        if (c.on)
            script.push_back(
                {{"cmd", "setprefs"}, {"values", {{"WinnableCheck", 1}, {"WinnableCheckStates", c.states}}}});
        script.push_back(DealCommand(c.code, c.mode, 1));
        script.push_back({{"cmd", "winnable"}, {"settle", true}});
        script.push_back({{"cmd", "state"}});
        const std::vector<json> a = Run(script);
        ASSERT_EQ(a.size(), script.size());
        const json& state = a.back();
        ASSERT_TRUE(state.contains("winnable")) << state.dump();
        EXPECT_EQ(state["winnable"]["verdict"], c.verdict) << state["winnable"].dump();
        EXPECT_EQ(state["winnable"]["mark"], c.mark);
        EXPECT_EQ(state["winnable"]["lastWinnableMove"], c.lastWinnableMove) << state["winnable"].dump();
        // The position checked is the table dealt.
        EXPECT_EQ(builtposition::Problem(state, a[a.size() - 2]), std::nullopt);
        ForgetPlayer();
    }
}

// Vegas draw one has no recycle: turning the whole stock without playing a card buries the cards
// the solution needs, and the deal is lost. The check says so after the turn that lost it, and
// rewind undoes back to the last winnable position, where the check says "yes" again; the
// stock presses after it are put back one undo each.
TEST_F(WinnableDriverTest, TurningTheWholeVegasStockLosesTheDealAndRewindTakesItBack) {
    const solver::DeskCode code = FirstDeal(solver::Rules::Vegas(1), solver::Verdict::Solvable);
    std::vector<json> script = {{{"cmd", "until"}, {"state", "Playing"}},
                                {{"cmd", "setprefs"}, {"values", {{"WinnableCheck", 1}}}},
                                DealCommand(code, "VegasMode", 1),
                                {{"cmd", "rewind"}}};
    for (int i = 0; i < 24; ++i) {
        script.push_back({{"cmd", "press"}, {"button", "stock"}});
        script.push_back({{"cmd", "winnable"}, {"settle", true}});
    }
    script.push_back({{"cmd", "state"}});
    script.push_back({{"cmd", "rewind"}});
    script.push_back({{"cmd", "winnable"}, {"settle", true}});
    script.push_back({{"cmd", "state"}});
    const std::vector<json> a = Run(script);
    ASSERT_EQ(a.size(), script.size());
    EXPECT_EQ(a[3]["ok"], false) << "rewind on a winnable deal: " << a[3].dump();
    // The verdicts after each turn: "yes" up to some turn, "no" from the next one on.
    int lastYes = -1, firstNo = -1;
    for (int i = 0; i < 24; ++i) {
        const json& verdict = a[5 + 2 * i]["verdict"];
        if (verdict == "yes") lastYes = i;
        if (verdict == "no" && firstNo < 0) firstNo = i;
        EXPECT_NE(verdict, "checking") << "turn " << i + 1;
    }
    ASSERT_GE(firstNo, 0) << "the deal never read as lost";
    EXPECT_EQ(lastYes, firstNo - 1);
    const json& lost = a[a.size() - 4];
    EXPECT_EQ(lost["winnable"]["verdict"], "no");
    EXPECT_EQ(lost["winnable"]["mark"], "no longer winnable");
    const json& rewound = a[a.size() - 3];
    ASSERT_EQ(rewound["ok"], true) << rewound.dump();
    EXPECT_EQ(rewound["undone"], 24 - firstNo);
    const json& back = a.back();
    EXPECT_EQ(back["winnable"]["verdict"], "yes") << back["winnable"].dump();
    EXPECT_EQ(back["stock"].size(), 24u - firstNo);
    EXPECT_EQ(back["waste"].size(), static_cast<size_t>(firstNo));
}

// The smart hint shows the first move of the solver's winning line (the same search the game
// runs, so the same line); off, the hint keeps its usual order, which differs on some of these.
TEST_F(WinnableDriverTest, TheSmartHintShowsTheFirstMoveOfTheWinningLine) {
    int differ = 0;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        const solver::DeskCode code = solver::DealShuffle::Deal(seed);
        solver::SolveOptions options;
        options.rules = solver::Rules{1, -1};
        options.maxStates = 2'000'000;
        const solver::SolveResult result = solver::Solver::SolveDeal(code, options);
        if (result.verdict != solver::Verdict::Solvable) continue;
        const solver::Move& first = result.moves.front();
        const bool stock = first.kind == solver::MoveKind::Turn || first.kind == solver::MoveKind::Recycle;
        for (int smart : {1, 0}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (smart ? " smart" : " plain"));
            const std::vector<json> a =
                Run({{{"cmd", "until"}, {"state", "Playing"}},
                     {{"cmd", "setprefs"}, {"values", {{"WinnableCheck", 1}, {"SmartHint", smart}}}},
                     DealCommand(code, "RandomMode", 1),
                     {{"cmd", "winnable"}, {"settle", true}},
                     {{"cmd", "press"}, {"button", "hint"}},
                     {{"cmd", "state"}}});
            ASSERT_EQ(a[4]["ok"], true) << a[4].dump();
            const json& hint = a.back()["hint"];
            const bool same =
                hint["stock"] == stock &&
                (stock || (!hint["cards"].empty() && hint["cards"][0] == driverscript::CardName(first.card)));
            if (smart)
                EXPECT_TRUE(same) << hint.dump() << " for " << solver::DescribeMove(first);
            else if (!same)
                ++differ;
            ForgetPlayer();
        }
    }
    EXPECT_GT(differ, 0) << "the usual hint order already gives the winning line's first move";
}

}  // namespace
