// Screen: host-reported size and the game's screen settings.
#include "engine/Screen.h"

#include "engine/App.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    ScreenState& s = S();
    s.width = width;
    s.height = height;
    s.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    s.current = height >= width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    App::RequestRedraw();
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    S().requested = orientation;
}

void Screen::Reset() {
    S() = ScreenState{};
    App::RequestRedraw();
}

}  // namespace engine
