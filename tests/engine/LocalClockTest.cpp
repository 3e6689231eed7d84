// The local clock service and the reachability service: a set moment runs on with game time
// (whole seconds, across midnight), a pinned one stands, DateTime::Now reads the service; the
// reachability answer is the forced one, else the source's, else reachable; a server's health
// is checked off the game thread and read from its last answer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/App.h"
#include "engine/AppServices.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/LocalClock.h"
#include "engine/PlatformHost.h"
#include "engine/Reachability.h"
#include "engine/ServerHealthReachability.h"

namespace engine {
namespace {

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::Make(y, mo, d, h, mi, s).value();
}

class LocalClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<App>(std::make_unique<NullHost>(), std::make_unique<FixedStepClock>(0.25));
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) app->Iterate();
    }
    std::unique_ptr<App> app;
};

TEST_F(LocalClockTest, ASetMomentRunsOnWithGameTimeInWholeSeconds) {
    Step(3);  // game time does not start at zero when the clock is set
    LocalClock::Set(At(2026, 12, 31, 23, 59, 58));
    EXPECT_EQ(DateTime::Now(), At(2026, 12, 31, 23, 59, 58));
    Step(3);  // 0.75 s
    EXPECT_EQ(DateTime::Now(), At(2026, 12, 31, 23, 59, 58));
    Step(1);  // 1 s
    EXPECT_EQ(DateTime::Now(), At(2026, 12, 31, 23, 59, 59));
    Step(4);
    EXPECT_EQ(DateTime::Now(), At(2027, 1, 1, 0, 0, 0));
    EXPECT_EQ(DateTime::Today(), At(2027, 1, 1));

    // Set again: from the new moment, not from the first one.
    LocalClock::Set(At(2028, 2, 29, 9));
    Step(8);
    EXPECT_EQ(DateTime::Now(), At(2028, 2, 29, 9, 0, 2));
}

TEST_F(LocalClockTest, APinnedMomentStandsAndResetGoesBackToThePlatform) {
    DateTime::SetNowOverride(At(2026, 3, 1, 9));
    Step(20);
    EXPECT_EQ(DateTime::Now(), At(2026, 3, 1, 9));
    EXPECT_TRUE(LocalClock::IsSet());

    LocalClock::SetPlatformSource([] { return At(2030, 5, 5, 5, 5, 5); });
    LocalClock::Reset();
    EXPECT_FALSE(LocalClock::IsSet());
    EXPECT_EQ(DateTime::Now(), At(2030, 5, 5, 5, 5, 5));
}

class FixedAnswer : public IReachability {
public:
    explicit FixedAnswer(bool answer) : answer_(answer) {}
    bool IsReachable() const override { return answer_; }

private:
    bool answer_;
};

TEST_F(LocalClockTest, ReachabilityIsForcedElseTheSourceElseTheEmbeddedServices) {
    EXPECT_TRUE(Reachability::IsReachable());
    Reachability::Install(std::make_unique<FixedAnswer>(false));
    EXPECT_FALSE(Reachability::IsReachable());
    EXPECT_FALSE(AppServices::InternetReachable());
    AppServices::SetInternetReachable(true);  // the old setter forces
    EXPECT_TRUE(Reachability::IsReachable());
    Reachability::Force(std::nullopt);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::Install(nullptr);
    EXPECT_TRUE(Reachability::IsReachable());
}

TEST(ServerHealthReachabilityTest, AnswersFromTheLastCheckWithoutWaitingForOne) {
    std::atomic<bool> healthy{true};
    std::atomic<bool> release{false};
    std::atomic<int> calls{0};
    ServerHealthReachability server(
        [&] {
            ++calls;
            // The first check hangs until the test lets it go: asking meanwhile must not wait.
            while (calls == 1 && !release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return healthy.load();
        },
        std::chrono::milliseconds(1));
    EXPECT_FALSE(server.IsReachable());  // no answer yet
    release = true;
    while (server.Checks() < 1) std::this_thread::yield();
    EXPECT_TRUE(server.IsReachable());
    healthy = false;
    const int seen = server.Checks();
    while (server.Checks() < seen + 2) std::this_thread::yield();
    EXPECT_FALSE(server.IsReachable());
}

}  // namespace
}  // namespace engine
