// Driver commands and state for the dialogs beyond what state.dialogs shows: the popup manager's
// open flags and the deal clock's whole seconds (the win dialog's time bonus is computed from
// them), and a command that opens the dialogs whose openers (the settings screen, the rating
// prompt, a mission's reward) arrive with later features.
#include <string>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverState.h"
#include "flow/TimeSystem.h"
#include "ui/TouchEventSystem.h"
#include "ui/UIPopupManager.h"

namespace app {
namespace {

using nlohmann::json;

// Lets a driver script open the game's dialogs and see which ones are open. The popup command
// reads its open field, picks a dialog by that name and calls the popup manager, or the touch
// system for modes. Three state fields report the open flags, the clock's seconds and its paused
// flag. Commands and fields treat a table that is not up differently: Popups() throws DriverError,
// so the command fails with a message, while the fields return null and drop out of the state
// answer.
UIPopupManager& Popups() {
    UIPopupManager* popups = UIPopupManager::Instance();
    if (!popups) throw DriverError("the table is not up: no popup manager");
    return *popups;
}

json PopupsField() {
    const UIPopupManager* popups = UIPopupManager::Instance();
    if (!popups) return nullptr;
    const BackKeyOrder::Open open = popups->OpenFlags();
    return {{"message", open.message},     {"yesno", open.yesNo},
            {"rateus", open.rateUs},       {"statistic", open.statistic},
            {"howtoplay", open.howToPlay}, {"theme", open.theme},
            {"mode", open.mode},           {"setting", open.setting},
            {"calendar", open.calendar},   {"leaderboard", open.leaderBoard},
            {"dailyanim", open.dailyAnim}, {"mission", open.mission}};
}

// The json(...) wrapper gives both branches of the conditional one type; without a clock the empty
// json is null, so the field is left out rather than shown as 0.
json ElapsedField() {
    const TimeSystem* clock = TimeSystem::Instance();
    return clock ? json(clock->GetTotalTimeInt()) : json();
}

json ClockPausedField() {
    const TimeSystem* clock = TimeSystem::Instance();
    return clock ? json(clock->isPlause) : json();
}

json Popup(const json& cmd) {
    const std::string what = DriverArgs::String(cmd, "open");
    // Fetched before the name is compared, so without a popup manager even an unknown dialog name
    // gets the "table is not up" error.
    UIPopupManager& popups = Popups();
    if (what == "howtoplay") {
        popups.OnShowHowToPlay();
    } else if (what == "rateus") {
        popups.ShowRateUS(nullptr, nullptr);
    } else if (what == "quit") {
        popups.ShowQuit();
    } else if (what == "gift") {
        // A missing exp gives 50; 100001 or 2.5 throws while the argument is evaluated, so no
        // dialog opens.
        popups.ShowGift(DriverArgs::Integer(cmd, "exp", 0, 100000, 50));
    } else if (what == "message") {
        // title, text and button have no fallback and must be present, while icon defaults to 0
        // and closeable to true. All are read before the call, so a bad field opens nothing.
        popups.ShowMessage(DriverArgs::Integer(cmd, "icon", 0, 4, 0), DriverArgs::String(cmd, "title"),
                           DriverArgs::String(cmd, "text"), nullptr, DriverArgs::String(cmd, "button"),
                           DriverArgs::Bool(cmd, "closeable", true));
    } else if (what == "modes") {
        TouchEventSystem* touch = TouchEventSystem::Instance();
        if (!touch) throw DriverError("the table is not up: no buttons");
        touch->ShowPlayButton();
    } else {
        throw DriverError("unknown dialog '" + what + "' (howtoplay, rateus, quit, gift, message, modes)");
    }
    return {{"opened", what}};
}

const bool registered =
    DriverCommands::Register("popup", Popup,
                             "open a dialog by {open}: howtoplay, rateus, quit, gift {exp}, modes, or "
                             "message {title,text,button,icon,closeable}") &&
    DriverState::AddProvider("popups", PopupsField) && DriverState::AddProvider("elapsed", ElapsedField) &&
    DriverState::AddProvider("clockPaused", ClockPausedField);

}  // namespace
}  // namespace app
