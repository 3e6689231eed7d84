// Whole deals played through the headless driver as a person plays them: prepared deals are
// dealt by their card numbers and their solutions played move by move with stock presses, taps
// and drags. After every command the table must hold all 52 cards exactly once and be the table
// the solver's own board reaches with the same moves; a played-out deal must end won, with every
// card on the foundations and the win notice on screen, by hand or through the autocomplete
// button.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "app/BuiltPosition.h"
#include "app/GameMain.h"
#include "app/SolutionPlayer.h"
#include "core/CardBehaviour.h"
#include "core/PoolSystem.h"
#include "engine/DataPaths.h"
#include "engine/GameObject.h"
#include "engine/PointerEvents.h"
#include "solver/DealShuffle.h"
#include "solver/Position.h"
#include "solver/Replay.h"
#include "solver/Solver.h"
#include "solver/WinMove.h"

using nlohmann::json;

namespace {

// The game running on its own thread, fed one command line at a time; Send() returns its answer.
class GameSession {
public:
    GameSession(const std::filesystem::path& dataDir, int seed) : input_(*this), output_(*this) {
        thread_ = std::thread([this, dataDir, seed] {
            std::istream in(&input_);
            std::ostream out(&output_);
            std::ostringstream err;
            auto host = [](bool, int w, int h, std::string*) -> std::unique_ptr<engine::IPlatformHost> {
                return std::make_unique<engine::NullHost>(w, h);
            };
            app::GameMain::Run({"--headless", "--data-dir", dataDir.string(), "--seed", std::to_string(seed)},
                               host, in, out, err);
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
            changed_.notify_all();
        });
    }
    ~GameSession() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closed_ = true;
            changed_.notify_all();
        }
        thread_.join();
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The task runs on the game's thread between two commands, before cmd is read.
    json Send(const json& cmd, std::function<void()> before = {}) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (before) tasks_.push_back(std::move(before));
        lines_.push_back(cmd.dump());
        changed_.notify_all();
        changed_.wait(lock, [this] { return !answers_.empty() || finished_; });
        if (answers_.empty()) return {{"ok", false}, {"error", "the game ended"}};
        const std::string line = answers_.front();
        answers_.pop_front();
        return json::parse(line, nullptr, false);
    }

private:
    class Input : public std::streambuf {
    public:
        explicit Input(GameSession& s) : s_(s) {}

    protected:
        int_type underflow() override {
            std::unique_lock<std::mutex> lock(s_.mutex_);
            s_.changed_.wait(lock, [this] { return !s_.lines_.empty() || s_.closed_; });
            if (s_.lines_.empty()) return traits_type::eof();
            while (!s_.tasks_.empty()) {
                const std::function<void()> task = std::move(s_.tasks_.front());
                s_.tasks_.pop_front();
                lock.unlock();
                task();
                lock.lock();
            }
            buffer_ = s_.lines_.front() + "\n";
            s_.lines_.pop_front();
            setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
            return traits_type::to_int_type(buffer_[0]);
        }

    private:
        GameSession& s_;
        std::string buffer_;
    };
    class Output : public std::streambuf {
    public:
        explicit Output(GameSession& s) : s_(s) {}

    protected:
        int_type overflow(int_type c) override {
            if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
            if (c != '\n') {
                line_ += traits_type::to_char_type(c);
                return c;
            }
            std::lock_guard<std::mutex> lock(s_.mutex_);
            s_.answers_.push_back(line_);
            line_.clear();
            s_.changed_.notify_all();
            return c;
        }

    private:
        GameSession& s_;
        std::string line_;
    };

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> lines_, answers_;
    std::deque<std::function<void()>> tasks_;
    bool closed_ = false, finished_ = false;
    Input input_;
    Output output_;
    std::thread thread_;
};

// The top card of pile 0 of a deal.
std::string CardName0(const solver::DeskCode& code) {
    return playthrough::CardName(code[0]);
}

json ReadJson(const std::string& relative) {
    std::ifstream in(std::string(KLONDIKE_SOURCE_DIR) + "/data/deals/" + relative);
    return json::parse(in, nullptr, false);
}

solver::DeskCode DeskCodeOf(const json& record) {
    solver::DeskCode code{};
    for (size_t i = 0; i < code.size(); ++i) code[i] = static_cast<uint8_t>(record["DeskCode"][i].get<int>());
    return code;
}

// The deal's stored "WinMove" read back into moves; empty with a failure when it does not fit.
std::vector<solver::Move> StoredSolution(const json& record, const solver::Rules& rules) {
    solver::WinMove win;
    win.SplitChoice = record["WinMove"].value("SplitChoice", 0);
    for (const json& step : record["WinMove"]["_list"]) {
        auto place = [](const json& p) {
            return solver::WinPlace{p["ID"].get<int>(), p["status"].get<int>(), p["LocationCode"].get<int>(),
                                    p["index"].get<int>()};
        };
        win.list.push_back({place(step["from"]), place(step["to"])});
    }
    std::vector<solver::Move> moves;
    if (std::optional<std::string> error =
            win.ToMoves(solver::Position::FromDeal(DeskCodeOf(record)), rules, moves)) {
        ADD_FAILURE() << "stored solution: " << *error;
        return {};
    }
    return moves;
}

