// The end-of-deal and mode dialogs and the back key through the headless driver, as a script
// plays them: a prepared deal won with the time mode on and off, the win dialog's buttons, a
// blocked deal's no-moves dialog and its three buttons, the mode dialog's deals, and the back key
// down to "Quit", which ends the real binary with status 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "DriverScript.h"

using driverscript::CardName;
using driverscript::Number;
using nlohmann::json;

namespace {

using driverscript::Blocked;
using driverscript::LowTableau;

// Used at the start of a script and again after a button that deals, so that the next command
// finds the table in play.
json Start() {
    return {{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}};
}
json State() {
    return {{"cmd", "state"}};
}
// The "dialog:" prefix tells a dialog's button from one on the table, such as "stock", which is
// pressed by its plain name.
json Press(const std::string& caption) {
    return {{"cmd", "press"}, {"button", "dialog:" + caption}};
}
// The hud command answers at once; a dialog it opens is still sliding in.
json Settle() {
    return {{"cmd", "wait"}, {"seconds", 0.5}};
}
json Play() {
    return {{"cmd", "hud"}, {"press", "play"}};
}
json Back() {
    return {{"cmd", "key"}, {"key", "back"}};
}
// Draw 1 matters to the blocked deal: there 24 presses must turn the 24 stock cards one by one.
json Deal(const std::vector<int>& code, const std::string& mode = "RandomMode") {
    return {{"cmd", "deal"}, {"deskcode", code}, {"mode", mode}, {"draw", 1}};
}

// The topmost dialog of a state answer, or null.
json Top(const json& state) {
    // value() returns a copy, which this reference keeps alive only until the function ends, so
    // the dialog is handed back by value. Dialogs are listed bottom to top, hence back().
    const json& dialogs = state.value("dialogs", json::array());
    return dialogs.empty() ? json() : dialogs.back();
}
std::string TopTitle(const json& state) {
    // With no dialog open the title is "", so a comparison fails with its message, where value()
    // on null would throw.
    const json top = Top(state);
    return top.is_null() ? "" : top.value("title", "");
}

// The commands that win the low deal: every tableau card tapped home, then autocomplete.
std::vector<json> WinLowDeal(bool timeMode) {
    // The time mode is stored before the deal, so the deal is played under it from its first card.
    std::vector<json> c = {
        Start(), {{"cmd", "setprefs"}, {"values", {{"TimeMode", timeMode ? 1 : 0}}}}, Deal(LowTableau())};
    // The tableau holds 1 + 2 + ... + 7 = 28 cards, numbered 0 to 27 from the aces up to the
    // sevens. A foundation builds up by rank, so the taps must go in ascending order.
    for (int n = 0; n < 28; ++n) c.push_back({{"cmd", "tap"}, {"card", CardName(n)}});
    // Autocomplete has the other 52 - 28 = 24 cards to bring home.
    c.push_back({{"cmd", "hud"}, {"press", "autocomplete"}});
    c.push_back({{"cmd", "until"}, {"state", "GameOver"}, {"timeout", 2}});
    // GameOver is reached before the win dialog opens; the wait covers what plays in between.
    c.push_back({{"cmd", "wait"}, {"seconds", 15}});
    // The state stays the last answer: callers read it with back(), or count from the end by the
    // commands they add.
    c.push_back(State());
    return c;
}

class DialogDriverTest : public driverscript::DriverScript {};

TEST_F(DialogDriverTest, TheWinDialogShowsTheFinalScoreWithTheTimeBonusOnlyInTimeMode) {
    for (bool timeMode : {true, false}) {
        ForgetPlayer();
        const auto a = Run(WinLowDeal(timeMode));
        const json& s = a.back();
        // The lines below read fields of the top dialog, which is null when none is open, so the
        // test must stop here in that case.
        ASSERT_EQ(TopTitle(s), "You won!") << s["dialogs"].dump();
        const json win = Top(s);
        EXPECT_EQ(win["name"], "GameWinPopup");
        EXPECT_EQ(win["buttons"], json::array({"MODES", "NEW DEAL"}));
        const std::string text = win["text"];
        const int score = s["score"];
        // rfind from position 0 can match only at the very start, so this asks whether the text
        // begins with the score. The line break after the number keeps a score of 12 from matching
        // 123.
        EXPECT_EQ(text.rfind("Score " + std::to_string(score) + "\n", 0), 0u) << text;
        if (timeMode) {
            const int seconds = s["elapsed"];
            // Also guards the division below.
            ASSERT_GT(seconds, 0);
            // Whole-number division drops the fraction: 90 seconds give 700000 / 90 = 7777.
            const int bonus = 700000 / seconds;
            EXPECT_NE(text.find("Time bonus +" + std::to_string(bonus)), std::string::npos) << text;
            // The score before the bonus is what the moves scored: a few hundred points.
            EXPECT_GT(score - bonus, 0) << text;
            // The upper bound catches a bonus counted twice: at 90 seconds that would leave at
            // least 7777 here.
            EXPECT_LT(score - bonus, 1500) << text;
            EXPECT_EQ(text.find("Time 00:00"), std::string::npos) << text;
        } else {
            EXPECT_EQ(text.find("bonus"), std::string::npos) << text;
            // With the time mode off the dialog's time stays at zero, however long the script
            // took.
            EXPECT_NE(text.find("Time 00:00"), std::string::npos) << text;
            EXPECT_LT(score, 1500) << text;
        }
        // The HUD reports its score as text, so the number is turned into text before the two are
        // compared.
        EXPECT_EQ(s["hud"]["score"], std::to_string(score));
    }
}

TEST_F(DialogDriverTest, TheWinDialogDealsAgainOrOpensTheModeDialog) {
    std::vector<json> c = WinLowDeal(true);
    c.push_back(Press("NEW DEAL"));
    c.push_back(Start());
    c.push_back(State());
    auto a = Run(c);
    // Three commands follow the state of the won table (the press, the wait for play and the last
    // state), which puts it fourth from the end.
    ASSERT_EQ(TopTitle(a[a.size() - 4]), "You won!");
    const json& dealt = a.back();
    EXPECT_EQ(dealt["state"], "Playing");
    EXPECT_EQ(dealt["moves"], 0);
    // A fresh deal leaves 52 - 28 = 24 cards in the stock.
    EXPECT_EQ(dealt["stock"].size(), 24u);
    EXPECT_TRUE(dealt["dialogs"].empty()) << dealt["dialogs"].dump();
    EXPECT_EQ(dealt["clockPaused"], false);

    ForgetPlayer();
    c = WinLowDeal(true);
    c.push_back(Press("MODES"));
    c.push_back(State());
    a = Run(c);
    const json& modes = a.back();
    ASSERT_EQ(TopTitle(modes), "Game mode") << modes["dialogs"].dump();
    // A count of one means that the mode dialog has taken the win dialog's place and does not lie
    // over it.
    EXPECT_EQ(modes["dialogs"].size(), 1u) << "the win dialog stays up under the mode dialog";
    EXPECT_EQ(Top(modes)["buttons"],
              json::array({"Close", "NEW DEAL", "REPLAY", "RANDOM", "WINNING", "VEGAS", "DAILY"}));
    EXPECT_EQ(modes["popups"]["mode"], true);
}

TEST_F(DialogDriverTest, ABlockedDealOpensTheNoMovesDialogAndEachOfItsButtonsWorks) {
    struct Case {
        const char* press;
        bool sameDeal, open;
    };
    const Case cases[] = {{"REPLAY", true, false}, {"NEW DEAL", false, false}, {"Close", true, false}};
    for (const Case& k : cases) {
        ForgetPlayer();
        std::vector<json> c = {Start(), Deal(Blocked()), State()};
        // One press for each stock card; the dialog is expected once the last card has been turned
        // and no move is left.
        for (int t = 0; t < 24; ++t) c.push_back({{"cmd", "press"}, {"button", "stock"}});
        c.push_back(State());
        c.push_back(Press(k.press));
        c.push_back({{"cmd", "wait"}, {"seconds", 1}});
        c.push_back(State());
        const auto a = Run(c);
        // The table as dealt, before any press; REPLAY has to bring back exactly this tableau.
        const json& dealt = a[2];
        // The press, the wait and the last state come after this answer, so it is fourth from the
        // end.
        const json& blocked = a[a.size() - 4];
        ASSERT_EQ(TopTitle(blocked), "No more moves") << blocked["dialogs"].dump();
        EXPECT_EQ(Top(blocked)["buttons"], json::array({"REPLAY", "NEW DEAL", "Close"}));
        const json& after = a.back();
        EXPECT_TRUE(after["dialogs"].empty()) << k.press << ": " << after["dialogs"].dump();
        EXPECT_EQ(after["state"], "Playing") << k.press;
        // press is a char pointer; making it a string compares the text and not the addresses.
        if (std::string(k.press) == "Close") {
            // The deal goes on as it was: the stock still turned through.
            EXPECT_TRUE(after["stock"].empty()) << k.press;
            EXPECT_EQ(after["moves"], blocked["moves"]) << k.press;
        } else {
            EXPECT_EQ(after["moves"], 0) << k.press;
            EXPECT_EQ(after["stock"].size(), 24u) << k.press;
            // The equality is itself held against sameDeal: REPLAY must give the same tableau, and
            // NEW DEAL fails if it deals the blocked one again.
            EXPECT_EQ(after["tableau"] == dealt["tableau"], k.sameDeal) << k.press;
        }
    }
}

TEST_F(DialogDriverTest, TheModeDialogSwitchesToEachModeAndDealsFromIt) {
    struct Case {
        const char* press;
        const char* mode;
        // Whether the time mode is on after the button; of these rows only VEGAS turns it off.
        bool timeMode;
        const char* event;   // the button's analytics event
        int events;          // how often it is logged (the daily button, and the calendar's Play)
        const char* source;  // where the next deal comes from
    };
    const Case cases[] = {{"RANDOM", "RandomMode", true, "tap_random_btn", 1, "shuffle"},
                          {"WINNING", "WiningMode", true, "tap_winning_btn", 1, "winning"},
                          {"VEGAS", "VegasMode", false, "tap_vegas_btn", 1, "shuffle"},
                          {"DAILY", "Daily", true, "tap_daily_btn", 2, "daily"},
                          {"NEW DEAL", "WiningMode", true, "", 0, "winning"}};
    for (const Case& k : cases) {
        ForgetPlayer();
        // The checks read answers by fixed position: 4 is the open mode dialog, 8 the new table, 9
        // the prefs and 10 the events. Every row therefore sends the same number of commands, with
        // DAILY's calendar Play standing where the others settle.
        const auto a =
            Run({Start(),
                 {{"cmd", "events"}},  // the first deal's events go
                 {{"cmd", "hud"}, {"press", "play"}},
                 Settle(),
                 State(),
                 Press(k.press),
                 // The daily button opens the calendar; its Play deals the day.
                 std::string(k.press) == "DAILY" ? json{{"cmd", "calendar"}, {"action", "play"}} : Settle(),
                 Start(),
                 State(),
                 {{"cmd", "prefs"}, {"keys", {"TimeMode"}}},
                 {{"cmd", "events"}}});
        ASSERT_EQ(TopTitle(a[4]), "Game mode") << k.press << ": " << a[4]["dialogs"].dump();
        EXPECT_EQ(a[4]["clockPaused"], true);
        const json& s = a[8];
        EXPECT_EQ(s["mode"], k.mode) << k.press;
        EXPECT_EQ(s["state"], "Playing") << k.press;
        EXPECT_EQ(s["moves"], 0) << k.press;
        EXPECT_TRUE(s["dialogs"].empty()) << k.press << ": " << s["dialogs"].dump();
        EXPECT_EQ(s["popups"]["mode"], false) << k.press;
        EXPECT_EQ(s["clockPaused"], false) << k.press;
        EXPECT_EQ(s["deal"]["source"], k.source) << k.press;
        // A TimeMode that was never stored reads as null and counts as on, just like a stored 1.
        EXPECT_EQ(a[9]["values"]["TimeMode"].is_null() || a[9]["values"]["TimeMode"] == 1, k.timeMode)
            << k.press;
        // Vegas scoring charges 52 for the deck at the deal, so the score is -52 before the first
        // move.
        if (std::string(k.mode) == "VegasMode") {
            EXPECT_EQ(s["score"], -52);
        }
        // The mode dialog was shown once, its button reported, and one deal dealt out after it.
        std::map<std::string, int> events;
        // Reading a missing name from the map gives 0, so an event that was never logged fails its
        // check below as a plain count.
        for (const json& e : a[10]["events"]) ++events[e["name"].get<std::string>()];
        EXPECT_EQ(events["display_mode_scrn"], 1) << k.press;
        EXPECT_EQ(events["distribute_the_cards"], 1) << k.press;
        if (*k.event) {
            EXPECT_EQ(events[k.event], k.events) << k.press;
        }
    }
}

TEST_F(DialogDriverTest, ReplayFromTheModeDialogDealsTheSameDealAgain) {
    const auto a = Run({Start(),
                        Deal(LowTableau()),
                        State(),
                        {{"cmd", "tap"}, {"card", CardName(0)}},
                        Play(),
                        Settle(),
                        Press("REPLAY"),
                        Start(),
                        State()});
    // The tap must have changed the table first, or the equal tableaus below would prove nothing
    // about the replay.
    EXPECT_GT(a[3]["moves"], 0);
    EXPECT_EQ(a.back()["tableau"], a[2]["tableau"]);
    EXPECT_EQ(a.back()["moves"], 0);
}

TEST_F(DialogDriverTest, TheBackKeyAsksToQuitWhenNothingIsOpenAndClosesTheTopDialogOtherwise) {
    // Each step: what is done, then the state once the dialogs have come to rest.
    struct Step {
        const char* what;
        std::vector<json> commands;
        std::vector<std::string> open;  // the open dialogs' titles afterwards, bottom to top
    };
    // All rows run in one script on one table, so each starts from the dialogs the row before left
    // open. The second row's Back, for example, answers the question the first one raised, and the
    // last two rows take down the two dialogs stacked before them. Their order cannot be changed
    // freely.
    const Step steps[] = {
        {"back with nothing open asks to quit", {Back()}, {"Notice!"}},
        {"back on the question is its Cancel", {Back()}, {}},
        {"Cancel goes back to the table", {Back(), Settle(), Press("Cancel")}, {}},
        {"the mode dialog", {Play()}, {"Game mode"}},
        {"back closes the mode dialog", {Back()}, {}},
        {"the quit question over the mode dialog",
         {Play(), Settle(), {{"cmd", "popup"}, {"open", "quit"}}},
         {"Game mode", "Notice!"}},
        {"back takes only the question", {Back()}, {"Game mode"}},
        {"back then takes the mode dialog", {Back()}, {}},
    };
    std::vector<json> c = {Start()};
    // For each step, the place of its state answer. Start is answer 0, the first step adds answers
    // 1 to 3 and so gets 3, the second gets 6, and the third, with three commands of its own, gets
    // 11.
    std::vector<size_t> at;
    for (const Step& s : steps) {
        c.insert(c.end(), s.commands.begin(), s.commands.end());
        c.push_back(Settle());
        c.push_back(State());
        at.push_back(c.size() - 1);
    }
    const auto a = Run(c);
    for (size_t i = 0; i < std::size(steps); ++i) {
        std::vector<std::string> titles;
        for (const json& d : a[at[i]]["dialogs"]) titles.push_back(d["title"]);
        // Comparing the whole lists checks the number of open dialogs and their order as well as
        // the titles.
        EXPECT_EQ(titles, steps[i].open) << steps[i].what << ": " << a[at[i]]["dialogs"].dump();
        EXPECT_EQ(a[at[i]]["state"], "Playing") << steps[i].what;
    }
    // This and the check of the clock below pick rows by number, 0 for the first question and 4
    // for closing the mode dialog, so a row put in before them shifts what they look at.
    const json asked = Top(a[at[0]]);
    EXPECT_EQ(asked["text"], "Do you want to quit game?");
    EXPECT_EQ(asked["buttons"], json::array({"Quit", "Cancel"}));
    EXPECT_EQ(a[at[4]]["clockPaused"], false) << "closing the mode dialog lets the clock run";
}

TEST_F(DialogDriverTest, QuitEndsTheProgramWithStatusZeroAfterItsAnswer) {
    // Quit ends the program, so the real binary runs as its own process, where its exit status can
    // be seen.
    const std::filesystem::path binary = std::filesystem::path(KLONDIKE_BINARY_DIR) / "klondike";
    ASSERT_TRUE(std::filesystem::exists(binary));
    std::filesystem::create_directories(Dir());
    // The stream is a temporary that closes at the end of this statement, so the script is fully
    // written before the binary reads it. The state command after Quit is there to show that it
    // gets no answer.
    std::ofstream(Dir() / "script.jsonl") << Start().dump() << "\n"
                                          << Back().dump() << "\n"
                                          << Settle().dump() << "\n"
                                          << Press("Quit").dump() << "\n"
                                          << State().dump() << "\n";
    // The dummy SDL drivers make do without a display or sound device. Only standard output goes
    // to the file, since each of its lines is parsed as JSON below.
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + binary.string() +
                                "' --headless --data-dir '" + DataDir().string() + "' --seed 3 --script '" +
                                (Dir() / "script.jsonl").string() + "' > '" + (Dir() / "out").string() +
                                "' 2>/dev/null < /dev/null";
    const int raw = std::system(command.c_str());
    // system() returns a wait status, not the exit code; WEXITSTATUS has a meaning only when
    // WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    std::ifstream out(Dir() / "out");
    std::vector<json> answers;
    for (std::string line; std::getline(out, line);) answers.push_back(json::parse(line));
    // Five lines went in and four answers must come out, the last of them Quit's own.
    ASSERT_EQ(answers.size(), 4u) << "the line after Quit was read";
    EXPECT_EQ(answers[3]["ok"], true) << answers[3].dump();
    EXPECT_EQ(answers[3]["pressed"], "dialog:Quit");
}

}  // namespace
