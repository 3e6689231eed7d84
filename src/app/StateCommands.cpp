// Driver commands that look at the game: state (scene, game state, time, frame and every
// registered state field, the toast line among them) and until (advance until a game state or scene is
// reached).
#include <string>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverGame.h"
#include "app/DriverState.h"
#include "app/HeadlessDriver.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/LoadingBehaviour.h"
#include "ui/Testmanager.h"
#include "ui/UIPopupManager.h"
#include "ui/loadingLayout.h"

namespace app {
namespace {

// Seconds that "until" waits when the command gives no "timeout".
constexpr double kDefaultTimeout = 10.0;
// This state is matched loosely in Until; every other state has to match exactly.
constexpr const char* kStartState = "Start";
constexpr const char* kNoState = "None";

// An empty name becomes JSON null, so a reader can tell "no state" from a state's name.
nlohmann::json NameOrNull(const std::string& name) {
    return name.empty() ? nlohmann::json() : nlohmann::json(name);
}

// Answers without a running driver too, with time and frame as 0, where Until throws. Fill comes
// last and adds the registered fields to the same object.
nlohmann::json State(const nlohmann::json&) {
    HeadlessDriver* driver = HeadlessDriver::Current();
    nlohmann::json answer{{"ok", true},
                          {"scene", DriverGame::SceneName()},
                          {"state", NameOrNull(DriverGame::StateName())},
                          {"time", driver ? driver->Time() : 0.0},
                          {"frame", driver ? driver->Frame() : 0}};
    DriverState::Fill(answer);
    return answer;
}

// Bad fields throw before a frame is advanced. Running out of time does not throw: the answer
// comes back with "ok" false and an "error" text, so the caller still learns the scene, state,
// time and frame reached.
nlohmann::json Until(const nlohmann::json& cmd) {
    const std::string state = DriverArgs::String(cmd, "state", "");
    const std::string scene = DriverArgs::String(cmd, "scene", "");
    if (state.empty() && scene.empty()) throw DriverError("missing field 'state' or 'scene' (a string)");
    // A misspelt state could never be reached and would use up the whole timeout, so it is refused
    // here with the list of valid names.
    if (!state.empty() && !DriverGame::IsStateName(state))
        throw DriverError("unknown state '" + state + "' (states: " + DriverGame::StateNames() + ")");
    const double timeout = DriverArgs::Number(cmd, "timeout", kDefaultTimeout);
    // Zero is accepted. The message spells the upper limit out as text, so it has to be changed
    // together with kMaxAdvanceSeconds.
    if (timeout < 0 || timeout > HeadlessDriver::kMaxAdvanceSeconds)
        throw DriverError("field 'timeout' must be between 0 and 3600 seconds");
    HeadlessDriver* driver = HeadlessDriver::Current();
    if (!driver) throw DriverError("no headless driver is running");

    // Reads the state and scene afresh at each check. When both were asked for, both must hold in
    // the same check; one left out counts as reached.
    auto reached = [&] {
        // Waiting for "Start" with the game already in "Playing" succeeds, while "None" or an
        // empty name keeps waiting.
        const std::string now = DriverGame::StateName();
        // Start is where every table begins, and the first deal may move on within that same
        // frame, so any state past None means the table has started.
        const bool stateReached =
            state.empty() || now == state || (state == kStartState && !now.empty() && now != kNoState);
        return stateReached && (scene.empty() || DriverGame::SceneName() == scene);
    };
    const bool ok = driver->AdvanceUntil(reached, timeout);
    // The names are read again after the wait, so they tell where the game stopped.
    nlohmann::json answer{{"ok", ok},
                          {"scene", DriverGame::SceneName()},
                          {"state", NameOrNull(DriverGame::StateName())},
                          {"time", driver->Time()},
                          {"frame", driver->Frame()}};
    if (!ok) {
        const std::string wanted = state.empty() ? "scene " + scene : "state " + state;
        // std::to_string writes six decimals, so a timeout of 10 reads "10.000000 s".
        answer["error"] = "timed out after " + std::to_string(timeout) + " s waiting for " + wanted +
                          " (scene is '" + DriverGame::SceneName() + "', state is '" +
                          DriverGame::StateName() + "')";
    }
    return answer;
}

// The switch has no default, which lets a compiler warn when a new phase lacks a name; "?" covers
// a value outside the enum.
const char* PhaseName(LoadingBehaviour::Phase phase) {
    switch (phase) {
        case LoadingBehaviour::Phase::Idle:
            return "Idle";
        case LoadingBehaviour::Phase::FadingIn:
            return "FadingIn";
        case LoadingBehaviour::Phase::Loading:
            return "Loading";
        case LoadingBehaviour::Phase::FadingOut:
            return "FadingOut";
        case LoadingBehaviour::Phase::Closing:
            return "Closing";
    }
    return "?";
}

// The loading screen while it shows: where its routine is.
nlohmann::json Loading() {
    // The field is null while there is no loading screen.
    LoadingBehaviour* loading = LoadingBehaviour::Instance();
    if (!loading) return nullptr;
    nlohmann::json field{{"phase", PhaseName(loading->phase())}};
    // Alpha, fill and layout are each left out when their component is missing, so a reader must
    // allow for absent keys.
    if (loading->canvasGroup) field["alpha"] = loading->canvasGroup->alpha();
    if (loading->UILoadingProcess) field["fill"] = loading->UILoadingProcess->fillAmount();
    if (auto* layout = loading->gameObject()->GetComponent<loadingLayout>())
        field["layout"] = layout->lancape && layout->lancape->activeSelf() ? "lancape" : "portrait";
    return field;
}

// Null means there is no panel at all; a panel that exists but is hidden gives "shown" false.
nlohmann::json Testpanel() {
    Testmanager* panel = Testmanager::Instance();
    if (!panel) return nullptr;
    return {{"shown", panel->IsShown()}};
}

// The toast line's text while it is on screen.
nlohmann::json ToastField() {
    // No popup manager and no toast text both end as null.
    const UIPopupManager* popups = UIPopupManager::Instance();
    const std::string text = popups ? popups->NotiShown() : std::string();
    return text.empty() ? nlohmann::json() : nlohmann::json(text);
}

// Initialising this constant does the registering. The && chain stops at the first call that
// returns false, leaving the later ones unregistered.
const bool registered =
    DriverCommands::Register("state", State,
                             "scene, game state, time, frame and the registered state fields") &&
    DriverCommands::Register("until", Until,
                             "advance until {state} and/or {scene} is reached, or {timeout} s") &&
    DriverState::AddProvider("loading", Loading) && DriverState::AddProvider("testpanel", Testpanel) &&
    DriverState::AddProvider("toast", ToastField);

}  // namespace
}  // namespace app
