// The notification backend of hosts with no notification service (the headless driver, the
// tests): the schedule lives in memory and a notification whose time comes is written to the log
// and kept in `shown`, in the order shown.
#pragma once

#include <vector>

#include "engine/NotificationCenter.h"

namespace engine {

class RecordingNotifications : public NotificationCenter {
public:
    std::vector<ScheduledNotification> shown;

protected:
    void Present(const ScheduledNotification& notification) override;
};

}  // namespace engine
