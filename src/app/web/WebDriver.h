// The headless driver reachable from the page's JavaScript: Module.klondikeDriver(line) takes one
// JSON command and returns its one-line JSON answer, the same protocol as --headless. The first
// command holds the browser's frame loop and turns the clock to fixed 1/60 s steps, so frames run
// only when a command asks for them; Module.klondikeDriverRelease() gives the loop back.
// Module.klondikeState() answers the state command without holding the loop (a page can watch
// the game start at its own pace).
#pragma once

#include <functional>

namespace engine {
class App;
}

namespace app {

class WebClock;

class WebDriver {
public:
    // The game and its clock, and how to hold (true) or resume (false) the page's loop.
    static void Install(engine::App& game, WebClock& clock, std::function<void(bool hold)> holdLoop);
};

}  // namespace app
