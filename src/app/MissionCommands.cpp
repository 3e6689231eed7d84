// Driver command and state field of the missions and achievements: "missions" opens and closes
// the missions panel, switches its tab and presses a row's button (Play, Claim, Collect) as a
// finger would; the state answer's "missions" holds today's missions and the achievements with
// their counts, tiers and whether each can be collected, the HUD mark and the panel.
#include <string>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverState.h"
#include "app/HeadlessDriver.h"
#include "engine/LocalClock.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "progress/MissionManager.h"
#include "ui/MissionHud.h"
#include "ui/UIMission.h"
#include "ui/UIPopupManager.h"

namespace app {
namespace {

using nlohmann::json;

// Reports the missions and achievements held by MissionManager and works the missions panel
// through its own click handlers. The position of an entry in the reported lists is the index that
// claim, play and collect take, so a script can read canCollect and then press that row.
// MissionsCommand handles show, tab, claim, collect and play in that order, and everything but
// show needs an open panel. The timeout only limits how long Settle steps frames: its outcome is
// ignored, so the command answers even if the panel is still moving.
constexpr double kPanelTimeout = 2.0;

// Gives null without a manager. It only reads, so it serves both as the state field and as the
// command's answer.
json Missions() {
    const MissionManager* manager = MissionManager::Instance();
    if (!manager) return nullptr;
    json missions = json::array();
    for (size_t i = 0; i < manager->todaymisson.mission.size(); ++i) {
        const Mission& m = manager->todaymisson.mission[i];
        missions.push_back({{"id", m.id},
                            {"descriptions", m.descriptions},
                            {"reward", m.reward},
                            {"require", m.require},
                            {"current", m.current},
                            {"type", m.type},
                            {"collected", m.isRerawd},
                            {"canCollect", manager->CanClaim(i)}});
    }
    json achievements = json::array();
    for (size_t i = 0; i < manager->archievementData.achievements.size(); ++i) {
        const Archievement& a = manager->archievementData.achievements[i];
        // While a tier is left to collect, progress comes from MirroredProgress; once all are
        // collected, the achievement's own stored count is shown.
        achievements.push_back(
            {{"id", a.id},
             {"iconID", a.iconID},
             {"descriptions", MissionManager::Describe(a)},
             {"reward", a.reward},
             {"progress", a.AllCollected() ? a.progress : MissionManager::MirroredProgress(a)},
             {"tier", a.currentArchievement},
             {"target", a.Target()},
             {"requres", a.requres},
             {"allCollected", a.AllCollected()},
             {"canCollect", manager->CanCollect(i)}});
    }
    // The preferences hold a key named after the day, so resetDue stays true until today's key, by
    // the local clock, has been written.
    const std::string day = MissionManager::DayKey(engine::LocalClock::Now());
    json answer = {{"missions", missions},
                   {"achievements", achievements},
                   {"collectable", manager->AnyCollectable()},
                   {"day", day},
                   {"resetDue", !engine::Prefs::HasKey(day)}};
    // Without a HUD the mark is left out altogether, whereas panel is present either way and says
    // shown: false when there is none.
    if (const MissionHud* hud = MissionHud::Current()) answer["mark"] = hud->IsMarkShown();
    // Here a panel counts as shown as soon as it exists. OpenPanel also asks IsOpen, so a panel
    // reported as shown can still refuse a click.
    if (const UIMission* panel = UIMission::Current())
        answer["panel"] = {{"shown", true},
                           {"tab", panel->currentTab},
                           {"layout", panel->IsLandscape() ? "landscape" : "portrait"},
                           {"text", panel->Text()}};
    else
        answer["panel"] = {{"shown", false}};
    return answer;
}

// Runs frames until the panel has finished moving (or is gone).
void Settle() {
    HeadlessDriver* driver = HeadlessDriver::Current();
    // With no driver there are no frames to step, so the wait is skipped without an error.
    if (!driver) return;
    driver->AdvanceUntil(
        [] {
            // Looked up anew at each test instead of being captured, because the panel may go away
            // during the wait and a kept pointer would dangle.
            const UIMission* open = UIMission::Current();
            return !open || !open->root || !engine::Tweens::IsTweening(open->root);
        },
        kPanelTimeout);
}

// Names the field in the error, so a command with several fields tells which one needed the panel.
UIMission* OpenPanel(const std::string& field) {
    UIMission* open = UIMission::Current();
    if (!open || !open->IsOpen()) throw DriverError("the missions panel is not open (for '" + field + "')");
    return open;
}

json MissionsCommand(const json& cmd) {
    MissionManager* manager = MissionManager::Instance();
    if (!manager) throw DriverError("the missions are not loaded (no table scene)");
    if (cmd.contains("show")) {
        UIPopupManager* popups = UIPopupManager::Instance();
        // Without a popup manager, show:true falls through to the check below and fails there,
        // while show:false has nothing to close.
        if (DriverArgs::Bool(cmd, "show", true)) {
            // As the HUD's button does: only while the table takes touches.
            if (popups) popups->TouchBtnMission();
            // The button call reports no refusal, so whether a panel now exists is the test.
            if (!UIMission::Current())
                throw DriverError("the missions panel did not open (the table takes no touches)");
        } else if (popups) {
            popups->CloseMission();
        }
        Settle();
    }
    if (cmd.contains("tab"))
        OpenPanel("tab")->ClickTap(static_cast<int>(DriverArgs::Integer(cmd, "tab", 0, 1)));
    if (cmd.contains("claim")) {
        // This is the count, not the last index: three missions allow 0 to 2. Zero is refused
        // first, since the range would otherwise run from 0 to -1.
        const size_t last = manager->todaymisson.mission.size();
        if (last == 0) throw DriverError("there are no missions");
        OpenPanel("claim")->OnClaimClick(
            static_cast<size_t>(DriverArgs::Integer(cmd, "claim", 0, static_cast<int64_t>(last) - 1)));
    }
    if (cmd.contains("collect")) {
        // The index runs over the whole achievement list, fully collected ones included, as in the
        // reported array.
        const size_t last = manager->archievementData.achievements.size();
        if (last == 0) throw DriverError("there are no achievements");
        OpenPanel("collect")->OnClickGift(
            static_cast<size_t>(DriverArgs::Integer(cmd, "collect", 0, static_cast<int64_t>(last) - 1)));
    }
    // Comes last, so a claim or collect in the same command still finds the panel open if playing
    // closes it.
    if (cmd.contains("play")) {
        const size_t last = manager->todaymisson.mission.size();
        if (last == 0) throw DriverError("there are no missions");
        OpenPanel("play")->OnPlayClick(
            static_cast<size_t>(DriverArgs::Integer(cmd, "play", 0, static_cast<int64_t>(last) - 1)));
        // Claim and collect answer straight after their handler; only show and play run frames
        // before the answer.
        Settle();
    }
    return {{"missions", Missions()}};
}

// The command and the state field share one name, and the field is added only if the command's
// registration returned true.
const bool registered =
    DriverCommands::Register(
        "missions", MissionsCommand,
        "missions panel {show, tab: 0|1}, a row's button {claim: i, collect: i, play: i}") &&
    DriverState::AddProvider("missions", Missions);

}  // namespace
}  // namespace app
