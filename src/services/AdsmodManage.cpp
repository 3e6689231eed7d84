// The banner's requests and retries, the interstitial flow, its count-down and load retries.
#include "services/AdsmodManage.h"

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "progress/Contains.h"
#include "services/ConfigManager.h"

// The scene's callback decides when it is set. Otherwise the screen size does, and a square screen
// counts as landscape.
bool AdsmodManage::Portrait() const {
    if (isPortrait) return isPortrait();
    return engine::Screen::width() < engine::Screen::height();
}

void AdsmodManage::SetShowingBanner(bool shown) {
    // Only a change is passed on: the HUD hides the banner as it makes room, which comes back here.
    if (shown == isShowingBanner) return;
    // The flag changes before the callback runs, so a nested call with the same value stops at the
    // test above instead of recursing.
    isShowingBanner = shown;
    if (bannerShownChanged) bannerShownChanged(shown);
}

void AdsmodManage::Start() {
    // The identifiers are copied before the network starts, because both request methods read
    // these copies.
    adUnitId = bannerAndroid;
    adUnitIdInterstitial = interstitialAndroid;
    if (!network_) return;
    network_->Initialize([this] { DelayCall([this] { RequestInterstitial(); }, kFirstRequestDelay); });
}

void AdsmodManage::Update() {
    // The count stops at the first value below zero. It starts at 0, so the first interstitial of
    // a run has no minimum wait.
    if (interAdCountDown >= 0) interAdCountDown -= engine::Time::deltaTime();
}

void AdsmodManage::showbanner() {
    engine::Log::Debug("vao show banner o dau");
    if (!enabled) return;
    const ConfigManager* config = ConfigManager::Instance();
    // Without a configuration manager or a loaded flow there is no minimum deal count, and the
    // banner may start at once.
    if (config && config->adsConfig && Contains::GamePlayTime() < config->adsConfig->startShowBanner) return;
    if (isLoadBanner && bannerView) {
        if (Portrait()) {
            SetShowingBanner(true);
            bannerView->Show();
        } else {
            SetShowingBanner(false);
            bannerView->Hide();
        }
        return;
    }
    // Each request made here counts, whether it fails or is still loading. After kBannerRequests
    // of them a further call without a loaded banner does nothing.
    if (bannerRetryTime < kBannerRequests) {
        ++bannerRetryTime;
        RequestBanner();
    }
}

// With isShow false a loaded banner is hidden first, but the call still goes on to showbanner,
// which decides again from the current orientation.
void AdsmodManage::OnOrientationChange(bool isShow) {
    if (!isShow && isLoadBanner && bannerView) {
        bannerView->Hide();
        SetShowingBanner(false);
    }
    const ConfigManager* config = ConfigManager::Instance();
    if (config && config->adsConfig && Contains::GamePlayTime() < config->adsConfig->startShowBanner) return;
    showbanner();
}

void AdsmodManage::HideBanner() {
    if (!isLoadBanner || !bannerView) return;
    bannerView->Hide();
    SetShowingBanner(false);
}

void AdsmodManage::RequestBanner() {
    if (!network_) return;
    // The old banner goes and the flag is cleared before the new one is created, so showbanner
    // cannot show a banner that has not loaded yet.
    bannerView.reset();
    isLoadBanner = false;
    bannerView = network_->CreateBanner(adUnitId);
    if (!bannerView) return;
    bannerView->onLoaded = [this] {
        isLoadBanner = true;
        // The screen may have turned while the ad was loading, so the orientation is read when the
        // load completes and not when it was requested.
        if (!Portrait()) {
            bannerView->Hide();
            SetShowingBanner(false);
        } else {
            SetShowingBanner(true);
            bannerView->Show();
        }
    };
    bannerView->onFailed = [this](const std::string& message) {
        engine::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
        isLoadBanner = false;
    };
    bannerView->onOpening = [] { engine::Log::Info("HandleAdOpened event received"); };
    bannerView->onClosed = [] { engine::Log::Info("HandleAdClosed event received"); };
    bannerView->Load();
}

