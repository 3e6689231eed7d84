// The window host on SDL's offscreen video driver (a real window and renderer, no display):
// the window's size becomes the screen, frames are drawn and saved, and the orientation
// setting turns the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "ScratchDir.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/sdl/SdlHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using engine::Color;
using engine::GameObject;
using engine::Screen;
using engine::ScreenOrientation;
using engine::sdl::SdlHost;
using engine::sdl::SdlWindowOptions;

namespace {

class WindowHostTest : public ::testing::Test {
protected:
    WindowHostTest() {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) previousDriver_ = old;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    ~WindowHostTest() override {
        app_.reset();
        if (previousDriver_) {
            setenv("SDL_VIDEODRIVER", previousDriver_->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
        engine::Resources::SetRoot({});
    }

    // False (the test is skipped) when this SDL has no offscreen driver.
    bool Open(const SdlWindowOptions& options) {
        std::string error;
        auto host = SdlHost::Create(options, &error);
        if (!host) {
            skipReason_ = error;
            return false;
        }
        host_ = host.get();
        app_ = std::make_unique<engine::App>(std::move(host), std::make_unique<engine::FixedStepClock>());
        // The App's fresh engine context is where the resource root has to be set.
        engine::Resources::SetRoot(scratch.path());
        GameObject::Create("Main Camera")->AddComponent<engine::Camera>()->backgroundColor =
            Color(0, 0.5f, 0);
        return true;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app_->Iterate();
    }
    std::string ReadFile(const std::string& name) {
        std::ifstream in(scratch.path() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    ScratchDir scratch;
    SdlHost* host_ = nullptr;
    std::unique_ptr<engine::App> app_;
    std::string skipReason_;

private:
    std::optional<std::string> previousDriver_;
};

TEST_F(WindowHostTest, TheWindowIsTheScreenAndScreenshotsHoldTheLastFrame) {
    if (!Open({})) GTEST_SKIP() << skipReason_;
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    std::string error;
    EXPECT_FALSE(host_->Screenshot((scratch.path() / "none.png").string(), &error)) << "nothing drawn yet";

    auto* canvas = GameObject::Create("Canvas")->AddComponent<engine::ui::Canvas>();
    auto* red =
        GameObject::Create("Red", &canvas->transform())->AddComponent<engine::ui::Image>(Color(1, 0, 0));
    red->rectTransform().Place({0, 1}, {0, 1}, {0, 0}, {540, 960});  // the top-left quarter
    Step();
    ASSERT_TRUE(host_->Screenshot((scratch.path() / "first.png").string(), &error)) << error;
    std::string first = ReadFile("first.png");
    ASSERT_GT(first.size(), 24u);
    EXPECT_EQ(first.substr(1, 3), "PNG");
    EXPECT_EQ(static_cast<unsigned char>(first[18]) << 8 | static_cast<unsigned char>(first[19]), 540);

    // Drawn back over a changed scene, the saved frame hides the change: the next screenshot is
    // the same picture, byte for byte.
    red->SetColor(Color(0, 0, 1));
    auto* over = GameObject::Create("Over")->AddComponent<engine::ui::Canvas>();
    over->SetSortingOrder(10);
    auto* shot = GameObject::Create("Shot", &over->transform())->AddComponent<engine::ui::Image>();
    shot->rectTransform().Stretch();
    shot->SetSprite("first");
    Step();
    ASSERT_TRUE(host_->Screenshot((scratch.path() / "second.png").string(), &error)) << error;
    EXPECT_EQ(ReadFile("second.png"), first);
}

TEST_F(WindowHostTest, TheOrientationSettingTurnsTheWindow) {
    if (!Open({true})) GTEST_SKIP() << skipReason_;
    EXPECT_EQ(Screen::width(), 960);
    EXPECT_EQ(Screen::height(), 540);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Step(5);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    host_->Rotate();  // the desktop key
    Step(40);
    EXPECT_EQ(Screen::width(), 960) << "the automatic setting keeps the turned window";
}

}  // namespace
