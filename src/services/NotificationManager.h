// The reminders that bring the player back: four local notifications 1, 3, 7 and 15 days after
// the game last scheduled them. The schedule starts again from now whenever the table starts and
// whenever the settings' notification switch changes, so playing at least once a day keeps them
// from ever firing, and switching notifications off cancels them at once. While the game runs,
// a notification whose time comes is shown by the platform's notification center (on the
// desktop only then: a game that is not running cannot remind).
#pragma once

#include <array>
#include <string>

#include "engine/Singleton.h"

class NotificationManager : public engine::Singleton<NotificationManager> {
public:
    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kChannelName = "Default Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr int kImportanceHigh = 4;

    struct Message {
        int days;
        const char* title;
        const char* text;
    };
    static const std::array<Message, 4>& Messages();

    void Start() override;
    void Update() override;

    // Cancels every scheduled notification, registers the channel and, with notifications on
    // (Contains::IsNoti), schedules the four messages counted from now.
    void ProcessNoti();
    // Schedules one notification t days (fractions allowed) from now on the game's channel.
    void SendNotification(const std::string& title, const std::string& content, float t);

private:
    int nextId_ = 1;
    double nextCheck_ = 0;
};
