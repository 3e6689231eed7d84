// Rules of play checked end to end through the headless driver, as a script sees them: the Vegas
// stake carried from deal to deal, the draw-one table that counts as all face up once the stock
// is turned through, the no-move check that gives up on the move the last hint brought down, the
// 3 s guard of the re-lay on regained focus, and the pace of the autocomplete run through the
// stock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DriverScript.h"

using driverscript::CardName;
using driverscript::Number;
using nlohmann::json;

namespace {

using driverscript::LowTableau;

class RuleGapsTest : public driverscript::DriverScript {
protected:
    static json Start() { return {{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}}; }
    static json Deal(const std::vector<int>& code, int draw, const std::string& mode = "RandomMode") {
        return {{"cmd", "deal"}, {"deskcode", code}, {"mode", mode}, {"draw", draw}};
    }
    static json Tap(int n) { return {{"cmd", "tap"}, {"card", CardName(n)}}; }
    static json Stock() { return {{"cmd", "press"}, {"button", "stock"}}; }
    static json Hint() { return {{"cmd", "hud"}, {"press", "hint"}}; }
    static json State() { return {{"cmd", "state"}}; }
    static json Steps(int frames) { return {{"cmd", "step"}, {"frames", frames}}; }
    static json Prefs(const json& values) { return {{"cmd", "setprefs"}, {"values", values}}; }
    static json Focus() { return {{"cmd", "focus"}, {"focused", true}}; }

