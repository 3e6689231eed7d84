// Commands that arrive while cards still slide, through the headless driver: an undo while a
// refused drop slides back (the fault that lost a card and split a run onto the wrong card), an
// undo during a move's slide, a drag during the undo's slide, a restart, a stock press, a hint
// and a layout change mid-slide. Every slide still running lands first (with its completion),
// so each case reads the table after every command and finds the 52 cards once each, and the
// settled table is the one the commands make.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CardConservation.h"
#include "app/DriverScript.h"

using nlohmann::json;

namespace {

// Pile 0: 10♣; pile 1: 1♣ under 9♥; pile 2: 1♥, 1♦ under 8♠; the rest in card order.
const std::vector<int> kFixture{36, 0,  33, 1,  2,  31, 3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 34,
                                35, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};

json Drag(const std::string& card, int pile, bool wait = true) {
    json cmd{{"cmd", "drag"}, {"card", card}, {"to", {{"tableau", pile}}}};
    if (!wait) cmd["nowait"] = true;
    return cmd;
}
json Tap(const std::string& card, bool wait = true) {
    json cmd{{"cmd", "tap"}, {"card", card}};
    if (!wait) cmd["nowait"] = true;
    return cmd;
}
json Undo() {
    return {{"cmd", "hud"}, {"press", "undo"}};
}
json Stock(bool wait = true) {
    json cmd{{"cmd", "press"}, {"button", "stock"}};
    if (!wait) cmd["nowait"] = true;
    return cmd;
}
json Deal(bool wait = true) {
    json cmd{{"cmd", "deal"}, {"deskcode", kFixture}, {"mode", "RandomMode"}, {"draw", 1}};
    if (!wait) cmd["nowait"] = true;
    return cmd;
}

// The names in a pile, bottom first, face-down cards marked with '*'.
std::vector<std::string> Pile(const json& state, const char* kind, int i) {
    std::vector<std::string> names;
    for (const json& card : state[kind][i])
        names.push_back(card.value("name", std::string()) + (card.value("up", false) ? "" : "*"));
    return names;
}
using Names = std::vector<std::string>;

class MidSlideTest : public driverscript::DriverScript {};

TEST_F(MidSlideTest, EveryCardStaysInOnePileWhateverArrivesMidSlide) {
    struct Case {
        const char* name;
        std::vector<json> commands;
        // The settled table: tableau piles 0 to 2 and the first foundation.
        Names pile0, pile1, pile2, foundation0;
    };
    const json settle{{"cmd", "wait"}, {"seconds", 3}};
    const Case cases[] = {
        {"undo while a refused drop slides back",
         {Drag("8_Spade", 1), Tap("1_Diamonds"), Drag("9_Hearts", 0), Drag("1_Diamonds", 0, false), Undo()},
         {"10_Clubs"},
         {"1_Clubs*", "9_Hearts", "8_Spade"},
         {"1_Hearts"},
         {"1_Diamonds"}},
        {"undo during a move's slide",
         {Drag("8_Spade", 1, false), Undo()},
         {"10_Clubs"},
         {"1_Clubs*", "9_Hearts"},
         {"1_Hearts*", "1_Diamonds*", "8_Spade"},
         {}},
        {"undo during a run's slide",
         {Drag("8_Spade", 1), Drag("9_Hearts", 0, false), Undo()},
         {"10_Clubs"},
         {"1_Clubs*", "9_Hearts", "8_Spade"},
         {"1_Hearts*", "1_Diamonds"},
         {}},
        {"a drag during the undo's slide",
         {Drag("8_Spade", 1), Undo(), Drag("8_Spade", 1, false)},
         {"10_Clubs"},
         {"1_Clubs*", "9_Hearts"},
         {"1_Hearts*", "1_Diamonds*", "8_Spade"},
         {}},
        {"a restart mid-slide",
         {Drag("8_Spade", 1),
          Drag("9_Hearts", 0, false),
          Deal(false),
          {{"cmd", "until"}, {"state", "Playing"}}},
         {"10_Clubs"},
         {"1_Clubs*", "9_Hearts"},
         {"1_Hearts*", "1_Diamonds*", "8_Spade"},
         {}},
        {"a stock press mid-slide",
         {Drag("8_Spade", 1), Tap("1_Diamonds", false), Stock(false)},
         {"10_Clubs"},
         {"1_Clubs*", "9_Hearts", "8_Spade"},
         {"1_Hearts"},
         {"1_Diamonds"}},
        {"a hint mid-slide",
         {Drag("8_Spade", 1, false), {{"cmd", "hud"}, {"press", "hint"}}},
         {"10_Clubs"},
         {"1_Clubs*", "9_Hearts", "8_Spade"},
         {"1_Hearts*", "1_Diamonds"},
         {}},
        {"a layout change mid-slide",
         {Drag("8_Spade", 1),
          Drag("9_Hearts", 0, false),
          {{"cmd", "resize"}, {"width", 960}, {"height", 540}}},
         {"10_Clubs", "9_Hearts", "8_Spade"},
         {"1_Clubs"},
         {"1_Hearts*", "1_Diamonds"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<json> script{{{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}}, Deal()};
        for (const json& command : c.commands) {
            script.push_back(command);
            script.push_back({{"cmd", "state"}});
            // A frame later too: the answer of a "nowait" command comes before its first frame.
            script.push_back({{"cmd", "step"}, {"frames", 1}});
            script.push_back({{"cmd", "state"}});
        }
        script.push_back(settle);
        script.push_back({{"cmd", "state"}});
        const std::vector<json> answers = Run(script);
        ASSERT_EQ(answers.size(), script.size());
        for (std::size_t i = 0; i < script.size(); ++i)
            if (script[i].value("cmd", "") == "state")
                ASSERT_EQ(driverscript::ConservationFault(answers[i], i + 1 == script.size()), "")
                    << "after " << script[i - 1].dump();
        const json& last = answers.back();
        EXPECT_EQ(Pile(last, "tableau", 0), c.pile0);
        EXPECT_EQ(Pile(last, "tableau", 1), c.pile1);
        EXPECT_EQ(Pile(last, "tableau", 2), c.pile2);
        EXPECT_EQ(Pile(last, "foundations", 0), c.foundation0);
        ForgetPlayer();
    }
}

// The piles change when the move is made, the run with its card; the slide only shows it. The
// answer of a "nowait" drag comes before the slide's first frame.
TEST_F(MidSlideTest, ARunIsInItsNewPileAsSoonAsTheMoveIsMade) {
    const std::vector<json> answers = Run({{{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}},
                                           Deal(),
                                           Drag("8_Spade", 1),
                                           Drag("9_Hearts", 0, false),
                                           {{"cmd", "state"}}});
    ASSERT_EQ(answers.size(), 5u);
    const json& sliding = answers.back();
    EXPECT_EQ(Pile(sliding, "tableau", 0), (Names{"10_Clubs", "9_Hearts", "8_Spade"}));
    // The card it uncovers turns up when the slide lands.
    EXPECT_EQ(Pile(sliding, "tableau", 1), (Names{"1_Clubs*"}));
    EXPECT_EQ(driverscript::ConservationFault(sliding), "");
}

}  // namespace
