// An advertising network: initialise it, then create banners and interstitials for ad units.
// The game's own house ads implement it; a platform ad SDK can implement it later.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/AdBanner.h"
#include "services/AdInterstitial.h"

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void Initialize(std::function<void()> done) = 0;
    // A banner of the standard size at the bottom of the screen.
    virtual std::unique_ptr<AdBanner> CreateBanner(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<AdInterstitial> CreateInterstitial(const std::string& adUnitId) = 0;
};
