// A full-screen ad between deals, as an advertising network hands it out. Its events are set
// before Load and come on the game thread; closed comes when the player closes it.
#pragma once

#include <functional>
#include <string>

class AdInterstitial {
public:
    virtual ~AdInterstitial() = default;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual bool IsLoaded() const = 0;

    std::function<void()> onLoaded, onOpening, onClosed;
    std::function<void(const std::string& message)> onFailed;
};
