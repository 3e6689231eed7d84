// The seam's portable defaults and NullHost: a fixed screen, no drawing, no sound, no links.
#include "engine/PlatformHost.h"

#include <chrono>

#include "engine/Audio.h"
#include "engine/NotificationCenter.h"
#include "engine/ReviewFlow.h"
#include "engine/Screen.h"

namespace engine {
namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double IPlatformHost::MonotonicSeconds() {
    return SteadySeconds();
}

std::unique_ptr<Audio> IPlatformHost::OpenAudio(std::string* reason) {
    if (reason) *reason = "this platform has no sound device";
    return nullptr;
}

bool IPlatformHost::OpenUrl(const std::string&, std::string* error) {
    if (error) *error = "this platform opens no links";
    return false;
}

std::unique_ptr<NotificationCenter> IPlatformHost::OpenNotifications() {
    return nullptr;
}

std::unique_ptr<ReviewFlow> IPlatformHost::OpenReviewFlow() {
    return nullptr;
}

void NullHost::Attach() {
    Screen::SetSize(width_, height_);
    Screen::SetDpi(440);
}

void NullHost::WaitForEvents(double maxSeconds) {
    // No event ever comes, so a wait for ever returns at once; a timed wait passes on the clock
    // without sleeping.
    if (maxSeconds > 0 && maxSeconds < kWaitForever) waited_ += maxSeconds;
}

double NullHost::MonotonicSeconds() {
    return SteadySeconds() + waited_;
}

bool NullHost::Screenshot(const std::string& pngPath, std::string* error) {
    if (error) *error = "cannot write " + pngPath + ": this host (NullHost) draws nothing";
    return false;
}

std::unique_ptr<Audio> NullHost::OpenAudio(std::string* reason) {
    if (reason) *reason = "this host (NullHost) has no sound device";
    return nullptr;
}

bool NullHost::OpenUrl(const std::string& url, std::string* error) {
    if (error) *error = "this host (NullHost) opens no links: " + url;
    return false;
}

}  // namespace engine