std::vector<solver::Move> SolvedNow(const solver::DeskCode& code, const solver::Rules& rules) {
    solver::SolveOptions options;
    options.rules = rules;
    options.maxStates = 2'000'000;
    options.shorten = true;
    const solver::SolveResult result = solver::Solver::SolveDeal(code, options);
    if (result.verdict != solver::Verdict::Solvable) {
        ADD_FAILURE() << "the solver does not win the deal: " << solver::VerdictName(result.verdict);
        return {};
    }
    return result.moves;
}

json DealCommand(const solver::DeskCode& code, int draw, const char* mode = "RandomMode") {
    json deskcode = json::array();
    for (uint8_t n : code) deskcode.push_back(n);
    return {{"cmd", "deal"}, {"deskcode", deskcode}, {"mode", mode}, {"draw", draw}};
}

class PlayThroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("klondike-playthrough-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                    "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::remove_all(dataDir_);
        game_.emplace(dataDir_, 11);
        const json up = game_->Send({{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}});
        ASSERT_EQ(up["ok"], true) << up.dump();
    }
    void TearDown() override {
        game_.reset();
        engine::DataPaths::SetOverride({});
        std::filesystem::remove_all(dataDir_);
    }

    // Sends the command and answers the state after it, failing the test on a refusal or on a
    // table that lost or doubled a card.
    json Do(const json& cmd) {
        const json answer = game_->Send(cmd);
        EXPECT_EQ(answer["ok"], true) << cmd.dump() << " answered " << answer.dump();
        const json state = game_->Send({{"cmd", "state"}});
        if (std::optional<std::string> problem = playthrough::EveryCardOnce(state))
            ADD_FAILURE() << "after " << cmd.dump() << ": " << *problem;
        return state;
    }

    // Waits on the game clock, a quarter second at a time, until the state answer satisfies done;
    // every card is checked at each look.
    template <typename Done>
    std::optional<json> WaitFor(Done done, int quarters) {
        for (int i = 0; i < quarters; ++i) {
            const json state = Do({{"cmd", "wait"}, {"seconds", 0.25}});
            if (done(state)) return state;
        }
        return std::nullopt;
    }

    static bool WinShown(const json& state) {
        for (const json& d : state["dialogs"])
            if (d.value("title", "") == "You won!") return true;
        return false;
    }

    // The HUD's score text once the win notice is up.
    std::string hudScore;

    void ExpectWon(const json& state) {
        EXPECT_EQ(playthrough::FoundationCards(state), 52) << state["foundations"].dump();
        for (const json& f : state["foundations"]) {
            ASSERT_EQ(f.size(), 13u);
            for (size_t i = 0; i < f.size(); ++i)
                EXPECT_EQ(f[i]["n"].get<int>(), f[0]["n"].get<int>() + 4 * int(i));
        }
        EXPECT_EQ(state["state"], "GameOver");
        const std::optional<json> shown = WaitFor(WinShown, 40);
        if (shown) {
            hudScore = (*shown)["hud"]["score"].get<std::string>();
            EXPECT_NE((*shown)["dialogs"].back()["text"].get<std::string>().find(
                          "Score " + std::to_string((*shown)["score"].get<int>()) + "\n"),
                      std::string::npos)
                << (*shown)["dialogs"].dump();
        }
        EXPECT_TRUE(shown) << "no win notice; dialogs " << Do({{"cmd", "state"}})["dialogs"].dump();
    }

    // Plays the moves on the deal, tapping where a tap fits; "" once the deal is won, otherwise
    // where the game left the solution.
    std::string PlayQuietly(const solver::DeskCode& code, int draw, const std::vector<solver::Move>& moves) {
        const solver::Rules rules{draw, -1};
        playthrough::SolutionPlayer player(solver::Position::FromDeal(code), rules,
                                           playthrough::Hand::TapWhereItFits);
        const json dealt = game_->Send(DealCommand(code, draw));
        if (dealt["ok"] != true) return "deal refused: " + dealt.dump();
        json state = game_->Send({{"cmd", "state"}});
        for (size_t i = 0; i < moves.size(); ++i) {
            std::string why;
            const std::optional<json> cmd = player.Command(state, moves[i], &why);
            if (!cmd) return why;
            const json answer = game_->Send(*cmd);
            if (moves[i].kind == solver::MoveKind::Recycle) game_->Send({{"cmd", "wait"}, {"seconds", 0.3}});
            state = game_->Send({{"cmd", "state"}});
            const std::string where = "move " + std::to_string(i + 1) + "/" + std::to_string(moves.size()) +
                                      " (" + solver::DescribeMove(moves[i]) + ") by " + cmd->dump();
            if (answer["ok"] != true) return where + " answered " + answer.dump();
            if (std::optional<std::string> problem = playthrough::EveryCardOnce(state))
                return where + ": " + *problem;
            if (std::optional<std::string> problem = playthrough::SameTable(state, player.Expected()))
                return where + ": " + *problem;
            // The solver's position that the game builds from its table is that table.
            if (std::optional<std::string> problem =
                    builtposition::Problem(state, game_->Send({{"cmd", "winnable"}})))
                return where + ": " + *problem;
        }
        for (int i = 0;
             i < 40 && !(state["state"] == "GameOver" && playthrough::FoundationCards(state) == 52); ++i) {
            game_->Send({{"cmd", "wait"}, {"seconds", 0.25}});
            state = game_->Send({{"cmd", "state"}});
        }
        if (playthrough::FoundationCards(state) != 52 || state["state"] != "GameOver")
            return "after the last move " + std::to_string(playthrough::FoundationCards(state)) +
                   " cards are up, state " + state["state"].dump();
        // The player takes the win notice's button to the next deal.
        if (!WaitFor(WinShown, 40)) return "no win notice";
        const json next = game_->Send({{"cmd", "press"}, {"button", "dialog:NEW DEAL"}});
        if (next["ok"] != true) return "the win notice's button: " + next.dump();
        game_->Send({{"cmd", "until"}, {"state", "Playing"}, {"timeout", 5}});
        game_->Send({{"cmd", "wait"}, {"seconds", 1}});
        // The next deal is a fresh one: nothing up, the stock full, only the piles' tops face up.
        const json fresh = game_->Send({{"cmd", "state"}});
        if (std::optional<std::string> problem = playthrough::EveryCardOnce(fresh))
            return "the next deal: " + *problem;
        int up = 0;
        for (const json& pile : fresh["tableau"])
            for (const json& card : pile) up += card["up"].get<bool>() ? 1 : 0;
        if (fresh["state"] != "Playing" || playthrough::FoundationCards(fresh) != 0 ||
            fresh["stock"].size() != 24 || up != 7 || fresh["moves"] != 0 || !fresh["dialogs"].empty())
            return "the next deal after the win notice is not fresh: state " + fresh["state"].dump() + ", " +
                   std::to_string(up) + " cards face up, moves " + fresh["moves"].dump() + ", dialogs " +
                   fresh["dialogs"].dump();
        return "";
    }

    std::filesystem::path dataDir_;
    std::optional<GameSession> game_;
};

