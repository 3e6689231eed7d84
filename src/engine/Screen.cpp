// Screen: host-reported size and the game's screen settings.
#include "engine/Screen.h"

#include "engine/App.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    ScreenState& s = S();
    // Counted even when the size is the same as before, unlike the two setters below, which return
    // early on an equal value.
    ++s.changes;
    s.width = width;
    s.height = height;
    s.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    // A square such as 1080x1080 counts as Portrait. This overwrites an orientation set earlier,
    // so a host that knows the rotation calls SetCurrentOrientation after SetSize.
    s.current = height >= width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    App::RequestRedraw();
}

void Screen::SetSafeArea(Rect area) {
    ScreenState& s = S();
    if (s.safeArea == area) return;
    s.safeArea = area;
    ++s.changes;
    App::RequestRedraw();
}

void Screen::SetCurrentOrientation(ScreenOrientation orientation) {
    ScreenState& s = S();
    if (s.current == orientation) return;
    s.current = orientation;
    ++s.changes;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    S().requested = orientation;
}

void Screen::Reset() {
    // Carried across the replacement so the count keeps growing: after 7 it reads 8, and layouts
    // made for 7 are redone.
    const unsigned changes = S().changes;
    S() = ScreenState{};
    S().changes = changes + 1;
    App::RequestRedraw();
}

}  // namespace engine
