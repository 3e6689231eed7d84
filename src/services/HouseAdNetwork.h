// The game's own advertising network: house ads promoting today's daily challenge, the level map
// and a theme pack, drawn by the game in the banner and interstitial shapes on a canvas over
// everything else. Loads answer at once; with `failing` on every load fails, so each retry path
// can be driven. A platform ad SDK would implement the same AdNetwork.
#pragma once

#include <memory>
#include <string>

#include "services/AdNetwork.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class HouseAdNetwork : public AdNetwork {
public:
    // Above the dialogs (100).
    static constexpr int kSortingOrder = 200;

    void Initialize(std::function<void()> done) override;
    std::unique_ptr<AdBanner> CreateBanner(const std::string& adUnitId) override;
    std::unique_ptr<AdInterstitial> CreateInterstitial(const std::string& adUnitId) override;

    // Every load fails while this is on.
    bool failing = false;
    // Loads asked for so far (banner and interstitial), for the driver.
    int bannerLoads = 0, interstitialLoads = 0;

    // The promotion of the n-th ad: its title and line.
    static std::string PromotionTitle(int n);
    static std::string PromotionText(int n);
    // The canvas the ads are drawn on, made when first needed (in the scene being built).
    static engine::Transform* Canvas();
    // The loading cover shown before an interstitial.
    static void ShowCover(bool show);

private:
    int made_ = 0;
};
