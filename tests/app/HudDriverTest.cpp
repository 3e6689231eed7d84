// The HUD and the end of a deal through the headless driver, as a script plays them: prepared
// deals won by hand and by autocomplete (draw one with the stock still full, draw three only once
// stock and waste are empty), a blocked deal whose no-move notice waits for the empty stock, and
// the HUD's texts and buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "engine/DataPaths.h"
#include "engine/GameObject.h"

using nlohmann::json;

namespace {

std::string CardName(int n) {
    static const char* kRanks[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* kSuits[] = {"Clubs", "Hearts", "Diamonds", "Spade"};
    return std::string(kRanks[n / 4]) + "_" + kSuits[n % 4];
}
int Number(int rank, int suit) {
    return (rank - 1) * 4 + suit;
}

// Deal-file order: the numbers given, descending, dealt pile by pile so that every pile falls
// from its bottom to its top; then the stock in the given order (the first card turned first).
std::vector<int> FallingPiles(int firstTableauCard, const std::vector<int>& stock) {
    std::vector<int> code;
    int next = firstTableauCard + 27;
    for (int p = 0; p < 7; ++p)
        for (int k = 0; k <= p; ++k) code.push_back(next--);
    code.insert(code.end(), stock.begin(), stock.end());
    return code;
}
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int n = from; n <= to; ++n) out.push_back(n);
    return out;
}

class HudDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("klondike-hud-driver-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
    }
    void TearDown() override {
        engine::DataPaths::SetOverride({});
        std::filesystem::remove_all(dataDir_);
    }

    std::vector<json> Run(const std::vector<json>& commands) {
        std::string script;
        for (const json& command : commands) script += command.dump() + "\n";
        std::istringstream in(script);
        std::ostringstream out, err;
        auto host = [](bool, int w, int h, std::string*) -> std::unique_ptr<engine::IPlatformHost> {
            return std::make_unique<engine::NullHost>(w, h);
        };
        app::GameMain::Run({"--headless", "--data-dir", dataDir_.string(), "--seed", "3"}, host, in, out,
                           err);
        std::vector<json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            answers.push_back(json::parse(line, nullptr, false));
        EXPECT_EQ(answers.size(), commands.size());
        return answers;
    }

    static json Deal(const std::vector<int>& code, int draw) {
        return {{"cmd", "deal"}, {"deskcode", code}, {"mode", "RandomMode"}, {"draw", draw}};
    }
    static json Tap(int n) { return {{"cmd", "tap"}, {"card", CardName(n)}}; }
    static json Stock() { return {{"cmd", "press"}, {"button", "stock"}}; }
    static json State() { return {{"cmd", "state"}}; }
    static json Start() { return {{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}}; }

    static bool HasDialog(const json& state, const std::string& title) {
        for (const json& d : state.value("dialogs", json::array()))
            if (d.value("title", "") == title) return true;
        return false;
    }
    static int FoundationCards(const json& state) {
        int n = 0;
        for (const json& f : state.value("foundations", json::array())) n += static_cast<int>(f.size());
        return n;
    }
    // A tap that moved its card counted a move.
    static bool TapsMoveCards(const json& firstTapAnswer) { return firstTapAnswer.value("moves", 0) > 0; }

    std::filesystem::path dataDir_;
};

// Ranks ace to seven in the tableau (each pile falling, so the lowest card is always on top), the
// eights to kings in the stock in the order they go up.
const std::vector<int> kLowTableau = FallingPiles(0, Range(28, 51));

TEST_F(HudDriverTest, ADealWonByHandEndsInTheWinNotice) {
    std::vector<json> c = {Start(), Deal(kLowTableau, 1)};
    for (int n = 0; n < 28; ++n) c.push_back(Tap(n));
    for (int n = 28; n < 52; ++n) {
        c.push_back(Stock());
        c.push_back(Tap(n));
    }
    // The win dialog opens once the level bar has played the win's experience award.
    c.push_back({{"cmd", "wait"}, {"seconds", 7}});
    c.push_back(State());
    const auto a = Run(c);
    ASSERT_TRUE(TapsMoveCards(a[2])) << a[2].dump();
    const json& s = a.back();
    EXPECT_EQ(s["state"], "GameOver");
    EXPECT_EQ(FoundationCards(s), 52);
    EXPECT_TRUE(HasDialog(s, "You won!")) << s["dialogs"].dump();
    EXPECT_EQ(s["autocomplete"], false);
    EXPECT_EQ(s["hud"]["moves"], std::to_string(s["moves"].get<int>()));
}

