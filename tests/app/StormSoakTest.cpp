// A short seeded storm: random taps on cards, drags to random targets, stock presses, undos,
// hints and restarts, each sent without waiting for the cards to settle and only a few frames
// apart, the table's state read after every command. Whatever arrives while cards move, the 52
// cards stay in the piles exactly once, face down only where a face-down card may lie. The long
// version for sanitizer runs is scripts/storm-soak.py.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/CardConservation.h"
#include "app/DriverScript.h"

using driverscript::CardName;
using nlohmann::json;

namespace {

// One storm of the given length on the seed's deals: every command with "nowait", a `state`
// after each, a restart now and then (it waits for the new deal, so the deal itself is not read
// half laid out).
std::vector<json> Storm(unsigned seed, int commands) {
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<json> script{{{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}},
                             {{"cmd", "deal"}, {"mode", "RandomMode"}, {"draw", pick(2) ? 1 : 3}}};
    for (int i = 0; i < commands; ++i) {
        const int roll = pick(100);
        if (roll < 30) {
            script.push_back({{"cmd", "tap"}, {"card", CardName(pick(52))}, {"nowait", true}});
        } else if (roll < 60) {
            const json to = pick(3) ? json{{"tableau", pick(7)}} : json{{"foundation", pick(4)}};
            script.push_back({{"cmd", "drag"}, {"card", CardName(pick(52))}, {"to", to}, {"nowait", true}});
        } else if (roll < 75) {
            script.push_back({{"cmd", "press"}, {"button", "stock"}, {"nowait", true}});
        } else if (roll < 90) {
            script.push_back({{"cmd", "hud"}, {"press", "undo"}});
        } else if (roll < 97) {
            script.push_back({{"cmd", "hud"}, {"press", "hint"}});
        } else {
            script.push_back(
                {{"cmd", "deal"}, {"mode", "RandomMode"}, {"draw", pick(2) ? 1 : 3}, {"nowait", true}});
            script.push_back({{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}});
        }
        if (const int frames = pick(5)) script.push_back({{"cmd", "step"}, {"frames", frames}});
        script.push_back({{"cmd", "state"}});
    }
    script.push_back({{"cmd", "wait"}, {"seconds", 3}});
    script.push_back({{"cmd", "state"}, {"settled", true}});
    return script;
}

class StormSoakTest : public driverscript::DriverScript {};

TEST_F(StormSoakTest, NoCardIsLostOrDoubledWhateverArrivesWhileCardsMove) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("storm seed " + std::to_string(seed));
        const std::vector<json> script = Storm(seed, 150);
        const std::vector<json> answers = Run(script, static_cast<int>(seed));
        ASSERT_EQ(answers.size(), script.size());
        int moved = 0;
        for (std::size_t i = 0; i < script.size(); ++i) {
            if (script[i].value("cmd", "") != "state") continue;
            const std::string fault =
                driverscript::ConservationFault(answers[i], script[i].value("settled", false));
            ASSERT_EQ(fault, "") << "after command " << i - 1 << ": " << script[i - 1].dump();
            moved = answers[i].value("moves", 0) > 0 ? moved + 1 : moved;
        }
        // The storm did play: most states come after some move of the deal.
        EXPECT_GT(moved, 20);
        ForgetPlayer();
    }
}

}  // namespace
