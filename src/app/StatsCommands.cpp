// Driver command and state fields of the statistics and the level: "stats" opens and closes the
// statistics dialog, switches its tab, settles a deal as the win and no-move dialogs do, and
// awards experience; the state answer's "stats" holds each mode's record and "level" the level,
// the experience within it, the next threshold and what the level bar shows.
#include <string>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverState.h"
#include "app/HeadlessDriver.h"
#include "engine/Tween.h"
#include "flow/Helper.h"
#include "progress/Contains.h"
#include "progress/DataSystem.h"
#include "ui/LevelManager.h"
#include "ui/Testmanager.h"
#include "ui/UserStatictics.h"

namespace app {
namespace {

using nlohmann::json;

// Longest wait, in seconds, for the dialog to stop moving.
constexpr double kDialogTimeout = 2.0;

// The type indexes kModeCaptions unchecked, so it must lie between 0 and kModes - 1, as the loop
// in Stats ensures. The keys repeat the fields' spelling, and changing one changes what readers of
// the answer must look for.
json Record(int type, const UserStaticInfor& r) {
    json results = json::array();
    if (const DataSystem* data = DataSystem::Instance())
        for (const RecentResult& result : data->RecentResults(type))
            results.push_back({{"won", result.won}, {"time", result.time}});
    return {{"mode", DataSystem::kModeCaptions[type]},
            {"gameplay", r.gameplay},
            {"wintRate", r.wintRate},
            {"fastestTime", r.fastestTime},
            {"fewestMoves", r.fewestMoves},
            {"heighScore", r.heighScore},
            {"winCount", r.winCount},
            {"winstreak", r.winstreak},
            {"current", DataSystem::CurrentStreak(type)},
            {"recent", results}};
}

// Null without a DataSystem; otherwise an array whose position is the mode's number.
json Stats() {
    const DataSystem* data = DataSystem::Instance();
    if (!data) return nullptr;
    json modes = json::array();
    // The outer Record is this file's JSON builder, the inner one DataSystem's lookup.
    for (int i = 0; i < DataSystem::kModes; ++i) modes.push_back(Record(i, data->Record(i)));
    return modes;
}

// Works without a level display: "bar" is then left out and the other figures remain.
json Level() {
    const int level = Contains::Level();
    // "next" is worked out from the same level value that is reported, so the two agree.
    json answer = {{"level", level}, {"exp", Contains::CurrentExp()}, {"next", Helper::GetEXPLevel(level)}};
    if (const LevelManager* bar = LevelManager::Instance())
        answer["bar"] = {{"shown", bar->IsBarShown()},       {"caption", bar->Caption()},
                         {"value", bar->BarValue()},         {"max", bar->BarMax()},
                         {"stars", bar->StarsShown()},       {"award", bar->AwardShown()},
                         {"levelUp", bar->IsLevelUpShown()}, {"running", bar->IsAwardRunning()}};
    return answer;
}

// Runs frames until the statistics dialog has finished moving (or is gone).
void Settle() {
    HeadlessDriver* driver = HeadlessDriver::Current();
    if (!driver) return;
    // The result is ignored: a dialog still moving at the timeout is no error, and the command
    // carries on.
    driver->AdvanceUntil(
        [] {
            // Looked up at each check, because the dialog may go away during the frames being run
            // and a kept pointer would dangle. A dialog without a root counts as at rest.
            const UserStatictics* open = UserStatictics::Current();
            return !open || !open->root || !engine::Tweens::IsTweening(open->root);
        },
        kDialogTimeout);
}

// One command may combine the fields; they run in the order show, tab, settle, exp. A step already
// done stays done when a later one throws: with "show" true and "settle" set to "draw", the dialog
// opens and then the command is refused.
json StatsCommand(const json& cmd) {
    if (!DataSystem::Instance()) throw DriverError("the statistics are not loaded (no table scene)");
    if (cmd.contains("show")) {
        if (DriverArgs::Bool(cmd, "show", true))
            UserStatictics::Open();
        else
            UserStatictics::Close();
        // Lets the slide finish first, so the tab step and the answer below see the dialog as it
        // ends up.
        Settle();
    }
    if (cmd.contains("tab")) {
        UserStatictics* open = UserStatictics::Current();
        if (!open) throw DriverError("the statistics dialog is not open");
        open->TabID(static_cast<int>(DriverArgs::Integer(cmd, "tab", 0, DataSystem::kModes - 1)));
    }
    if (cmd.contains("settle")) {
        const std::string outcome = DriverArgs::String(cmd, "settle");
        // Must come before the action is picked, since the choice below treats everything except
        // "win" as a loss.
        if (outcome != "win" && outcome != "loss")
            throw DriverError("field 'settle' must be \"win\" or \"loss\", not \"" + outcome + "\"");
        Testmanager::RunAction(outcome == "win" ? "Settle win" : "Settle loss");
    }
    if (cmd.contains("exp")) {
        // The range keeps the cast to int from overflowing.
        const int exp = static_cast<int>(DriverArgs::Integer(cmd, "exp", 0, 100000));
        LevelManager* bar = LevelManager::Instance();
        if (!bar) throw DriverError("there is no level display");
        // No frames are advanced here after the award, so "running" in the level's "bar" may still
        // be true in the answer.
        if (DriverArgs::Bool(cmd, "quiet", false))
            bar->AddExpQuiet(exp);
        else
            bar->AddExp(exp, nullptr);
    }
    // Fetched again because the steps above may have opened or closed the dialog. "tab" and
    // "figures" appear only while it is open.
    const UserStatictics* open = UserStatictics::Current();
    json answer = {{"stats", Stats()}, {"level", Level()}, {"shown", open != nullptr}};
    if (open) {
        answer["tab"] = open->currentTab;
        answer["figures"] = open->FigureTexts();
    }
    return answer;
}

// As the calls are joined by &&, the two state fields are added only if the command was
// registered.
const bool registered =
    DriverCommands::Register(
        "stats", StatsCommand,
        "statistics dialog {show, tab}, settle a deal {settle: win|loss}, award {exp, quiet}") &&
    DriverState::AddProvider("stats", Stats) && DriverState::AddProvider("level", Level);

}  // namespace
}  // namespace app