TEST_F(HudDriverTest, DrawOneOffersAutocompleteWithTheStockFull) {
    std::vector<json> c = {Start(), Deal(kLowTableau, 1), State()};
    for (int n = 0; n < 28; ++n) c.push_back(Tap(n));
    c.push_back(State());
    c.push_back({{"cmd", "hud"}, {"press", "autocomplete"}});
    c.push_back({{"cmd", "until"}, {"state", "GameOver"}, {"timeout", 2}});
    c.push_back({{"cmd", "wait"}, {"seconds", 15}});
    c.push_back(State());
    const auto a = Run(c);
    EXPECT_EQ(a[2]["autocomplete"], false);
    ASSERT_TRUE(TapsMoveCards(a[3])) << a[3].dump();
    const json& before = a[3 + 28];
    EXPECT_EQ(before["autocomplete"], true);
    EXPECT_EQ(before["stock"].size(), 24u);
    EXPECT_TRUE(a[4 + 28]["ok"].get<bool>()) << a[4 + 28].dump();
    const json& s = a.back();
    EXPECT_EQ(s["state"], "GameOver");
    EXPECT_EQ(FoundationCards(s), 52);
    EXPECT_TRUE(HasDialog(s, "You won!"));
}

TEST_F(HudDriverTest, DrawThreeOffersAutocompleteOnlyOnceStockAndWasteAreEmpty) {
    // Aces to sixes in the stock. In the piles: a king or queen at the bottom of each (only the
    // kings wait for them), the sevens to jacks and the spade queen falling above.
    const std::vector<int> bottoms = {51, 50, 49, 48, 46, 45, 44};
    std::vector<int> above = Range(24, 43);
    above.push_back(47);
    std::vector<int> code;
    for (int p = 0, next = static_cast<int>(above.size()) - 1; p < 7; ++p) {
        code.push_back(bottoms[static_cast<size_t>(p)]);
        for (int k = 0; k < p; ++k) code.push_back(above[static_cast<size_t>(next--)]);
    }
    const std::vector<int> stock = Range(0, 23);
    code.insert(code.end(), stock.begin(), stock.end());
    std::vector<json> c = {Start(), Deal(code, 3)};
    // Each turn shows three cards in a row of numbers, the highest on top: all three go up.
    for (int t = 0; t < 8; ++t) {
        c.push_back(Stock());
        for (int k = 2; k >= 0; --k) c.push_back(Tap(3 * t + k));
        c.push_back(State());
    }
    // Then the cards above the bottom ones, lowest first, which leaves every card face up.
    for (int n : above) c.push_back(Tap(n));
    c.push_back(State());
    c.push_back({{"cmd", "hud"}, {"press", "autocomplete"}});
    c.push_back({{"cmd", "wait"}, {"seconds", 10}});
    c.push_back(State());
    const auto a = Run(c);
    ASSERT_GT(a[4].value("moves", 0), a[3].value("moves", 0)) << a[4].dump();
    for (int t = 0; t < 8; ++t) EXPECT_EQ(a[2 + t * 5 + 4]["autocomplete"], false) << "after turn " << t;
    const json& before = a[a.size() - 4];
    EXPECT_TRUE(before["stock"].empty());
    EXPECT_TRUE(before["waste"].empty());
    EXPECT_EQ(before["autocomplete"], true);
    const json& s = a.back();
    EXPECT_EQ(s["state"], "GameOver");
    EXPECT_EQ(FoundationCards(s), 52);
}

