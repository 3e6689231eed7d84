// A won deal through the driver, with the win animation on and off: the animation holds the win
// dialog back for its time (or the dialog comes at once), and the sounds of the sequence arrive
// in order in the `sounds` answer, the rising foundation notes first.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DriverScript.h"

namespace {

using driverscript::CardName;
using nlohmann::json;

// Deal-file order: ranks ace to seven falling in the tableau (the lowest card always on top),
// the eights to kings in the stock in the order they go up.
std::vector<int> LowTableau() {
    std::vector<int> code;
    int next = 27;
    for (int p = 0; p < 7; ++p)
        for (int k = 0; k <= p; ++k) code.push_back(next--);
    for (int n = 28; n < 52; ++n) code.push_back(n);
    return code;
}

bool HasDialog(const json& state, const std::string& name) {
    for (const json& d : state.value("dialogs", json::array()))
        if (d.value("name", "") == name) return true;
    return false;
}

// Index of the first occurrence at or after from, or npos.
size_t Find(const std::vector<std::string>& list, const std::string& what, size_t from = 0) {
    const auto it =
        std::find(list.begin() + static_cast<long>(std::min(from, list.size())), list.end(), what);
    return it == list.end() ? std::string::npos : static_cast<size_t>(it - list.begin());
}

class WinAnimationDriverTest : public driverscript::DriverScript {};

TEST_F(WinAnimationDriverTest, AWonDealPlaysTheAnimationBeforeTheDialogOrGoesStraightToIt) {
    for (const bool animation : {true, false}) {
        SCOPED_TRACE(animation ? "win animation on" : "win animation off");
        std::vector<json> c = {
            {{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}},
            {{"cmd", "setprefs"}, {"values", {{"IsWinAnimation", animation}, {"IsReduceAnimation", false}}}},
            {{"cmd", "deal"}, {"deskcode", LowTableau()}, {"mode", "RandomMode"}, {"draw", 1}},
            {{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}},
            {{"cmd", "sounds"}}};
        for (int n = 0; n < 28; ++n) c.push_back({{"cmd", "tap"}, {"card", CardName(n)}});
        c.push_back({{"cmd", "hud"}, {"press", "autocomplete"}});
        c.push_back({{"cmd", "until"}, {"state", "GameOver"}, {"timeout", 2}});
        // The collection of the 24 stock cards, then the first second of what follows.
        c.push_back({{"cmd", "wait"}, {"seconds", 4}});
        c.push_back({{"cmd", "state"}});
        c.push_back({{"cmd", "wait"}, {"seconds", 6}});
        c.push_back({{"cmd", "state"}});
        c.push_back({{"cmd", "sounds"}});
        const auto a = Run(c);
        ASSERT_EQ(a.size(), c.size());
        for (const json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
        const json& during = a[a.size() - 4];
        const json& after = a[a.size() - 2];
        const std::vector<std::string> sounds = a.back()["sounds"];

        EXPECT_EQ(during["effects"]["winAnimation"] != "", animation) << during["effects"].dump();
        EXPECT_EQ(HasDialog(during, "GameWinPopup"), !animation);
        EXPECT_EQ(after["effects"]["winAnimation"], "");
        EXPECT_TRUE(HasDialog(after, "GameWinPopup")) << after.dump();

        // The first taps home climb the notes; the win sounds come after the last landing.
        const size_t first = Find(sounds, "Sounds/into_foundation");
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(Find(sounds, "Sounds/into_foundation1", first), first + 1);
        const size_t won = Find(sounds, "Sounds/you_won");
        const size_t screen = Find(sounds, "Sounds/win_screen");
        ASSERT_NE(screen, std::string::npos);
        if (animation) {
            ASSERT_NE(won, std::string::npos);
            EXPECT_LT(won, screen);
        } else {
            EXPECT_EQ(won, std::string::npos);
        }
    }
}

}  // namespace
