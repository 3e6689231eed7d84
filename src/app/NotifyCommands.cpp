// The driver's view of the reminders, the review prompt and the stored-solution viewer: the
// state fields "notifications" (the channels, what is scheduled with its due time and texts, and
// what has been shown, on hosts that record them), "reviews" (the review requests of this table)
// and "solutionViewer" (the steps begun and the cards lifted). The viewer starts from the
// developer panel: {"cmd":"testpanel","action":"Stored solution"}.
#include <nlohmann/json.hpp>

#include "app/DriverState.h"
#include "core/CardBehaviour.h"
#include "engine/NotificationCenter.h"
#include "engine/RecordingNotifications.h"
#include "flow/AutoPlay.h"
#include "services/NotificationManager.h"
#include "services/ReviewGame.h"

namespace app {
namespace {

using nlohmann::json;

json NotificationJson(const engine::ScheduledNotification& n) {
    return {
        {"id", n.id}, {"due", n.when.ToText()}, {"title", n.title}, {"text", n.text}, {"channel", n.channel}};
}

json Notifications() {
    if (!NotificationManager::Instance()) return nullptr;
    engine::NotificationCenter& center = engine::NotificationCenter::Current();
    json channels = json::array(), scheduled = json::array();
    for (const engine::NotificationChannel& c : center.Channels())
        channels.push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    for (const engine::ScheduledNotification& n : center.Pending()) scheduled.push_back(NotificationJson(n));
    json field = {{"channels", channels}, {"scheduled", scheduled}};
    if (const auto* recording = dynamic_cast<const engine::RecordingNotifications*>(&center)) {
        json shown = json::array();
        for (const engine::ScheduledNotification& n : recording->shown) shown.push_back(NotificationJson(n));
        field["shown"] = shown;
    }
    return field;
}

json Reviews() {
    const ReviewGame* review = ReviewGame::Instance();
    if (!review) return nullptr;
    return {{"requests", review->Requests()}};
}

json SolutionViewer() {
    const AutoPlay* viewer = AutoPlay::Current();
    if (!viewer) return nullptr;
    json lifted = json::array();
    for (const CardBehaviour* card : viewer->lifted())
        if (card) lifted.push_back(card->GetSpriteName());
    const int total = static_cast<int>(viewer->WinMove._list.size());
    json field = {
        {"total", total}, {"steps", viewer->steps()}, {"finished", viewer->finished()}, {"lifted", lifted}};
    if (viewer->steps() > 0 && viewer->steps() <= total)
        field["lastStep"] =
            AutoPlay::StepLine(viewer->steps() - 1, viewer->WinMove._list[viewer->steps() - 1]);
    return field;
}

const bool registered = DriverState::AddProvider("notifications", Notifications) &&
                        DriverState::AddProvider("reviews", Reviews) &&
                        DriverState::AddProvider("solutionViewer", SolutionViewer);

}  // namespace
}  // namespace app
