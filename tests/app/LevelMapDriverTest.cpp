// The level map through the driver: it opens on the page of the highest unlocked level, a locked
// level refuses with the notice, a won level unlocks the next (and the map shows it, also after a
// restart on the same data folder), a level deals its own prepared file, the back key closes the
// map, and a turn of the screen re-lays the open map out on the page it showed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverScript.h"

namespace {

using nlohmann::json;

class LevelMapDriverTest : public driverscript::DriverScript {
protected:
    static json Cmd(const std::string& name, json fields = json::object()) {
        fields["cmd"] = name;
        return fields;
    }
    static json Map(json fields = json::object()) { return Cmd("levelmap", std::move(fields)); }
    static json Playing() { return Cmd("until", {{"state", "Playing"}, {"timeout", 10}}); }
    static std::string Look(const json& map, int slot) { return map["slots"][slot]["look"]; }
};

TEST_F(LevelMapDriverTest, AFreshMapOpensOnItsFirstPageAndALockedLevelRefuses) {
    const auto a = Run({Playing(), Map(), Map({{"tap", 2}}), Cmd("state"), Cmd("key", {{"key", "back"}}),
                        Cmd("key", {{"key", "back"}}), Cmd("wait", {{"seconds", 1}}), Cmd("state"),
                        Map({{"page", 20}}), Map({{"close", true}}), Cmd("state")});
    const json& map = a[1]["levelmap"];
    ASSERT_TRUE(a[1]["ok"].get<bool>()) << a[1];
    EXPECT_TRUE(map["open"].get<bool>());
    EXPECT_EQ(map["page"], 0);
    EXPECT_EQ(map["pageCount"], 21);
    EXPECT_EQ(map["caption"], "1/21");
    EXPECT_EQ(map["currentLevel"], 1);
    EXPECT_EQ(map["columns"], 4);
    ASSERT_EQ(map["slots"].size(), 24u);
    EXPECT_EQ(map["slots"][0]["level"], 1);
    EXPECT_EQ(Look(map, 0), "current");
    EXPECT_EQ(Look(map, 1), "locked");
    EXPECT_EQ(Look(map, 23), "locked");

    // The locked level: refused, the notice shown over the map, nothing dealt.
    EXPECT_FALSE(a[2]["ok"].get<bool>());
    EXPECT_NE(a[2]["error"].get<std::string>().find("level 2 is locked"), std::string::npos) << a[2];
    bool notice = false;
    for (const json& d : a[3]["dialogs"])
        if (d["title"] == "Notice!" && d["text"] == "Please unlock previous level") notice = true;
    EXPECT_TRUE(notice) << a[3]["dialogs"];
    EXPECT_NE(a[3]["mode"], "Level");
    EXPECT_EQ(a[3]["levelmap"]["chosen"], 1);

    // The back key takes the notice first, then the map.
    EXPECT_FALSE(a[7]["levelmap"]["open"].get<bool>()) << a[7]["levelmap"];
    EXPECT_TRUE(a[7]["dialogs"].empty()) << a[7]["dialogs"];
    EXPECT_TRUE(a[3]["clockPaused"].get<bool>());

    // The last page holds the levels past 480.
    const json& last = a[8]["levelmap"];
    EXPECT_EQ(last["caption"], "21/21");
    ASSERT_EQ(last["slots"].size(), 20u);
    EXPECT_EQ(last["slots"][0]["level"], 481);
    EXPECT_EQ(last["slots"][19]["level"], 500);

    // Its cross closes it too, and the deal's clock runs again.
    EXPECT_FALSE(a[10]["levelmap"]["open"].get<bool>());
    EXPECT_FALSE(a[10]["clockPaused"].get<bool>());
}

TEST_F(LevelMapDriverTest, WinningTheHighestUnlockedLevelUnlocksTheNextAndARestartKeepsIt) {
    const json win = Cmd("testpanel", {{"action", "Win now"}});
    const json award = Cmd("wait", {{"seconds", 8}});
    const json next = Cmd("press", {{"button", "dialog:NEXT LEVEL"}});
    const auto a = Run({Playing(), Map({{"tap", 1}}), Cmd("state"), win, award, Cmd("state"), next, Playing(),
                        Cmd("state"), win, award, next, Playing(), Map()});
    ASSERT_TRUE(a[1]["ok"].get<bool>()) << a[1];
    EXPECT_EQ(a[2]["mode"], "Level");
    EXPECT_EQ(a[2]["deal"]["source"], "level");
    EXPECT_EQ(a[2]["deal"]["folder"], 100);
    EXPECT_EQ(a[2]["deal"]["file"], 1);
    EXPECT_EQ(a[5]["levelmap"]["currentLevel"], 2) << a[5]["dialogs"];
    EXPECT_EQ(a[5]["levelmap"]["chosen"], 2);
    ASSERT_TRUE(a[6]["ok"].get<bool>()) << a[6];
    EXPECT_EQ(a[8]["deal"]["file"], 2);
    const json& map = a[13]["levelmap"];
    EXPECT_EQ(map["currentLevel"], 3);
    EXPECT_EQ(Look(map, 1), "played");
    EXPECT_EQ(Look(map, 2), "current");
    EXPECT_EQ(Look(map, 3), "locked");

    // After a restart on the same data: replaying an earlier level only chooses the one after it.
    const auto b = Run({Playing(), Map(), Map({{"tap", 1}}), win, award, Cmd("state")});
    EXPECT_EQ(b[1]["levelmap"]["currentLevel"], 3);
    EXPECT_EQ(Look(b[1]["levelmap"], 2), "current");
    EXPECT_EQ(b[5]["levelmap"]["currentLevel"], 3);
    EXPECT_EQ(b[5]["levelmap"]["chosen"], 2);
}

TEST_F(LevelMapDriverTest, TheMapOpensOnTheCurrentLevelsPageAndALevelDealsItsFile) {
    struct Case {
        int current;
        int page;
        const char* caption;
    };
    const Case cases[] = {{24, 0, "1/21"}, {25, 1, "2/21"}, {481, 20, "21/21"}, {500, 20, "21/21"}};
    for (const Case& c : cases) {
        ForgetPlayer();
        const auto a = Run({Cmd("setprefs", {{"values", {{"CurrentMap", c.current}}}}), Playing(), Map()});
        EXPECT_EQ(a[2]["levelmap"]["page"], c.page) << c.current;
        EXPECT_EQ(a[2]["levelmap"]["caption"], c.caption) << c.current;
    }
    ForgetPlayer();
    const auto a = Run(
        {Cmd("setprefs", {{"values", {{"CurrentMap", 30}}}}), Playing(), Map({{"tap", 10}}), Cmd("state")});
    ASSERT_TRUE(a[2]["ok"].get<bool>()) << a[2];
    EXPECT_EQ(a[3]["deal"]["folder"], 99);
    EXPECT_EQ(a[3]["deal"]["file"], 0);
    EXPECT_EQ(a[3]["levelmap"]["chosen"], 10);
    EXPECT_FALSE(a[3]["levelmap"]["open"].get<bool>());
}

TEST_F(LevelMapDriverTest, ATurnReLaysTheOpenMapOutOnItsPageAndASwipeTurnsIt) {
    const auto a =
        Run({Playing(), Map({{"page", 3}}), Cmd("resize", {{"width", 960}, {"height", 540}}),
             Cmd("step", {{"frames", 2}}), Cmd("state"), Cmd("resize", {{"width", 540}, {"height", 960}}),
             Cmd("step", {{"frames", 2}}), Cmd("state")});
    const json& landscape = a[4]["levelmap"];
    EXPECT_EQ(landscape["layout"], "landscape");
    EXPECT_EQ(landscape["columns"], 6);
    EXPECT_EQ(landscape["page"], 3);
    EXPECT_EQ(landscape["slots"][0]["level"], 73);
    EXPECT_EQ(a[7]["levelmap"]["layout"], "portrait");
    EXPECT_EQ(a[7]["levelmap"]["page"], 3);
    EXPECT_EQ(a[7]["levelmap"]["caption"], "4/21");

    // A finger dragged from right to left across the pages turns to the next one; the other way back.
    const json view = a[7]["levelmap"]["viewport"];
    const double y = view[1].get<double>() + view[3].get<double>() / 2;
    const double right = view[0].get<double>() + view[2].get<double>() * 0.8;
    const double left = view[0].get<double>() + view[2].get<double>() * 0.2;
    auto swipe = [&](double from, double to) {
        std::vector<json> s = {Cmd("pointer", {{"type", "down"}, {"x", from}, {"y", y}})};
        for (int i = 1; i <= 4; ++i)
            s.push_back(Cmd("pointer", {{"type", "move"}, {"x", from + (to - from) * i / 4}, {"y", y}}));
        s.push_back(Cmd("pointer", {{"type", "up"}, {"x", to}, {"y", y}}));
        s.push_back(Cmd("wait", {{"seconds", 0.5}}));
        s.push_back(Cmd("state"));
        return s;
    };
    // Opened by the HUD's levels button this time.
    std::vector<json> script = {Playing(), Cmd("hud", {{"press", "levels"}}), Cmd("wait", {{"seconds", 1.5}}),
                                Cmd("state"), Map({{"page", 3}})};
    for (const json& c : swipe(right, left)) script.push_back(c);
    const size_t afterNext = script.size() - 1;
    for (const json& c : swipe(left, right)) script.push_back(c);
    const auto b = Run(script);
    EXPECT_TRUE(b[3]["levelmap"]["open"].get<bool>()) << b[1];
    EXPECT_TRUE(b[3]["levelmap"]["built"].get<bool>());
    EXPECT_EQ(b[afterNext]["levelmap"]["page"], 4);
    EXPECT_EQ(b[afterNext]["levelmap"]["caption"], "5/21");
    EXPECT_EQ(b.back()["levelmap"]["page"], 3);
    EXPECT_NE(b.back()["mode"], "Level");
}

}  // namespace
