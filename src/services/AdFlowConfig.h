// The advertising flow from the remote configuration: when the banner starts and which deal
// counts are due an interstitial. The entries are listed in ascending startShow.
#pragma once

#include <vector>

#include "engine/Json.h"

struct InterstitialAdConfig {
    // From this deal count on, every deal count that is a multiple of interval is due
    // (-1: every deal, 0: none).
    int startShow = 0;
    int interval = 0;
};
KLONDIKE_JSON_RECORD(InterstitialAdConfig, startShow, interval)

struct AdFlowConfig {
    // Deals since installation before the banner is shown.
    int startShowBanner = 0;
    // Read, not used.
    int startShowInterstitial_pause_game = 0;
    std::vector<InterstitialAdConfig> interstitialAdConfigs;
};
KLONDIKE_JSON_RECORD(AdFlowConfig, startShowBanner, startShowInterstitial_pause_game, interstitialAdConfigs)
