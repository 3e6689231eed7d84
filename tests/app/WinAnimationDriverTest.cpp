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

using driverscript::LowTableau;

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
        // The collection of the 24 stock cards, the animation, the award and the dialog, looked
        // at every half second.
        for (int i = 0; i < 30; ++i) {
            c.push_back({{"cmd", "wait"}, {"seconds", 0.5}});
            c.push_back({{"cmd", "state"}});
        }
        c.push_back({{"cmd", "sounds"}});
        const auto a = Run(c);
        ASSERT_EQ(a.size(), c.size());
        for (const json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
        // The effects alone: the table music starts on its own fade among the first taps.
        std::vector<std::string> sounds;
        for (const std::string& played : a.back()["sounds"])
            if (played.rfind("Sounds/", 0) == 0) sounds.push_back(played);

        int animated = 0, firstDialog = -1, lastAnimated = -1;
        for (int i = 0; i < static_cast<int>(a.size()) - 1; ++i) {
            if (!a[i].contains("effects")) continue;
            if (a[i]["effects"]["winAnimation"] != "") {
                ++animated;
                lastAnimated = i;
            }
            if (firstDialog < 0 && HasDialog(a[i], "GameWinPopup")) firstDialog = i;
        }
        ASSERT_GE(firstDialog, 0) << "the win dialog opens";
        if (animation) {
            // About 3 s of animation, all of it before the dialog.
            EXPECT_GE(animated, 5);
            EXPECT_LT(lastAnimated, firstDialog);
        } else {
            EXPECT_EQ(animated, 0);
        }

        // The first taps home climb the notes; the win sounds come after the last landing.
        const size_t first = Find(sounds, "Sounds/into_foundation");
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(Find(sounds, "Sounds/into_foundation1", first), first + 1);
        const size_t won = Find(sounds, "Sounds/you_won");
        const size_t screen = Find(sounds, "Sounds/win_screen");
        ASSERT_NE(screen, std::string::npos);
        EXPECT_LT(Find(sounds, "Sounds/Exp_Number"), screen);
        if (animation) {
            ASSERT_NE(won, std::string::npos);
            EXPECT_LT(won, screen);
        } else {
            EXPECT_EQ(won, std::string::npos);
        }
    }
}

// The application's pause (the game in the background) holds the table music; its end brings the
// music back when the settings have it on, and leaves it silent when they do not.
TEST_F(WinAnimationDriverTest, TheMusicHoldsInTheBackgroundAndComesBackAfterIt) {
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        const auto a = Run({{{"cmd", "setprefs"}, {"values", {{"IsMusicOn", musicOn}}}},
                            {{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}},
                            {{"cmd", "wait"}, {"seconds", 1}},
                            {{"cmd", "state"}},
                            {{"cmd", "pause"}, {"paused", true}},
                            {{"cmd", "wait"}, {"seconds", 1}},
                            {{"cmd", "state"}},
                            {{"cmd", "pause"}, {"paused", false}},
                            {{"cmd", "wait"}, {"seconds", 1}},
                            {{"cmd", "state"}}});
        for (const json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
        const json &before = a[3]["effects"], &held = a[6]["effects"], &back = a[9]["effects"];
        EXPECT_EQ(before["musicTrack"], "Music/Background_I");
        EXPECT_EQ(before["musicPlaying"], true);
        EXPECT_EQ(held["musicPlaying"], false);
        EXPECT_EQ(back["musicPlaying"], true);
        EXPECT_EQ(back["musicMuted"], !musicOn);
        // A new track fades to 0.7 whatever the setting; with music off it stays muted.
        EXPECT_NEAR(back["musicVolume"].get<double>(), 0.7, 1e-4);
    }
}

}  // namespace
