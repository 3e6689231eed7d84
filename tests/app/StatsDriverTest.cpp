// Statistics and experience through the driver, as a script plays them: deals counted by the
// first tap on the empty stock, won through the developer panel and settled by the win dialog
// (a loss by the driver's settle, as the no-move dialog settles it), the statistics dialog's figures, the
// win's experience award with a level-up on the bar, and all of it again after a restart with the same data
// folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverScript.h"
#include "ui/LevelManager.h"

using nlohmann::json;

namespace {

class StatsDriverTest : public driverscript::DriverScript {
protected:
    // A deal of the mode, counted as played: the stock turned through and its empty place tapped.
    static void CountedDeal(std::vector<json>& script, const std::string& mode) {
        script.push_back({{"cmd", "deal"}, {"mode", mode}, {"draw", 1}});
        for (int i = 0; i < 25; ++i) script.push_back({{"cmd", "press"}, {"button", "stock"}});
    }
    // Wins the deal on the table; the state answer after it (score, clock) is at the index returned.
    static size_t Win(std::vector<json>& script) {
        script.push_back({{"cmd", "testpanel"}, {"action", "Win now"}});
        // The win animation plays, then the win dialog settles the win (the final score with
        // its bonus) and plays its experience award before it opens.
        script.push_back({{"cmd", "wait"}, {"seconds", 10}});
        script.push_back({{"cmd", "state"}});
        return script.size() - 1;
    }
    static int Seconds(const std::string& clock) {
        return std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2));
    }
};