    static int FoundationCards(const json& state) {
        int n = 0;
        for (const json& f : state.value("foundations", json::array())) n += static_cast<int>(f.size());
        return n;
    }
    static bool HasDialog(const json& state, const std::string& title) {
        for (const json& d : state.value("dialogs", json::array()))
            if (d.value("title", "") == title) return true;
        return false;
    }
};

// The deal's score in Vegas: each Vegas deal stakes 52; with the cumulative setting on it is paid
// from the score the previous deal ended with, otherwise the score starts again at -52.
TEST_F(RuleGapsTest, AVegasDealStakesFiftyTwoFromTheCarriedScoreOnlyWhenCumulative) {
    struct Case {
        bool cumulative;
        int secondDeal;
    };
    for (const Case& k : {Case{true, -47 - 52}, Case{false, -52}}) {
        SCOPED_TRACE(k.cumulative ? "cumulative" : "not cumulative");
        const auto a =
            Run({Prefs({{"IsvegasCumulative", k.cumulative}}), Start(), Deal(LowTableau(), 1, "VegasMode"),
                 Tap(0), State(), Deal(LowTableau(), 1, "VegasMode"), State()});
        EXPECT_EQ(a[2]["score"], -52) << a[2].dump();
        EXPECT_EQ(a[4]["score"], -47) << "an ace put up scores 5 in Vegas";
        EXPECT_EQ(a[6]["mode"], "VegasMode");
        EXPECT_EQ(a[6]["score"], k.secondDeal) << a[6].dump();
        EXPECT_EQ(a[6]["hud"]["score"], std::to_string(k.secondDeal));
        ForgetPlayer();
    }
}

// In one-card play the stock's cards are the only face-down ones once the tableau is open: when
// the stock has been turned through, the cards left in the waste are face up and the table counts
// as all face up, so the hint button shows nothing (the autocomplete button is up instead). With
// one card still in the stock the hint points there.
TEST_F(RuleGapsTest, DrawOneCountsAsAllFaceUpOnceTheStockIsTurnedThrough) {
    for (int turns : {23, 24}) {
        SCOPED_TRACE(std::to_string(turns) + " turns");
        std::vector<json> c = {Start(), Deal(LowTableau(), 1)};
        for (int n = 0; n < 28; ++n) c.push_back(Tap(n));
        for (int t = 0; t < turns; ++t) c.push_back(Stock());
        c.push_back(State());
        c.push_back(Hint());
        c.push_back(Steps(2));
        c.push_back(State());
        const auto a = Run(c);
        const json& before = a[a.size() - 4];
        ASSERT_EQ(before["stock"].size(), static_cast<size_t>(24 - turns)) << before.dump();
        ASSERT_EQ(before["waste"].size(), static_cast<size_t>(turns));
        EXPECT_EQ(before["autocomplete"], true);
        ASSERT_TRUE(a[a.size() - 3]["ok"].get<bool>()) << a[a.size() - 3].dump();
        const json& hint = a.back()["hint"];
        if (turns == 24) {
            EXPECT_EQ(hint["showing"], false) << hint.dump();
            EXPECT_EQ(hint["stock"], false) << hint.dump();
            EXPECT_TRUE(hint["cards"].empty()) << hint.dump();
        } else {
            EXPECT_EQ(hint["showing"], true) << hint.dump();
        }
        ForgetPlayer();
    }
}

// Regaining focus re-lays the table (which also clears a hint on screen) at most once every 3 s:
// a regain one frame short of 3 s after the last handled one leaves the hint showing, one at 3 s
// or later clears it.
TEST_F(RuleGapsTest, RegainedFocusReLaysTheTableOnlyOnceThreeSecondsHavePassed) {
    struct Case {
        int framesLater;  // from the frame the first regain was handled in
        bool reLaid;
    };
    for (const Case& k : {Case{179, false}, Case{180, true}, Case{181, true}, Case{60, false}}) {
        SCOPED_TRACE(std::to_string(k.framesLater) + " frames later");
        // The hint is pressed (two frames) just before the second regain, so it is still showing.
        const auto a = Run({Start(), Deal(LowTableau(), 1), Focus(), Steps(k.framesLater - 3), Hint(),
                            State(), Focus(), State()});
        ASSERT_EQ(a[4]["frame"].get<int>() + 1, a[2]["frame"].get<int>() + k.framesLater) << a[4].dump();
        ASSERT_EQ(a[5]["hint"]["showing"], true) << a[5].dump();
        EXPECT_EQ(a[7]["frame"].get<int>(), a[2]["frame"].get<int>() + k.framesLater);
        EXPECT_EQ(a[7]["hint"]["showing"], !k.reLaid) << a[7].dump();
        ForgetPlayer();
    }
}

// The autocomplete run through a full stock in one-card play: with the tableau empty, each pass
// spends a frame on the tableau, then turns the stock or puts the waste's card up and waits
// 0.08 s, so a card is turned and then put up every 6 frames (0.1 s), 0.2 s a card.
TEST_F(RuleGapsTest, TheAutocompleteRunTurnsAndPutsUpAStockCardEveryTenthOfASecond) {
    std::vector<json> c = {Start(), Deal(LowTableau(), 1)};
    for (int n = 0; n < 28; ++n) c.push_back(Tap(n));
    c.push_back({{"cmd", "hud"}, {"press", "autocomplete"}});
    constexpr int kFrames = 130;
    for (int f = 0; f < kFrames; ++f) {
        c.push_back(State());
        c.push_back(Steps(1));
    }
    const auto a = Run(c);
    const size_t first = 2 + 28 + 1;
    ASSERT_TRUE(a[first - 1]["ok"].get<bool>()) << a[first - 1].dump();
    // The frames at which the stock shrank (a turn) and the foundations grew (a card put up).
    std::vector<int> steps;
    for (size_t i = first + 2; i < a.size(); i += 2) {
        const json &before = a[i - 2], &now = a[i];
        if (now["stock"].size() < before["stock"].size() || FoundationCards(now) > FoundationCards(before))
            steps.push_back(now["frame"].get<int>());
    }
    ASSERT_GE(steps.size(), 16u) << "turns and put-ups of the first eight stock cards";
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], 6) << "step " << i;
    // Every put-up follows its turn: the waste is empty again after each pair.
    const json& last = a[a.size() - 2];
    EXPECT_EQ(FoundationCards(last) - 28,
              static_cast<int>(24 - last["stock"].size()) - static_cast<int>(last["waste"].size()));
}

