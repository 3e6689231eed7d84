// The desktop's link opener: xdg-open started with the link as its one argument (no shell),
// without waiting for the browser. The window host hands checked links here.
#pragma once

#include <string>

namespace engine::sdl {

class DesktopOpener {
public:
    // True once xdg-open has been exec'd; false (and why) when it could not be started.
    static bool Open(const std::string& url, std::string* error);
};

}  // namespace engine::sdl
