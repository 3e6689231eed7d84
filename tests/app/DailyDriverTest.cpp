// The daily challenge through the driver with the clock set: a first win of a day plays the star
// sequence (with the trophy on the month's 10th solved day) before the win notice and stars the
// day; a second win of that day goes straight to the notice; an earlier day of the month and a
// day of the month before can be chosen and played, the month before that cannot be shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverScript.h"

namespace {

using nlohmann::json;

class DailyDriverTest : public driverscript::DriverScript {
protected:
    static json Cmd(const std::string& name, json fields = json::object()) {
        fields["cmd"] = name;
        return fields;
    }
    static json Calendar(const std::string& action, int day = 0) {
        json c = {{"cmd", "calendar"}, {"action", action}};
        if (day) c["day"] = day;
        return c;
    }
    static json Playing() { return Cmd("until", {{"state", "Playing"}, {"timeout", 5}}); }
    // Wins the deal on the table, then watches 14 s in quarter seconds (the star sequence, then
    // the experience award before the win dialog).
    static void WinAndWatch(std::vector<json>& c) {
        c.push_back(Cmd("testpanel", {{"action", "Win now"}}));
        for (int i = 0; i < 56; ++i) {
            c.push_back(Cmd("wait", {{"seconds", 0.25}}));
            c.push_back(Cmd("state"));
        }
    }
    static bool WinNotice(const json& state) {
        for (const json& d : state.value("dialogs", json::array()))
            if (d.value("title", "") == "You won!") return true;
        return false;
    }
    // What the states after a win showed, in order.
    struct Watched {
        bool sequence = false, notCloseable = false, noticeAfter = false, noticeDuring = false;
        int trophy = -1;
    };
    static Watched Watch(const std::vector<json>& a, size_t from, size_t to) {
        Watched w;
        bool ended = false;
        for (size_t i = from; i < to; ++i) {
            const json& s = a[i];
            if (!s.contains("scene")) continue;
            const bool running = s.contains("dailyAnim") && !s["dailyAnim"].is_null();
            if (running) {
                w.sequence = true;
                w.trophy = std::max(w.trophy, s["dailyAnim"]["trophy"].get<int>());
                if (WinNotice(s)) w.noticeDuring = true;
            }
            if (s.contains("calendar") && !s["calendar"].is_null() && !s["calendar"]["closable"].get<bool>())
                w.notCloseable = true;
            if (!running && WinNotice(s)) ended = true;
        }
        w.noticeAfter = ended;
        return w;
    }
    static const json& Cell(const json& calendar, int day) {
        for (const json& cell : calendar["cells"])
            if (cell["day"] == day) return cell;
        static const json none;
        return none;
    }
};

TEST_F(DailyDriverTest, AFirstWinOfTheDayPlaysTheStarSequenceAndASecondWinDoesNot) {
    // Nine days of March solved already: today's win is the month's 10th.
    json days = json::object();
    for (int d = 1; d <= 9; ++d)
        days[std::to_string(d)] = {{{"mapID", ""}, {"isFinish", true}, {"score", 100}}};
    const std::string store = json{{"2026", {{"3", days}}}}.dump();
    std::vector<json> c = {Playing(), Cmd("clock", {{"now", "2026-03-20T09:00:00"}}),
                           Cmd("setprefs", {{"values", {{"DailyData", store}}}})};
    c.push_back(Cmd("testpanel", {{"action", "Reload table"}}));  // the store is read at the table's start
    c.push_back(Cmd("step", {{"frames", 2}}));
    c.push_back(Playing());
    c.push_back(Calendar("open"));
    const size_t opened = c.size() - 1;
    c.push_back(Calendar("play"));
    c.push_back(Playing());
    c.push_back(Cmd("state"));
    const size_t dealt = c.size() - 1;
    const size_t firstWin = c.size();
    WinAndWatch(c);
    const size_t firstEnd = c.size();
    // The win dialog's NEW DEAL opens the calendar on the day; its Play deals the day again, and
    // won again it is only recorded again.
    c.push_back(Cmd("press", {{"button", "dialog:NEW DEAL"}}));
    c.push_back(Calendar("play"));
    c.push_back(Playing());
    const size_t secondWin = c.size();
    WinAndWatch(c);
    const size_t secondEnd = c.size();
    c.push_back(Cmd("press", {{"button", "dialog:NEW DEAL"}}));
    c.push_back(Cmd("wait", {{"seconds", 0.5}}));
    c.push_back(Cmd("state"));
    c.push_back(Cmd("prefs", {{"keys", {"TimeChoose", "DailyData"}}}));
    const auto a = Run(c);
    ASSERT_EQ(a.size(), c.size());
    for (const json& answer : a) ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();

    const json& before = a[opened]["calendar"];
    EXPECT_EQ(before["progress"], "9/31");
    EXPECT_EQ(before["selected"], 20);
    EXPECT_EQ(before["play"], "Play");
    EXPECT_EQ(a[dealt]["mode"], "Daily");

    const Watched first = Watch(a, firstWin, firstEnd);
    EXPECT_TRUE(first.sequence);
    EXPECT_TRUE(first.notCloseable);
    EXPECT_FALSE(first.noticeDuring);
    EXPECT_TRUE(first.noticeAfter);
    EXPECT_EQ(first.trophy, 0);

    const Watched second = Watch(a, secondWin, secondEnd);
    EXPECT_FALSE(second.sequence);
    EXPECT_TRUE(second.noticeAfter);

    const json& after = a[a.size() - 2]["calendar"];
    EXPECT_EQ(after["progress"], "10/31");
    EXPECT_EQ(Cell(after, 20)["look"], "selectedSolved");
    EXPECT_EQ(after["stateText"], "Sloved");
    EXPECT_EQ(after["play"], "Redeal");
    EXPECT_EQ(a.back()["values"]["TimeChoose"], "2026-03-20");
    const json stored = json::parse(a.back()["values"]["DailyData"].get<std::string>());
    // The sequence's record, and the win dialog's of each win.
    EXPECT_EQ(stored["2026"]["3"]["20"].size(), 3u);
}

TEST_F(DailyDriverTest, AnEarlierDayAndADayOfTheMonthBeforeCanBePlayed) {
    std::vector<json> c = {Playing(), Cmd("clock", {{"now", "2026-03-01T09:00:00"}}), Calendar("open")};
    c.push_back(Calendar("day", 2));  // tomorrow: nothing
    const size_t tomorrow = c.size() - 1;
    c.push_back(Calendar("previous"));
    const size_t february = c.size() - 1;
    c.push_back(Calendar("previous"));
    const size_t january = c.size() - 1;
    c.push_back(Calendar("day", 14));
    c.push_back(Calendar("play"));
    c.push_back(Playing());
    c.push_back(Cmd("prefs", {{"keys", {"TimeChoose"}}}));
    const size_t chosen = c.size() - 1;
    WinAndWatch(c);
    const size_t won = c.size();
    // The win dialog's NEW DEAL opens the calendar; its Play deals the chosen day again.
    c.push_back(Cmd("press", {{"button", "dialog:NEW DEAL"}}));
    c.push_back(Calendar("play"));
    c.push_back(Playing());
    c.push_back(Cmd("clock", {{"now", "2026-03-20T10:00:00"}}));
    c.push_back(Calendar("open"));
    const size_t march = c.size() - 1;
    c.push_back(Calendar("previous"));
    const size_t februaryAgain = c.size() - 1;
    c.push_back(Calendar("next"));
    c.push_back(Calendar("day", 5));
    c.push_back(Calendar("play"));
    c.push_back(Cmd("prefs", {{"keys", {"TimeChoose"}}}));
    const auto a = Run(c);
    ASSERT_EQ(a.size(), c.size());

    EXPECT_EQ(a[tomorrow]["calendar"]["selected"], 1);
    EXPECT_EQ(Cell(a[tomorrow]["calendar"], 2)["look"], "future");
    EXPECT_EQ(a[february]["calendar"]["monthName"], "February");
    EXPECT_EQ(a[february]["calendar"]["arrows"]["previous"], false);
    EXPECT_EQ(a[january]["pressed"], false);
    EXPECT_EQ(a[january]["calendar"]["month"], 2);
    EXPECT_EQ(a[chosen]["values"]["TimeChoose"], "2026-02-14");
    EXPECT_TRUE(Watch(a, chosen + 1, won).sequence);
    // The calendar keeps the month it showed last; the day of February is starred there.
    EXPECT_EQ(a[march]["calendar"]["monthName"], "March");
    EXPECT_EQ(a[march]["calendar"]["progress"], "0/31");
    EXPECT_EQ(Cell(a[februaryAgain]["calendar"], 14)["look"], "solved");
    EXPECT_EQ(a[februaryAgain]["calendar"]["progress"], "1/28");
    EXPECT_EQ(a.back()["values"]["TimeChoose"], "2026-03-05");
}

TEST_F(DailyDriverTest, TheClockAndNetworkCommandsCheckTheirFields) {
    const auto a = Run({Playing(), Cmd("clock", {{"now", "2026-02-30T09:00:00"}}), Cmd("clock", {{"now", 5}}),
                        Cmd("network"), Cmd("network", {{"online", false}}), Calendar("open"),
                        Calendar("play"), Calendar("dance")});
    EXPECT_FALSE(a[1]["ok"].get<bool>());
    EXPECT_FALSE(a[2]["ok"].get<bool>());
    EXPECT_FALSE(a[3]["ok"].get<bool>());
    EXPECT_EQ(a[4]["online"], false);
    // Without internet Play shows the notice over the calendar, which stays.
    EXPECT_TRUE(a[6]["ok"].get<bool>());
    EXPECT_FALSE(a[6]["calendar"].is_null());
    EXPECT_FALSE(a[7]["ok"].get<bool>());
}

}  // namespace
