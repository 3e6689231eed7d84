// Driver commands and state on the screen's layout: safearea (sets the safe area a phone's
// notch or system bars would leave), uielements (what the topmost screen shows, with screen
// rectangles, for layout checks) and the state field "layout" (orientation, shape class, hand,
// safe area).
#include <nlohmann/json.hpp>
#include <string>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverState.h"
#include "app/HeadlessDriver.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/UiElements.h"
#include "progress/Contains.h"
#include "ui/DialogPopup.h"
#include "ui/HudSystem.h"
#include "ui/MutilResolution.h"

namespace app {
namespace {

nlohmann::json RectJson(const engine::Rect& r) {
    return {{"x", r.x}, {"y", r.y}, {"w", r.width}, {"h", r.height}};
}

nlohmann::json LayoutJson() {
    const bool portrait = MutilResolution::IsPortraitView();
    return {{"orientation", portrait ? "portrait" : "landscape"},
            {"shape", MutilResolution::Ratio()},
            {"hand", Contains::IsRightHanded() ? "right" : "left"},
            {"width", engine::Screen::width()},
            {"height", engine::Screen::height()},
            {"safeArea", RectJson(engine::Screen::safeArea())}};
}

nlohmann::json SafeAreaCommand(const nlohmann::json& cmd) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // Without a field the safe area is the whole screen again.
    const int x = DriverArgs::Integer(cmd, "x", 0, w - 1, 0);
    const int y = DriverArgs::Integer(cmd, "y", 0, h - 1, 0);
    const int width = DriverArgs::Integer(cmd, "w", 1, w - x, w - x);
    const int height = DriverArgs::Integer(cmd, "h", 1, h - y, h - y);
    engine::Screen::SetSafeArea({static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                 static_cast<float>(height)});
    if (HeadlessDriver* driver = HeadlessDriver::Current()) driver->StepFrames(1);
    return {{"layout", LayoutJson()}};
}

// The topmost screen: the last dialog opened, else the table's HUD.
const engine::Transform* TopScreen(std::string& name) {
    const std::vector<DialogPopup*> open = DialogPopup::OpenDialogs();
    if (!open.empty() && open.back()->root) {
        name = open.back()->gameObject()->name;
        return open.back()->root;
    }
    if (HudSystem* hud = HudSystem::Instance()) {
        name = "HUD";
        return &hud->transform();
    }
    return nullptr;
}

nlohmann::json UiElementsCommand(const nlohmann::json& cmd) {
    // The texts' sizes are those of the last drawing: draw the frame as it stands.
    engine::App::RequestRedraw();
    if (HeadlessDriver* driver = HeadlessDriver::Current()) driver->StepFrames(1);
    if (engine::App* game = engine::App::Current()) game->Host().DrawPending();
    std::string name = DriverArgs::String(cmd, "root", "");
    const engine::Transform* root = nullptr;
    if (!name.empty()) {
        // A screen that is not a dialog (a full-screen page of its own), by its object's name.
        engine::GameObject* object = engine::GameObject::Find(name);
        if (!object || !object->activeInHierarchy()) throw DriverError("no object '" + name + "' is shown");
        root = &object->transform();
    } else {
        root = TopScreen(name);
    }
    if (!root) throw DriverError("no screen is shown yet");
    nlohmann::json elements = nlohmann::json::array();
    for (const engine::ui::UiElement& e : engine::ui::UiElements::Collect(*root)) {
        nlohmann::json item = {
            {"kind", e.kind == engine::ui::UiElement::Kind::Interactive ? "button" : "text"},
            {"path", e.path},
            {"label", e.label},
            {"rect", RectJson(e.screenRect)},
            {"clipped", e.clipped}};
        if (e.kind == engine::ui::UiElement::Kind::Text) {
            item["box"] = {e.box.x, e.box.y};
            item["drawn"] = {e.drawn.x, e.drawn.y};
            item["overflows"] = e.Overflows();
        }
        elements.push_back(std::move(item));
    }
    return {{"screen", name}, {"layout", LayoutJson()}, {"elements", std::move(elements)}};
}

const bool registered =
    DriverCommands::Register("safearea", SafeAreaCommand,
                             "set the safe area to {x, y, w, h} screen pixels (none: the whole screen)") &&
    DriverCommands::Register("uielements", UiElementsCommand,
                             "the topmost screen's buttons and texts with their screen rectangles") &&
    DriverState::AddProvider("layout", [] { return LayoutJson(); });

}  // namespace
}  // namespace app
