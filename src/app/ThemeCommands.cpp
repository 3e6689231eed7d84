// Driver commands and state fields of the themes dialog and the settings screen: "theme" opens
// and closes the dialog and taps its items (with their lock and claim rules), "settings" opens
// and closes the screen and sets its controls as taps would. The state answer's "theme" holds the
// chosen face set, back, background and the pack they make; "settings", while the screen is
// open, each control's value and whether it is locked.
#include <string>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverState.h"
#include "app/HeadlessDriver.h"
#include "engine/Tween.h"
#include "engine/ui/Toggle.h"
#include "progress/Contains.h"
#include "progress/ThemeItems.h"
#include "ui/GameSetting.h"
#include "ui/ItemCardSlot.h"
#include "ui/ItemsTheme.h"
#include "ui/ThemePopup.h"
#include "ui/TouchEventSystem.h"
#include "ui/UIPopupManager.h"

namespace app {
namespace {

using nlohmann::json;

// Maps driver requests onto the same touch handlers and dialog methods the screens use, then
// answers with the state read back afterwards. Each command handles its fields in a fixed order,
// opening or closing first and letting that movement end, so one request can open a dialog and act
// in it. Theme and Settings double as state providers and as the commands' answers, so both report
// the same fields. Refusals are thrown as DriverError.
constexpr double kDialogTimeout = 3.0;

// Runs game frames until the dialog's root has stopped tweening, or has gone, for at most
// kDialogTimeout seconds of waiting. The result is dropped, so a dialog still moving at the limit
// does not fail the command. Without a current driver there is nothing to advance and it returns
// at once.
void Settle(const DialogPopup* dialog) {
    HeadlessDriver* driver = HeadlessDriver::Current();
    if (!driver || !dialog) return;
    driver->AdvanceUntil([dialog] { return !dialog->root || !engine::Tweens::IsTweening(dialog->root); },
                         kDialogTimeout);
}

// The driver's kind names to the items' kinds.
std::string KindOf(const std::string& name) {
    if (name == "pack") return "pack";
    if (name == "face") return ThemeItems::kCardFace;
    if (name == "back") return ThemeItems::kCardBack;
    if (name == "background") return ThemeItems::kCardBackGround;
    throw DriverError("field 'kind' must be pack, face, back or background, not \"" + name + "\"");
}

// The pack is derived, not stored: it is the first entry with a nonzero pack ID whose face, back
// and background all equal the chosen ones. If the player mixes items so that no entry matches all
// three, "pack" stays null.
json Theme() {
    const int face = Contains::CardFaceID(), back = Contains::CardBackID(), background = Contains::ThemeID();
    json pack = nullptr;
    for (const ThemeData& theme : ThemeItems::themeData())
        if (theme.themPackID != 0 && theme.cardFaceID == face && theme.CardBackID == back &&
            theme.themeID == background) {
            pack = theme.themPackID;
            break;
        }
    json answer = {{"face", face}, {"back", back}, {"background", background}, {"pack", pack}};
    if (const ThemePopup* popup = ThemePopup::Current(); popup && popup->isShowwing) {
        json items = json::array();
        for (const ItemsTheme* view : popup->PackViews())
            items.push_back({{"id", view->theme.themPackID}, {"lock", view->LockShown()}});
        for (const ItemCardSlot* view : popup->SlotViews())
            items.push_back({{"id", view->card.cardSlotID}, {"lock", view->LockShown()}});
        // A negative currentTab stands for the packs page and must be tested first, since it would
        // index kTabCaptions out of range.
        answer["dialog"] = {
            {"page", popup->currentTab < 0 ? "packs" : ThemePopup::kTabCaptions[popup->currentTab]},
            {"items", items}};
    }
    return answer;
}

// Yields null while the screen is missing or closed, so a script can tell that from a screen
// without controls. A control without a toggle reads as false.
json Settings() {
    GameSetting* screen = GameSetting::Current();
    if (!screen || !screen->isShow) return nullptr;
    json controls = json::object();
    for (const GameSetting::Control& control : screen->controls)
        controls[control.name] = {{"value", control.toggle && control.toggle->isOn()},
                                  {"locked", screen->IsLocked(control.name)}};
    return {{"controls", controls}, {"orient", Contains::Orient()}};
}

json ThemeCommand(const json& cmd) {
    ThemePopup* popup = ThemePopup::Current();
    if (!popup) throw DriverError("there is no themes dialog (no table scene)");
    if (cmd.contains("show")) {
        TouchEventSystem* touch = TouchEventSystem::Instance();
        if (DriverArgs::Bool(cmd, "show", true)) {
            if (touch) touch->TouchThemeButton();
            // The touch handler reports nothing here, so the dialog's own flag tells whether it
            // opened. A missing touch system ends in this error too, unless the dialog was already
            // open.
            if (!popup->isShowwing) throw DriverError("the themes dialog did not open (no deal in play)");
        } else if (touch) {
            touch->CallThemClose();
        }
        Settle(popup);
    }
    if (cmd.contains("tap")) {
        // Checked after "show" was handled, so {show: false, tap: ...} fails here.
        if (!popup->isShowwing) throw DriverError("the themes dialog is not open");
        const json& tap = DriverArgs::Object(cmd, "tap");
        const std::string kind = KindOf(DriverArgs::String(tap, "kind"));
        const int id = static_cast<int>(DriverArgs::Integer(tap, "id", 0, 1000));
        if (!popup->TapItem(kind, id))
            throw DriverError("there is no such item: " + kind + " " + std::to_string(id));
    }
    return {{"theme", Theme()}};
}

json SettingsCommand(const json& cmd) {
    GameSetting* screen = GameSetting::Current();
    if (!screen) throw DriverError("there is no settings screen (no table scene)");
    if (cmd.contains("show")) {
        if (DriverArgs::Bool(cmd, "show", true)) {
            if (TouchEventSystem* touch = TouchEventSystem::Instance()) touch->TouchSetting();
            if (!screen->isShow) throw DriverError("the settings screen did not open (no deal in play)");
        } else if (screen->isShow) {
            screen->OnHideSetting();
        }
        Settle(screen);
    }
    if (cmd.contains("set")) {
        if (!screen->isShow) throw DriverError("the settings screen is not open");
        const json& set = DriverArgs::Object(cmd, "set");
        // Controls are set one by one, so an error partway leaves the earlier ones changed. The
        // json object iterates in key order, not in the order the script wrote.
        for (auto it = set.begin(); it != set.end(); ++it) {
            if (!it.value().is_boolean()) throw DriverError("control '" + it.key() + "' takes true or false");
            // Looked up before Choose, so that a false from Choose can be reported as a lock and
            // not as an unknown name.
            if (!screen->Find(it.key())) throw DriverError("there is no control '" + it.key() + "'");
            if (!screen->Choose(it.key(), it.value().get<bool>()))
                throw DriverError("control '" + it.key() + "' is locked");
        }
    }
    // Comes after "set", so an error there leaves the orientation untouched.
    if (cmd.contains("orient")) {
        if (!screen->isShow) throw DriverError("the settings screen is not open");
        screen->OnOrientationClick(static_cast<int>(DriverArgs::Integer(cmd, "orient", 0, 2)));
    }
    return {{"settings", Settings()}, {"shown", screen->isShow}};
}

// Runs during static initialization. The && chain stops at the first registration that returns
// false, leaving the later ones out.
const bool registered =
    DriverCommands::Register(
        "theme", ThemeCommand,
        "themes dialog {show}, tap an item {tap: {kind: pack|face|back|background, id}}") &&
    DriverCommands::Register("settings", SettingsCommand,
                             "settings screen {show}, set controls {set: {name: bool}}, {orient: 0..2}") &&
    DriverState::AddProvider("theme", Theme) && DriverState::AddProvider("settings", Settings);

}  // namespace
}  // namespace app
