// The Linux desktop's notification backend. The schedule and the channels are kept in a small
// JSON file in the data directory, written after every change; a file that cannot be read gives
// a log line and an empty schedule. A notification whose time passes while the game runs is
// shown through the desktop's notification service (libnotify over D-Bus); where no such service
// runs (headless, CI) showing is skipped, with one log line. A game that is not running shows
// nothing: the desktop has no service that would remind for it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/NotificationCenter.h"

namespace engine::sdl {

class DesktopNotifications : public NotificationCenter {
public:
    static constexpr const char* kFileName = "notifications.json";
    // Shows one notification; false when it could not be shown.
    using Shower = std::function<bool(const ScheduledNotification&)>;

    // Reads the kept schedule from file. Without a shower the desktop's service shows them.
    explicit DesktopNotifications(std::filesystem::path file, Shower shower = {});
    ~DesktopNotifications() override;

    const std::filesystem::path& file() const { return file_; }

protected:
    void Present(const ScheduledNotification& notification) override;
    void Changed() override;

private:
    void Load();
    // Through libnotify; false (logged once) where no notification service runs.
    bool ShowOnDesktop(const ScheduledNotification& notification);

    std::filesystem::path file_;
    Shower shower_;
    std::optional<bool> serviceRuns_;  // asked once, on the first notification to show
};

}  // namespace engine::sdl