// A deal started while the last deal's win notice is up (the driver's deal, the developer
// panel's deals) must not leave that notice, and its dimmed backdrop, over the new table.
TEST_F(PlayThroughTest, ANewDealDoesNotKeepTheLastDealsWinNotice) {
    const json record = ReadJson("JsonData/Desk/desk1_13_100.json");
    const solver::DeskCode code = DeskCodeOf(record);
    const std::vector<solver::Move> moves = StoredSolution(record, solver::Rules{1, -1});
    ASSERT_FALSE(moves.empty());
    playthrough::SolutionPlayer player(solver::Position::FromDeal(code), solver::Rules{1, -1},
                                       playthrough::Hand::Drag);
    ASSERT_EQ(game_->Send(DealCommand(code, 1))["ok"], true);
    json state = game_->Send({{"cmd", "state"}});
    for (const solver::Move& move : moves) {
        const std::optional<json> cmd = player.Command(state, move, nullptr);
        ASSERT_TRUE(cmd);
        game_->Send(*cmd);
        if (move.kind == solver::MoveKind::Recycle) game_->Send({{"cmd", "wait"}, {"seconds", 0.3}});
        state = game_->Send({{"cmd", "state"}});
    }
    ASSERT_TRUE(WaitFor(WinShown, 40)) << "no win notice";
    const json dealt = Do(DealCommand(code, 1));
    ASSERT_EQ(dealt["state"], "Playing");
    EXPECT_TRUE(dealt["dialogs"].empty()) << dealt["dialogs"].dump();
    const json tapped = game_->Send({{"cmd", "tap"}, {"card", CardName0(code)}});
    EXPECT_EQ(tapped["ok"], true) << tapped.dump();
}

// Every undo takes the table back exactly one move: half a solution played, then undone step by
// step with the HUD's undo button, passing back through every table the moves went through.
class UndoThroughTest : public PlayThroughTest, public ::testing::WithParamInterface<int> {};

TEST_P(UndoThroughTest, UndoingEveryMoveRetracesTheTables) {
    const int draw = GetParam();
    const json record = ReadJson("TextData/winning/40/0.json");
    const solver::DeskCode code = DeskCodeOf(record);
    const solver::Rules rules{draw, -1};
    const std::vector<solver::Move> moves = SolvedNow(code, rules);
    ASSERT_GT(moves.size(), 60u);
    playthrough::SolutionPlayer player(solver::Position::FromDeal(code), rules,
                                       playthrough::Hand::TapWhereItFits);
    ASSERT_EQ(game_->Send(DealCommand(code, draw))["ok"], true);
    json state = Do({{"cmd", "state"}});
    std::vector<solver::Position> tables = {player.Expected()};
    std::vector<int> scores = {state["score"].get<int>()}, counted = {state["moves"].get<int>()};
    for (size_t i = 0; i < 60; ++i) {
        const std::optional<json> cmd = player.Command(state, moves[i], nullptr);
        ASSERT_TRUE(cmd);
        state = Do(*cmd);
        if (moves[i].kind == solver::MoveKind::Recycle) state = Do({{"cmd", "wait"}, {"seconds", 0.3}});
        ASSERT_EQ(playthrough::SameTable(state, player.Expected()), std::nullopt) << "move " << i + 1;
        tables.push_back(player.Expected());
        scores.push_back(state["score"].get<int>());
        counted.push_back(state["moves"].get<int>());
    }
    for (size_t back = 60; back-- > 0;) {
        const json pressed = game_->Send({{"cmd", "hud"}, {"press", "undo"}});
        ASSERT_EQ(pressed["ok"], true) << "undo of move " << back + 1 << ": " << pressed.dump();
        game_->Send({{"cmd", "until"}, {"state", "Playing"}, {"timeout", 3}});
        state = Do({{"cmd", "wait"}, {"seconds", 0.5}});
        ASSERT_EQ(playthrough::SameTable(state, tables[back]), std::nullopt)
            << "after undoing move " << back + 1 << " (" << solver::DescribeMove(moves[back]) << ")";
        // An undo is itself counted as a move (as UndoSystem's own tests pin), so the count goes on up.
        EXPECT_EQ(state["moves"], counted.back() + int(60 - back)) << "after undoing move " << back + 1;
        EXPECT_LE(state["score"].get<int>(), scores[back]) << "after undoing move " << back + 1;
    }
    EXPECT_EQ(state["undo"], 0);
}

