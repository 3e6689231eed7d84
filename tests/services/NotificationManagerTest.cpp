// The reminders and the review request: the four notifications 1, 3, 7 and 15 days from the
// moment of scheduling with their texts and channel, cancelled when the switch goes off and
// counted again from the moment it comes on, scheduled again at the next start in place of what
// was kept, and a due one shown once when the clock passes it; the review request on a store that
// gives no review information and on one that does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/DataPaths.h"
#include "engine/DateTime.h"
#include "engine/EngineTestSupport.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/RecordingNotifications.h"
#include "engine/ReviewFlow.h"
#include "engine/ScratchDir.h"
#include "progress/Contains.h"
#include "services/NotificationManager.h"
#include "services/ReviewGame.h"

namespace {

using engine::DateTime;

const DateTime kStart = *DateTime::Make(2026, 3, 1, 9, 30, 15);

class NotificationManagerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        engine::DataPaths::SetOverride(scratch.path());
        engine::Prefs::DeleteAll();
        engine::LocalClock::Set(kStart);
        auto center = std::make_unique<engine::RecordingNotifications>();
        recording = center.get();
        engine::NotificationCenter::Install(std::move(center));
    }
    void TearDown() override {
        engine::LocalClock::Reset();
        engine::Prefs::DeleteAll();
        engine::DataPaths::SetOverride({});
    }
    NotificationManager* Make() {
        auto* manager =
            engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
        Step();
        return manager;
    }
    // Due times as texts, in schedule order.
    std::vector<std::string> Due() const {
        std::vector<std::string> due;
        for (const auto& n : recording->Pending()) due.push_back(n.when.ToText());
        return due;
    }
    static std::vector<std::string> DaysFrom(const DateTime& from) {
        std::vector<std::string> due;
        for (int days : {1, 3, 7, 15}) due.push_back(from.AddDays(days).ToText());
        return due;
    }

    ScratchDir scratch;
    engine::RecordingNotifications* recording = nullptr;
};

TEST_F(NotificationManagerTest, TheFourMessagesComeOneThreeSevenAndFifteenDaysFromScheduling) {
    Make();
    EXPECT_EQ(Due(), DaysFrom(kStart));
    const auto pending = recording->Pending();
    ASSERT_EQ(pending.size(), 4u);
    const char* titles[] = {"New interesting challenge!", "Time to relax has arrived!",
                            "We\u2019ve missed you!", "We\u2019ve missed you, so much!"};
    const char* texts[] = {"A New Daily Challenge for you is ready, play it now!",
                           "Let's play solitaire, relax and sharpen your brain.",
                           "Check out our new challenges for you, relax and sharpen your brain.",
                           "Let\u2019s play a solitaire game, relax and sharpen your brain."};
    for (size_t i = 0; i < pending.size(); ++i) {
        EXPECT_EQ(pending[i].title, titles[i]);
        EXPECT_EQ(pending[i].text, texts[i]);
        EXPECT_EQ(pending[i].channel, "channel_id");
    }
    ASSERT_EQ(recording->Channels().size(), 1u);
    EXPECT_EQ(recording->Channels()[0].id, "channel_id");
    EXPECT_EQ(recording->Channels()[0].name, "Default Channel");
    EXPECT_EQ(recording->Channels()[0].description, "Generic notifications");
    EXPECT_EQ(recording->Channels()[0].importance, 4);
}

TEST_F(NotificationManagerTest, OffCancelsAtOnceAndOnCountsFromTheMomentOfSwitching) {
    NotificationManager* manager = Make();
    Contains::SetIsNoti(false);
    manager->ProcessNoti();
    EXPECT_TRUE(recording->Pending().empty());

    const DateTime later = kStart.AddDays(2).AddSeconds(3600);
    engine::LocalClock::Set(later);
    Contains::SetIsNoti(true);
    manager->ProcessNoti();
    EXPECT_EQ(Due(), DaysFrom(later));
}

TEST_F(NotificationManagerTest, TheNextStartSchedulesAgainInPlaceOfWhatWasKept) {
    // What an earlier run left scheduled.
    recording->Schedule({1, kStart.AddDays(-3), "old", "old", "channel_id"});
    recording->Schedule({9, kStart.AddDays(4), "other", "other", "channel_id"});
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        Contains::SetIsNoti(on);
        NotificationManager* manager = Make();
        EXPECT_EQ(Due(), on ? DaysFrom(kStart) : std::vector<std::string>{});
        // Nothing overdue from the earlier run is shown on the way.
        Step(90);
        EXPECT_TRUE(recording->shown.empty());
        engine::GameObject::Destroy(manager->gameObject());
        Step();
    }
}

TEST_F(NotificationManagerTest, ADueOneIsShownOnceWhenTheClockPassesIt) {
    Make();
    // Two seconds before the first reminder; the clock runs on with game time.
    engine::LocalClock::Set(kStart.AddDays(1).AddSeconds(-2));
    Step(60);
    EXPECT_TRUE(recording->shown.empty());
    Step(4 * 60);
    ASSERT_EQ(recording->shown.size(), 1u);
    EXPECT_EQ(recording->shown[0].title, "New interesting challenge!");
    Step(4 * 60);
    EXPECT_EQ(recording->shown.size(), 1u);
    EXPECT_EQ(recording->Pending().size(), 3u);
}

// A store that answers as told.
class FakeReviewFlow : public engine::ReviewFlow {
public:
    FakeReviewFlow(bool info, int error, int* launches) : info_(info), error_(error), launches_(launches) {}
    void RequestReviewInfo(std::function<void(bool)> done) override { done(info_); }
    void LaunchReviewFlow(std::function<void(int)> done) override {
        ++*launches_;
        done(error_);
    }

private:
    bool info_;
    int error_;
    int* launches_;
};

TEST_F(NotificationManagerTest, AReviewRequestLaunchesTheFlowOnlyWithReviewInformation) {
    struct Case {
        bool info;
        int error;
        int launches;
        const char* logged;  // the last line, after "Call review game"
    };
    const Case cases[] = {{false, 0, 0, nullptr}, {true, 0, 1, "error code 0"}, {true, 3, 1, "error code 3"}};
    auto* review = engine::GameObject::Create("ReviewGame")->AddComponent<ReviewGame>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.info) + " " + std::to_string(c.error));
        int launches = 0;
        engine::ReviewFlow::Install(std::make_unique<FakeReviewFlow>(c.info, c.error, &launches));
        engine::Log::TakeLines();
        review->CallReviewGame();
        const auto lines = engine::Log::TakeLines();
        EXPECT_EQ(launches, c.launches);
        ASSERT_EQ(lines.size(), c.logged ? 2u : 1u);
        EXPECT_NE(lines[0].find("Call review game"), std::string::npos);
        if (c.logged) EXPECT_NE(lines[1].find(c.logged), std::string::npos) << lines[1];
    }
    EXPECT_EQ(review->Requests().size(), 3u);
    EXPECT_EQ(review->Requests()[0], kStart.ToText());
}

}  // namespace
