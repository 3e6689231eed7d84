// How the table answers a player's hand through the driver: a tap aimed at a card still landing
// from the deal is not lost, the forgiving drop setting is read from the settings store, the
// screen turned during the deal or a drag shows no frame of an empty or sliding table, the deal
// clock stops while the game is in the background, and the answers of tap, press and the idle
// hint carry what docs/driver.md says.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/DriverScript.h"

using nlohmann::json;

namespace {

using driverscript::CardName;
using driverscript::Number;

constexpr int kAceOfClubs = 0;

// Deal-file order 0..51 (pile by pile, bottom to top, then the stock), with the two positions
// swapped.
std::vector<int> Ascending(int swapA = 0, int swapB = 0) {
    std::vector<int> code;
    for (int n = 0; n < 52; ++n) code.push_back(n);
    std::swap(code[swapA], code[swapB]);
    return code;
}

json Deal(const std::vector<int>& code, bool wait = true) {
    json deal = {{"cmd", "deal"}, {"deskcode", code}, {"mode", "RandomMode"}, {"draw", 1}};
    if (!wait) deal["nowait"] = true;
    return deal;
}

const json kFirstDeal = {{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}};
const json kState = {{"cmd", "state"}};

// The portrait screen of 540 x 960 shows 20 world units top to bottom: 48 px a unit, centred.
std::pair<double, double> ScreenOf(double x, double y) {
    return {270 + x * 48, 480 - y * 48};
}

// Just inside the upper-left corner of a card lying at world (x, y), as a finger taps it.
std::pair<double, double> TouchPointOf(const json& card) {
    const double halfWidth = 1.49 / 2, halfHeight = 2.09 / 2;
    return ScreenOf(card["x"].get<double>() - halfWidth + 0.25, card["y"].get<double>() + halfHeight - 0.12);
}

json Tap(std::pair<double, double> at) {
    return {{"cmd", "tap"}, {"x", at.first}, {"y", at.second}, {"nowait", true}};
}

class TableFeelTest : public driverscript::DriverScript {};

// The ace of clubs is the last card dealt (the top of pile seven): when the state turns Playing it
// is still sliding down from the stock. A tap where it is landing, one frame later, plays it.
TEST_F(TableFeelTest, ATapOneFrameAfterPlayingReachesTheCardStillLanding) {
    const std::vector<int> code = Ascending(kAceOfClubs, 27);
    const auto settled = Run({kFirstDeal, Deal(code), kState});
    const json& ace = settled.back()["tableau"][6].back();
    ASSERT_EQ(ace["name"], CardName(kAceOfClubs));

    const auto a = Run({kFirstDeal,
                        Deal(code, false),
                        {{"cmd", "until"}, {"state", "Playing"}},
                        {{"cmd", "step"}, {"frames", 1}},
                        Tap(TouchPointOf(ace)),
                        {{"cmd", "wait"}, {"seconds", 1}},
                        kState});
    const json& s = a.back();
    ASSERT_EQ(s["foundations"][0].size(), 1u) << s["tableau"][6].dump();
    EXPECT_EQ(s["foundations"][0][0]["name"], CardName(kAceOfClubs));
    EXPECT_EQ(s["moves"], 1);
}

}  // namespace
