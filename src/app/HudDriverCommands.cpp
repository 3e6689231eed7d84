// Driver commands and state fields of the HUD: "hud" presses a HUD button by name (hint, undo,
// autocomplete, play, levels, themes, settings, missions, leaderboard) the way a finger would;
// the state answer gains the clock text, the undo steps held, what the last hint showed, whether
// the autocomplete button is up, and the HUD's texts as shown.
#include "app/HudDriverCommands.h"

#include <string>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverState.h"
#include "app/HeadlessDriver.h"
#include "core/CardBehaviour.h"
#include "engine/App.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/AutoHint.h"
#include "flow/GamePlay.h"
#include "flow/UndoSystem.h"
#include "ui/HudSystem.h"

namespace app {
namespace {

using nlohmann::json;

// Two paths meet here: PressHudButton turns a button name into a pointer press and release, and
// the field functions read the HUD, the undo system and the hints for the state answer. A press is
// checked in full before its first event, then each event gets a frame of its own through Send.
// Reading never steps the game, and a field whose source object does not exist answers null, so
// state can be asked for before a table is up. The list of names here serves both the help text
// and the error for an unknown button.
constexpr const char* kButtonNames =
    "hint, undo, autocomplete, play, levels, themes, settings, missions, leaderboard";

// Queues one event and runs one frame, so a press and its release land in different frames. Both
// the game and the driver are required before anything is queued.
void Send(const engine::InputEvent& e) {
    engine::App* game = engine::App::Current();
    HeadlessDriver* driver = HeadlessDriver::Current();
    if (!game || !driver) throw DriverError("no game is running");
    game->PushEvent(e);
    driver->StepFrames(1);
}

HudSystem& RequireHud() {
    HudSystem* hud = HudSystem::Instance();
    if (!hud) throw DriverError("the HUD is not on screen yet (no table scene)");
    return *hud;
}

json Hud(const json& cmd) {
    return PressHudButton(DriverArgs::String(cmd, "press"));
}

json ClockField() {
    const HudSystem* hud = HudSystem::Instance();
    return hud ? json(hud->TimeText()) : json();
}

// Null means there is no undo system, which a script can tell apart from 0, an existing one that
// holds no groups.
json UndoField() {
    const UndoSystem* undo = UndoSystem::Instance();
    return undo ? json(undo->GroupCount()) : json();
}

// The latest hint shown: the hint button's, or the idle hint's pointer (its card, or the stock).
json HintField() {
    const GamePlay* play = GamePlay::Instance();
    if (!play) return nullptr;
    json cards = json::array();
    const AutoHint* idle = AutoHint::Instance();
    // The idle hint answers only while it is the latest; otherwise the hint button's list below is
    // used, even if an idle hint object exists.
    if (idle && idle->isLatestHint) {
        // Without a card the list stays empty and the stock flag alone tells what was pointed at.
        if (idle->shownCard) cards.push_back(idle->shownCard->GetSpriteName());
        return {{"cards", cards}, {"stock", idle->shownStock}, {"showing", idle->autohint}, {"idle", true}};
    }
    for (const CardBehaviour* card : play->lastHint) cards.push_back(card->GetSpriteName());
    return {{"cards", cards}, {"stock", play->lastHintStock}, {"showing", play->IsShowHint}, {"idle", false}};
}

json AutocompleteField() {
    const GamePlay* play = GamePlay::Instance();
    return play && HudSystem::Instance() ? json(play->IsAutocompleteShown()) : json();
}

json HudField() {
    const HudSystem* hud = HudSystem::Instance();
    if (!hud) return nullptr;
    return {{"score", hud->ScoreText()},     {"moves", hud->MoveText()},
            {"time", hud->TimeText()},       {"title", hud->ModeText()},
            {"timeAlpha", hud->TimeAlpha()}, {"undo", hud->IsUndoUsable()},
            {"hint", hud->IsHintUsable()},   {"vegasMark", hud->TransformHiddenCardsVegas}};
}

// Runs during static initialisation, so no call from main is needed. The && chain stops at the
// first false result, and the entries after it are then not registered.
const bool registered =
    DriverCommands::Register("hud", Hud, std::string("press the HUD button {press}: ") + kButtonNames) &&
    DriverState::AddProvider("clock", ClockField) && DriverState::AddProvider("undo", UndoField) &&
    DriverState::AddProvider("hint", HintField) &&
    DriverState::AddProvider("autocomplete", AutocompleteField) && DriverState::AddProvider("hud", HudField);

}  // namespace

// Also false while no HUD exists. A hidden or greyed button still counts, as only PressHudButton
// checks those states.
bool IsHudButton(const std::string& name) {
    const HudSystem* hud = HudSystem::Instance();
    return hud && hud->FindButton(name) != nullptr;
}

// The checks run from the general to the particular so the error names the first obstacle. All of
// them come before the first Send, so a refused press queues no event and runs no frame.
json PressHudButton(const std::string& name) {
    HudSystem& hud = RequireHud();
    engine::ui::Button* button = hud.FindButton(name);
    if (!button) throw DriverError("unknown HUD button '" + name + "' (" + kButtonNames + ")");
    if (!button->gameObject()->activeInHierarchy()) throw DriverError("the " + name + " button is not shown");
    if (!button->IsInteractable()) throw DriverError("the " + name + " button is greyed");
    auto* rect = engine::ui::RectTransform::Of(button->gameObject());
    if (!rect) throw DriverError("the " + name + " button has no rect to tap");
    // Taken once and used for the raycast and both events, so the release lands where the press
    // did even if the button moves in the frame between.
    const engine::Vec2 centre = rect->ScreenCenter();
    engine::GameObject* hit = engine::EventSystem::Raycast(centre);
    // The hit may be something inside the button, such as its caption, so ancestry is tested
    // rather than equality.
    if (!hit || !hit->transform().IsChildOf(&button->transform()))
        throw DriverError("the " + name + " button is covered by '" +
                          (hit ? hit->name : std::string("nothing")) + "'");
    Send(engine::InputEvent::Pointer(engine::InputEventType::PointerDown, centre));
    Send(engine::InputEvent::Pointer(engine::InputEventType::PointerUp, centre));
    // Send has already thrown if there was no driver. Time and frame are read after both events: a
    // press begun at frame 100 normally answers 102.
    HeadlessDriver* driver = HeadlessDriver::Current();
    return {{"pressed", name}, {"time", driver->Time()}, {"frame", driver->Frame()}};
}

}  // namespace app
