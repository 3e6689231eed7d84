// Scheduling the reminders on the platform's notification center, and showing the due ones.
#include "services/NotificationManager.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/DateTime.h"
#include "engine/NotificationCenter.h"
#include "engine/Time.h"
#include "progress/Contains.h"

namespace {
// How often a running game looks for a notification whose time has come, and the longest it
// sleeps without looking (the local clock may jump while the machine sleeps).
constexpr double kCheckSeconds = 1;
constexpr double kLongestSleep = 60;
constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
}  // namespace

const std::array<NotificationManager::Message, 4>& NotificationManager::Messages() {
    static const std::array<Message, 4> messages{{
        {1, "New interesting challenge!", "A New Daily Challenge for you is ready, play it now!"},
        {3, "Time to relax has arrived!", "Let's play solitaire, relax and sharpen your brain."},
        {7, "We\u2019ve missed you!", "Check out our new challenges for you, relax and sharpen your brain."},
        {15, "We\u2019ve missed you, so much!",
         "Let\u2019s play a solitaire game, relax and sharpen your brain."},
    }};
    return messages;
}

void NotificationManager::Start() {
    ProcessNoti();
}

void NotificationManager::ProcessNoti() {
    engine::NotificationCenter& center = engine::NotificationCenter::Current();
    center.CancelAll();
    center.RegisterChannel({kChannelId, kChannelName, kChannelDescription, kImportanceHigh});
    nextId_ = 1;
    if (!Contains::IsNoti()) return;
    for (const Message& m : Messages()) SendNotification(m.title, m.text, static_cast<float>(m.days));
}

void NotificationManager::SendNotification(const std::string& title, const std::string& content, float t) {
    const engine::DateTime when =
        engine::DateTime::Now().AddSeconds(static_cast<int64_t>(std::llround(double(t) * kSecondsPerDay)));
    engine::NotificationCenter::Current().Schedule({nextId_++, when, title, content, kChannelId});
}

void NotificationManager::Update() {
    const double now = engine::Time::timeAsDouble();
    if (now < nextCheck_) return;
    nextCheck_ = now + kCheckSeconds;
    engine::NotificationCenter& center = engine::NotificationCenter::Current();
    const engine::DateTime today = engine::DateTime::Now();
    center.ShowDue(today);
    // An idle window sleeps until something is due: wake for the next notification.
    if (const auto next = center.NextDue()) {
        const double wait = double(next->TotalSeconds() - today.TotalSeconds());
        engine::App::RequestFrameIn(std::clamp(wait, kCheckSeconds, kLongestSleep));
    }
}
