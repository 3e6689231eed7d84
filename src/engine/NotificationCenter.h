// The platform's local notifications as the game uses them: channels, and one-off notifications
// scheduled for a local date and time. This base keeps the schedule in memory and, when asked
// with the time now, shows every notification whose time has come exactly once and forgets it;
// a backend decides how a notification is shown (Present) and where the schedule is kept
// (Changed). The one in use is the running App's host's (NotificationCenter::Current); a host
// with none gets the recording backend, so the headless driver and the tests can read what
// would have been shown.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 4;  // high
};

struct ScheduledNotification {
    int id = 0;
    DateTime when;
    std::string title;
    std::string text;
    std::string channel;
    bool operator==(const ScheduledNotification&) const = default;
};

class NotificationCenter {
public:
    virtual ~NotificationCenter() = default;

    // Registering a channel again replaces it.
    void RegisterChannel(const NotificationChannel& channel);
    // A notification of an id already scheduled replaces it.
    void Schedule(const ScheduledNotification& notification);
    void Cancel(int id);
    void CancelAll();

    // What is still to come, earliest first.
    std::vector<ScheduledNotification> Pending() const;
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    // The earliest time still to come, if any.
    std::optional<DateTime> NextDue() const;
    // Shows (Present) every notification due at `now`, earliest first, and drops it from the
    // schedule; returns how many were due.
    int ShowDue(const DateTime& now);

    // The running App's host's center, made on first use in the engine context; the recording
    // backend when the host has none.
    static NotificationCenter& Current();
    // Replaces the current center (tests, a port); nullptr returns to the host's on next use.
    static void Install(std::unique_ptr<NotificationCenter> center);

protected:
    // Shows one notification whose time has come.
    virtual void Present(const ScheduledNotification& notification) = 0;
    // Called after every change to the schedule or the channels (a backend that keeps them on
    // disk writes them here).
    virtual void Changed() {}
    // For a backend that loads a kept schedule: sets it without calling Changed.
    void Restore(std::vector<ScheduledNotification> schedule, std::vector<NotificationChannel> channels);

private:
    std::vector<ScheduledNotification> schedule_;
    std::vector<NotificationChannel> channels_;
};

}  // namespace engine
