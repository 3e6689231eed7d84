// Application services on the desktop. Links go to xdg-open through a double fork: the
// intermediate child exits as soon as the opener has been exec'd (and is reaped here), so the
// opener never becomes a zombie and the game never waits for the browser.
#include "engine/AppServices.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "engine/Log.h"

#ifndef KLONDIKE_VERSION
#define KLONDIKE_VERSION "0.0.0"
#endif

namespace engine {
namespace {

constexpr size_t kMaxUrlLength = 4096;

struct AppState {
    bool internetReachable = true;
    bool quitRequested = false;
    std::function<bool(const std::string&)> opener;
};

AppState& State() {
    static AppState state;
    return state;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool LaunchXdgOpen(const std::string& url) {
    // argv is built before forking: the children only call async-signal-safe functions.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // A close-on-exec pipe tells the intermediate child whether exec succeeded: it closes
        // unread on success, and carries the errno on failure.
        int fds[2];
        if (pipe(fds) != 0) _exit(1);
        fcntl(fds[1], F_SETFD, FD_CLOEXEC);
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            close(fds[0]);
            execvp(argv[0], argv);
            const int error = errno;
            ssize_t ignored = write(fds[1], &error, sizeof error);
            (void)ignored;
            _exit(127);
        }
        close(fds[1]);
        if (grandchild < 0) _exit(1);
        int error = 0;
        ssize_t got;
        while ((got = read(fds[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        _exit(got == 0 ? 0 : 2);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    return State().internetReachable;
}
void AppServices::SetInternetReachable(bool reachable) {
    State().internetReachable = reachable;
}

bool AppServices::IsOpenableUrl(const std::string& url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    const bool controlOrSpace = std::any_of(url.begin(), url.end(), [](char c) {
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
    return StartsWithNoCase(url, mailto) && url.size() > mailto.size();
}

bool AppServices::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("app: refused to open link \"" + url.substr(0, 200) + "\"");
        return false;
    }
    Log::Info("app: open " + url);
    const auto& opener = State().opener;
    const bool opened = opener ? opener(url) : LaunchXdgOpen(url);
    if (!opened) Log::Warning("app: the link could not be handed to the opener: " + url);
    return opened;
}

void AppServices::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    State().opener = std::move(opener);
}

void AppServices::RequestQuit() {
    State().quitRequested = true;
}
bool AppServices::QuitRequested() {
    return State().quitRequested;
}
void AppServices::ClearQuitRequest() {
    State().quitRequested = false;
}

}  // namespace engine