// The no-move check ends on the moves that split a face-up run, and a split that would only move
// back the card the last hint brought down from a foundation does not count. The deal: the
// stock's cards go up in turn (aces and twos, the threes and fours of spades, hearts and diamonds,
// the five of hearts, the diamonds to the king); then the only move is the five of hearts down
// onto the six of spades, which lets the four of clubs come over from a pile where it hides the
// five of spades. Once the five of spades is up,
// all that is left is moving the five of hearts (with the four) across to the six of clubs. With
// the hint having shown that five coming down, the table has no move left; without the hint the
// same split is a move.
TEST_F(RuleGapsTest, TheSplitThatUndoesTheLastHintIsNoMove) {
    const int C = 0, H = 1, D = 2, S = 3;
    std::vector<std::vector<int>> piles = {
        {Number(13, H)},
        {Number(7, S), Number(6, S)},
        {Number(8, C), Number(5, S), Number(4, C)},
        {Number(3, C), Number(5, C), Number(7, C), Number(6, C)},
        {Number(9, C), Number(10, C), Number(11, C), Number(12, C), Number(13, C)},
        {Number(8, S), Number(9, S), Number(10, S), Number(11, S), Number(12, S), Number(13, S)},
        {Number(6, H), Number(7, H), Number(8, H), Number(9, H), Number(10, H), Number(12, H),
         Number(11, H)}};
    std::vector<int> stock;
    for (int rank = 1; rank <= 2; ++rank)
        for (int suit : {S, H, D, C}) stock.push_back(Number(rank, suit));
    for (int rank = 3; rank <= 4; ++rank)
        for (int suit : {S, H, D}) stock.push_back(Number(rank, suit));
    stock.push_back(Number(5, H));
    for (int rank = 5; rank <= 13; ++rank) stock.push_back(Number(rank, D));
    std::vector<int> code;
    for (const auto& pile : piles) code.insert(code.end(), pile.begin(), pile.end());
    code.insert(code.end(), stock.begin(), stock.end());
    ASSERT_EQ(code.size(), 52u);

    for (bool hinted : {true, false}) {
        SCOPED_TRACE(hinted ? "after the hint" : "without a hint");
        std::vector<json> c = {Start(), Deal(code, 1)};
        for (int n : stock) {
            c.push_back(Stock());
            c.push_back(Tap(n));
        }
        c.push_back(State());
        if (hinted) {
            c.push_back(Hint());
            c.push_back(Steps(2));
        }
        c.push_back(State());
        c.push_back({{"cmd", "drag"}, {"card", CardName(Number(5, H))}, {"to", {{"tableau", 1}}}});
        c.push_back({{"cmd", "drag"}, {"card", CardName(Number(4, C))}, {"to", {{"tableau", 1}}}});
        c.push_back(State());
        c.push_back(Tap(Number(5, S)));
        c.push_back({{"cmd", "wait"}, {"seconds", 1}});
        c.push_back(State());
        const auto a = Run(c);
        for (const json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
        const json& turnedThrough = a[2 + 2 * stock.size()];
        ASSERT_TRUE(turnedThrough["stock"].empty());
        ASSERT_TRUE(turnedThrough["waste"].empty());
        ASSERT_EQ(FoundationCards(turnedThrough), 24);
        const json& hint = a[a.size() - 7]["hint"];
        if (hinted) {
            EXPECT_EQ(hint["cards"], json::array({CardName(Number(5, H)), CardName(Number(6, S))}))
                << hint.dump();
        }
        const json& moved = a[a.size() - 4];
        EXPECT_EQ(moved["tableau"][1].size(), 4u) << moved["tableau"].dump();
        EXPECT_FALSE(HasDialog(moved, "No more moves"));
        const json& last = a.back();
        EXPECT_EQ(FoundationCards(last), 24) << "the five of hearts came down, the five of spades went up";
        EXPECT_EQ(HasDialog(last, "No more moves"), hinted) << last["dialogs"].dump();
        ForgetPlayer();
    }
}

}  // namespace
