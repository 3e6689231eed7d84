// Screen: host-reported size and the game's screen settings.
#include "engine/Screen.h"

#include "engine/App.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    safeArea_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    current_ = height >= width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    App::RequestRedraw();
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    requested_ = orientation;
}

void Screen::Reset() {
    SetSize(1080, 1920);
    dpi_ = 160;
    requested_ = ScreenOrientation::AutoRotation;
    autorotateToPortrait = true;
    autorotateToPortraitUpsideDown = false;
    autorotateToLandscapeLeft = true;
    autorotateToLandscapeRight = true;
    sleepTimeout = SleepTimeout::kSystemSetting;
    multiTouchEnabled = false;
    targetFrameRate = 60;
}

}  // namespace engine
