// Application services. Checked links go to the installed opener or, by default, to the running
// App's host (the platform seam): the desktop host starts xdg-open, the null host opens nothing.
#include "engine/AppServices.h"

#include <algorithm>
#include <cctype>

#include "engine/App.h"
#include "engine/EngineContext.h"
#include "engine/Log.h"
#include "engine/Reachability.h"

#ifndef KLONDIKE_VERSION
// Answers the game's questions about version, platform and network, and carries its links and quit
// requests outward. The quit flag and any replacement opener sit together in AppState, which is
// fetched from the current EngineContext on each use, so they belong to that context and not to
// the process. A link must pass IsOpenableUrl before OpenUrl hands it to the installed opener or,
// without one, to the running App's host.
#define KLONDIKE_VERSION "0.0.0"
#endif

namespace engine {
namespace {

constexpr size_t kMaxUrlLength = 4096;

struct AppState {
    bool quitRequested = false;
    std::function<bool(const std::string&)> opener;
};

AppState& State() {
    return EngineContext::Current().Get<AppState>();
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::string AppServices::Version() {
    return KLONDIKE_VERSION;
}

PlatformKind AppServices::Platform() {
#if defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__EMSCRIPTEN__)
    return PlatformKind::Web;
#else
    return PlatformKind::Desktop;
#endif
}

bool AppServices::InternetReachable() {
    return Reachability::IsReachable();
}
void AppServices::SetInternetReachable(bool reachable) {
    Reachability::Force(reachable);
}

bool AppServices::IsOpenableUrl(const std::string& url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    const bool controlOrSpace = std::any_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // count as control characters; with it, UTF-8 bytes pass.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (controlOrSpace) return false;
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix(scheme);
        if (StartsWithNoCase(url, prefix)) {
            // A host must follow: "https://" or "https:///path" are not links.
            return url.size() > prefix.size() && url[prefix.size()] != '/';
        }
    }
    const std::string mailto = "mailto:";
    // The bare seven characters "mailto:" are refused; what follows them is not checked further.
    return StartsWithNoCase(url, mailto) && url.size() > mailto.size();
}

bool AppServices::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        // A refused link may be of any length, so the log gets at most its first 200 characters.
        Log::Warning("app: refused to open link \"" + url.substr(0, 200) + "\"");
        return false;
    }
    Log::Info("app: open " + url);
    const auto& opener = State().opener;
    if (opener) {
        const bool opened = opener(url);
        if (!opened) Log::Warning("app: the link could not be handed to the opener: " + url);
        return opened;
    }
    // This reason stands when there is no App, because the && below then skips the host call that
    // could replace it.
    std::string why = "no platform host is running";
    const bool opened = App::Current() && App::Current()->Host().OpenUrl(url, &why);
    if (!opened) Log::Warning("app: the link could not be opened (" + why + "): " + url);
    return opened;
}

void AppServices::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    State().opener = std::move(opener);
}

void AppServices::RequestQuit() {
    // This only raises a flag, which stays up until ClearQuitRequest; whoever runs the frames has
    // to ask QuitRequested.
    State().quitRequested = true;
}
bool AppServices::QuitRequested() {
    return State().quitRequested;
}
void AppServices::ClearQuitRequest() {
    State().quitRequested = false;
}

}  // namespace engine
