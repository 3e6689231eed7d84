// The window loop when nothing moves: it sleeps in the host until the next thing due instead of
// waking every frame, and the time it sleeps reaches game time in full (a chosen sleep is not a
// stall). Driven on a fake host whose clock only moves while the loop waits, so nothing sleeps
// for real and every figure is exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/PlatformHost.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace engine {
namespace {

// Wall time passes only in WaitForEvents; a Quit event comes once it reaches quitAt.
class FakeWindowHost : public NullHost {
public:
    explicit FakeWindowHost(double quitAt) : quitAt_(quitAt) {}
    bool PollEvent(InputEvent& out) override {
        if (quitSent_ || now_ < quitAt_) return false;
        quitSent_ = true;
        out = InputEvent::Of(InputEventType::Quit);
        return true;
    }
    void WaitForEvents(double maxSeconds) override {
        waits.push_back(maxSeconds);
        // The quit is the only event: a wait ends at its deadline or when the quit arrives.
        const double untilQuit = quitAt_ - now_;
        now_ += untilQuit > 0 ? std::min(maxSeconds, untilQuit) : maxSeconds;
    }
    double MonotonicSeconds() override { return now_; }

    std::vector<double> waits;

private:
    double quitAt_;
    double now_ = 0;
    bool quitSent_ = false;
};

// A HUD-like clock: counts whole seconds with a one-second repeating call and shows mm:ss.
class SecondsClock : public Component {
public:
    void Start() override {
        InvokeRepeating("tick", 1, 1, [this] { ++seconds; });
    }
    std::string Text() const {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
        return text;
    }
    int seconds = 0;
};

// Records the delta of every frame.
class DeltaLog : public Component {
public:
    void Update() override { deltas.push_back(Time::deltaTime()); }
    std::vector<float> deltas;
};

struct WindowRun {
    explicit WindowRun(double quitAt) {
        auto made = std::make_unique<FakeWindowHost>(quitAt);
        host = made.get();
        app = std::make_unique<App>(std::move(made), std::make_unique<RealClock>());
    }
    FakeWindowHost* host;
    std::unique_ptr<App> app;
};

TEST(IdleLoopTest, AnIdleMinuteWakesOncePerTickAndTheClockReadsOneMinute) {
    WindowRun run(60.5);
    auto* clock = GameObject::Create("clock")->AddComponent<SecondsClock>();
    run.app->Run();
    EXPECT_EQ(clock->Text(), "01:00");
    EXPECT_NEAR(Time::timeAsDouble(), 60.5, 1.0 / 60);
    // Each tick is one frame after a sleep; the first frames (start-up, its drawing) pace at
    // 60 a second. A loop that woke every frame would have waited 3600 times.
    EXPECT_LE(run.app->WaitCount(), 70);
    EXPECT_GE(run.app->WaitCount(), 60);
}

TEST(IdleLoopTest, ASixtySecondSleepAdvancesGameTimeBySixtySeconds) {
    WindowRun run(61);
    auto* log = GameObject::Create("log")->AddComponent<DeltaLog>();
    bool fired = false;
    log->Invoke("late", 60, [&] { fired = true; });
    run.app->Run();
    EXPECT_TRUE(fired);
    // One long sleep, uncapped: the frame after it advanced game time by the whole minute.
    ASSERT_FALSE(run.host->waits.empty());
    double longest = 0;
    for (double w : run.host->waits)
        if (w < IPlatformHost::kWaitForever) longest = std::max(longest, w);
    EXPECT_NEAR(longest, 60 - 2.0 / 60, 1e-3);
    float longestDelta = 0;
    for (float d : log->deltas) longestDelta = std::max(longestDelta, d);
    EXPECT_NEAR(longestDelta, 60 - 2.0 / 60, 1e-3);
    EXPECT_GE(Time::timeAsDouble(), 60);
}

TEST(IdleLoopTest, NothingScheduledWaitsForTheNextEvent) {
    WindowRun run(5);
    run.app->Run();
    ASSERT_FALSE(run.host->waits.empty());
    EXPECT_GE(run.host->waits.back(), IPlatformHost::kWaitForever);
    EXPECT_LE(run.app->WaitCount(), 3);
}

// What the loop may sleep after a frame, for each thing that can be scheduled.
TEST(IdleLoopTest, TheNextFrameIsWantedAsSoonAsSomethingMoves) {
    App app(std::make_unique<NullHost>(), std::make_unique<FixedStepClock>());
    auto* object = GameObject::Create("thing");
    auto* log = object->AddComponent<DeltaLog>();
    app.Iterate();
    app.Iterate();  // the frame after the one that drew
    EXPECT_GE(app.SecondsUntilNextFrame(), IPlatformHost::kWaitForever);

    log->Invoke("later", 2, [] {});
    EXPECT_NEAR(app.SecondsUntilNextFrame(), 2, 1e-6);
    Time::SetTimeScale(0.5f);
    EXPECT_NEAR(app.SecondsUntilNextFrame(), 4, 1e-6);  // half-speed game time: twice the wall time
    Time::SetTimeScale(0);
    EXPECT_GE(app.SecondsUntilNextFrame(), IPlatformHost::kWaitForever);
    Time::SetTimeScale(1);

    log->StartCoroutine([]() -> Routine { co_await WaitSeconds(1); }());
    EXPECT_NEAR(app.SecondsUntilNextFrame(), 1, 1e-6);
    log->StartCoroutine([]() -> Routine { co_await NextFrame(); }());
    EXPECT_EQ(app.SecondsUntilNextFrame(), 0);
    app.Iterate();
    app.Iterate();
    EXPECT_NEAR(app.SecondsUntilNextFrame(), 1 - 2.0 / 60, 1e-5);

    Tweens::Move(object->transform(), Vec3{1, 0, 0}, 0.5f);
    EXPECT_EQ(app.SecondsUntilNextFrame(), 0);  // a running tween: every frame
}

// A count-down kept in Update asks for its frame; the earliest request wins, and once reached
// it no longer holds the loop awake.
TEST(IdleLoopTest, ACountDownInUpdateAsksForItsFrame) {
    App app(std::make_unique<NullHost>(), std::make_unique<FixedStepClock>(0.5));
    app.Iterate();
    app.Iterate();
    EXPECT_GE(app.SecondsUntilNextFrame(), IPlatformHost::kWaitForever);
    App::RequestFrameIn(3);
    App::RequestFrameIn(5);
    EXPECT_NEAR(app.SecondsUntilNextFrame(), 3, 1e-9);
    for (int i = 0; i < 6; ++i) app.Iterate();  // 3 s at 0.5 s a frame
    EXPECT_GE(app.SecondsUntilNextFrame(), IPlatformHost::kWaitForever);
}

// A stall while busy is still capped; a chosen sleep passes in full.
TEST(IdleLoopTest, OnlyAChosenSleepEscapesTheStallCap) {
    struct Case {
        double elapsed, chosenSleep, expected;
    };
    const Case cases[] = {
        {0.010, 0, 0.010},  {5.0, 0, RealClock::kMaxDelta},
        {5.0, 5.0, 5.0},    {5.0, 4.0, 4.0 + RealClock::kMaxDelta},
        {60.0, 60.0, 60.0},
    };
    for (const Case& c : cases) {
        double now = 100;
        RealClock clock([&now] { return now; });
        clock.NextDelta();  // the first frame's nominal step
        now += c.elapsed;
        clock.AddChosenSleep(c.chosenSleep);
        EXPECT_NEAR(clock.NextDelta(), c.expected, 1e-9)
            << c.elapsed << " s, " << c.chosenSleep << " s slept";
        now += 5;
        EXPECT_NEAR(clock.NextDelta(), RealClock::kMaxDelta, 1e-9) << "a sleep counts once";
    }
}

}  // namespace
}  // namespace engine