INSTANTIATE_TEST_SUITE_P(Draws, UndoThroughTest, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("DrawOne") : std::string("DrawThree");
                         });

// Where a card lies on the table of a state answer: "tableau", "foundations" or "waste", the
// pile, the index within it and whether it is face up; nothing for the stock.
struct Place {
    std::string field;
    int pile = -1;
    size_t index = 0, size = 0;
    bool up = false;
};
std::optional<Place> Find(const json& state, const std::string& name) {
    for (const char* field : {"tableau", "foundations"})
        for (size_t p = 0; p < state[field].size(); ++p)
            for (size_t i = 0; i < state[field][p].size(); ++i)
                if (state[field][p][i]["name"] == name)
                    return Place{field, int(p), i, state[field][p].size(),
                                 state[field][p][i]["up"].get<bool>()};
    const json& waste = state["waste"];
    for (size_t i = 0; i < waste.size(); ++i)
        if (waste[i]["name"] == name) return Place{"waste", -1, i, waste.size(), true};
    return std::nullopt;
}

// Nothing when the hint the state shows is a move the rules allow: a face-up card that can be
// picked up (a pile's run, the waste's top, a foundation's top) onto a card it fits, or an ace
// or king alone to an empty place.
std::optional<std::string> HintIsLegal(const json& state) {
    const json& hint = state["hint"];
    const json& cards = hint["cards"];
    if (cards.empty()) return std::nullopt;  // the stock, or no move
    const std::string card = cards[0].get<std::string>();
    const std::optional<Place> from = Find(state, card);
    if (!from) return "the hinted card " + card + " is in the stock";
    if (!from->up) return "the hinted card " + card + " is face down";
    if (from->field != "tableau" && from->index + 1 != from->size)
        return "the hinted card " + card + " is not the top of its place";
    int n = -1;
    for (int k = 0; k < 52; ++k)
        if (playthrough::CardName(k) == card) n = k;
    if (cards.size() == 1) {
        if (playthrough::Rank(n) != 1 && playthrough::Rank(n) != 13)
            return "the hint shows " + card + " alone, which is neither an ace nor a king";
        return std::nullopt;
    }
    const std::string onto = cards[1].get<std::string>();
    const std::optional<Place> to = Find(state, onto);
    if (!to || to->index + 1 != to->size || to->field == "waste")
        return "the hint puts " + card + " on " + onto + ", which is not the top of a pile or foundation";
    int m = -1;
    for (int k = 0; k < 52; ++k)
        if (playthrough::CardName(k) == onto) m = k;
    const bool fits =
        to->field == "foundations"
            ? from->index + 1 == from->size && playthrough::Suit(n) == playthrough::Suit(m) &&
                  playthrough::Rank(n) == playthrough::Rank(m) + 1
            : playthrough::Red(n) != playthrough::Red(m) && playthrough::Rank(n) + 1 == playthrough::Rank(m);
    if (!fits) return "the hint puts " + card + " on " + onto + ", where it does not fit";
    return std::nullopt;
}

// The hint button at every table a played deal passes through shows a move the rules allow (once
// every card is face up and autocomplete is offered, it shows none).
TEST_F(PlayThroughTest, EveryHintOfAPlayedDealIsALegalMove) {
    const json record = ReadJson("TextData/winning/50/1.json");
    const solver::DeskCode code = DeskCodeOf(record);
    const solver::Rules rules{1, -1};
    const std::vector<solver::Move> moves = SolvedNow(code, rules);
    ASSERT_FALSE(moves.empty());
    playthrough::SolutionPlayer player(solver::Position::FromDeal(code), rules, playthrough::Hand::Drag);
    ASSERT_EQ(game_->Send(DealCommand(code, 1))["ok"], true);
    json state = Do({{"cmd", "state"}});
    int hinted = 0;
    for (size_t i = 0; i < moves.size() && state["state"] == "Playing"; ++i) {
        const json pressed = game_->Send({{"cmd", "hud"}, {"press", "hint"}});
        ASSERT_EQ(pressed["ok"], true) << "before move " << i + 1 << ": " << pressed.dump();
        const json shown = Do({{"cmd", "wait"}, {"seconds", 0.1}});
        if (shown["hint"]["showing"] == true) {
            ++hinted;
            EXPECT_EQ(HintIsLegal(shown), std::nullopt)
                << "before move " << i + 1 << ": " << shown["hint"].dump();
        }
        const std::optional<json> cmd = player.Command(state, moves[i], nullptr);
        ASSERT_TRUE(cmd);
        state = Do(*cmd);
        if (moves[i].kind == solver::MoveKind::Recycle) state = Do({{"cmd", "wait"}, {"seconds", 0.3}});
        ASSERT_EQ(playthrough::SameTable(state, player.Expected()), std::nullopt)
            << "move " << i + 1 << " after a hint";
    }
    EXPECT_GT(hinted, 20);
}

