// The in-memory schedule shared by every notification backend, and the current center.
#include "engine/NotificationCenter.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/EngineContext.h"
#include "engine/PlatformHost.h"
#include "engine/RecordingNotifications.h"

namespace engine {
namespace {

// Held in the engine context, which owns the center through this pointer; null until Current first
// makes one or Install puts one in.
struct CenterState {
    std::unique_ptr<NotificationCenter> center;
};

}  // namespace

void NotificationCenter::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
    Changed();
}

void NotificationCenter::Schedule(const ScheduledNotification& notification) {
    // Removing the old entry first keeps one entry per id, and the new one then sorts behind
    // others of the same moment: with 1 and 2 both at 9:00, scheduling 1 again gives 2, 1.
    std::erase_if(schedule_, [&](const ScheduledNotification& n) { return n.id == notification.id; });
    schedule_.push_back(notification);
    // Stable: two at the same moment keep the order they were scheduled in.
    std::stable_sort(
        schedule_.begin(), schedule_.end(),
        [](const ScheduledNotification& a, const ScheduledNotification& b) { return a.when < b.when; });
    Changed();
}

void NotificationCenter::Cancel(int id) {
    // An id that is not scheduled leaves everything as it was, so Changed is not called.
    if (std::erase_if(schedule_, [&](const ScheduledNotification& n) { return n.id == id; }) > 0) Changed();
}

void NotificationCenter::CancelAll() {
    if (schedule_.empty()) return;
    schedule_.clear();
    Changed();
}

std::vector<ScheduledNotification> NotificationCenter::Pending() const {
    return schedule_;
}

std::optional<DateTime> NotificationCenter::NextDue() const {
    if (schedule_.empty()) return std::nullopt;
    // The front is the earliest because Schedule and Restore both leave the list sorted by time.
    return schedule_.front().when;
}

int NotificationCenter::ShowDue(const DateTime& now) {
    std::vector<ScheduledNotification> due;
    // The sorted order lets this stop at the first later entry. With 8:00, 9:00 and 10:00
    // scheduled, a call at 9:00 takes two and leaves the last.
    while (!schedule_.empty() && schedule_.front().when <= now) {
        due.push_back(schedule_.front());
        schedule_.erase(schedule_.begin());
    }
    if (due.empty()) return 0;
    // Off the schedule before it shows, so a backend that fails to show cannot show it twice.
    Changed();
    // Runs over the local copy, so a Present that schedules or cancels does not disturb this loop.
    for (const ScheduledNotification& n : due) Present(n);
    return static_cast<int>(due.size());
}

void NotificationCenter::Restore(std::vector<ScheduledNotification> schedule,
                                 std::vector<NotificationChannel> channels) {
    schedule_ = std::move(schedule);
    // Sorted again because NextDue and ShowDue look only at the front.
    std::stable_sort(
        schedule_.begin(), schedule_.end(),
        [](const ScheduledNotification& a, const ScheduledNotification& b) { return a.when < b.when; });
    channels_ = std::move(channels);
}

NotificationCenter& NotificationCenter::Current() {
    CenterState& state = EngineContext::Current().Get<CenterState>();
    if (!state.center) {
        // The host is asked first; without an App, or when it returns null, the recording backend
        // steps in. Whichever is made stays until Install replaces it.
        if (App* app = App::Current()) state.center = app->Host().OpenNotifications();
        if (!state.center) state.center = std::make_unique<RecordingNotifications>();
    }
    return *state.center;
}

void NotificationCenter::Install(std::unique_ptr<NotificationCenter> center) {
    // Destroys the center held before, so a reference from Current must not be used after this.
    EngineContext::Current().Get<CenterState>().center = std::move(center);
}

}  // namespace engine
