// A banner ad at the bottom of the screen, as an advertising network hands it out. Its events
// are set before Load and come on the game thread.
#pragma once

#include <functional>
#include <string>

class AdBanner {
public:
    virtual ~AdBanner() = default;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

    std::function<void()> onLoaded, onOpening, onClosed;
    std::function<void(const std::string& message)> onFailed;
};
