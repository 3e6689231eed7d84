// The deal's start and end events through the driver, for each mode and outcome, and the
// once-per-device hint event across runs of the game.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverScript.h"

namespace {

using driverscript::Blocked;
using driverscript::CardName;
using driverscript::LowTableau;
using nlohmann::json;

// Goes first in each script here, so its answer is index 0 and the commands after it act on a
// table already in play.
json Start() {
    return {{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}};
}
// An answer holds the events since the previous such command: the tests rely on this to tell one
// deal's events from the next one's.
json Events() {
    return {{"cmd", "events"}};
}
json NewDeal(const std::string& mode) {
    return {{"cmd", "newdeal"}, {"mode", mode}, {"draw", 1}};
}
// One stock press, then long enough for the recycle guard to let the next one through.
void PressStock(std::vector<json>& c, int times) {
    for (int i = 0; i < times; ++i) {
        c.push_back({{"cmd", "press"}, {"button", "stock"}});
        c.push_back({{"cmd", "wait"}, {"seconds", 0.4}});
    }
}

// The events of an answer with that name.
std::vector<json> Named(const json& answer, const std::string& name) {
    // Only the parameters are kept, in the order sent, so an index into the result picks the
    // first, second or later event of that name.
    std::vector<json> out;
    for (const json& e : answer["events"])
        if (e["name"] == name) out.push_back(e["params"]);
    return out;
}

class AnalyticsDriverTest : public driverscript::DriverScript {};

// Each case starts a deal, plays it as the table says, then leaves it for another deal of the same
// mode. Leaving is what sends the end event, so the second events answer holds the outcome of the
// deal under test.
TEST_F(AnalyticsDriverTest, TheDealReportsItsSettingsAtTheStartAndItsOutcomeWhenLeft) {
    enum class Play { StockTaps, Win, NoMoves };
    struct Case {
        const char* mode;
        Play play;
        int taps;            // stock presses (before the win, for a won deal)
        const char* result;  // "game_result" of the end event
        const char* endId;   // "id_deal" of the end event; nullptr: "lastDealWin"
    };
    // In RandomMode the number of stock presses alone changes the result: 0 gives noplay, 10 gives
    // other and 30 gives lose2. A plain lose comes from the blocked deal, after 24 presses.
    const Case cases[] = {
        {"RandomMode", Play::StockTaps, 0, "noplay", "other"},
        {"RandomMode", Play::StockTaps, 10, "other", "other"},
        {"RandomMode", Play::StockTaps, 30, "lose2", "other"},
        {"RandomMode", Play::Win, 1, "win", "other"},
        {"RandomMode", Play::NoMoves, 24, "lose", "other"},
        {"WiningMode", Play::StockTaps, 3, "other", nullptr},
        {"VegasMode", Play::StockTaps, 3, "other", "other"},
        {"Daily", Play::StockTaps, 3, "other", "10032"},  // 1 February: day 32
        {"Level", Play::StockTaps, 3, "other", "other"},
    };
    for (const Case& k : cases) {
        const std::string mode = k.mode;
        SCOPED_TRACE(mode + " " + k.result);
        // Every case has to look like a fresh device, because the once-per-device end event is
        // expected again in each one.
        ForgetPlayer();
        // These settings come before the deal because its events report them: Is3Card 0 as
        // three_card, TimeMode 1 as timer_mode, except in VegasMode, which reports 0. The date
        // decides the id expected for Daily.
        std::vector<json> c = {Start(),
                               {{"cmd", "setprefs"},
                                {"values", {{"TimeChoose", "2026-02-01"}, {"Is3Card", 0}, {"TimeMode", 1}}}}};
        if (k.play == Play::StockTaps) {
            c.push_back(NewDeal(mode));
        } else {
            c.push_back({{"cmd", "deal"},
                         {"deskcode", k.play == Play::Win ? LowTableau() : Blocked()},
                         {"mode", mode},
                         {"draw", 1}});
        }
        // Read right before the events, so that its answer sits at started - 1; a command put
        // between the two would break that index.
        c.push_back({{"cmd", "prefs"}, {"keys", {"lastDealWin"}}});
        c.push_back(Events());
        const size_t started = c.size() - 1;
        PressStock(c, k.taps);
        if (k.play == Play::Win) {
            // The tableau holds 1 + 2 + … + 7 = 28 cards, and tapping them in this order sends
            // them home before the autocomplete is pressed.
            for (int n = 0; n < 28; ++n) c.push_back({{"cmd", "tap"}, {"card", CardName(n)}});
            c.push_back({{"cmd", "hud"}, {"press", "autocomplete"}});
            c.push_back({{"cmd", "until"}, {"state", "GameOver"}, {"timeout", 2}});
            c.push_back({{"cmd", "wait"}, {"seconds", 15}});
        }
        // Taken just before the deal is left, as the end event must carry this score and move
        // count. Two commands follow it, so its answer is the third from the end.
        c.push_back({{"cmd", "state"}});
        c.push_back(NewDeal(mode));
        c.push_back(Events());
        const auto a = Run(c);
        // The stored value may be missing and then is not a string; an empty text stands in for
        // it.
        const std::string lastDealWin = a[started - 1]["values"]["lastDealWin"].is_string()
                                            ? a[started - 1]["values"]["lastDealWin"].get<std::string>()
                                            : "";
        const json& left = a[a.size() - 3];

        // The deal the table started with, left for this one, then this one's start.
        const auto starts = Named(a[started], "display_start_game_scrn");
        ASSERT_EQ(starts.size(), 2u) << a[started].dump();
        const json& s = starts[1];
        EXPECT_EQ(s["mode_name"], mode);
        // Only WiningMode names its deal at the start; the other modes send an empty id here, even
        // where the end event carries one.
        EXPECT_EQ(s["id_deal"], mode == "WiningMode" ? lastDealWin : "");
        EXPECT_EQ(s["three_card"], 0);
        EXPECT_EQ(s["timer_mode"], mode == "VegasMode" ? 0 : 1);
        EXPECT_EQ(s["vegas_cumul"], 0);
        EXPECT_EQ(s["id_card_back"], 0);
        EXPECT_EQ(s["id_card_face"], 0);
        EXPECT_EQ(s["id_bg"], 0);
        EXPECT_TRUE(s["win_rate_deal"].is_number_integer());
        // The exact size makes an added or dropped parameter fail, including the one that has no
        // check of its own above.
        EXPECT_EQ(s.size(), 10u) << s.dump();

        const auto ends = Named(a.back(), "display_end_game_scrn");
        ASSERT_EQ(ends.size(), 1u) << a.back().dump();
        const json& e = ends[0];
        EXPECT_EQ(e["mode_name"], mode);
        EXPECT_EQ(e["game_result"], k.result);
        EXPECT_EQ(e["id_deal"], k.endId ? std::string(k.endId) : lastDealWin);
        if (!k.endId) {
            // Two empty ids would also compare equal above, so the stored id must be shown to hold
            // something.
            EXPECT_FALSE(lastDealWin.empty());
        }
        // The autocomplete turns the rest of the stock: those count as taps too.
        if (k.play == Play::Win) {
            EXPECT_GT(e["stock_card"].get<int>(), k.taps);
        } else {
            EXPECT_EQ(e["stock_card"], k.taps);
        }
        EXPECT_EQ(e["no_move_count"], k.play == Play::NoMoves ? 1 : 0);
        EXPECT_EQ(e["quit_game"], 0);
        EXPECT_EQ(e["undo_count"], 0);
        EXPECT_EQ(e["hint_count"], 0);
        EXPECT_EQ(e["scores"], left["score"]);
        EXPECT_EQ(e["moves"], left["moves"]);
        EXPECT_EQ(e["timer_mode"], mode == "VegasMode" ? 0 : 1);
        EXPECT_EQ(e.size(), 15u) << e.dump();
        // The first deal left on a fresh device sent the same parameters twice more; this one, the
        // second of the run, none.
        const auto firstEnd = Named(a[started], "display_end_game_scrn");
        ASSERT_EQ(firstEnd.size(), 1u);
        EXPECT_EQ(Named(a[started], "display_firstgame_end_game_scrn"), firstEnd);
        EXPECT_EQ(Named(a[started], "display_first_end_game_scrn"), firstEnd);
        EXPECT_TRUE(Named(a.back(), "display_firstgame_end_game_scrn").empty());
        EXPECT_TRUE(Named(a.back(), "display_first_end_game_scrn").empty());
    }
}

TEST_F(AnalyticsDriverTest, TheFirstHintTapIsSentOnceAcrossRunsAndAgainOnceItsKeyIsDeleted) {
    // Plays one run of the game and returns how often the hint event was sent for two taps. The
    // stored data stays between runs, which is what the calls below depend on.
    auto hintRun = [this](bool deleteKey) {
        std::vector<json> c = {Start()};
        // A null value deletes the key, so the next hint tap counts as the device's first again.
        if (deleteKey) c.push_back({{"cmd", "setprefs"}, {"values", {{"tap_first_hint_btn", nullptr}}}});
        // Reading both logs here takes away what the start sent, so the last two answers cover the
        // hint taps alone.
        c.push_back({{"cmd", "events"}});
        c.push_back({{"cmd", "attribution"}});
        c.push_back({{"cmd", "hud"}, {"press", "hint"}});
        c.push_back({{"cmd", "hud"}, {"press", "hint"}});
        c.push_back({{"cmd", "events"}});
        c.push_back({{"cmd", "attribution"}});
        const auto a = Run(c);
        int analytics = 0, attribution = 0;
        for (const json& e : a[a.size() - 2]["events"]) analytics += e["name"] == "tap_first_hint_btn";
        for (const json& name : a.back()["events"]) attribution += name == "tap_first_hint_btn";
        EXPECT_EQ(analytics, attribution);
        return analytics;
    };
    // The order matters: the first run stores the key, the second finds it, the third deletes it
    // and stores it anew, and the fourth finds it again.
    EXPECT_EQ(hintRun(false), 1);
    EXPECT_EQ(hintRun(false), 0);
    EXPECT_EQ(hintRun(true), 1);
    EXPECT_EQ(hintRun(false), 0);
}

TEST_F(AnalyticsDriverTest, InTheEditorNoEventIsWrittenButTheOncePerDeviceKeysAre) {
    SetExtraArgs({"--editor"});
    const auto a = Run({Start(),
                        {{"cmd", "hud"}, {"press", "hint"}},
                        {{"cmd", "events"}},
                        {{"cmd", "attribution"}},
                        {{"cmd", "prefs"}, {"keys", {"display_first_main_scrn", "tap_first_hint_btn"}}}});
    EXPECT_TRUE(a[2]["events"].empty()) << a[2].dump();
    EXPECT_TRUE(a[3]["events"].empty()) << a[3].dump();
    // Each key stores its own name as its value, so the check is against that text and not a flag.
    EXPECT_EQ(a[4]["values"]["display_first_main_scrn"], "display_first_main_scrn");
    EXPECT_EQ(a[4]["values"]["tap_first_hint_btn"], "tap_first_hint_btn");
    std::ifstream file(DataDir() / "analytics.jsonl");
    // A file that does not exist reads as empty text too, so this holds whether the log was never
    // made or has nothing in it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), "");
}

TEST_F(AnalyticsDriverTest, ALevelThatCannotBeLoadedIsWrittenToTheCrashLog) {
    const auto a = Run({Start(),
                        {{"cmd", "crashlog"}},
                        {{"cmd", "setprefs"}, {"values", {{"LevelChoose", 5000}}}},
                        NewDeal("Level"),
                        {{"cmd", "crashlog"}}});
    EXPECT_TRUE(a[1]["lines"].empty()) << a[1].dump();
    // The log was empty before the deal, so this one line comes from asking for level 5000.
    ASSERT_EQ(a[4]["lines"].size(), 1u) << a[4].dump();
    const std::string line = a[4]["lines"][0];
    EXPECT_NE(line.find("[Deal] level 5000"), std::string::npos) << line;
    std::ifstream file(DataDir() / "crash.log");
    std::string written;
    std::getline(file, written);
    // The driver's answer and the first line on disk must be the same text, so the entry has
    // really reached the file.
    EXPECT_EQ(written, line);
}

}  // namespace