// A deal started while the autocomplete run is still taking cards up stops the run: the new
// deal lies exactly as dealt, and stays so.
TEST_F(PlayThroughTest, ADealDuringTheAutocompleteRunStartsClean) {
    const json record = ReadJson("JsonData/Daily/desk1_10002.json");
    const solver::DeskCode code = DeskCodeOf(record);
    const solver::Rules rules{1, -1};
    const std::vector<solver::Move> moves = StoredSolution(record, rules);
    ASSERT_FALSE(moves.empty());
    playthrough::SolutionPlayer player(solver::Position::FromDeal(code), rules, playthrough::Hand::Drag);
    ASSERT_EQ(game_->Send(DealCommand(code, 1))["ok"], true);
    json state = Do({{"cmd", "state"}});
    for (size_t i = 0; i < moves.size() && state["autocomplete"] != true; ++i) {
        const std::optional<json> cmd = player.Command(state, moves[i], nullptr);
        ASSERT_TRUE(cmd);
        state = Do(*cmd);
        if (moves[i].kind == solver::MoveKind::Recycle) state = Do({{"cmd", "wait"}, {"seconds", 0.3}});
    }
    ASSERT_EQ(state["autocomplete"], true);
    Do({{"cmd", "hud"}, {"press", "autocomplete"}});
    const json midway = Do({{"cmd", "wait"}, {"seconds", 0.5}});
    ASSERT_LT(playthrough::FoundationCards(midway), 52) << "the run ended too soon to be interrupted";

    solver::DeskCode ascending{};
    for (int n = 0; n < 52; ++n) ascending[n] = static_cast<uint8_t>(n);
    const json dealt = game_->Send(DealCommand(ascending, 1));
    ASSERT_EQ(dealt["ok"], true) << dealt.dump();
    const solver::Position fresh = solver::Position::FromDeal(ascending);
    for (double seconds : {0.0, 3.0}) {
        const json s = Do({{"cmd", "wait"}, {"seconds", seconds > 0 ? seconds : 1.0 / 60}});
        EXPECT_EQ(playthrough::SameTable(s, fresh), std::nullopt) << seconds << " s after the deal";
        EXPECT_EQ(s["state"], "Playing");
        EXPECT_EQ(s["moves"], 0);
        EXPECT_EQ(s["autocomplete"], false);
    }
}

// Before each card move of a played deal, the same card is first dropped on a pile where it does
// not fit: it goes back, with the cards on it in order, and nothing else changes (no move counted).
TEST_F(PlayThroughTest, RefusedDropsLeaveTheTableAsItWas) {
    const json record = ReadJson("TextData/winning/60/2.json");
    const solver::DeskCode code = DeskCodeOf(record);
    const solver::Rules rules{3, -1};
    const std::vector<solver::Move> moves = SolvedNow(code, rules);
    ASSERT_FALSE(moves.empty());
    playthrough::SolutionPlayer player(solver::Position::FromDeal(code), rules, playthrough::Hand::Drag);
    ASSERT_EQ(game_->Send(DealCommand(code, 3))["ok"], true);
    json state = Do({{"cmd", "state"}});
    int refused = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        const solver::Move& move = moves[i];
        const bool cardMove = move.kind == solver::MoveKind::TableauToTableau ||
                              move.kind == solver::MoveKind::WasteToTableau ||
                              move.kind == solver::MoveKind::TableauToFoundation ||
                              move.kind == solver::MoveKind::WasteToFoundation;
        if (cardMove) {
            int wrong = -1;
            for (int p = 0; p < 7 && wrong < 0; ++p) {
                const json& pile = state["tableau"][p];
                bool contains = false;
                for (const json& c : pile) contains = contains || c["n"].get<int>() == move.card;
                if (contains || (!pile.empty() && !pile.back()["up"].get<bool>())) continue;
                const bool fits = pile.empty() ? playthrough::Rank(move.card) == 13
                                               : playthrough::Red(pile.back()["n"].get<int>()) !=
                                                         playthrough::Red(move.card) &&
                                                     playthrough::Rank(pile.back()["n"].get<int>()) ==
                                                         playthrough::Rank(move.card) + 1;
                if (!fits) wrong = p;
            }
            if (wrong >= 0) {
                const json answer = game_->Send({{"cmd", "drag"},
                                                 {"card", playthrough::CardName(move.card)},
                                                 {"to", {{"tableau", wrong}}}});
                ASSERT_EQ(answer["ok"], true) << answer.dump();
                const json after = Do({{"cmd", "state"}});
                ++refused;
                ASSERT_EQ(playthrough::SameTable(after, player.Expected()), std::nullopt)
                    << playthrough::CardName(move.card) << " dropped on pile " << wrong << " before move "
                    << i + 1;
                EXPECT_EQ(after["moves"], state["moves"]) << "a refused drop counted as a move";
                // (The clock's penalty may take points meanwhile; a refused drop must not give any.)
                EXPECT_LE(after["score"].get<int>(), state["score"].get<int>()) << "a refused drop scored";
            }
        }
        const std::optional<json> cmd = player.Command(state, move, nullptr);
        ASSERT_TRUE(cmd);
        state = Do(*cmd);
        if (move.kind == solver::MoveKind::Recycle) state = Do({{"cmd", "wait"}, {"seconds", 0.3}});
        ASSERT_EQ(playthrough::SameTable(state, player.Expected()), std::nullopt) << "move " << i + 1;
    }
    EXPECT_GT(refused, 20);
    const std::optional<json> over = WaitFor([](const json& s) { return s["state"] == "GameOver"; }, 8);
    ASSERT_TRUE(over);
    EXPECT_EQ(playthrough::FoundationCards(*over), 52);
}

