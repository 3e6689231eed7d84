// The JavaScript driver's two exported calls over one HeadlessDriver.
#include "app/web/WebDriver.h"

#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include "app/HeadlessDriver.h"
#include "app/web/WebClock.h"
#include "engine/App.h"
#include "engine/AppServices.h"
#include "engine/Time.h"

namespace app {
namespace {

// One shared state for Install and the exported calls. The driver is made by the first call that
// needs it, and held stays true from the first command until a release.
struct Bridge {
    engine::App* game = nullptr;
    WebClock* clock = nullptr;
    std::function<void(bool)> holdLoop;
    std::unique_ptr<HeadlessDriver> driver;
    bool held = false;
    std::string answer;  // the last answer, alive until the next call reads it
};

Bridge& TheBridge() {
    static Bridge bridge;
    return bridge;
}

// Builds the driver once and keeps it across releases. The hooks read the game through the bridge,
// a function static, so the captured reference stays valid after this returns.
void Make(Bridge& b) {
    if (b.driver) return;
    HeadlessDriver::Hooks hooks;
    hooks.step = [&b] { b.game->Iterate(); };
    hooks.time = [] { return engine::Time::timeAsDouble(); };
    hooks.quitting = [&b] { return b.game->QuitRequested() || engine::AppServices::QuitRequested(); };
    hooks.frameSeconds = WebClock::kFixedStep;
    b.driver = std::make_unique<HeadlessDriver>(hooks);
}

// The held flag lets only the first command after a release switch the clock and pause the loop.
void Hold(Bridge& b) {
    if (b.held) return;
    b.held = true;
    b.clock->SetFixed(true);
    if (b.holdLoop) b.holdLoop(true);
}

}  // namespace

// Stores bare addresses, so game and clock must outlive every later call from the page.
void WebDriver::Install(engine::App& game, WebClock& clock, std::function<void(bool hold)> holdLoop) {
    Bridge& b = TheBridge();
    b.game = &game;
    b.clock = &clock;
    b.holdLoop = std::move(holdLoop);
}

}  // namespace app

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* klondike_driver(const char* line) {
    app::Bridge& b = app::TheBridge();
    if (!b.game) return R"({"ok":false,"error":"the game has not started yet"})";
    app::Make(b);
    app::Hold(b);
    // A null line is handled as an empty one, and a command without an answer comes back as the
    // JSON text null.
    std::optional<nlohmann::json> answer = b.driver->HandleLine(line ? line : "");
    b.answer = answer ? app::HeadlessDriver::Serialise(*answer) : std::string("null");
    return b.answer.c_str();
}

// The state answer while the browser keeps running the frames: it runs none itself.
EMSCRIPTEN_KEEPALIVE const char* klondike_driver_peek() {
    app::Bridge& b = app::TheBridge();
    if (!b.game) return R"({"ok":false,"error":"the game has not started yet"})";
    // No Hold here: clock and loop stay as they are, held or not.
    app::Make(b);
    std::optional<nlohmann::json> answer = b.driver->HandleLine(R"({"cmd":"state"})");
    b.answer = answer ? app::HeadlessDriver::Serialise(*answer) : std::string("null");
    return b.answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void klondike_driver_release() {
    app::Bridge& b = app::TheBridge();
    // Without a matching hold nothing is resumed.
    if (!b.held) return;
    b.held = false;
    b.clock->SetFixed(false);
    if (b.holdLoop) b.holdLoop(false);
}
}
