// The frame loop: renders only when something changed, resize and quit handling, game time.
#include <functional>

#include "EngineTestSupport.h"
#include "engine/Routine.h"
#include "engine/Screen.h"
#include "engine/Tween.h"

namespace {
using engine::GameObject;
using engine::InputEvent;
using engine::InputEventType;

// Steps the application a known number of frames on the headless fixture and compares how many of
// them rendered, how far game time moved and what the screen reports. Renders are measured as the
// difference of a running counter, so one test can take several measurements without resetting
// anything. Input is pushed as events and takes effect on the next stepped frame. Sixty frames
// make one second here, which is where the expected times and render counts come from.
class AppTest : public enginetest::EngineTest {
protected:
    int RendersOver(int frames) {
        const int64_t before = app.RenderCount();
        Step(frames);
        return static_cast<int>(app.RenderCount() - before);
    }
};

class Idle : public engine::Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

TEST_F(AppTest, AnIdleTableCostsNoRenderButStillUpdates) {
    auto* idle = GameObject::Create("table")->AddComponent<Idle>();
    EXPECT_EQ(RendersOver(1), 1);  // the first frame always draws
    EXPECT_EQ(RendersOver(60), 0);
    EXPECT_EQ(idle->updates, 61);
}

TEST_F(AppTest, ChangesAskForExactlyTheRendersTheyNeed) {
    GameObject* card = GameObject::Create("card");
    // Uses up the first frame, which draws in any case, so that the first case is not charged for
    // it.
    Step(1);
    struct Case {
        const char* name;
        std::function<void()> change;
        int renders;
    };
    // The cases run in order on the same card and build on each other: "same position again" costs
    // nothing only because "move" ran before it. The tween lasts 0.5 s, 30 frames at 60 per
    // second, so it ends within the 40 frames stepped for each case.
    const Case cases[] = {
        {"move",
         [&] {
             card->transform().SetPosition({1, 2, 0});
         },
         1},
        {"same position again",
         [&] {
             card->transform().SetPosition({1, 2, 0});
         },
         0},
        {"deactivate", [&] { card->SetActive(false); }, 1},
        {"create", [&] { GameObject::Create("new"); }, 1},
        {"resize", [&] { app.PushEvent(InputEvent::ResizeEvent(1920, 1080)); }, 1},
        {"pointer",
         [&] {
             app.PushEvent(InputEvent::Pointer(InputEventType::PointerDown, {5, 5}));
         },
         1},
        {"tween",
         [&] {
             engine::Tweens::Scale(card->transform(), {2, 2, 2}, 0.5f);
         },
         30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(RendersOver(40), c.renders);
    }
}

TEST_F(AppTest, ResizeUpdatesTheScreenAndItsOrientation) {
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
    app.PushEvent(InputEvent::ResizeEvent(1920, 1080));
    Step(1);
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_EQ(engine::Screen::height(), 1080);
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
}

TEST_F(AppTest, RunEndsOnQuitAfterThatFrame) {
    class QuitsOnFrameThree : public engine::Component {
    public:
        void Update() override {
            // Quit is asked for in the middle of frame 3, and that frame is still finished: the
            // count is 3 and the time 3/60 s.
            if (engine::Time::frameCount() == 3) engine::App::Current()->Quit();
        }
    };
    GameObject::Create("q")->AddComponent<QuitsOnFrameThree>();
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.FrameCount(), 3);
    EXPECT_NEAR(engine::Time::timeAsDouble(), 3.0 / 60, 1e-12);
}

TEST_F(AppTest, TimeScaleZeroFreezesGameTimeButNotUnscaledTime) {
    Step(6);
    engine::Time::SetTimeScale(0);
    Step(6);
    // Game time stays at 6/60 = 0.1 s while unscaled time runs on to 12/60 = 0.2 s.
    EXPECT_NEAR(engine::Time::time(), 0.1f, 1e-6);
    EXPECT_NEAR(engine::Time::unscaledTime(), 0.2f, 1e-6);
    EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
}

TEST(ClockTest, RealClockCapsAStall) {
    engine::RealClock clock;
    EXPECT_NEAR(clock.NextDelta(), 1.0 / 60, 1e-12);
    // The time between two calls depends on the machine, so only its bounds are checked.
    const double d = clock.NextDelta();
    EXPECT_GE(d, 0);
    EXPECT_LE(d, engine::RealClock::kMaxDelta);
}

}  // namespace