// A quick player: every move is made two frames after the one before, while cards still slide
// and turn over. Each move lands where the rules put it, no card is lost or doubled, and the deal
// is won.
class QuickPlayerTest : public PlayThroughTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuickPlayerTest, MovesMadeWhileCardsStillSlideAllLand) {
    const int draw = GetParam();
    const json record =
        ReadJson(draw == 1 ? "JsonData/Daily/desk1_10003.json" : "TextData/winning/45/0.json");
    ASSERT_TRUE(record.is_object());
    const solver::DeskCode code = DeskCodeOf(record);
    const solver::Rules rules{draw, -1};
    const std::vector<solver::Move> moves = SolvedNow(code, rules);
    ASSERT_FALSE(moves.empty());
    playthrough::SolutionPlayer player(solver::Position::FromDeal(code), rules,
                                       playthrough::Hand::TapWhereItFits);
    ASSERT_EQ(game_->Send(DealCommand(code, draw))["ok"], true);
    json state = Do({{"cmd", "state"}});
    for (size_t i = 0; i < moves.size(); ++i) {
        // The player waits only for the card it means to move, and the card it goes onto, to be
        // face up.
        for (int frames = 0; frames < 30; ++frames) {
            bool faceDown = false;
            for (size_t p = 0; p < 7; ++p) {
                const json& pile = state["tableau"][p];
                for (const json& c : pile)
                    faceDown = faceDown || (c["n"] == moves[i].card && !c["up"].get<bool>());
                const bool target =
                    moves[i].to == int(p) && (moves[i].kind == solver::MoveKind::TableauToTableau ||
                                              moves[i].kind == solver::MoveKind::WasteToTableau ||
                                              moves[i].kind == solver::MoveKind::FoundationToTableau);
                if (target && !pile.empty()) faceDown = faceDown || !pile.back()["up"].get<bool>();
            }
            if (!faceDown || moves[i].kind == solver::MoveKind::Turn) break;
            state = Do({{"cmd", "step"}, {"frames", 1}});
        }
        std::optional<json> cmd = player.Command(state, moves[i], nullptr);
        ASSERT_TRUE(cmd);
        (*cmd)["nowait"] = true;
        json answer = game_->Send(*cmd);
        // A card still sliding over the one the finger means: it touches again a few frames on.
        for (int tries = 0; tries < 10 && answer["ok"] != true &&
                            answer.value("error", "").find("is covered by") != std::string::npos;
             ++tries) {
            Do({{"cmd", "step"}, {"frames", 2}});
            answer = game_->Send(*cmd);
        }
        ASSERT_EQ(answer["ok"], true) << "move " << i + 1 << " (" << solver::DescribeMove(moves[i]) << ") by "
                                      << cmd->dump() << ": " << answer.dump();
        state = Do({{"cmd", "step"}, {"frames", moves[i].kind == solver::MoveKind::Recycle ? 20 : 2}});
        // The cards lying on a moved card join its new pile as its slide ends; every tenth move the
        // player pauses, and the whole table must be the solver's.
        if (i % 10 == 9 || i + 1 == moves.size()) {
            state = Do({{"cmd", "wait"}, {"seconds", 0.5}});
            ASSERT_EQ(playthrough::SameTable(state, player.Expected()), std::nullopt)
                << "after move " << i + 1 << " of " << moves.size();
        }
    }
    state = Do({{"cmd", "wait"}, {"seconds", 0.5}});
    const std::optional<json> over = WaitFor([](const json& s) { return s["state"] == "GameOver"; }, 8);
    ASSERT_TRUE(over);
    EXPECT_EQ(playthrough::FoundationCards(*over), 52);
}

INSTANTIATE_TEST_SUITE_P(Draws, QuickPlayerTest, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("DrawOne") : std::string("DrawThree");
                         });

