// A short seeded storm: random taps on cards, drags to random targets, stock presses, undos,
// hints, autocomplete, turns of the screen and restarts, each sent without waiting for the cards to settle
// and only a few frames apart, the table's state read after every command. Whatever arrives while cards move,
// the 52 cards stay in the piles exactly once, face down only where a face-down card may lie. The storm is
// played against the table as it is: the cards it touches are mostly face-up ones from the last state, so
// moves, refused drops and undos of runs all happen. The long version for sanitizer runs is
// scripts/storm-soak.py.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/CardConservation.h"
#include "app/DriverScript.h"
#include "app/GameMain.h"
#include "engine/PlatformHost.h"

using driverscript::CardName;
using nlohmann::json;

namespace {

// The driver's input: each time the driver wants a line and the buffer is empty, the next turn
// (a command, maybe a few frames, a `state`) is made from the answers written so far.
class StormSource : public std::streambuf {
public:
    StormSource(unsigned seed, int turns, const std::ostringstream& answers)
        : random_(seed), turns_(turns), answers_(answers) {}

    std::vector<json> sent;

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (!NextTurn()) return traits_type::eof();
        setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    void Send(const json& command) {
        sent.push_back(command);
        buffer_ += command.dump() + "\n";
    }

    // The face-up cards of the newest state that a finger can reach: every face-up tableau card,
    // the waste's top and each foundation's top.
    std::vector<std::string> Reachable() {
        // Only the answers written since the last turn are read.
        const std::string text = answers_.str();
        std::istringstream lines(text.substr(read_));
        read_ = text.size();
        for (std::string line; std::getline(lines, line);) {
            json answer = json::parse(line, nullptr, false);
            if (answer.is_object() && answer.contains("tableau")) last_ = std::move(answer);
        }
        const json& last = last_;
        std::vector<std::string> names;
        if (!last.is_object()) return names;
        for (const json& pile : last["tableau"])
            for (const json& card : pile)
                if (card.value("up", false)) names.push_back(card.value("name", std::string()));
        for (const char* kind : {"foundations"})
            for (const json& pile : last[kind])
                if (!pile.empty()) names.push_back(pile.back().value("name", std::string()));
        if (!last["waste"].empty()) names.push_back(last["waste"].back().value("name", std::string()));
        return names;
    }

    std::string SomeCard() {
        const std::vector<std::string> names = Reachable();
        if (names.empty() || Pick(10) == 0) return CardName(Pick(52));
        return names[static_cast<std::size_t>(Pick(static_cast<int>(names.size())))];
    }

    bool NextTurn() {
        buffer_.clear();
        if (turn_ == 0) {
            Send({{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}});
            Send({{"cmd", "deal"}, {"mode", "RandomMode"}, {"draw", Pick(2) ? 1 : 3}});
            Send({{"cmd", "state"}});
        } else if (turn_ <= turns_) {
            const int roll = Pick(100);
            if (roll < 33) {
                Send({{"cmd", "tap"}, {"card", SomeCard()}, {"nowait", true}});
            } else if (roll < 68) {
                const json to = Pick(4) ? json{{"tableau", Pick(7)}} : json{{"foundation", Pick(4)}};
                Send({{"cmd", "drag"}, {"card", SomeCard()}, {"to", to}, {"nowait", true}});
                // Often undone at once, while the card still slides (forward, or back when refused).
                if (Pick(3) == 0) {
                    if (const int frames = Pick(8)) Send({{"cmd", "step"}, {"frames", frames}});
                    Send({{"cmd", "hud"}, {"press", "undo"}});
                }
            } else if (roll < 80) {
                Send({{"cmd", "press"}, {"button", "stock"}, {"nowait", true}});
            } else if (roll < 94) {
                Send({{"cmd", "hud"}, {"press", "undo"}});
            } else if (roll < 96) {
                Send({{"cmd", "hud"}, {"press", "hint"}});
            } else if (roll < 97) {
                Send({{"cmd", "hud"}, {"press", "autocomplete"}});
            } else if (roll < 98) {
                // The developer panel turns the screen: the layout changes under the slides.
                Send({{"cmd", "testpanel"}, {"action", "Turn screen"}});
            } else {
                Send({{"cmd", "deal"}, {"mode", "RandomMode"}, {"draw", Pick(2) ? 1 : 3}, {"nowait", true}});
                // The new deal is read once it is laid out, not half dealt.
                Send({{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}});
            }
            if (const int frames = Pick(5)) Send({{"cmd", "step"}, {"frames", frames}});
            Send({{"cmd", "state"}});
        } else if (turn_ == turns_ + 1) {
            Send({{"cmd", "wait"}, {"seconds", 3}});
            Send({{"cmd", "state"}, {"settled", true}});
        } else {
            return false;
        }
        ++turn_;
        return true;
    }

    std::mt19937 random_;
    int turns_;
    int turn_ = 0;
    const std::ostringstream& answers_;
    std::string buffer_;
    std::size_t read_ = 0;
    json last_;
};

class StormSoakTest : public driverscript::DriverScript {};

TEST_F(StormSoakTest, NoCardIsLostOrDoubledWhateverArrivesWhileCardsMove) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("storm seed " + std::to_string(seed));
        std::ostringstream out, err;
        StormSource source(seed, 200, out);
        std::istream in(&source);
        auto host = [](bool, int w, int h, std::string*) -> std::unique_ptr<engine::IPlatformHost> {
            return std::make_unique<engine::NullHost>(w, h);
        };
        app::GameMain::Run({"--headless", "--data-dir", DataDir().string(), "--seed", std::to_string(seed)},
                           host, in, out, err);
        std::vector<json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            answers.push_back(json::parse(line, nullptr, false));
        ASSERT_EQ(answers.size(), source.sent.size());
        int moves = 0;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            const json& command = source.sent[i];
            if (command.value("cmd", "") == "state") {
                ASSERT_EQ(driverscript::ConservationFault(answers[i], command.value("settled", false)), "")
                    << "after command " << i - 1 << ": " << source.sent[i - 1].dump();
            } else if (command.value("cmd", "") != "step" && answers[i].value("moves", 0) > moves) {
                moves = answers[i].value("moves", 0);
            }
        }
        // The storm did play: some deal of it reached a dozen moves.
        EXPECT_GE(moves, 12);
        ForgetPlayer();
    }
}

}  // namespace