TEST_F(HudDriverTest, ABlockedDealHearsOfNoMoveOnlyOnceTheStockIsEmpty) {
    // Tops that take nothing over face-down aces, eights and queens; a stock that fits nowhere.
    const int C = 0, H = 1, D = 2, S = 3;
    const std::vector<std::vector<int>> piles = {
        {Number(9, C)},
        {Number(1, C), Number(9, S)},
        {Number(1, H), Number(1, D), Number(9, H)},
        {Number(1, S), Number(8, C), Number(8, H), Number(9, D)},
        {Number(8, D), Number(8, S), Number(12, C), Number(12, H), Number(13, C)},
        {Number(12, D), Number(12, S), Number(2, C), Number(2, H), Number(2, D), Number(13, S)},
        {Number(2, S), Number(3, C), Number(3, H), Number(3, D), Number(3, S), Number(4, C), Number(13, H)}};
    std::vector<int> code;
    for (const auto& pile : piles) code.insert(code.end(), pile.begin(), pile.end());
    const std::vector<int> stock = {Number(4, H), Number(4, D), Number(4, S)};
    code.insert(code.end(), stock.begin(), stock.end());
    for (int rank : {5, 6, 7, 10, 11})
        for (int suit = 0; suit < 4; ++suit) code.push_back(Number(rank, suit));
    code.push_back(Number(13, D));
    ASSERT_EQ(code.size(), 52u);

    std::vector<json> c = {Start(), Deal(code, 1)};
    c.push_back({{"cmd", "hud"}, {"press", "hint"}});
    c.push_back(State());
    for (int t = 0; t < 24; ++t) {
        c.push_back(Stock());
        c.push_back(State());
    }
    const auto a = Run(c);
    // While the stock holds cards the hint points at it, and no notice comes.
    EXPECT_EQ(a[3]["hint"]["stock"], true);
    for (int t = 0; t < 23; ++t)
        EXPECT_FALSE(HasDialog(a[5 + 2 * t], "No more moves")) << "after turn " << t + 1;
    const json& last = a.back();
    EXPECT_TRUE(last["stock"].empty());
    EXPECT_TRUE(HasDialog(last, "No more moves")) << last["dialogs"].dump();
    EXPECT_EQ(last["state"], "Playing");
}

TEST_F(HudDriverTest, TheHudShowsTheDealAndItsButtons) {
    const auto a = Run({
        {{"cmd", "setprefs"}, {"values", {{"TimeMode", false}}}},
        Start(),
        Deal(kLowTableau, 1),
        State(),
        Stock(),
        {{"cmd", "wait"}, {"seconds", 3}},
        State(),
        {{"cmd", "hud"}, {"press", "undo"}},
        {{"cmd", "wait"}, {"seconds", 0.5}},
        State(),
        {{"cmd", "hud"}, {"press", "undo"}},
        {{"cmd", "hud"}, {"press", "sideways"}},
    });
    const json& dealt = a[3];
    EXPECT_EQ(dealt["hud"]["title"], "Random Mode");
    EXPECT_EQ(dealt["hud"]["score"], "0");
    EXPECT_EQ(dealt["hud"]["undo"], false);
    EXPECT_EQ(dealt["undo"], 0);
    const json& turned = a[6];
    EXPECT_EQ(turned["hud"]["moves"], "1");
    EXPECT_EQ(turned["hud"]["undo"], true);
    EXPECT_EQ(turned["undo"], 1);
    // The time mode is off: the clock reads 00:00, faded, even while the deal runs.
    EXPECT_EQ(turned["clock"], "00:00");
    EXPECT_NEAR(turned["hud"]["timeAlpha"].get<double>(), 0.2, 1e-6);
    const json& undone = a[9];
    EXPECT_EQ(undone["undo"], 0);
    EXPECT_EQ(undone["hud"]["moves"], "2");
    EXPECT_EQ(undone["hud"]["undo"], false);
    EXPECT_TRUE(undone["waste"].empty());
    EXPECT_FALSE(a[10]["ok"].get<bool>());  // greyed
    EXPECT_FALSE(a[11]["ok"].get<bool>());  // no such button
}

}  // namespace
