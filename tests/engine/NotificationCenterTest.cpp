// The notification schedule every backend shares (replacing by id, cancelling, each due one shown
// once, earliest first) and the desktop backend's kept file: read back by the next start, and a
// damaged one logged and left for an empty schedule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/RecordingNotifications.h"
#include "engine/ScratchDir.h"
#include "engine/sdl/DesktopNotifications.h"

namespace {

using engine::DateTime;
using engine::ScheduledNotification;

DateTime At(int day, int hour = 9) {
    return *DateTime::Make(2026, 3, day, hour);
}

ScheduledNotification Note(int id, DateTime when, const std::string& title = "title") {
    return {id, when, title, "text of " + title, "channel_id"};
}

std::vector<int> Ids(const std::vector<ScheduledNotification>& list) {
    std::vector<int> ids;
    for (const auto& n : list) ids.push_back(n.id);
    return ids;
}

TEST(NotificationCenter, ShowsEachDueOneOnceEarliestFirst) {
    engine::RecordingNotifications center;
    center.Schedule(Note(1, At(4)));
    center.Schedule(Note(2, At(2)));
    center.Schedule(Note(3, At(8)));
    center.Schedule(Note(2, At(3), "again"));  // the same id replaces
    EXPECT_EQ(Ids(center.Pending()), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(center.NextDue(), At(3));

    EXPECT_EQ(center.ShowDue(At(3, 8)), 0);
    EXPECT_EQ(center.ShowDue(At(4)), 2);  // the moment itself is due
    EXPECT_EQ(center.ShowDue(At(5)), 0);
    EXPECT_EQ(Ids(center.shown), (std::vector<int>{2, 1}));
    EXPECT_EQ(center.shown[0].title, "again");

    center.Cancel(3);
    EXPECT_TRUE(center.Pending().empty());
    EXPECT_EQ(center.NextDue(), std::nullopt);
}

class DesktopNotificationsTest : public ::testing::Test {
protected:
    std::filesystem::path File() const {
        return scratch.path() / engine::sdl::DesktopNotifications::kFileName;
    }
    engine::sdl::DesktopNotifications Open() {
        return engine::sdl::DesktopNotifications(File(), [this](const ScheduledNotification& n) {
            shown.push_back(n);
            return true;
        });
    }
    ScratchDir scratch;
    std::vector<ScheduledNotification> shown;
};

TEST_F(DesktopNotificationsTest, TheNextStartReadsTheKeptScheduleAndItsChannel) {
    {
        auto center = Open();
        center.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", 4});
        center.Schedule(Note(1, At(2), "We\u2019ve missed you!"));
        center.Schedule(Note(2, At(4)));
        center.Schedule(Note(3, At(6)));
        center.Cancel(3);
    }
    auto again = Open();
    ASSERT_EQ(again.Pending().size(), 2u);
    EXPECT_EQ(again.Pending()[0], Note(1, At(2), "We\u2019ve missed you!"));
    EXPECT_EQ(again.Pending()[1], Note(2, At(4)));
    ASSERT_EQ(again.Channels().size(), 1u);
    EXPECT_EQ(again.Channels()[0].description, "Generic notifications");

    // One shown is gone from the file too: a third start does not show it again.
    EXPECT_EQ(again.ShowDue(At(3)), 1);
    auto third = Open();
    EXPECT_EQ(Ids(third.Pending()), (std::vector<int>{2}));
    EXPECT_EQ(Ids(shown), (std::vector<int>{1}));
}

TEST_F(DesktopNotificationsTest, ADamagedFileIsLoggedAndLeavesNoSchedule) {
    const std::string damaged[] = {
        "{not json",
        R"({"channels":[],"scheduled":[{"id":1,"when":"tomorrow","title":"t","text":"x","channel":"c"}]})",
        R"({"scheduled":[]})",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        std::ofstream(File()) << text;
        engine::Log::TakeLines();
        auto center = Open();
        EXPECT_TRUE(center.Pending().empty());
        bool logged = false;
        for (const std::string& line : engine::Log::TakeLines())
            logged = logged || line.find("notification schedule") != std::string::npos;
        EXPECT_TRUE(logged);
        // It still keeps what comes next.
        center.Schedule(Note(7, At(9)));
        EXPECT_EQ(Ids(Open().Pending()), (std::vector<int>{7}));
    }
}

// Headless and in CI there is no session bus: the desktop's service is not asked (GLib would
// try to start a bus of its own), one line says so, and what was due is off the schedule.
TEST_F(DesktopNotificationsTest, WithNoSessionBusShowingIsSkippedWithOneLogLine) {
    const char* names[] = {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"};
    std::vector<std::optional<std::string>> kept;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        kept.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        unsetenv(name);
    }
    {
        engine::sdl::DesktopNotifications center(File());
        center.Schedule(Note(1, At(2)));
        center.Schedule(Note(2, At(3)));
        engine::Log::TakeLines();
        EXPECT_EQ(center.ShowDue(At(4)), 2);
        int said = 0;
        for (const std::string& line : engine::Log::TakeLines())
            said += line.find("no desktop notification service") != std::string::npos ? 1 : 0;
        EXPECT_EQ(said, 1);
        EXPECT_TRUE(center.Pending().empty());
    }
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i]) setenv(names[i], kept[i]->c_str(), 1);
}

}  // namespace
