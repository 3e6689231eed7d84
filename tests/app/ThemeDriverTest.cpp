// Themes and settings through the driver, as a script uses them: each face set, back and
// background chosen in the themes dialog changes the picture of the table where it should (faces
// and backs a part of it, a background most of it), the choices and settings outlive a restart,
// and draw three switched on in the middle of a winning deal shows the mode notice and applies
// at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverScript.h"
#include "ScreenshotPixels.h"
#include "progress/ThemeItems.h"

using nlohmann::json;

namespace {

using driverscript::Pixels;

// The share of pixels (0..1) that differ clearly between two pictures of the same size.
double Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.empty() || a.size() != b.size()) return -1;
    size_t changed = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a[i] >> shift) & 0xff) - int((b[i] >> shift) & 0xff)) > 24) {
                ++changed;
                break;
            }
    }
    return static_cast<double>(changed) / static_cast<double>(a.size());
}

class ThemeDriverTest : public driverscript::DriverScript {
protected:
    static void CheckAll(const std::vector<json>& answers) {
        for (const json& answer : answers)
            ASSERT_TRUE(answer.value("ok", false)) << answer.dump().substr(0, 300);
    }
    // Taps an item in the open dialog; one with a level is claimed by a first tap (and its
    // message closed), then applied.
    static void Choose(std::vector<json>& script, const std::string& kind, int id, int levelUnlock) {
        const json tap = {{"cmd", "theme"}, {"tap", {{"kind", kind}, {"id", id}}}};
        if (levelUnlock > 0) {
            script.push_back(tap);
            script.push_back({{"cmd", "wait"}, {"seconds", 0.6}});
            script.push_back({{"cmd", "press"}, {"button", "dialog:OK"}});
        }
        script.push_back(tap);
    }
};

TEST_F(ThemeDriverTest, EachChoiceChangesThePictureOfTheTableWhereItShould) {
    DrawFrames();
    struct Shot {
        std::string name, kind;
        int id, level;
        double least, most;  // the share of the picture that changes against the one before
    };
    std::vector<Shot> shots;
    for (const CardSlot& s : ThemeItems::CardfaceData())
        if (s.cardSlotID > 0)
            shots.push_back(
                {"face" + std::to_string(s.cardSlotID), "face", s.cardSlotID, s.LevelUnlock, 0.002, 0.3});
    for (const CardSlot& s : ThemeItems::CardbackData())
        if (s.cardSlotID > 0)
            shots.push_back(
                {"back" + std::to_string(s.cardSlotID), "back", s.cardSlotID, s.LevelUnlock, 0.002, 0.3});
    for (const CardSlot& s : ThemeItems::CardbackgroundData())
        if (s.cardSlotID > 0)
            shots.push_back(
                {"bg" + std::to_string(s.cardSlotID), "background", s.cardSlotID, s.LevelUnlock, 0.3, 1});
    std::vector<json> script = {{{"cmd", "setprefs"}, {"values", {{"CurentLevel", 20}}}},
                                {{"cmd", "until"}, {"state", "Playing"}},
                                {{"cmd", "wait"}, {"seconds", 1}},
                                {{"cmd", "screenshot"}, {"path", (Dir() / "start.png").string()}}};
    for (const Shot& shot : shots) {
        script.push_back({{"cmd", "theme"}, {"show", true}});
        Choose(script, shot.kind, shot.id, shot.level);
        script.push_back({{"cmd", "theme"}, {"show", false}});
        script.push_back({{"cmd", "wait"}, {"seconds", 1}});
        script.push_back({{"cmd", "screenshot"}, {"path", (Dir() / (shot.name + ".png")).string()}});
    }
    script.push_back({{"cmd", "state"}});
    const std::vector<json> a = Run(script);
    CheckAll(a);
    EXPECT_EQ(a.back()["theme"], json::parse(R"({"face":3,"back":6,"background":6,"pack":null})"));
    std::vector<uint32_t> before = Pixels(Dir() / "start.png");
    ASSERT_FALSE(before.empty());
    for (const Shot& shot : shots) {
        const std::vector<uint32_t> after = Pixels(Dir() / (shot.name + ".png"));
        const double changed = Changed(before, after);
        EXPECT_GT(changed, shot.least) << shot.name;
        EXPECT_LT(changed, shot.most) << shot.name;
        before = after;
    }
}

TEST_F(ThemeDriverTest, ChoicesAndSettingsSurviveARestartAndLocksShowInTheState) {
    const std::vector<json> first = Run({{{"cmd", "until"}, {"state", "Playing"}},
                                         {{"cmd", "theme"}, {"show", true}},
                                         {{"cmd", "theme"}, {"tap", {{"kind", "face"}, {"id", 2}}}},
                                         {{"cmd", "theme"}, {"show", false}},
                                         {{"cmd", "settings"}, {"show", true}},
                                         {{"cmd", "settings"}, {"set", {{"undo", false}, {"sound", false}}}},
                                         {{"cmd", "settings"}, {"set", {{"vegasCumulative", true}}}},
                                         {{"cmd", "settings"}, {"show", false}}});
    ASSERT_EQ(first.size(), 8u);
    // Cumulative Vegas is locked outside Vegas: refused, and the rest was applied.
    EXPECT_FALSE(first[6].value("ok", true));
    const std::vector<json> second = Run({{{"cmd", "until"}, {"state", "Playing"}},
                                          {{"cmd", "settings"}, {"show", true}},
                                          {{"cmd", "state"}}});
    CheckAll(second);
    const json& state = second.back();
    EXPECT_EQ(state["theme"]["face"], 2);
    const json& controls = state["settings"]["controls"];
    EXPECT_EQ(controls["undo"], json::parse(R"({"value":false,"locked":false})"));
    EXPECT_EQ(controls["sound"]["value"], false);
    EXPECT_EQ(controls["vegasCumulative"], json::parse(R"({"value":false,"locked":true})"));
    EXPECT_EQ(controls["timeMode"], json::parse(R"({"value":true,"locked":false})"));
}

TEST_F(ThemeDriverTest, DrawThreeMidDealShowsTheNoticeAndTurnsThreeAtOnce) {
    const std::vector<json> a = Run({{{"cmd", "until"}, {"state", "Playing"}},
                                     {{"cmd", "settings"}, {"show", true}},
                                     {{"cmd", "settings"}, {"set", {{"drawThree", true}}}},
                                     {{"cmd", "wait"}, {"seconds", 0.5}},
                                     {{"cmd", "state"}}});
    CheckAll(a);
    const json& state = a.back();
    EXPECT_EQ(state["draw"], 3);
    EXPECT_EQ(state["mode"], "WiningMode");
    ASSERT_FALSE(state["dialogs"].empty());
    EXPECT_EQ(state["dialogs"].back()["title"], "Notice!");
    EXPECT_EQ(state["dialogs"].back()["text"],
              "Change the mode, the level of difficulty may change. This deal won't be recorded!");
}

}  // namespace
