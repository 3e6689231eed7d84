// NullHost: a fixed screen, no drawing.
#include "engine/PlatformHost.h"

#include "engine/Screen.h"

namespace engine {

void NullHost::Attach() {
    Screen::SetSize(width_, height_);
    Screen::SetDpi(440);
}

bool NullHost::Screenshot(const std::string& pngPath, std::string* error) {
    if (error) *error = "cannot write " + pngPath + ": this host (NullHost) draws nothing";
    return false;
}

}  // namespace engine
