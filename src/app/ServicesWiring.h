// Connects the remote configuration and the ads to the table scene: builds ConfigManager and
// AdsmodManage (with the house-ad network), the reminders and the review request, and after each
// deal is laid out runs the rating check and the interstitial flow, then asks for the banner a
// second later. It also passes orientation changes to the ads, lets the HUD make room for the
// banner, gives the update check its dialogs and keeps interstitials away from a dragged or
// moving card and open dialogs.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Signal.h"

class ServicesWiring : public engine::Component {
public:
    // Seconds after the deal is laid out: the deal counter has counted it; the banner request.
    static constexpr float kAfterDealDelay = 0.25f, kBannerDelay = 1.0f;

    // Builds the managers and this link in the scene being built.
    static void Build();

    // Turns the ads on or off; on, the HUD makes room for the banner as the ads see it. A
    // driver run starts with them off.
    static void EnableAds(bool enabled);

    // Whether an interstitial may open now: no card dragged or sliding, no dialog open.
    static bool TableAllowsInterstitial();

    // The after-deal rating hook: when the deal counter falls on the remote rating schedule, asks
    // for the store's review prompt and keeps the interstitial of this deal away from it.
    static void ShowRating();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine AfterDeal();

    engine::Connections connections_;
    int lastPortrait_ = -1;
};
