// The recording notification backend.
#include "engine/RecordingNotifications.h"

#include "engine/Log.h"

namespace engine {

// Logs the id and title, then appends a copy to `shown`, which nothing here trims or clears.
void RecordingNotifications::Present(const ScheduledNotification& notification) {
    Log::Info("notification " + std::to_string(notification.id) + " shown: " + notification.title);
    shown.push_back(notification);
}

}  // namespace engine
