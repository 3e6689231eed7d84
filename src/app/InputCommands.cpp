// Driver commands that act as the player and the device: pointer, tap, key, press, and the
// window's resize, focus and pause. They go through the same event queue as the window's events
// (App::PushEvent), and each event is followed by one frame so it has been delivered when the
// answer comes.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/HeadlessDriver.h"
#include "engine/App.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputEvent.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

using engine::InputEvent;
using engine::InputEventType;

// Each handler reads its arguments, turns them into input events, hands them to Send one at a time
// and answers with Timing, read after the last frame has run. Send needs both a current App and a
// current driver, and throws before queuing anything when either is missing. Press and release are
// separate Sends, so the game sees them in successive frames. Press goes furthest: it picks a
// button by caption, checks that a raycast at its centre reaches it, and only then sends the same
// two events as Tap.
void Send(const InputEvent& e) {
    engine::App* game = engine::App::Current();
    HeadlessDriver* driver = HeadlessDriver::Current();
    if (!game || !driver) throw DriverError("no game is running");
    game->PushEvent(e);
    driver->StepFrames(1);
}

// Called after Send, so the frame number includes the frames the command itself ran. Without a
// driver both values are 0.
nlohmann::json Timing() {
    HeadlessDriver* driver = HeadlessDriver::Current();
    return {{"time", driver ? driver->Time() : 0.0}, {"frame", driver ? driver->Frame() : 0}};
}

engine::Vec2 Point(const nlohmann::json& cmd) {
    // Far beyond any screen; refused before the cast to float, which a huge double overflows.
    constexpr double kMax = 1e6;
    return {static_cast<float>(DriverArgs::Number(cmd, "x", -kMax, kMax)),
            static_cast<float>(DriverArgs::Number(cmd, "y", -kMax, kMax))};
}

nlohmann::json Pointer(const nlohmann::json& cmd) {
    const std::string type = DriverArgs::String(cmd, "type");
    // Left unset on purpose of the branches below: each one assigns it or throws, so it has a
    // value when Send is reached.
    InputEventType kind;
    if (type == "down") {
        kind = InputEventType::PointerDown;
    } else if (type == "move") {
        kind = InputEventType::PointerMove;
    } else if (type == "up") {
        kind = InputEventType::PointerUp;
    } else {
        throw DriverError("field 'type' must be down, move or up, not '" + type + "'");
    }
    // Point is evaluated before Send is entered, so a refused coordinate leaves no event in the
    // queue and no frame run.
    Send(InputEvent::Pointer(kind, Point(cmd)));
    return Timing();
}

nlohmann::json Tap(const nlohmann::json& cmd) {
    // Read once so the press and the release share one position; the two Sends normally move the
    // frame count on by 2.
    const engine::Vec2 p = Point(cmd);
    Send(InputEvent::Pointer(InputEventType::PointerDown, p));
    Send(InputEvent::Pointer(InputEventType::PointerUp, p));
    return Timing();
}

// Key names as the driver takes them; single printable characters stand for themselves.
int KeyCode(std::string name) {
    // Works on the by-value copy, so the caller's text keeps its case for the error message. The
    // unsigned char parameter matters because tolower is undefined for negative char values. As a
    // result "A" and "a" give the same code.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    struct Named {
        const char* name;
        int code;
    };
    static const Named kNames[] = {
        {"escape", engine::Keys::kEscape}, {"return", engine::Keys::kReturn},
        {"enter", engine::Keys::kReturn},  {"space", engine::Keys::kSpace},
        {"tab", engine::Keys::kTab},       {"backspace", engine::Keys::kBackspace},
        {"delete", engine::Keys::kDelete}, {"left", engine::Keys::kLeft},
        {"right", engine::Keys::kRight},   {"up", engine::Keys::kUp},
        {"down", engine::Keys::kDown},
    };
    for (const auto& n : kNames)
        if (name == n.name) return n.code;
    // f1 to f12; longer digit runs ("f99999999999999999999") are simply unknown keys.
    if ((name.size() == 2 || name.size() == 3) && name[0] == 'f' &&
        std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        // The length test above allows at most two digits, so n stays at or below 99 and cannot
        // overflow.
        int n = 0;
        for (size_t i = 1; i < name.size(); ++i) n = n * 10 + (name[i] - '0');
        // For "f12" n goes 1, then 12, giving kF1 + 11; this relies on the function key codes
        // being consecutive. "f0" and "f13" fall through and end as unknown.
        if (n >= 1 && n <= 12) return engine::Keys::kF1 + n - 1;
    }
    // The character's own code is the key code, after lowercasing. A lone "f" gets here because
    // the function key test needs at least two characters.
    if (name.size() == 1 && std::isprint(static_cast<unsigned char>(name[0]))) return name[0];
    // Zero is the mark for an unknown name, which Key turns into an error.
    return 0;
}

nlohmann::json Key(const nlohmann::json& cmd) {
    const std::string name = DriverArgs::String(cmd, "key");
    // Back is an event type of its own, with no key code and no release, so it takes one frame
    // where other keys take two. It is compared as typed, before KeyCode's lowercasing.
    if (name == "back") {
        Send(InputEvent::Of(InputEventType::Back));
        return Timing();
    }
    const int code = KeyCode(name);
    if (code == 0)
        throw DriverError("unknown key '" + name +
                          "' (back, escape, return, space, tab, arrows, f1-f12 or one character)");
    // The frame between the two events lets the game see the key held down before it is released.
    Send(InputEvent::KeyEvent(code, true));
    Send(InputEvent::KeyEvent(code, false));
    return Timing();
}

