// The leaderboard screen through the driver, on the in-process store: an empty board's ten "---"
// rows, the player's own bests merged in as a row (times as minutes and seconds), a long name
// cut to eleven characters, and the internet notice instead of the screen when offline.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/DriverScript.h"

using nlohmann::json;

namespace {

// Each test sends one list of JSON commands through Run and then reads the answers by position, so
// a[i] belongs to the i-th command and inserting a command shifts every index after it. Cmd builds
// one such command by adding the "cmd" name to its fields. The first test follows a single board
// through empty, filled, renamed and switched to times; the second cuts the network before opening
// it.
json Cmd(const std::string& name, json fields = json::object()) {
    fields["cmd"] = name;
    return fields;
}

class LeaderboardDriverTest : public driverscript::DriverScript {};

TEST_F(LeaderboardDriverTest, TheScreenShowsTenRowsTheOwnBestsAndTheCutName) {
    // The fixed clock decides the day's board, so the preference keys must carry the same day,
    // 15_3_2026, for the bests to appear on it.
    const std::vector<json> a = Run(
        {Cmd("until", {{"state", "Playing"}, {"timeout", 5}}), Cmd("clock", {{"now", "2026-03-15T10:00:00"}}),
         Cmd("leaderboard", {{"open", "daily"}}), Cmd("leaderboard", {{"close", true}}),
         Cmd("setprefs", {{"values",
                           {{"HeighScore/15_3_2026", 4200},
                            {"FewestMove/15_3_2026", 131},
                            {"BestTime/15_3_2026", 3725}}}}),
         Cmd("wait", {{"seconds", 1}}), Cmd("leaderboard", {{"open", "daily"}}),
         Cmd("leaderboard", {{"name", "ABCDEFGHIJKLMNO"}}), Cmd("leaderboard", {{"tab", "time"}}),
         Cmd("prefs", {{"keys", {"PlayerName"}}})});
    const json empty = a[2]["leaderboard"];
    ASSERT_TRUE(empty.is_object()) << a[2].dump();
    EXPECT_EQ(empty["board"], "15_3_2026");
    EXPECT_EQ(empty["title"], "Daily 3/15/2026");
    ASSERT_EQ(empty["rows"].size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(empty["rows"][i],
                  (json{{"rank", std::to_string(i + 1)}, {"name", "---"}, {"value", "---"}}));
    EXPECT_EQ(empty["myRank"], "--");
    EXPECT_EQ(empty["myBest"], "--");
    // Once closed, the board is reported as null.
    EXPECT_EQ(a[3]["leaderboard"], nullptr);

    const json own = a[6]["leaderboard"];
    EXPECT_EQ(own["myRank"], "1");
    EXPECT_EQ(own["myBest"], "4200");
    EXPECT_EQ(own["rows"][0]["value"], "4200");
    EXPECT_EQ(own["rows"][1]["name"], "---");
    const json named = a[7]["leaderboard"];
    // Fifteen letters go in and the first eleven, A to K, remain, both in the row and in the saved
    // PlayerName.
    EXPECT_EQ(named["rows"][0]["name"], "ABCDEFGHIJK");
    EXPECT_EQ(a[9]["values"]["PlayerName"], "ABCDEFGHIJK");
    const json time = a[8]["leaderboard"];
    EXPECT_EQ(time["tab"], "time");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the expected text carries no hour.
    EXPECT_EQ(time["rows"][0]["value"], "02:05");
    EXPECT_EQ(time["myBest"], "02:05");
}

TEST_F(LeaderboardDriverTest, OfflineTheButtonsShowTheInternetNotice) {
    const std::vector<json> a =
        Run({Cmd("until", {{"state", "Playing"}, {"timeout", 5}}), Cmd("network", {{"online", false}}),
             Cmd("leaderboard", {{"open", "daily"}}), Cmd("state")});
    EXPECT_EQ(a[2]["leaderboard"], nullptr);
    // The notice may be any of the open dialogs, and one without a title or text counts as no
    // match.
    bool notice = false;
    for (const json& d : a[3]["dialogs"])
        notice = notice || (d.value("title", "") == "Notice!" &&
                            d.value("text", "") == "This feature needs to connect to the internet!");
    EXPECT_TRUE(notice) << a[3]["dialogs"].dump();
    // Losing the network leaves the user signed in.
    EXPECT_EQ(a[3]["user"]["signedIn"], true);
}

}  // namespace