int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// Random deals of our shuffle, seeds 1, 2, ... (PLAYTHROUGH_DEALS per draw count, default 2;
// PLAYTHROUGH_FIRST_SEED), each played from the solver's solution: every deal the solver wins must
// be won on the table too. Deals the solver cannot decide within its budget are counted as lost;
// a draw count with no deal won at all proves nothing and fails.
TEST_F(PlayThroughTest, SeededRandomDealsFollowTheirSolutionsToAWin) {
    const int deals = EnvNumber("PLAYTHROUGH_DEALS", 2);
    const int first = EnvNumber("PLAYTHROUGH_FIRST_SEED", 1);
    for (int draw : {1, 3}) {
        int won = 0, lost = 0, mismatch = 0;
        for (int seed = first; seed < first + deals; ++seed) {
            const solver::DeskCode code = solver::DealShuffle::Deal(static_cast<uint64_t>(seed));
            solver::SolveOptions options;
            options.rules = solver::Rules{draw, -1};
            options.maxStates = 1'000'000;
            options.shorten = true;
            const solver::SolveResult result = solver::Solver::SolveDeal(code, options);
            if (result.verdict != solver::Verdict::Solvable) {
                ++lost;
                continue;
            }
            const std::string outcome = PlayQuietly(code, draw, result.moves);
            if (outcome.empty()) {
                ++won;
            } else {
                ++mismatch;
                ADD_FAILURE() << "draw " << draw << " seed " << seed << ": " << outcome;
            }
        }
        std::printf("draw %d: %d deals: %d won, %d lost, %d mismatch\n", draw, deals, won, lost, mismatch);
        EXPECT_GT(won, 0) << "draw " << draw << ": no deal of seeds " << first << " to " << first + deals - 1
                          << " was won on the table";
    }
}

// The ascending deal: card 0 alone face up on pile 0, pile 6 holds 21 to 27 with 27 face up, and
// the stock turns 28 to 51 in that order, in both draw counts.
class AscendingDealTest : public PlayThroughTest, public ::testing::WithParamInterface<int> {};

TEST_P(AscendingDealTest, LaysOutInDealFileOrderAndTurnsTheStockInOrder) {
    const int draw = GetParam();
    solver::DeskCode code{};
    for (int n = 0; n < 52; ++n) code[n] = static_cast<uint8_t>(n);
    const json dealt = Do(DealCommand(code, draw));
    EXPECT_EQ(dealt["draw"], draw);
    int next = 0;
    for (int p = 0; p < 7; ++p) {
        const json& pile = dealt["tableau"][p];
        ASSERT_EQ(pile.size(), size_t(p + 1)) << dealt["tableau"].dump();
        for (int i = 0; i <= p; ++i, ++next) {
            EXPECT_EQ(pile[i]["n"], next) << "pile " << p;
            EXPECT_EQ(pile[i]["up"], i == p) << "pile " << p << " card " << i;
        }
    }
    ASSERT_EQ(dealt["stock"].size(), 24u);
    std::vector<int> turned;
    for (int press = 0; press < (24 + draw - 1) / draw; ++press) {
        const json s = Do({{"cmd", "press"}, {"button", "stock"}});
        const size_t wasteSize = s["waste"].size();
        ASSERT_EQ(wasteSize, std::min<size_t>(24, size_t(draw) * (press + 1)));
        EXPECT_EQ(s["waste"].back()["n"], 27 + int(wasteSize)) << "press " << press + 1;
        EXPECT_TRUE(s["waste"].back()["up"].get<bool>());
        if (press == (24 + draw - 1) / draw - 1)
            for (const json& c : s["waste"]) turned.push_back(c["n"].get<int>());
    }
    ASSERT_EQ(turned.size(), 24u);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(turned[i], 28 + i);
}

INSTANTIATE_TEST_SUITE_P(Draws, AscendingDealTest, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("DrawOne") : std::string("DrawThree");
                         });

enum class Source { StoredWinMove, Solver };
enum class Finish { ByHand, Autocomplete };

struct DealCase {
    const char* name;
    const char* file;  // under data/deals/
    int draw;
    Source source;
    playthrough::Hand hand;
    Finish finish;
    // The screen turns to landscape halfway through the solution.
    bool turnMidway = false;
    // Vegas: the solution keeps to the Vegas passes through the stock.
    bool vegas = false;
};

void PrintTo(const DealCase& c, std::ostream* os) {
    *os << c.name;
}

class SolvedDealTest : public PlayThroughTest, public ::testing::WithParamInterface<DealCase> {};

