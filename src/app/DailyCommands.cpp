// Driver commands of the daily challenge: clock (the local date and time the game sees),
// network (force the internet's reachability), calendar (open the calendar as the mode dialog
// will, and press its buttons), and the "calendar" and "dailyAnim" state fields.
#include <string>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverState.h"
#include "app/HeadlessDriver.h"
#include "engine/DateTime.h"
#include "engine/LocalClock.h"
#include "engine/Reachability.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "progress/Contains.h"
#include "ui/DailyAnim.h"
#include "ui/DateSlot.h"
#include "ui/FlatCalendar.h"
#include "ui/FlatCalendar_Data.h"
#include "ui/TouchEventSystem.h"
#include "ui/TropphyAnim.h"

namespace app {
namespace {

// Turns a missing driver into a command error, so callers can use the reference without a test.
HeadlessDriver& Driver() {
    HeadlessDriver* driver = HeadlessDriver::Current();
    if (!driver) throw DriverError("no headless driver is running");
    return *driver;
}

// The common start of the answers here. It reads the time and frame when called, so commands that
// step the game call it after stepping.
nlohmann::json Answer() {
    HeadlessDriver& driver = Driver();
    return {{"time", driver.Time()}, {"frame", driver.Frame()}};
}

// Without "now" it changes nothing and just reports the time.
nlohmann::json Clock(const nlohmann::json& cmd) {
    if (cmd.contains("now")) {
        std::string text = DriverArgs::String(cmd, "now");
        // ISO's "2026-03-01T09:00:00" and the game's own "2026-03-01 09:00:00" or "2026-03-01".
        if (text.size() == 19 && text[10] == 'T') text[10] = ' ';
        // A text that does not parse raises the error before the clock is touched.
        const auto now = engine::DateTime::Parse(text);
        if (!now)
            throw DriverError(
                "field 'now' must be a local date and time \"yyyy-MM-ddTHH:mm:ss\" or \"yyyy-MM-dd\"");
        // The clock moves before the calendar is reset, so that the reset finds the new date as
        // today. A calendar that is on screen keeps the month and day it shows.
        engine::LocalClock::Set(*now);
        // A calendar not on screen shows the new today, as it would after a fresh start.
        if (FlatCalendar_Data* data = FlatCalendar_Data::Instance())
            if (!data->flatCalendar || !data->flatCalendar->IsShown()) data->ResetToToday();
    }
    nlohmann::json answer = Answer();
    // Read back from the game's clock instead of echoing the text given, so it shows what the game
    // itself sees.
    answer["now"] = engine::DateTime::Now().ToText();
    return answer;
}

// "online" is required: the check makes {} an error, so the default passed to DriverArgs::Bool
// never comes into play.
nlohmann::json Network(const nlohmann::json& cmd) {
    if (!cmd.contains("online")) throw DriverError("missing field 'online' (a bool)");
    engine::Reachability::Force(DriverArgs::Bool(cmd, "online", true));
    nlohmann::json answer = Answer();
    answer["online"] = engine::Reachability::IsReachable();
    return answer;
}

// These names are part of the driver's answers, so scripts may depend on them. The switch has no
// default, which lets a compiler warn about a new look without a name; the empty text after it is
// reached only by a value not listed.
const char* LookName(DateSlot::Look look) {
    switch (look) {
        case DateSlot::Look::Empty:
            return "empty";
        case DateSlot::Look::Playable:
            return "playable";
        case DateSlot::Look::Future:
            return "future";
        case DateSlot::Look::Solved:
            return "solved";
        case DateSlot::Look::SelectedUnsolved:
            return "selected";
        case DateSlot::Look::SelectedSolved:
            return "selectedSolved";
    }
    return "";
}

// Null unless the calendar exists and is on screen. The cells come from the active layout alone.
nlohmann::json CalendarState() {
    FlatCalendar* calendar = FlatCalendar::Current();
    if (!calendar || !calendar->IsShown()) return nullptr;
    const FlatCalendar::TimeObj& t = calendar->currentTime;
    nlohmann::json cells = nlohmann::json::array();
    const auto& slots = calendar->layouts[static_cast<size_t>(calendar->ActiveLayout())].slots;
    // Cells are numbered from 1, so slots[0] is cell 1. "solved" is worked out from the look, and
    // a solved day counts whether it is selected or not.
    for (size_t i = 0; i < slots.size(); ++i) {
        const DateSlot::Look look = slots[i]->look();
        cells.push_back(
            {{"cell", i + 1},
             {"day", slots[i]->DayShown()},
             {"look", LookName(look)},
             {"solved", look == DateSlot::Look::Solved || look == DateSlot::Look::SelectedSolved}});
    }
    // Without the calendar's data "closable" is false.
    const FlatCalendar_Data* data = FlatCalendar_Data::Instance();
    return {
        {"year", t.year},
        {"month", t.month},
        {"monthName", calendar->MonthCaption()},
        {"selected", t.day},
        {"dayCaption", calendar->DayCaption()},
        {"stateText", calendar->StateText()},
        {"play", calendar->PlayText()},
        {"progress", calendar->ProgressText()},
        {"arrows", {{"next", calendar->NextMonthEnabled()}, {"previous", calendar->PreviousMonthEnabled()}}},
        {"closable", data && data->iscanhide},
        {"layout", calendar->ActiveLayout() == FlatCalendar::kPortrait ? "portrait" : "landscape"},
        {"cells", cells}};
}

// Null while no animation runs. Step 0 also stands for a running animation that has no current
// object.
nlohmann::json DailyAnimState() {
    if (!DailyAnim::IsRunning()) return nullptr;
    const DailyAnim* anim = DailyAnim::Current();
    // -1 means no trophy is showing. All layouts are searched, and if several show one, the last
    // layout's counts.
    int trophy = -1;
    if (FlatCalendar* calendar = FlatCalendar::Current())
        for (const FlatCalendar::LayoutView& view : calendar->layouts)
            if (view.tropphyAnim && view.tropphyAnim->Shown() >= 0) trophy = view.tropphyAnim->Shown();
    return {{"step", anim ? anim->Step() : 0}, {"trophy", trophy}};
}

// The play action the mode dialog gives the calendar: the chosen day's deal, timed.
void PlayDaily() {
    // Sets everything before RetartAllgame, since the restart picks its deal by mode. NewDeal in
    // DealCommands.cpp takes the same steps when it switches to Daily. If the manager or the table
    // is missing, nothing happens.
    GameManager* manager = GameManager::Instance();
    GamePlay* play = GamePlay::Instance();
    if (!manager || !play) return;
    play->start_game_btn = Enums::StartBtnGame::mode_button;
    Contains::SetIsTimeMode(true);
    manager->ModeGamePlay = Enums::ModePlay::Daily;
    manager->stateGame = Enums::StateGame::ReStart;
    play->RetartAllgame();
}

// Handed to Show along with PlayDaily. While the calendar is still on screen it does nothing;
// otherwise it asks the touch system, if there is one, to start its deal.
void CloseDaily() {
    FlatCalendar* calendar = FlatCalendar::Current();
    if (calendar && calendar->IsShown()) return;
    if (TouchEventSystem* touch = TouchEventSystem::Instance()) touch->StartDealEndGame();
}

// A missing button counts as not pressed. Calendar passes the result on as "pressed", so a press
// that did not work is reported in the answer, not thrown as an error.
bool Press(engine::ui::Button* button) {
    return button && button->Press();
}

// Performs one action, lets the game run on and answers with the calendar's state afterwards. An
// absent "action" means open.
nlohmann::json Calendar(const nlohmann::json& cmd) {
    FlatCalendar* calendar = FlatCalendar::Current();
    if (!calendar || !FlatCalendar_Data::Instance())
        throw DriverError("the table's calendar does not exist yet");
    HeadlessDriver& driver = Driver();
    const std::string action = DriverArgs::String(cmd, "action", "open");
    // Presses go to the buttons of the layout active when the command starts, so they match what
    // is on screen.
    const FlatCalendar::LayoutView& view = calendar->layouts[static_cast<size_t>(calendar->ActiveLayout())];
    // Keeps true for "open", even when the calendar was already shown and nothing had to be done.
    bool pressed = true;
    // These actions can bring the dialog in or send it away, so they wait for its movement; the
    // others answer after a single frame.
    const bool settle = action == "open" || action == "play" || action == "close";
    if (action == "open") {
        // Tested first because each other action needs an open calendar. One already on screen is
        // not shown a second time.
        if (!calendar->IsShown()) calendar->Show(PlayDaily, CloseDaily, true);
    } else if (!calendar->IsShown()) {
        throw DriverError("the calendar is not open (open it with {\"cmd\":\"calendar\"})");
    } else if (action == "next") {
        pressed = Press(view.btn_nextMonth);
    } else if (action == "previous") {
        pressed = Press(view.btn_PriviousMonth);
    } else if (action == "today") {
        pressed = Press(view.btnToday);
    } else if (action == "play") {
        pressed = Press(view.btnPlay);
    } else if (action == "leaderboard") {
        pressed = Press(view.btnLeaderBoard);
    } else if (action == "close") {
        pressed = Press(view.btnClose);
    } else if (action == "day") {
        // The range allows 31 in any month; a day the shown month lacks, such as 30 in February,
        // is caught by the missing slot below.
        const int day = static_cast<int>(DriverArgs::Integer(cmd, "day", 1, 31));
        DateSlot* slot = calendar->SlotOfDay(day, calendar->ActiveLayout());
        if (!slot) throw DriverError("the shown month has no day " + std::to_string(day));
        pressed = Press(slot->gameObject()->GetComponent<engine::ui::Button>());
    } else {
        throw DriverError(
            "field 'action' must be one of open, next, previous, today, day, play, "
            "leaderboard, close");
    }
    driver.StepFrames(1);
    // The wait is capped at 1 second and its outcome is not used, so a movement that lasts longer
    // gives no error, just an answer with the state at that moment.
    if (settle) {
        // The dialog's entrance or exit, and the refresh a moment after it opens.
        driver.AdvanceUntil([calendar] { return !engine::Tweens::IsTweening(calendar->root); }, 1.0);
        // Only opening has this later refresh; without the extra time the answer would show the
        // calendar before it.
        if (action == "open") driver.AdvanceSeconds(FlatCalendar_Data::kShowRefreshSeconds);
    }
    nlohmann::json answer = Answer();
    answer["pressed"] = pressed;
    // Null once the calendar has left the screen, as after a "close" that worked.
    answer["calendar"] = CalendarState();
    return answer;
}

// Registers when this constant is initialised. In the && chain a call that returns false stops the
// ones after it.
const bool registered =
    DriverCommands::Register(
        "clock", Clock,
        "set the local date and time {now} (\"2026-03-01T09:00:00\"); it runs on with game "
        "time; answers now") &&
    DriverCommands::Register("network", Network, "force the internet reachable or not {online}") &&
    DriverCommands::Register(
        "calendar", Calendar,
        "open the daily calendar, or press its {action}: next, previous, today, day {day}, "
        "play, leaderboard, close") &&
    DriverState::AddProvider("calendar", CalendarState) &&
    DriverState::AddProvider("dailyAnim", DailyAnimState);

}  // namespace
}  // namespace app
