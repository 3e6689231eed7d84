// The game's ads: a banner at the bottom of the screen in portrait only, and a full-screen
// interstitial between deals. When each may show is decided by the deals dealt since
// installation (Contains::GamePlayTime), the remote advertising flow (ConfigManager::adsConfig)
// and the minimum time between interstitials (ConfigManager::interstitial_interval). The game
// controller asks for the banner one second after each deal is laid out and runs the
// interstitial flow after each deal; the network does the drawing.
//
// An interstitial never opens while a card is dragged or moving or over an open dialog
// (canShowInterstitial): it is owed and comes at the next point the flow allows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "services/AdFlowConfig.h"
#include "services/AdNetwork.h"

class AdsmodManage : public engine::Singleton<AdsmodManage> {
public:
    // Banner requests after the first show request that found no banner, in one run.
    static constexpr int kBannerRequests = 3;
    // Seconds: the first interstitial request after start, the cover before an interstitial, the
    // next request after one closed, the one retry after a failed load.
    static constexpr float kFirstRequestDelay = 0.2f, kCoverDelay = 0.6f, kAfterCloseDelay = 0.5f,
                           kRetryDelay = 15.0f;

    // The ad unit identifiers (build settings); the Android ones are used.
    std::string bannerAndroid = "house-banner", bannerIos = "house-banner";
    std::string interstitialAndroid = "house-interstitial", interstitialIos = "house-interstitial";
    std::string adUnitId, adUnitIdInterstitial;

    std::unique_ptr<AdBanner> bannerView;
    bool isLoadBanner = false;
    bool isShowingBanner = true;
    int bannerRetryTime = 0;
    std::unique_ptr<AdInterstitial> interstitial;
    int InterRetry = 0;
    float interAdCountDown = 0;
    // Off: no banner or interstitial is asked for (a driver script turns them on when it wants
    // them, so a script that plays deals is not interrupted by an ad it did not ask for).
    bool enabled = true;
    // How many interstitials opened this run (for the driver).
    int interstitialsShown = 0;
    bool isCoverShown = false;

    // The network; set before the manager starts.
    void SetNetwork(std::unique_ptr<AdNetwork> network) { network_ = std::move(network); }
    AdNetwork* Network() const { return network_.get(); }

    // What the scene connects: the screen is portrait; an interstitial may open now; the music
    // fades out; the loading cover shows or hides; the banner's on-screen flag changed (the HUD
    // makes room).
    std::function<bool()> isPortrait;
    std::function<bool()> canShowInterstitial;
    std::function<void()> muteMusic;
    // The interstitial has closed: our house ad causes no pause of the application, so the music
    // is brought back from here.
    std::function<void()> musicBack;
    std::function<void(bool)> showCover;
    std::function<void(bool)> bannerShownChanged;

    void Start() override;
    void Update() override;

    void showbanner();
    void OnOrientationChange(bool isShow);
    void HideBanner();
    void RequestBanner();
    void RequestInterstitial();
    void ShowAdsInterstitial();
    // The flow after each deal. The flags are the game controller's: the first deal of the run,
    // the review prompt asked for this deal, an interstitial owed.
    void ProcessShowIntertitial(bool& isFirstTime, bool& isShowRating, bool& isDelayShowAd);
    void DelayCall(std::function<void()> action, float time);

    // Whether deal count n is due an interstitial under the flow (none: not yet fetched).
    static bool IsInterstitialDue(const std::optional<AdFlowConfig>& flow, int n);

private:
    engine::Routine Delayed(std::function<void()> action, float time);
    engine::Routine OpenWhenAllowed();
    bool Portrait() const;
    void SetShowingBanner(bool shown);

    std::unique_ptr<AdNetwork> network_;
};