TEST_F(StatsDriverTest, WinsAndLossesPlayedToTheirEndShowInTheDialogAndSurviveARestart) {
    std::vector<json> script = {{{"cmd", "until"}, {"state", "Playing"}}};
    CountedDeal(script, "RandomMode");
    const size_t randomWin = Win(script);
    CountedDeal(script, "RandomMode");
    script.push_back({{"cmd", "stats"}, {"settle", "loss"}});
    // Won without the tap on the empty stock: played when it is won.
    script.push_back({{"cmd", "deal"}, {"mode", "RandomMode"}, {"draw", 1}});
    const size_t untappedWin = Win(script);
    // Abandoned before the stock is tapped: not played, and the streak is not broken by it.
    script.push_back({{"cmd", "deal"}, {"mode", "VegasMode"}, {"draw", 1}});
    CountedDeal(script, "VegasMode");
    const size_t vegasWin = Win(script);
    script.push_back({{"cmd", "stats"}, {"show", true}});
    script.push_back({{"cmd", "press"}, {"caption", "VEGAS"}});
    script.push_back({{"cmd", "state"}});
    const std::vector<json> a = Run(script);
    for (const json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump().substr(0, 400);

    const json& won = a[randomWin];
    const json& vegas = a[vegasWin];
    const int randomScore = won["score"], vegasScore = vegas["score"];
    // Vegas plays without the time mode (its clock reads 00:00) but the timer still counts.
    const int randomTime = Seconds(won["clock"]);
    const json& last = a.back();
    const json& oneCard = last["stats"][0];
    const json& untapped = a[untappedWin];
    // Won before a card was touched: no moves and no time, which leave the best ones as they were.
    ASSERT_EQ(untapped["moves"], 0);
    ASSERT_EQ(Seconds(untapped["clock"]), 0);
    EXPECT_EQ(oneCard["gameplay"], 3);
    EXPECT_EQ(oneCard["winCount"], 2);
    EXPECT_EQ(oneCard["wintRate"], 66);
    EXPECT_EQ(oneCard["winstreak"], 1);
    EXPECT_EQ(oneCard["current"], 1);
    EXPECT_EQ(oneCard["heighScore"], std::max(randomScore, untapped["score"].get<int>()));
    EXPECT_EQ(oneCard["fewestMoves"], won["moves"]);
    EXPECT_EQ(oneCard["fastestTime"], randomTime);
    EXPECT_EQ(oneCard["recent"], json::parse(R"([{"won":true,"time":)" + std::to_string(randomTime) +
                                             R"(},{"won":false,"time":0},{"won":true,"time":0}])"));
    const json& vegasRecord = last["stats"][2];
    EXPECT_EQ(vegasRecord["gameplay"], 1);
    EXPECT_EQ(vegasRecord["wintRate"], 100);
    EXPECT_EQ(vegasRecord["heighScore"], vegasScore);
    EXPECT_EQ(vegasRecord["current"], 1);
    const int vegasTime = vegasRecord["fastestTime"];
    EXPECT_GT(vegasTime, 0);
    EXPECT_EQ(last["stats"][1]["gameplay"], 0);

    // The dialog on its VEGAS tab, as the player sees it.
    ASSERT_FALSE(last["dialogs"].empty());
    const json& dialog = last["dialogs"].back();
    EXPECT_EQ(dialog["title"], "STATISTICS");
    EXPECT_EQ(dialog["text"].get<std::string>().substr(0, 5), "VEGAS");
    EXPECT_NE(dialog["text"].get<std::string>().find("Games played 1\nWin rate 100%\nFastest time " +
                                                     std::to_string(vegasTime)),
              std::string::npos)
        << dialog["text"];

    // Two win awards, each at most 400: one level-up from a fresh start at most.
    // Three win awards of at most 400 each from a fresh start (thresholds 400, 402, 404).
    int lvl = 1, exp = 1;
    for (int award : {LevelManager::WinExp(Enums::ModePlay::RandomMode, randomScore),
                      LevelManager::WinExp(Enums::ModePlay::RandomMode, untapped["score"]),
                      LevelManager::WinExp(Enums::ModePlay::VegasMode, vegasScore)}) {
        exp += award;
        const int threshold = 400 + 2 * (lvl - 1);
        if (exp >= threshold) {
            exp -= threshold;
            ++lvl;
        }
    }
    const json level = last["level"];
    EXPECT_EQ(level["level"], lvl);
    EXPECT_EQ(level["exp"], exp);

    // Another run on the same data folder reads the same; its reset erases the VEGAS record
    // (and chart) only, and keeps the mode's current streak.
    const std::vector<json> again = Run({{{"cmd", "until"}, {"state", "Playing"}},
                                         {{"cmd", "state"}},
                                         {{"cmd", "stats"}, {"show", true}},
                                         {{"cmd", "press"}, {"caption", "VEGAS"}},
                                         {{"cmd", "press"}, {"caption", "Reset"}},
                                         {{"cmd", "stats"}}});
    EXPECT_EQ(again[1]["stats"], last["stats"]);
    EXPECT_EQ(again[1]["level"]["level"], level["level"]);
    EXPECT_EQ(again[1]["level"]["exp"], level["exp"]);
    const json& erased = again[5];
    EXPECT_EQ(erased["figures"], json({"0", "0%", "0", "0", "0", "0"}));
    EXPECT_EQ(erased["stats"][2]["gameplay"], 0);
    EXPECT_EQ(erased["stats"][2]["recent"], json::array());
    EXPECT_EQ(erased["stats"][2]["current"], 1);
    EXPECT_EQ(erased["stats"][0], last["stats"][0]);
}

TEST_F(StatsDriverTest, TheWinsAwardPlaysOnTheBarAndLevelsUpAcrossARestart) {
    // Without the win animation, so the award starts as the win is found.
    std::vector<json> script = {
        {{"cmd", "setprefs"},
         {"values", {{"CurentLevel", 3}, {"CurrentExp", 350}, {"IsWinAnimation", false}}}},
        {{"cmd", "until"}, {"state", "Playing"}},
        {{"cmd", "deal"}, {"mode", "RandomMode"}, {"draw", 1}},
        {{"cmd", "testpanel"}, {"action", "Win now"}},
        {{"cmd", "wait"}, {"seconds", 1}},
        {{"cmd", "state"}},
        // The win dialog plays the award from the win on.
        {{"cmd", "state"}},
        {{"cmd", "wait"}, {"seconds", 1}},
        {{"cmd", "state"}},
        {{"cmd", "wait"}, {"seconds", 1.5}},
        {{"cmd", "state"}},
        {{"cmd", "wait"}, {"seconds", 3}},
        {{"cmd", "state"}}};
    const std::vector<json> a = Run(script);
    const int award = LevelManager::WinExp(Enums::ModePlay::RandomMode, a[5]["score"]);
    ASSERT_GE(350 + award, 404) << "the award must level up for this test";
    // The stars fly into the bar; the award is shown in digits.
    const json& burst = a[8]["level"];
    EXPECT_EQ(burst["bar"]["shown"], true);
    EXPECT_EQ(burst["bar"]["award"], "+" + std::to_string(award));
    EXPECT_GT(burst["bar"]["stars"], 0);
    EXPECT_EQ(burst["bar"]["caption"], "LV. 3");
    // The bar has arrived: the new level on it and the surplus carried.
    const json& up = a[10]["level"];
    EXPECT_EQ(up["level"], 4);
    EXPECT_EQ(up["exp"], 350 + award - 404);
    EXPECT_EQ(up["next"], 407);
    EXPECT_EQ(up["bar"]["caption"], "Level 4");
    EXPECT_EQ(up["bar"]["levelUp"], true);
    EXPECT_EQ(a[12]["level"]["bar"]["shown"], false);

    const std::vector<json> again = Run({{{"cmd", "until"}, {"state", "Playing"}},
                                         {{"cmd", "prefs"}, {"keys", {"CurentLevel", "CurrentExp"}}}});
    EXPECT_EQ(again[1]["values"], (json{{"CurentLevel", 4}, {"CurrentExp", 350 + award - 404}}));
}

}  // namespace
