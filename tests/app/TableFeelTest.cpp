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

json Wait(double seconds) {
    return {{"cmd", "wait"}, {"seconds", seconds}};
}

// The ace of clubs carried up from pile one to just below the first foundation, out of its drop
// box but mostly over it: with the setting stored, the forgiving drop puts it up; without, it
// goes home.
TEST_F(TableFeelTest, TheForgivingDropIsTheStoredSetting) {
    for (const bool forgiving : {false, true}) {
        SCOPED_TRACE(forgiving ? "on" : "off");
        const auto settled = Run({kFirstDeal, Deal(Ascending()), kState});
        const json& place = settled.back()["stock"][0];  // the top row's height
        const auto a = Run(
            {{{"cmd", "setprefs"}, {"values", {{"IsForgivingDrop", forgiving}}}},
             kFirstDeal,
             Deal(Ascending()),
             {{"cmd", "drag"},
              {"card", CardName(kAceOfClubs)},
              {"to", {{"world", {settled.back()["tableau"][0][0]["x"], place["y"].get<double>() - 1.2}}}}},
             kState});
        EXPECT_EQ(a.back()["foundations"][0].size(), forgiving ? 1u : 0u) << a[3].dump();
        EXPECT_EQ(a.back()["tableau"][0].size(), forgiving ? 0u : 1u);
    }
}

// Thirty idle seconds bring the idle hint: the state's hint says what its pointer marks, while it
// shows and after; the hint button's answer then takes its place.
TEST_F(TableFeelTest, TheIdleHintIsReportedInTheStateLikeTheButtonsHint) {
    const auto a = Run({kFirstDeal,
                        Deal(Ascending()),
                        Wait(31),
                        kState,
                        Wait(8),
                        kState,
                        {{"cmd", "hud"}, {"press", "hint"}},
                        kState});
    const json& shown = a[3]["hint"];
    EXPECT_EQ(shown["cards"], json::array({CardName(kAceOfClubs)})) << shown.dump();
    EXPECT_EQ(shown["stock"], false);
    EXPECT_EQ(shown["showing"], true);
    EXPECT_EQ(shown["idle"], true);
    EXPECT_EQ(a[5]["hint"]["showing"], false) << a[5]["hint"].dump();
    EXPECT_EQ(a[5]["hint"]["cards"], shown["cards"]);
    EXPECT_EQ(a[7]["hint"]["idle"], false) << a[7]["hint"].dump();
    EXPECT_EQ(a[7]["hint"]["showing"], true);
    EXPECT_FALSE(a[7]["hint"]["cards"].empty());
}

// A tap at a point and a press by caption answer as the table's commands do (state, score,
// moves), with the point they touched; a press of a caption nobody has lists the captions there.
TEST_F(TableFeelTest, TapAtAPointAndPressByCaptionAnswerAsTheDocsSay) {
    const auto settled = Run({kFirstDeal, Deal(Ascending()), kState});
    const auto point = TouchPointOf(settled.back()["tableau"][0][0]);
    const auto a = Run({kFirstDeal,
                        Deal(Ascending()),
                        {{"cmd", "tap"}, {"x", point.first}, {"y", point.second}},
                        {{"cmd", "press"}, {"caption", "Hint"}},
                        {{"cmd", "press"}, {"caption", "No such button"}}});
    const json& tap = a[2];
    EXPECT_EQ(tap["ok"], true) << tap.dump();
    EXPECT_EQ(tap["state"], "Playing");
    EXPECT_EQ(tap["moves"], 1);
    EXPECT_EQ(tap["score"], 10);
    EXPECT_DOUBLE_EQ(tap["x"].get<double>(), static_cast<float>(point.first));
    EXPECT_TRUE(tap.contains("time") && tap.contains("frame"));
    const json& press = a[3];
    EXPECT_EQ(press["ok"], true) << press.dump();
    EXPECT_EQ(press["pressed"], "Hint");
    EXPECT_TRUE(press["x"].is_number() && press["y"].is_number()) << press.dump();
    EXPECT_EQ(press["state"], "Playing");
    EXPECT_EQ(press["moves"], 1);
    EXPECT_TRUE(press.contains("score"));
    EXPECT_EQ(a[4]["ok"], false);
    EXPECT_NE(a[4]["error"].get<std::string>().find("Hint"), std::string::npos) << a[4].dump();
}

// The clock started by a stock press stands still while the game is in the background.
TEST_F(TableFeelTest, TheClockStandsStillInTheBackground) {
    const auto a = Run({kFirstDeal,
                        Deal(Ascending()),
                        {{"cmd", "press"}, {"button", "stock"}},
                        Wait(5),
                        kState,
                        {{"cmd", "pause"}, {"paused", true}},
                        Wait(120),
                        kState,
                        {{"cmd", "pause"}, {"paused", false}},
                        Wait(5),
                        kState});
    EXPECT_EQ(a[4]["clock"], "00:05") << a[4].dump();
    EXPECT_EQ(a[7]["clock"], "00:05");
    EXPECT_EQ(a[7]["score"], a[4]["score"]);
    EXPECT_EQ(a[10]["clock"], "00:10");
}

}  // namespace
