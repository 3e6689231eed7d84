// The table through the headless driver, as a script would play it: a deal given by its card
// numbers lands as the deal table says, whole deals are played by drag and by tap with every
// intended move carried out where the rules say, all 52 cards stay on the table exactly once
// after every command, and the stock's "Out of flip" message is shown and closed as a dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "engine/DataPaths.h"

using nlohmann::json;

namespace {

// Feeds the driver one command at a time, each chosen after reading the answers so far.
class ScriptedInput : public std::streambuf {
public:
    using Next = std::function<std::optional<std::string>(const std::vector<json>& answers)>;
    // Keeps a reference to the output stream, so the stream must be declared before this buffer
    // and outlive it.
    ScriptedInput(std::ostringstream& out, Next next) : out_(out), next_(std::move(next)) {}
    // Reads once more before returning, so the answer to the last command is included even though
    // no further input was asked for after it.
    const std::vector<json>& answers() { return Read(); }

protected:
    // Runs when the reader has used up the last line and wants another character. By then the
    // driver has written its answer to that line, so next_ can choose the next command from it. An
    // empty optional from next_ becomes end of input, which is how a script ends the run.
    int_type underflow() override {
        const std::optional<std::string> line = next_(Read());
        if (!line) return traits_type::eof();
        // The get area points straight into buffer_, so the string may change only here, when the
        // previous line has been read to its end. The newline completes the command for a reader
        // that takes whole lines.
        buffer_ = *line + "\n";
        setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    // Parses the answers written since the last call and appends them, so the list grows in
    // command order and no line is parsed twice. A line that is not JSON becomes a discarded value
    // instead of an exception, which keeps the indexes in step with the commands.
    const std::vector<json>& Read() {
        const std::string text = out_.str();
        size_t start = consumed_;
        for (size_t nl = text.find('\n', start); nl != std::string::npos; nl = text.find('\n', start)) {
            answers_.push_back(json::parse(text.substr(start, nl - start), nullptr, false));
            start = nl + 1;
        }
        // Ends just past the last newline found. A line still without its newline stays unread and
        // is taken whole by a later call.
        consumed_ = start;
        return answers_;
    }
    std::ostringstream& out_;
    Next next_;
    std::string buffer_;
    std::vector<json> answers_;
    size_t consumed_ = 0;
};

// A card by its number, 0 to 51, four suits to a rank. Card 28 has rank 28 / 4 + 1 = 8 and suit 28
// % 4 + 1 = 1, the eight of clubs. Suits 2 and 3, hearts and diamonds, are the red ones.
struct CardInfo {
    int n;
    bool up;
    int Rank() const { return n / 4 + 1; }
    int Suit() const { return n % 4 + 1; }
    bool Red() const { return Suit() == 2 || Suit() == 3; }
};

// Keeps the order of the answer, in which the last card of a pile is the one on top.
std::vector<CardInfo> Cards(const json& list) {
    std::vector<CardInfo> out;
    for (const json& c : list) out.push_back({c["n"].get<int>(), c["up"].get<bool>()});
    return out;
}

// The card name the driver's commands take. Card 0 gives 1_Clubs and card 42 gives J_Diamonds,
// from rank index 10 and suit index 2. A number outside 0 to 51 would read past the tables.
std::string Name(int n) {
    static const char* kSuits[] = {"Clubs", "Hearts", "Diamonds", "Spade"};
    static const char* kRanks[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return std::string(kRanks[n / 4]) + "_" + kSuits[n % 4];
}

// The table as a state answer shows it, with the rules the game plays by.
struct Board {
    std::vector<std::vector<CardInfo>> tableau, foundations;
    std::vector<CardInfo> stock, waste;

    // Needs a full state answer with all four fields. Callers check for the tableau first, because
    // other commands' answers may lack it.
    explicit Board(const json& s) {
        for (const json& p : s["tableau"]) tableau.push_back(Cards(p));
        for (const json& f : s["foundations"]) foundations.push_back(Cards(f));
        stock = Cards(s["stock"]);
        waste = Cards(s["waste"]);
    }
    // An empty foundation takes an ace of whatever suit, so suits are not tied to places. After
    // that the suit must match and the rank go up by one: on card 0, the ace of clubs, only card
    // 4, the two of clubs, fits.
    bool FoundationTakes(int f, const CardInfo& c) const {
        const auto& pile = foundations[f];
        if (pile.empty()) return c.Rank() == 1;
        return pile.back().Suit() == c.Suit() && pile.back().Rank() + 1 == c.Rank();
    }
    // A pile that is empty or has a face-down card on top takes just a king. Otherwise colours
    // alternate and ranks go down: the eight of clubs (28) takes the seven of hearts (25) or of
    // diamonds (26).
    bool TableauTakes(int p, const CardInfo& c) const {
        const auto& pile = tableau[p];
        if (pile.empty() || !pile.back().up) return c.Rank() == 13;
        return pile.back().Red() != c.Red() && pile.back().Rank() == c.Rank() + 1;
    }
    // Where a tap sends a single top card (foundations first, then piles in order).
    std::optional<std::pair<bool, int>> TapTarget(const CardInfo& c, int ownPile, bool single) const {
        // Foundations take one card at a time, so a card with others lying on it is offered to the
        // tableau alone.
        if (single)
            for (int f = 0; f < 4; ++f)
                if (FoundationTakes(f, c)) return std::make_pair(true, f);
        // The lowest pile that fits wins. For a card from the waste ownPile is -1, which matches
        // no pile, so all seven are tried.
        for (int p = 0; p < 7; ++p)
            if (p != ownPile && TableauTakes(p, c)) return std::make_pair(false, p);
        // Nothing takes the card, so a tap on it has no target.
        return std::nullopt;
    }
};

// One intended move: the number of the card, and a target that indexes the foundations or the
// tableau piles depending on toFoundation.
struct Move {
    int card;
    bool toFoundation;
    int target;
};

// A plain player: foundation moves first, then runs that uncover a card, then the waste onto
// the tableau; otherwise the stock.
std::optional<Move> ChooseMove(const Board& b) {
    // The order of these four searches is the player's whole strategy, and the won deals below
    // depend on it. Changing the order can turn a deal marked as won into one that gets stuck.
    if (!b.waste.empty())
        for (int f = 0; f < 4; ++f)
            if (b.FoundationTakes(f, b.waste.back())) return Move{b.waste.back().n, true, f};
    for (int p = 0; p < 7; ++p)
        if (!b.tableau[p].empty() && b.tableau[p].back().up)
            for (int f = 0; f < 4; ++f)
                if (b.FoundationTakes(f, b.tableau[p].back())) return Move{b.tableau[p].back().n, true, f};
    // Looks at the first face-up card of each pile, the head of its run, so a run is moved whole
    // and never split.
    for (int p = 0; p < 7; ++p) {
        const auto& pile = b.tableau[p];
        for (size_t i = 0; i < pile.size(); ++i) {
            if (!pile[i].up) continue;
            // At the bottom of a pile there is nothing to uncover, but moving the card away
            // empties the pile for a king. A king already at the bottom is left alone, because it
            // would just wander between empty piles without end.
            const bool uncovers = i > 0 ? !pile[i - 1].up : pile[i].Rank() != 13;
            if (!uncovers) break;
            for (int q = 0; q < 7; ++q)
                if (q != p && b.TableauTakes(q, pile[i])) return Move{pile[i].n, false, q};
            break;
        }
    }
    // The waste goes to the tableau last, once no run can be moved to uncover a card.
    if (!b.waste.empty())
        for (int q = 0; q < 7; ++q)
            if (b.TableauTakes(q, b.waste.back())) return Move{b.waste.back().n, false, q};
    // No move on the table; the caller then turns the stock.
    return std::nullopt;
}

// Gives each test a data folder named after it and runs the whole game in this process.
// Preferences and saves therefore start empty for each test.
class TableDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("klondike-table-driver-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short never reached its TearDown, and its leftover preferences would
        // change the outcome of this one.
        std::filesystem::remove_all(dataDir_);
    }
    void TearDown() override {
        // The override is cleared before the folder is deleted, so a data path from this test does
        // not carry over to the next one in the same process.
        engine::DataPaths::SetOverride({});
        std::filesystem::remove_all(dataDir_);
    }

    // Runs the game until next returns no command, then hands back all the answers. Everything
    // next captures by reference is used during this call only. The seed makes a shuffled deal
    // repeatable.
    std::vector<json> Play(ScriptedInput::Next next, int seed = 11) {
        std::ostringstream out, err;
        ScriptedInput buffer(out, std::move(next));
        std::istream in(&buffer);
        // Gives the game a host without a window, of the size it asks for.
        auto host = [](bool, int w, int h, std::string*) -> std::unique_ptr<engine::IPlatformHost> {
            return std::make_unique<engine::NullHost>(w, h);
        };
        app::GameMain::Run({"--headless", "--data-dir", dataDir_.string(), "--seed", std::to_string(seed)},
                           host, in, out, err);
        return buffer.answers();
    }
    // Plays a fixed list without looking at the answers. The answer to commands[i] is expected at
    // index i, which is why the tests compare the two sizes before they index.
    std::vector<json> Run(const std::vector<std::string>& commands) {
        size_t i = 0;
        return Play([&](const std::vector<json>&) -> std::optional<std::string> {
            if (i == commands.size()) return std::nullopt;
            return commands[i++];
        });
    }

    // The JSON text [0,1,2,...,51], in which the card at each deal position has that position as
    // its number. Expected places can then be worked out by counting.
    static std::string Ascending() {
        std::string code = "[";
        for (int n = 0; n < 52; ++n) code += (n ? "," : "") + std::to_string(n);
        return code + "]";
    }
    // Counts each card number over all the piles. Both checks are needed: if one card is lost and
    // another doubled the total is still 52, but there are just 51 different numbers and one count
    // is 2.
    static void ExpectEveryCardOnce(const json& state, const std::string& after) {
        std::map<int, int> count;
        for (const char* field : {"tableau", "foundations"})
            for (const json& pile : state[field])
                for (const json& c : pile) ++count[c["n"].get<int>()];
        for (const char* field : {"stock", "waste"})
            for (const json& c : state[field]) ++count[c["n"].get<int>()];
        EXPECT_EQ(count.size(), 52u) << "after " << after;
        for (const auto& [n, k] : count) EXPECT_EQ(k, 1) << "card " << n << " after " << after;
    }

    std::filesystem::path dataDir_;
};

TEST_F(TableDriverTest, AnAscendingDeskCodeLaysOutAsTheDealTableSays) {
    std::vector<std::string> commands = {
        R"({"cmd":"until","state":"Playing","timeout":10})",
        R"({"cmd":"deal","deskcode":)" + Ascending() + R"(,"mode":"RandomMode","draw":1})",
        R"({"cmd":"state"})"};
    // The stock holds 52 - 28 = 24 cards after the deal, so 24 presses at draw one turn it through
    // exactly.
    for (int i = 0; i < 24; ++i) commands.push_back(R"({"cmd":"press","button":"stock","nowait":true})");
    commands.push_back(R"({"cmd":"state"})");
    commands.push_back(R"({"cmd":"deal","deskcode":[1,2,3],"mode":"RandomMode"})");
    commands.push_back(R"({"cmd":"deal","deskcode":)" + Ascending() + R"(,"mode":"Sideways"})");
    const auto a = Run(commands);
    ASSERT_EQ(a.size(), commands.size());
    ASSERT_EQ(a[1]["ok"], true) << a[1].dump();
    const json& s = a[2];
    EXPECT_EQ(s["mode"], "RandomMode");
    EXPECT_EQ(s["draw"], 1);
    EXPECT_EQ(s["state"], "Playing");
    ASSERT_EQ(s["tableau"].size(), 7u);
    // The position is copied from the answer itself, so the comparison pins down the name, number
    // and face, and that there are no other fields, without fixing the layout.
    EXPECT_EQ(s["tableau"][0], json::array({{{"name", "1_Clubs"},
                                             {"n", 0},
                                             {"up", true},
                                             {"x", s["tableau"][0][0]["x"]},
                                             {"y", s["tableau"][0][0]["y"]}}}));
    // Piles are dealt one after another with 1 to 7 cards, so the last one starts after
    // 1+2+3+4+5+6 = 21 cards and holds 21 to 27, with just the last of them face up.
    const json& six = s["tableau"][6];
    ASSERT_EQ(six.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(six[i]["n"], 21 + i);
        EXPECT_EQ(six[i]["up"], i == 6);
    }
    // Slots step down the pile.
    EXPECT_GT(six[0]["y"].get<double>(), six[6]["y"].get<double>());
    ASSERT_EQ(s["stock"].size(), 24u);
    // The back of the stock is turned first, so the lowest remaining number lies there.
    EXPECT_EQ(s["stock"].back()["n"], 28);
    ExpectEveryCardOnce(s, "the deal");
    // Counted from the end: the two refused deals are the last two answers, and the state after
    // the 24 turns comes just before them.
    const json& turned = a[a.size() - 3];
    ASSERT_EQ(turned["waste"].size(), 24u);
    // The first card turned lies at the bottom of the waste, so the numbers rise again from 28.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(turned["waste"][i]["n"], 28 + i);
    EXPECT_EQ(turned["moves"], 24);
    EXPECT_EQ(a[a.size() - 2]["ok"], false);
    EXPECT_NE(a[a.size() - 2]["error"].get<std::string>().find("deskcode"), std::string::npos);
    EXPECT_EQ(a.back()["ok"], false);
}

// Card numbers, pile numbers and the draw count are checked as numbers in range before they are
// converted: 2^32 used to be cut to card 0, and 1e10 cast to int is undefined.
TEST_F(TableDriverTest, OutOfRangeNumbersAreRefusedBeforeAnythingMoves) {
    // Swaps just the first number and keeps 1 to 51 after it. If the bad number were cut to 0 the
    // code would be a complete deal again and be accepted, so a refusal shows the number was
    // checked as written.
    auto codeWith = [](const std::string& first) {
        std::string code = "[" + first;
        for (int n = 1; n < 52; ++n) code += "," + std::to_string(n);
        return code + "]";
    };
    // mentions is a piece of the error text that must appear. It shows the command was refused for
    // the number in question and not for some other reason.
    struct Case {
        std::string line;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {R"({"cmd":"deal","deskcode":)" + codeWith("4294967296") + "}", "deskcode"},
        {R"({"cmd":"deal","deskcode":)" + codeWith("-4294967296") + "}", "deskcode"},
        {R"({"cmd":"deal","deskcode":)" + codeWith("0.5") + "}", "deskcode"},
        {R"({"cmd":"deal","draw":1e10})", "draw"},
        {R"({"cmd":"deal","draw":2})", "draw"},
        {R"({"cmd":"drag","card":"1_Clubs","to":{"tableau":1e10}})", "tableau"},
        {R"({"cmd":"drag","card":"1_Clubs","to":{"foundation":-1e10}})", "foundation"},
        {R"({"cmd":"drag","card":"1_Clubs","to":{"tableau":4294967296}})", "tableau"},
        {R"({"cmd":"drag","card":"1_Clubs","to":{"world":[1e300,0]}})", "'x'"},
        {R"({"cmd":"tap","x":1e300,"y":5})", "'x'"},
    };
    std::vector<std::string> commands = {R"({"cmd":"until","state":"Playing","timeout":10})",
                                         R"({"cmd":"deal","deskcode":)" + Ascending() + R"(,"draw":1})"};
    // All cases run in one session on the same table, so a change by one of them would still show
    // in the final state.
    for (const auto& c : cases) commands.push_back(c.line);
    commands.push_back(R"({"cmd":"state"})");
    const auto a = Run(commands);
    ASSERT_EQ(a.size(), commands.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        // The first two answers belong to the until and the deal, so case i is answered at 2 + i.
        const json& answer = a[2 + i];
        EXPECT_EQ(answer["ok"], false) << cases[i].line;
        EXPECT_NE(answer.value("error", "").find(cases[i].mentions), std::string::npos)
            << cases[i].line << " -> " << answer.dump();
    }
    const json& s = a.back();
    EXPECT_EQ(s["moves"], 0);
    ASSERT_EQ(s["tableau"][0].size(), 1u);
    EXPECT_EQ(s["tableau"][0][0]["name"], "1_Clubs");  // nothing was dealt or moved
}

// "Reload table" frees the table and its cards in the next frame's scene load; a drag started
// right after it used to keep their pointers across that frame (a use after free).
TEST_F(TableDriverTest, ADragRightAfterReloadingTheTableAnswersCleanly) {
    const std::vector<std::string> commands = {R"({"cmd":"until","state":"Playing","timeout":10})",
                                               R"({"cmd":"deal","deskcode":)" + Ascending() + R"(,"draw":1})",
                                               R"({"cmd":"testpanel","action":"Reload table"})",
                                               R"({"cmd":"drag","card":"1_Clubs","to":{"foundation":0}})",
                                               R"({"cmd":"until","state":"Playing","timeout":10})",
                                               R"({"cmd":"drag","card":"1_Clubs","to":{"foundation":0}})",
                                               R"({"cmd":"state"})"};
    // The first drag must be refused with a message about the reload. The second comes after the
    // new table is playing; it is checked for having an answer, not for success, as this test does
    // not fix where the ace lies by then.
    const auto a = Run(commands);
    ASSERT_EQ(a.size(), commands.size());
    const json& drag = a[3];
    ASSERT_TRUE(drag.is_object()) << drag.dump();
    EXPECT_EQ(drag["ok"], false) << drag.dump();
    EXPECT_NE(drag.value("error", "").find("reloaded"), std::string::npos) << drag.dump();
    EXPECT_EQ(a[4]["ok"], true) << a[4].dump();
    EXPECT_TRUE(a[5].contains("ok")) << a[5].dump();  // the new table takes drags again
    ExpectEveryCardOnce(a.back(), "the reload");
}

// A stored count at the top of int is kept there by the next deal, not overflowed.
TEST_F(TableDriverTest, ADealKeepsAStoredPlayCountAtItsTop) {
    // 2147483647 is the largest 32-bit int, so one more would overflow. The second half stores 41
    // and expects 42, which shows that the deal does count and is not just leaving the value
    // alone.
    const auto a = Run({R"({"cmd":"until","state":"Playing","timeout":10})",
                        R"({"cmd":"setprefs","values":{"GamePlayTime":2147483647}})",
                        R"({"cmd":"deal","deskcode":)" + Ascending() + R"(,"draw":1})",
                        R"({"cmd":"wait","seconds":1})", R"({"cmd":"prefs","keys":["GamePlayTime"]})",
                        R"({"cmd":"setprefs","values":{"GamePlayTime":41}})",
                        R"({"cmd":"deal","deskcode":)" + Ascending() + R"(,"draw":1})",
                        R"({"cmd":"wait","seconds":1})", R"({"cmd":"prefs","keys":["GamePlayTime"]})"});
    ASSERT_EQ(a.size(), 9u);
    EXPECT_EQ(a[1]["ok"], true) << a[1].dump();
    EXPECT_EQ(a[4]["values"]["GamePlayTime"], 2147483647) << a[4].dump();
    EXPECT_EQ(a[8]["values"]["GamePlayTime"], 42) << a[8].dump();
}

TEST_F(TableDriverTest, AStockPressInsideTheRecycleGuardAnswersThatNothingTurned) {
    std::vector<std::string> commands = {
        R"({"cmd":"until","state":"Playing","timeout":10})",
        R"({"cmd":"deal","deskcode":)" + Ascending() + R"(,"mode":"RandomMode","draw":1})"};
    // Answers 2 to 25 are the 24 turns and answer 26 is the recycle. The guarded press is then 27,
    // the wait 28 and the last press 29.
    for (int i = 0; i < 25; ++i)
        commands.push_back(R"({"cmd":"press","button":"stock"})");            // 24 turns, a recycle
    commands.push_back(R"({"cmd":"press","button":"stock","nowait":true})");  // within 0.3 s of the recycle
    // 0.4 seconds takes the clock past the 0.3 second guard, so the next press turns a card again.
    commands.push_back(R"({"cmd":"wait","seconds":0.4})");
    commands.push_back(R"({"cmd":"press","button":"stock"})");
    const auto a = Run(commands);
    ASSERT_EQ(a.size(), commands.size());
    EXPECT_EQ(a[2]["turned"], true) << a[2].dump();
    EXPECT_EQ(a[26]["turned"], true) << "the recycle: " << a[26].dump();
    EXPECT_EQ(a[27]["turned"], false) << a[27].dump();
    // A press that turns nothing must not count as a move either.
    EXPECT_EQ(a[27]["moves"], a[26]["moves"]);
    EXPECT_EQ(a[29]["turned"], true) << a[29].dump();
}

TEST_F(TableDriverTest, VegasDrawOneShowsOutOfFlipOnTheEmptyStockAndItsCloseButtonCloses) {
    std::vector<std::string> commands = {
        R"({"cmd":"until","state":"Playing","timeout":10})",
        R"({"cmd":"deal","deskcode":)" + Ascending() + R"(,"mode":"VegasMode","draw":1})"};
    // These 24 turns empty the stock, and the press after them brings up the message instead of a
    // recycle.
    for (int i = 0; i < 24; ++i) commands.push_back(R"({"cmd":"press","button":"stock","nowait":true})");
    commands.push_back(R"({"cmd":"press","button":"stock"})");
    commands.push_back(R"({"cmd":"state"})");
    commands.push_back(R"({"cmd":"press","button":"stock"})");
    commands.push_back(R"({"cmd":"press","button":"dialog:Close"})");
    commands.push_back(R"({"cmd":"wait","seconds":1})");
    commands.push_back(R"({"cmd":"state"})");
    const auto a = Run(commands);
    ASSERT_EQ(a.size(), commands.size());
    // Answer 27 is the state after the 25th press: two opening commands, 24 turns and that press
    // come before it.
    const json& shown = a[27];
    // Vegas charges 52 for the deal, and no card has reached a foundation to earn anything back.
    EXPECT_EQ(shown["score"], -52);
    EXPECT_EQ(shown["moves"], 24);
    ASSERT_EQ(shown["dialogs"].size(), 1u) << shown["dialogs"].dump();
    EXPECT_EQ(shown["dialogs"][0]["title"], "Out of flip");
    EXPECT_EQ(shown["dialogs"][0]["text"], "You can't go through the deck more. Please start new game!");
    EXPECT_EQ(shown["dialogs"][0]["buttons"], json::array({"Close"}));
    // The waste still holds all its cards, so the press did not turn it back into the stock.
    EXPECT_EQ(shown["waste"].size(), 24u);
    // The dimmed table takes the press meant for the stock while the message is open.
    EXPECT_EQ(a[28]["ok"], false) << a[28].dump();
    EXPECT_EQ(a[29]["ok"], true) << a[29].dump();
    EXPECT_TRUE(a.back()["dialogs"].empty()) << a.back()["dialogs"].dump();
    EXPECT_EQ(a.back()["moves"], 24);
}

TEST_F(TableDriverTest, ACardHeldAcrossATurnOfTheScreenIsLetGoAndTheTableReLaidOut) {
    const std::vector<std::string> commands = {
        R"({"cmd":"until","state":"Playing","timeout":10})",
        R"({"cmd":"deal","deskcode":)" + Ascending() + R"(,"mode":"RandomMode","draw":1})",
        R"({"cmd":"state"})",
        // The ace of clubs alone on pile one, picked up near its upper-left corner and carried off.
        R"({"cmd":"pointer","type":"down","x":30,"y":205})",
        R"({"cmd":"pointer","type":"move","x":30,"y":230})",
        R"({"cmd":"pointer","type":"move","x":250,"y":600})", R"({"cmd":"resize","width":960,"height":540})",
        R"({"cmd":"pointer","type":"move","x":300,"y":300})",
        R"({"cmd":"pointer","type":"up","x":300,"y":300})", R"({"cmd":"wait","seconds":1})",
        R"({"cmd":"state"})"};
    // The window is resized while the pointer is still down. The move and release that follow
    // belong to a card already let go, so they must neither drop it elsewhere nor count a move.
    const auto a = Run(commands);
    ASSERT_EQ(a.size(), commands.size());
    const json& before = a[2];
    const json& after = a.back();
    ASSERT_EQ(after["tableau"][0].size(), 1u) << after["tableau"].dump();
    EXPECT_EQ(after["tableau"][0][0]["name"], "1_Clubs");
    EXPECT_EQ(after["moves"], 0);
    // Its slot is now the landscape one: the tableau sits higher and further left.
    EXPECT_GT(after["tableau"][0][0]["y"].get<double>(), before["tableau"][0][0]["y"].get<double>());
    // Compared with the portrait state taken before the turn, so no landscape coordinates are
    // written into the test.
    EXPECT_LT(after["tableau"][0][0]["x"].get<double>(), before["tableau"][0][0]["x"].get<double>());
    ExpectEveryCardOnce(after, "the turn");
}

// One game for the player below. With tapsOnly each move is a tap; otherwise drags and taps take
// turns.
struct PlayCase {
    const char* name;
    int draw;
    bool tapsOnly;
    int seed;
    // A deal in deal-file order (empty: the seed's shuffle), and whether the player wins it.
    const char* deskcode;
    // When false the result is left open: the moves are still checked, but neither a win nor a
    // loss is demanded.
    bool won;
};

// Google Test finds this by argument lookup in the namespace of PlayCase and prints the name in
// its messages instead of the raw bytes of the struct.
void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

// Two deals the plain player wins: it plays them to the end, by drag and by tap.
constexpr const char* kDealA =
    "[50,51,33,24,2,46,49,26,11,17,7,22,18,28,35,6,5,41,39,0,3,12,44,16,34,1,30,43,13,29,15,31,37,40,25,48,"
    "36,32,"
    "14,42,45,27,9,19,20,38,23,10,8,21,47,4]";
// Played twice, at draw three with drags and taps and at draw one with taps alone, so it has to
// stay winnable by this player in both ways.
constexpr const char* kDealB =
    "[5,35,39,2,32,7,45,9,12,29,33,19,42,15,37,40,0,18,8,4,46,22,31,36,23,6,38,47,20,14,1,16,3,27,41,51,34,"
    "17,43,30,"
    "24,44,13,49,50,11,10,48,26,28,21,25]";

class TablePlayTest : public TableDriverTest, public ::testing::WithParamInterface<PlayCase> {};

// A deal played by a simple player through drags and taps: every move it means is carried out
// exactly where the rules put it (taps where the tap order does), and the table keeps its 52
// cards after every command.
TEST_P(TablePlayTest, EveryIntendedMoveLandsAndNoCardIsLostOrDoubled) {
    PlayCase c = GetParam();
    // Lets another shuffle be tried from the environment. It changes the deal just for a case
    // without a deskcode, since a given code fixes the cards.
    if (const char* seed = std::getenv("TABLE_PLAY_SEED"); seed && *seed) c.seed = std::atoi(seed);
    std::string finalState;
    // Start and Deal send the opening commands. After that the player alternates: Look reads the
    // table and sends one action, and Acted asks for the state that the next Look will judge.
    enum class Phase { Start, Deal, Look, Acted };
    Phase phase = Phase::Start;
    // pending and expected are set together when a move is sent and checked on the next state. A
    // stock press leaves pending empty, so nothing is checked after it.
    std::optional<Move> pending;
    std::optional<std::pair<bool, int>> expected;
    int movesBefore = 0;
    // A tapped king leaving a pile whose bottom card is a king is not counted.
    bool uncounted = false;
    int actions = 0, moved = 0, recycles = 0;
    std::string last = "start", lastMove;
    std::vector<std::string> problems;

    Play(
        [&](const std::vector<json>& answers) -> std::optional<std::string> {
            // Runs on each call before the phase is considered, so a refused command is noted
            // together with the command that caused it.
            if (!answers.empty() && !answers.back().value("ok", false))
                problems.push_back(last + " answered " + answers.back().dump());
            switch (phase) {
                case Phase::Start:
                    phase = Phase::Deal;
                    return last = R"({"cmd":"until","state":"Playing","timeout":10})";
                case Phase::Deal:
                    phase = Phase::Look;
                    return last =
                               R"({"cmd":"deal","mode":"RandomMode","draw":)" + std::to_string(c.draw) +
                               (*c.deskcode ? std::string(R"(,"deskcode":)") + c.deskcode : std::string()) +
                               "}";
                case Phase::Acted:
                    phase = Phase::Look;
                    return last = R"({"cmd":"state"})";
                case Phase::Look:
                    break;
            }
            const json& state = answers.back();
            // The answer to a deal may carry no table; the state is then asked for before a move
            // is chosen.
            if (!state.contains("tableau")) {
                phase = Phase::Acted;
                return last = R"({"cmd":"state"})";
            }
            ExpectEveryCardOnce(state, last);
            const Board board(state);
            if (pending) {
                // Where the last move was meant to go.
                const auto& pile =
                    expected->first ? board.foundations[expected->second] : board.tableau[expected->second];
                // The whole pile is searched, not just its top, because the head of a moved run
                // ends up below the rest of the run.
                bool found = false;
                for (const CardInfo& card : pile) found = found || card.n == pending->card;
                if (!found)
                    problems.push_back(lastMove + " did not put " + Name(pending->card) + " where expected");
                // A landed move adds exactly one to the counter, and the uncounted king adds none.
                // Two moves counted for one action would show here.
                if (state["moves"].get<int>() != movesBefore + (uncounted ? 0 : 1))
                    problems.push_back(lastMove + " counted " +
                                       std::to_string(state["moves"].get<int>() - movesBefore) + " moves");
                pending.reset();
            }
            finalState = state["state"].get<std::string>();
            // A notice over the table (no move left) ends the game for this player.
            if (state["state"] != "Playing" || !state["dialogs"].empty() || actions >= 400 ||
                problems.size() > 3)
                return std::nullopt;
            // Stock presses count as actions too, so the limit of 400 ends a game that keeps
            // turning without getting anywhere.
            ++actions;
            movesBefore = state["moves"].get<int>();
            phase = Phase::Acted;
            if (std::optional<Move> m = ChooseMove(board)) {
                ++moved;
                pending = m;
                // moved has already been raised, so the first move of a mixed game is a drag, the
                // second a tap, and so on.
                const bool tap = c.tapsOnly || moved % 2 == 0;
                if (tap) {
                    // The tap's own order decides; the player's choice only picks the card.
                    int own = -1;
                    // These defaults describe the waste's top card, the one card ChooseMove takes
                    // from outside the tableau. The loop replaces them when the card is found in a
                    // pile.
                    bool single = true;
                    for (int p = 0; p < 7; ++p)
                        for (size_t i = 0; i < board.tableau[p].size(); ++i)
                            if (board.tableau[p][i].n == m->card) {
                                own = p;
                                single = i + 1 == board.tableau[p].size();
                            }
                    CardInfo card{m->card, true};
                    // This always holds a value: ChooseMove has just found a place for the card,
                    // and the tap order searches the same places by the same rules. The lines
                    // below rely on that when they read expected.
                    expected = board.TapTarget(card, own, single);
                    // ChooseMove leaves a king at the bottom of its pile where it is, so this
                    // means a king higher up in a pile that has another king at its bottom. A king
                    // tapped to a foundation is counted as usual.
                    uncounted = card.Rank() == 13 && own >= 0 && board.tableau[own].front().Rank() == 13 &&
                                !expected->first;
                    return last = lastMove = R"({"cmd":"tap","card":")" + Name(m->card) + R"("})";
                }
                // A drag names its own target, so the card must land exactly there.
                expected = std::make_pair(m->toFoundation, m->target);
                uncounted = false;
                return last = lastMove = R"({"cmd":"drag","card":")" + Name(m->card) + R"(","to":{")" +
                                         (m->toFoundation ? "foundation" : "tableau") + R"(":)" +
                                         std::to_string(m->target) + "}}";
            }
            // With the stock empty the press turns the waste over again. The player gives up at
            // the fourth time in a game, or at once when the waste is empty too and there is
            // nothing left to turn.
            if (board.stock.empty()) {
                if (board.waste.empty() || ++recycles > 3) return std::nullopt;
            }
            return last = R"({"cmd":"press","button":"stock"})";
        },
        c.seed);
    // Reported after the game has ended and without stopping at the first, so the problems of one
    // run are seen together.
    for (const auto& p : problems) ADD_FAILURE() << p;
    // A game that never moved a card would pass all the checks above without testing anything.
    EXPECT_GT(moved, 0);
    if (c.won) {
        // finalState is the state in the last table the player read, so a won deal must have been
        // played out within the action and recycle limits.
        EXPECT_EQ(finalState, "GameOver") << "after " << moved << " moves";
    }
    if (const char* verbose = std::getenv("TABLE_PLAY_VERBOSE"); verbose && *verbose)
        std::printf("seed %d draw %d: %d actions, %d moves, %s\n", c.seed, c.draw, actions, moved,
                    finalState.c_str());
}

// Between them the cases cover both draw counts, mixed and tap-only play, and one shuffled deal
// whose result is left open.
INSTANTIATE_TEST_SUITE_P(Draws, TablePlayTest,
                         ::testing::Values(PlayCase{"DrawOneWon", 1, false, 11, kDealA, true},
                                           PlayCase{"DrawThreeWon", 3, false, 11, kDealB, true},
                                           PlayCase{"DrawOneTaps", 1, true, 13, kDealB, true},
                                           PlayCase{"DrawThreeTapsShuffled", 3, true, 14, "", false}),
                         [](const ::testing::TestParamInfo<PlayCase>& info) {
                             // Names each test after its case instead of its index. Google Test
                             // needs these names to be unique and made of letters, digits and
                             // underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
