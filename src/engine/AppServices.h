// What the game asks of the application around it: version and identifier, the platform it runs
// on, whether the internet is reachable (the reachability service, engine/Reachability.h), opening a link in
// the desktop's opener, and quitting. Only http, https and mailto links are opened; they go to the running
// App's host (on desktop xdg-open, as an argument, no shell). Tests and the headless driver
// install their own opener.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class PlatformKind { Desktop = 0, Android = 1, Web = 2 };

class AppServices {
public:
    static constexpr const char* kIdentifier = "com.klondike.solitaire";

    static std::string Version();
    static std::string Identifier() { return kIdentifier; }
    static PlatformKind Platform();

    // Reachability::IsReachable(); the setter forces the answer (Reachability::Force).
    static bool InternetReachable();
    static void SetInternetReachable(bool reachable);

    // http://host..., https://host... or mailto:..., with no control characters or spaces.
    static bool IsOpenableUrl(const std::string& url);
    // Returns false (and logs) for a refused link or when the opener could not be started.
    static bool OpenUrl(const std::string& url);
    // Replaces the opener for links that passed the check; an empty function restores the host's.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    // The frame loop ends after the frame in which quitting was requested.
    static void RequestQuit();
    static bool QuitRequested();
    static void ClearQuitRequest();
};

}  // namespace engine
