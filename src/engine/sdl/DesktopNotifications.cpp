// The desktop notification backend: the kept schedule and libnotify.
#include "engine/sdl/DesktopNotifications.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/Json.h"
#include "engine/Log.h"

namespace engine::sdl {
namespace {

// Keeps the notification schedule in a JSON file and shows notifications through libnotify, or
// through the supplied shower_ function instead. The constructor loads the file and passes its
// contents on through Restore; Changed writes the full current lists back, and Present shows one
// notification. The keys written by the two ToJson functions are the ones Load requires, so they
// must change together. serviceRuns_ remembers whether a desktop service answered, so that is
// asked only once per object.
Json ToJson(const ScheduledNotification& n) {
    return {{"id", n.id},
            {"when", n.when.ToText()},
            {"title", n.title},
            {"text", n.text},
            {"channel", n.channel}};
}

Json ToJson(const NotificationChannel& c) {
    return {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}};
}

// Only a running session bus can carry the call; without one GLib would try to start a bus of
// its own (and wait for it), so the check is made before libnotify is touched.
bool SessionBusKnown() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The error_code form makes a failed lookup count as no bus instead of throwing.
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path file, Shower shower)
    : file_(std::move(file)), shower_(std::move(shower)) {
    Load();
}

DesktopNotifications::~DesktopNotifications() {
    if (notify_is_initted()) notify_uninit();
}

// All or nothing: entries collect in local lists and reach Restore only when the whole file was
// read, so one bad entry never leaves half a schedule.
void DesktopNotifications::Load() {
    std::error_code ec;
    // No file is the normal state before the first save, so it passes without a warning.
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScheduledNotification> schedule;
    std::vector<NotificationChannel> channels;
    try {
        const Json kept = Json::parse(text.str());
        for (const Json& c : kept.at("channels"))
            channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                c.at("description").get<std::string>(), c.at("importance").get<int>()});
        for (const Json& n : kept.at("scheduled")) {
            const std::optional<DateTime> when = DateTime::Parse(n.at("when").get<std::string>());
            // Thrown so that a bad date takes the same path as broken JSON or a missing key.
            if (!when) throw std::runtime_error("a time that is not a date: " + n.at("when").dump());
            schedule.push_back({n.at("id").get<int>(), *when, n.at("title").get<std::string>(),
                                n.at("text").get<std::string>(), n.at("channel").get<std::string>()});
        }
    } catch (const std::exception& e) {
        Log::Warning("the notification schedule " + file_.string() + " cannot be read (" + e.what() +
                     "); starting with none");
        return;
    }
    Restore(std::move(schedule), std::move(channels));
}

// Rewrites the whole file from the current lists, so the file needs no merging.
void DesktopNotifications::Changed() {
    Json kept = {{"channels", Json::array()}, {"scheduled", Json::array()}};
    for (const NotificationChannel& c : Channels()) kept["channels"].push_back(ToJson(c));
    for (const ScheduledNotification& n : Pending()) kept["scheduled"].push_back(ToJson(n));
    // Written beside and renamed over, so a crash mid-write leaves the old schedule whole.
    std::filesystem::path partial = file_;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << kept.dump(2) << "\n";
        // Flushing brings out write errors such as a full disk while the old file is still
        // untouched; returning here skips the rename.
        if (!out.flush()) {
            Log::Warning("the notification schedule cannot be written to " + partial.string());
            return;
        }
    }
    std::error_code ec;
    // The partial file lies in the same directory, so the rename stays within one file system and
    // replaces the old file in one step.
    std::filesystem::rename(partial, file_, ec);
    if (ec)
        Log::Warning("the notification schedule cannot be kept in " + file_.string() + ": " + ec.message());
}

// A supplied shower_ takes the place of the desktop entirely, so libnotify is not started. Only a
// notification reported as shown is logged.
void DesktopNotifications::Present(const ScheduledNotification& notification) {
    const bool shown = shower_ ? shower_(notification) : ShowOnDesktop(notification);
    if (shown) Log::Info("notification " + std::to_string(notification.id) + " shown: " + notification.title);
}

bool DesktopNotifications::ShowOnDesktop(const ScheduledNotification& notification) {
    // An empty serviceRuns_ means not asked yet. The first call settles it, and later calls reuse
    // the answer without waiting on the bus again.
    if (!serviceRuns_) {
        serviceRuns_ = SessionBusKnown() && notify_init("Klondike");
        char* name = nullptr;
        // notify_init can succeed with no service listening, so the server is asked for its
        // details as proof. If the check is skipped, name stays null, which g_free accepts.
        if (*serviceRuns_ && !notify_get_server_info(&name, nullptr, nullptr, nullptr)) serviceRuns_ = false;
        g_free(name);
        if (!*serviceRuns_)
            Log::Info("no desktop notification service runs here: notifications are not shown");
    }
    if (!*serviceRuns_) return false;
    NotifyNotification* shown =
        notify_notification_new(notification.title.c_str(), notification.text.c_str(), nullptr);
    notify_notification_set_urgency(shown, NOTIFY_URGENCY_NORMAL);
    GError* error = nullptr;
    const bool ok = notify_notification_show(shown, &error);
    if (!ok)
        Log::Warning(std::string("the desktop did not show a notification: ") +
                     (error ? error->message : "?"));
    // The error, when set, and the notification object belong to this function. Releasing the
    // object does not close the notification on the desktop.
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(shown));
    return ok;
}

}  // namespace engine::sdl