void AdsmodManage::RequestInterstitial() {
    if (!network_) return;
    interstitial.reset();
    interstitial = network_->CreateInterstitial(adUnitIdInterstitial);
    if (!interstitial) return;
    interstitial->onLoaded = [] { engine::Log::Info("HandleAdLoaded eventInterstitial  received"); };
    interstitial->onFailed = [this](const std::string& message) {
        engine::Log::Info("HandleFailedToReceiveAd event Interstitial received with message: " + message);
        // One retry after a while; later failures wait for the next show request.
        if (InterRetry <= 0) {
            // The counter stays at 1 afterwards. That rules out a second timed retry and lets
            // ShowAdsInterstitial make requests of its own.
            ++InterRetry;
            DelayCall([this] { RequestInterstitial(); }, kRetryDelay);
        }
    };
    interstitial->onOpening = [this] {
        ++interstitialsShown;
        engine::Log::Info("HandleAdOpened event  Interstitial received");
    };
    interstitial->onClosed = [this] {
        if (musicBack) musicBack();
        isCoverShown = false;
        if (showCover) showCover(false);
        // The next request is delayed also because RequestInterstitial destroys the current ad,
        // which must not happen inside that ad's own callback.
        DelayCall([this] { RequestInterstitial(); }, kAfterCloseDelay);
    };
    interstitial->Load();
}

void AdsmodManage::ShowAdsInterstitial() {
    if (interstitial && interstitial->IsLoaded()) {
        if (muteMusic) muteMusic();
        isCoverShown = true;
        if (showCover) showCover(true);
        StartCoroutine(OpenWhenAllowed());
        return;
    }
    // While no load has failed, InterRetry is 0 and the request already made is left alone. After
    // a failure each show request that finds no loaded ad asks for a new one.
    if (InterRetry >= 1) RequestInterstitial();
}

engine::Routine AdsmodManage::OpenWhenAllowed() {
    co_await engine::WaitSeconds(kCoverDelay);
    // A card still sliding or a dialog that opened meanwhile: the ad waits for it.
    while (canShowInterstitial && !canShowInterstitial()) co_await engine::NextFrame();
    // The ad is tested again because it may have been replaced during the wait. If none is ready,
    // the cover must come down here, since no onClosed will follow to do it.
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
    } else {
        isCoverShown = false;
        if (showCover) showCover(false);
    }
}

bool AdsmodManage::IsInterstitialDue(const std::optional<AdFlowConfig>& flow, int n) {
    if (flow && !flow->interstitialAdConfigs.empty()) {
        const auto& list = flow->interstitialAdConfigs;
        // Searching from the end finds the last entry that has started, which relies on ascending
        // startShow. With {0, 3} and {30, 2}, count 9 uses the first entry and is due, while count
        // 31 uses the second and is not.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->startShow > n) continue;
            if (it->interval == -1) return true;
            // Interval 0 is handled before the remainder below, which would otherwise divide by
            // zero. It makes only count 0 due.
            if (it->interval == 0) return n == 0;
            return n % it->interval == 0;
        }
        return false;
    }
    // Without a flow or with an empty list, every third deal is due: 3, 6, 9 and so on, but not 0.
    return n > 0 && n % 3 == 0;
}

void AdsmodManage::ProcessShowIntertitial(bool& isFirstTime, bool& isShowRating, bool& isDelayShowAd) {
    if (!enabled) return;
    // The flag is false until the first call of the run, which only sets it, so no interstitial
    // follows that deal. A rating prompt below likewise uses up one turn.
    if (!isFirstTime) {
        isFirstTime = true;
        return;
    }
    if (isShowRating) {
        isShowRating = false;
        return;
    }
    const ConfigManager* config = ConfigManager::Instance();
    const bool due = IsInterstitialDue(config ? config->adsConfig : std::nullopt, Contains::GamePlayTime());
    if (interAdCountDown <= 0 && (due || isDelayShowAd)) {
        if (canShowInterstitial && !canShowInterstitial()) {
            // The table is busy: owed until the next point the flow allows.
            isDelayShowAd = true;
            return;
        }
        isDelayShowAd = false;
        // The wait restarts with the show request, even if no ad turns out to be loaded.
        interAdCountDown = static_cast<float>(config ? config->interstitial_interval : 119);
        ShowAdsInterstitial();
        return;
    }
    // A deal that is due too early is remembered. If deal 6 is due with 40 seconds left, deal 7
    // can show the ad once the time has run out, though 7 is not due itself.
    if (interAdCountDown > 0 && due) isDelayShowAd = true;
}

void AdsmodManage::DelayCall(std::function<void()> action, float time) {
    StartCoroutine(Delayed(std::move(action), time));
}

// The action is taken by value so that the coroutine keeps its own copy across the wait; a
// reference could dangle by then.
engine::Routine AdsmodManage::Delayed(std::function<void()> action, float time) {
    co_await engine::WaitSeconds(time);
    action();
}
