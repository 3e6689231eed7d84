// The real game in its window loop, left alone for a minute: the loop sleeps between the clock's
// ticks instead of waking every frame, and the time it sleeps still reaches the game in full, so
// the HUD's clock reads 01:00 after a minute. The window is a fake host whose wall clock moves
// only while the loop waits, so the minute passes without sleeping.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/GameMain.h"
#include "core/TableEvents.h"
#include "engine/App.h"
#include "engine/DataPaths.h"
#include "engine/PlatformHost.h"
#include "engine/Time.h"
#include "flow/GameManager.h"
#include "ui/HudSystem.h"

namespace {

constexpr double kGiveUpAt = 600;  // seconds of fake wall time

// What the window saw; it outlives the host, which dies with the game.
struct Observed {
    std::optional<double> clockStartedAt, shownAt;
    double gameTimeAtStart = 0, gameTimeShown = 0;
    int waits = 0, waitsAtStart = 0, waitsShown = 0;
};

// Once the table is dealt it starts the game's clock as a first card move would, then waits
// for the HUD to show 01:00 and closes the window.
class IdleWindowHost : public engine::NullHost {
public:
    IdleWindowHost(int width, int height, Observed& seen) : NullHost(width, height), seen_(seen) {}

    bool PollEvent(engine::InputEvent& out) override {
        if (quitSent_) return false;
        const GameManager* manager = GameManager::Instance();
        if (!seen_.clockStartedAt && manager && manager->IsGameReady() && HudSystem::Instance()) {
            TableEvents::Raise(&TableEvents::clockStart);
            seen_.clockStartedAt = now_;
            seen_.gameTimeAtStart = engine::Time::timeAsDouble();
            seen_.waitsAtStart = seen_.waits;
        }
        const bool shown = seen_.clockStartedAt && HudSystem::Instance()->TimeText() == "01:00";
        if (!shown && now_ < kGiveUpAt) return false;
        if (shown) {
            seen_.shownAt = now_;
            seen_.gameTimeShown = engine::Time::timeAsDouble();
            seen_.waitsShown = seen_.waits;
        }
        quitSent_ = true;
        out = engine::InputEvent::Of(engine::InputEventType::Quit);
        return true;
    }
    void WaitForEvents(double maxSeconds) override {
        ++seen_.waits;
        now_ += std::min(maxSeconds, kGiveUpAt);
    }
    double MonotonicSeconds() override { return now_; }

private:
    Observed& seen_;
    double now_ = 0;
    bool quitSent_ = false;
};

TEST(IdleClockTest, TheHudClockReadsOneMinuteAfterAnIdleMinuteOfSleeping) {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("klondike-idle-clock-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    Observed seen;
    auto makeHost = [&seen](bool headless, int w, int h,
                            std::string*) -> std::unique_ptr<engine::IPlatformHost> {
        EXPECT_FALSE(headless);
        return std::make_unique<IdleWindowHost>(w, h, seen);
    };
    std::istringstream in;
    std::ostringstream out, err;
    const int code =
        app::GameMain::Run({"--data-dir", dataDir.string(), "--seed", "3"}, makeHost, in, out, err);
    engine::DataPaths::SetOverride({});
    std::filesystem::remove_all(dataDir);

    EXPECT_EQ(code, 0) << err.str();
    ASSERT_TRUE(seen.clockStartedAt) << "the table was never dealt";
    ASSERT_TRUE(seen.shownAt) << "the HUD clock never read 01:00";
    // The clock's ticks and the HUD's refresh each run once a second, a fraction apart.
    const double wall = *seen.shownAt - *seen.clockStartedAt;
    EXPECT_GE(wall, 59.0);
    EXPECT_LE(wall, 61.0);
    // Game time kept up with the wall clock across every sleep.
    EXPECT_NEAR(seen.gameTimeShown - seen.gameTimeAtStart, wall, 0.1);
    // A few wakes a second (the two ticks, each with the frame after its drawing), not 60.
    const int waits = seen.waitsShown - seen.waitsAtStart;
    EXPECT_LE(waits, 5 * 61) << waits << " waits";
}

}  // namespace