nlohmann::json Resize(const nlohmann::json& cmd) {
    // The same bounds as --size: below them nothing is legible, above them surfaces get huge.
    const int64_t width = DriverArgs::Integer(cmd, "width", 64, 8192);
    const int64_t height = DriverArgs::Integer(cmd, "height", 64, 8192);
    // The narrowing to int loses nothing, as both values are at most 8192.
    Send(InputEvent::ResizeEvent(static_cast<int>(width), static_cast<int>(height)));
    nlohmann::json answer = Timing();
    // Read back from the screen after the frame, so the answer gives the size in effect, not an
    // echo of the request.
    answer["width"] = engine::Screen::width();
    answer["height"] = engine::Screen::height();
    return answer;
}

nlohmann::json Focus(const nlohmann::json& cmd) {
    // Without the field the command means gaining focus; losing it has to be asked for with false.
    Send(InputEvent::Of(InputEventType::FocusChanged, DriverArgs::Bool(cmd, "focused", true)));
    return Timing();
}

nlohmann::json Pause(const nlohmann::json& cmd) {
    // Without the field the command means going to the background; coming back needs an explicit
    // false.
    Send(InputEvent::Of(InputEventType::PauseChanged, DriverArgs::Bool(cmd, "paused", true)));
    return Timing();
}

// Higher canvases first, then later ones in draw order: the button a finger would reach.
int CanvasRank(engine::ui::Canvas* canvas) {
    const auto order = engine::ui::Canvas::AllInDrawOrder();
    auto it = std::find(order.begin(), order.end(), canvas);
    // The position in draw order is the rank, so a canvas drawn later ranks higher. A null or
    // unlisted canvas gets -1, below every listed one.
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

nlohmann::json Press(const nlohmann::json& cmd) {
    const std::string caption = DriverArgs::String(cmd, "caption");
    engine::ui::Button* best = nullptr;
    // One below CanvasRank's lowest result, so a matching button without a known canvas can still
    // be chosen when nothing better exists.
    int bestRank = -2;
    std::vector<std::string> seen;
    for (engine::ui::Button* button : engine::ui::Button::All()) {
        // Hidden and greyed buttons are passed over before their caption is read, so they are also
        // left out of the list in the error.
        if (!button->gameObject()->activeInHierarchy() || !button->IsInteractable()) continue;
        const std::string text = button->caption();
        if (text != caption) {
            // Collects the other captions once each, in the order met, to tell the script what it
            // could have pressed.
            if (!text.empty() && std::find(seen.begin(), seen.end(), text) == seen.end())
                seen.push_back(text);
            continue;
        }
        auto* rect = button->gameObject()->GetComponent<engine::ui::RectTransform>();
        const int rank = CanvasRank(rect ? rect->canvas() : nullptr);
        // With >= a later button wins a tie: matches ranked 1, 0 and 1 end with the third.
        if (rank >= bestRank) {
            best = button;
            bestRank = rank;
        }
    }
    if (!best) {
        std::string list;
        for (const auto& s : seen) list += (list.empty() ? "" : ", ") + s;
        throw DriverError("no button '" + caption +
                          "' can be pressed (buttons: " + (list.empty() ? "none" : list) + ")");
    }
    auto* rect = best->gameObject()->GetComponent<engine::ui::RectTransform>();
    if (!rect) throw DriverError("button '" + caption + "' has no rect to tap");
    const engine::Vec2 centre = rect->ScreenCenter();
    // Tapped like a finger would, so a dialog over the button stops it as it stops the player.
    engine::GameObject* hit = engine::EventSystem::Raycast(centre);
    // The hit may be a part of the button, so belonging to its hierarchy is enough. The test
    // precedes both events, so a covered button gets neither and the thing covering it is not
    // tapped instead.
    if (!hit || !hit->transform().IsChildOf(&best->transform()))
        throw DriverError("button '" + caption + "' is covered by '" +
                          (hit ? hit->name : std::string("nothing")) + "'");
    Send(InputEvent::Pointer(InputEventType::PointerDown, centre));
    Send(InputEvent::Pointer(InputEventType::PointerUp, centre));
    nlohmann::json answer = Timing();
    answer["pressed"] = caption;
    // The point tapped, in the same screen coordinates that the tap and pointer commands take.
    answer["x"] = centre.x;
    answer["y"] = centre.y;
    return answer;
}

// Evaluated during static initialisation, which is what puts these commands in the registry. A
// false result ends the && chain and skips the registrations after it.
const bool registered =
    DriverCommands::Register("pointer", Pointer,
                             "one pointer event {type: down|move|up} at {x},{y} screen pixels") &&
    DriverCommands::RegisterDefault("tap", Tap, "press and release at {x},{y} screen pixels") &&
    DriverCommands::Register("key", Key, "press and release {key}: back, escape, f2, a, …") &&
    DriverCommands::RegisterDefault("press", Press,
                                    "tap the topmost interactable button whose caption is {caption}") &&
    DriverCommands::Register("resize", Resize, "resize the screen to {width} x {height} pixels") &&
    DriverCommands::Register("focus", Focus, "the window gains ({focused}: true) or loses focus") &&
    DriverCommands::Register("pause", Pause,
                             "the game goes to the background ({paused}: true) or comes back");

}  // namespace
}  // namespace app