// The solution played move by move: every command leaves the game's table where the solver's
// board is, and the last move (or the autocomplete run) wins the deal.
TEST_P(SolvedDealTest, PlaysToAWin) {
    const DealCase& c = GetParam();
    const json record = ReadJson(c.file);
    ASSERT_TRUE(record.is_object()) << c.file;
    const solver::DeskCode code = DeskCodeOf(record);
    const solver::Rules rules = c.vegas ? solver::Rules::Vegas(c.draw) : solver::Rules{c.draw, -1};
    const std::vector<solver::Move> moves =
        c.source == Source::StoredWinMove ? StoredSolution(record, rules) : SolvedNow(code, rules);
    ASSERT_FALSE(moves.empty());
    ASSERT_EQ(solver::Verify(solver::Position::FromDeal(code), rules, moves), std::nullopt);

    playthrough::SolutionPlayer player(solver::Position::FromDeal(code), rules, c.hand);
    const json dealt = game_->Send(DealCommand(code, c.draw, c.vegas ? "VegasMode" : "RandomMode"));
    ASSERT_EQ(dealt["ok"], true) << dealt.dump();
    json state = Do({{"cmd", "state"}});
    ASSERT_EQ(state["state"], "Playing");
    ASSERT_EQ(playthrough::SameTable(state, player.Expected()), std::nullopt) << "the deal";

    bool autocompletePressed = false;
    for (size_t i = 0; i < moves.size(); ++i) {
        const bool stockLeft = !state["stock"].empty() || !state["waste"].empty();
        if (c.draw == 3 && stockLeft) {
            EXPECT_NE(state["autocomplete"], true)
                << "autocomplete offered in draw three with stock cards left, "
                << "before move " << i + 1;
        }
        if (c.finish == Finish::Autocomplete && state["autocomplete"] == true) {
            if (c.draw == 1) {
                EXPECT_TRUE(stockLeft) << "the button should come up while the stock still has cards";
            }
            state = Do({{"cmd", "hud"}, {"press", "autocomplete"}});
            autocompletePressed = true;
            break;
        }
        if (c.turnMidway && i == moves.size() / 2) {
            Do({{"cmd", "resize"}, {"width", 960}, {"height", 540}});
            state = Do({{"cmd", "wait"}, {"seconds", 0.5}});
            ASSERT_EQ(playthrough::SameTable(state, player.Expected()), std::nullopt) << "after the turn";
        }
        std::string why;
        const std::optional<json> cmd = player.Command(state, moves[i], &why);
        ASSERT_TRUE(cmd) << why;
        state = Do(*cmd);
        const std::optional<std::string> differs = playthrough::SameTable(state, player.Expected());
        ASSERT_EQ(differs, std::nullopt) << "move " << i + 1 << " of " << moves.size() << ", "
                                         << solver::DescribeMove(moves[i]) << ", by " << cmd->dump();
        // The stock ignores taps for 0.3 s after a recycle, as a guard against a double tap.
        if (moves[i].kind == solver::MoveKind::Recycle) state = Do({{"cmd", "wait"}, {"seconds", 0.3}});
        if (i + 1 < moves.size()) {
            ASSERT_EQ(state["state"], "Playing") << "after move " << i + 1;
        }
    }
    if (c.finish == Finish::Autocomplete) {
        ASSERT_TRUE(autocompletePressed) << "the autocomplete button never came up";
        // The deal counts as over as soon as the run starts; the cards then go up one by one.
        std::string seen;
        const std::optional<json> over = WaitFor(
            [&seen](const json& s) {
                seen += " " + std::to_string(playthrough::FoundationCards(s)) + "/" +
                        s["state"].get<std::string>();
                return playthrough::FoundationCards(s) == 52;
            },
            240);
        ASSERT_TRUE(over)
            << "the autocomplete run did not take every card up; foundation cards/state per quarter second:"
            << seen;
        state = *over;
    } else {
        const std::optional<json> over = WaitFor([](const json& s) { return s["state"] == "GameOver"; }, 8);
        if (over) state = *over;
    }
    ExpectWon(state);
    const std::string finalScore = std::to_string(game_->Send({{"cmd", "state"}})["score"].get<int>());
    EXPECT_EQ(hudScore, finalScore) << "the HUD's score after the win";
    if (c.hand == playthrough::Hand::TapWhereItFits) {
        EXPECT_GT(player.Taps(), 0);
    }
}

using playthrough::Hand;
INSTANTIATE_TEST_SUITE_P(
    Deals, SolvedDealTest,
    ::testing::Values(DealCase{"DrawOneDailyTapsAndDrags", "JsonData/Daily/desk1_10001.json", 1,
                               Source::StoredWinMove, Hand::TapWhereItFits, Finish::ByHand},
                      DealCase{"DrawOneFallbackDrags", "JsonData/Desk/desk1_13_100.json", 1,
                               Source::StoredWinMove, Hand::Drag, Finish::ByHand},
                      DealCase{"DrawOneHardDealSolved", "TextData/winning/10/0.json", 1, Source::Solver,
                               Hand::TapWhereItFits, Finish::ByHand},
                      DealCase{"DrawThreeTapsAndDrags", "TextData/winning/50/0.json", 3, Source::Solver,
                               Hand::TapWhereItFits, Finish::ByHand},
                      DealCase{"DrawThreeDrags", "TextData/winning/80/3.json", 3, Source::Solver, Hand::Drag,
                               Finish::ByHand},
                      DealCase{"DrawThreeDailyTaps", "JsonData/Daily/desk1_10100.json", 3, Source::Solver,
                               Hand::TapWhereItFits, Finish::ByHand},
                      DealCase{"DrawThreeTurnedMidway", "TextData/winning/30/2.json", 3, Source::Solver,
                               Hand::TapWhereItFits, Finish::ByHand, true},
                      DealCase{"VegasDrawThree", "TextData/winning/70/4.json", 3, Source::Solver,
                               Hand::TapWhereItFits, Finish::ByHand, false, true},
                      DealCase{"VegasDrawOne", "TextData/winning/95/0.json", 1, Source::Solver, Hand::Drag,
                               Finish::ByHand, false, true},
                      DealCase{"DrawOneAutocomplete", "JsonData/Daily/desk1_10002.json", 1,
                               Source::StoredWinMove, Hand::TapWhereItFits, Finish::Autocomplete},
                      DealCase{"DrawThreeAutocomplete", "TextData/winning/60/1.json", 3, Source::Solver,
                               Hand::TapWhereItFits, Finish::Autocomplete}),
    [](const ::testing::TestParamInfo<DealCase>& info) { return std::string(info.param.name); });

}  // namespace
