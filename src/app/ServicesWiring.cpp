// The table scene's link to the remote configuration and the ads.
#include "app/ServicesWiring.h"

#include "app/HeadlessDriver.h"
#include "core/CardBehaviour.h"
#include "core/PoolSystem.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "progress/Contains.h"
#include "services/AdsmodManage.h"
#include "services/ConfigManager.h"
#include "services/EventUploads.h"
#include "services/HouseAdInterstitial.h"
#include "services/HouseAdNetwork.h"
#include "services/NotificationManager.h"
#include "services/ReviewGame.h"
#include "ui/DialogPopup.h"
#include "ui/HudSystem.h"
#include "ui/SoundSystems.h"
#include "ui/TableLayout.h"
#include "ui/UIPopupManager.h"

// Creates the service objects and ties them to the table through callbacks, so that ads,
// configuration and table code need not call each other directly. Build gives the ads their
// network before it adds ServicesWiring, whose Start fills in the callbacks of the ads,
// GameManager::updates and ConfigManager. The callbacks look up their targets when they run and do
// without a missing one. After that, each laid-out deal starts AfterDeal, which offers the rating,
// then the interstitial, then the banner. OnDestroy takes back the static links, which would
// otherwise outlive the scene.
void ServicesWiring::Build() {
    engine::GameObject::Create("ConfigManager")->AddComponent<ConfigManager>();
    auto* ads = engine::GameObject::Create("AdsmodManage")->AddComponent<AdsmodManage>();
    ads->SetNetwork(std::make_unique<HouseAdNetwork>());
    engine::GameObject::Create("ServicesWiring")->AddComponent<ServicesWiring>();
    // The reminders and the store's review prompt.
    engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    engine::GameObject::Create("ReviewGame")->AddComponent<ReviewGame>();
    // The event files go to the server, when one is configured, from a thread of their own.
    engine::GameObject::Create("EventUploads")->AddComponent<EventUploads>();
}

// Switching off only clears the flag and returns; the HUD's banner state is left as it is.
void ServicesWiring::EnableAds(bool enabled) {
    AdsmodManage* ads = AdsmodManage::Instance();
    if (!ads) return;
    ads->enabled = enabled;
    if (!enabled) return;
    // The HUD starts with the ads' view of the banner (room kept for it until it is hidden).
    HudSystem::isShowingBanner = ads->isShowingBanner;
    // Called after the flag is copied, so the new layout works with the current banner state. With
    // no HUD yet, the static flag keeps the value for later.
    if (HudSystem* hud = HudSystem::Instance()) hud->OnOrientationChange();
}

// Handed to the ads as their canShowInterstitial check. One open dialog, yes/no popup or
// interstitial already showing is enough to refuse.
bool ServicesWiring::TableAllowsInterstitial() {
    if (HouseAdInterstitial::Showing()) return false;
    if (!DialogPopup::OpenDialogs().empty()) return false;
    if (const UIPopupManager* popups = UIPopupManager::Instance(); popups && popups->IsShowYesNoPopup())
        return false;
    // A card being dragged or still gliding also refuses, so that an ad does not cut into a move.
    // Without a pool there are no cards to check.
    if (PoolSystem* pool = PoolSystem::Instance())
        for (const CardBehaviour* card : pool->GetAllCards())
            if (card && (card->IsDrag || engine::Tweens::IsTweening(&card->transform()))) return false;
    return true;
}

void ServicesWiring::Start() {
    AdsmodManage* ads = AdsmodManage::Instance();
    if (ads) {
        // Asked through a function rather than stored as a value, so the ads get the orientation
        // of the moment.
        ads->isPortrait = [] { return TableLayout::IsPortraitView(); };
        ads->canShowInterstitial = &ServicesWiring::TableAllowsInterstitial;
        ads->showCover = [](bool show) { HouseAdNetwork::ShowCover(show); };
        // The flag is set before the layout call, for the same reason as in EnableAds, and it is
        // kept even while no HUD exists.
        ads->bannerShownChanged = [](bool shown) {
            HudSystem::isShowingBanner = shown;
            if (HudSystem* hud = HudSystem::Instance()) hud->OnOrientationChange();
        };
        // The music fades out while an interstitial shows and comes back when it closes.
        ads->muteMusic = [] {
            if (SoundSystems* sound = SoundSystems::Instance()) sound->DisableMusic();
        };
        ads->musicBack = [] {
            if (SoundSystems* sound = SoundSystems::Instance()) sound->ProcessSoundOnAgain();
        };
        // Ads stay off under a headless driver, so scripted runs are not interrupted. This comes
        // after the callbacks are set, so the ads are never switched on here without them.
        EnableAds(app::HeadlessDriver::Current() == nullptr);
    }
    // These functions live in a static of GameManager and capture nothing, so they hold no pointer
    // to this component. Until the configuration has been fetched, ready answers false.
    GameManager::updates.ready = [] {
        const ConfigManager* config = ConfigManager::Instance();
        return config && config->fetchdata;
    };
    // Without a ConfigManager the built-in version is the answer, so the caller gets a version
    // string either way.
    GameManager::updates.forced = [] {
        const ConfigManager* config = ConfigManager::Instance();
        return config ? config->GetForceVersion() : std::string(ConfigManager::kBuiltInVersion);
    };
    GameManager::updates.requested = [] {
        const ConfigManager* config = ConfigManager::Instance();
        return config ? config->GetReQuestVersion() : std::string(ConfigManager::kBuiltInVersion);
    };
    // A forced update offers Yes alone, while an optional one adds No, which has no action
    // attached. Without a popup manager nothing is shown and onYes is dropped uncalled.
    GameManager::updates.show = [](bool forced, std::function<void()> onYes) {
        UIPopupManager* popups = UIPopupManager::Instance();
        if (!popups) return;
        if (forced)
            popups->ShowMessage(4, "Update!", "The new version is available.\n Please update?",
                                std::move(onYes), "Yes", false);
        else
            popups->ShowYesNo(2, "Update!", "The new version is available. \nDo you want to update?", "Yes",
                              "No", std::move(onYes), nullptr);
    };
    // Set up after the update functions, because onDataLoaded may run at once below and lead into
    // UpdateVersion, which needs them in place.
    if (ConfigManager* config = ConfigManager::Instance()) {
        config->onDataLoaded = [] {
            if (GameManager* manager = GameManager::Instance()) manager->UpdateVersion();
        };
        // Offline the values came at once, before this link started.
        if (config->fetchdata) config->onDataLoaded();
    }
    // The listener captures this, so the connection is kept in connections_ and must be cleared
    // before the component goes.
    connections_ += TableEvents::Listen(&TableEvents::dealLaidOut, [this] { StartCoroutine(AfterDeal()); });
}

// Compares the orientation each frame and tells the ads only when it changes. lastPortrait_ is
// negative until the first call, which just records the value: from -1 to 1 nothing is sent, from
// 1 to 0 OnOrientationChange(false) follows.
void ServicesWiring::Update() {
    const int portrait = TableLayout::IsPortraitView() ? 1 : 0;
    if (portrait == lastPortrait_) return;
    const bool first = lastPortrait_ < 0;
    lastPortrait_ = portrait;
    if (first) return;
    if (AdsmodManage* ads = AdsmodManage::Instance()) ads->OnOrientationChange(portrait == 1);
}

// Clearing the connections stops new deals from reaching this object. The banner flag and the
// update functions are static, so they are reset by hand, or the next scene would start with this
// one's values.
void ServicesWiring::OnDestroy() {
    connections_.Clear();
    HudSystem::isShowingBanner = false;
    GameManager::updates = {};
}

engine::Routine ServicesWiring::AfterDeal() {
    // The deal counter counts the deal just after it is laid out.
    co_await engine::WaitSeconds(kAfterDealDelay);
    // Fetched after the wait rather than before it, since the object may have changed in the
    // meantime.
    GamePlay* play = GamePlay::Instance();
    ShowRating();
    // ShowRating must run before this, because it sets the isShowRating flag passed here.
    if (AdsmodManage* ads = AdsmodManage::Instance(); ads && play)
        ads->ProcessShowIntertitial(play->deal.isFirstTime, play->deal.isShowRating,
                                    play->deal.isDelayShowAd);
    // Both delays count from the laid-out deal, so the part already waited is taken off: with
    // delays of 1 and 3 seconds this would wait 2 more.
    co_await engine::WaitSeconds(kBannerDelay - kAfterDealDelay);
    // Looked up again because the coroutine was suspended and the earlier pointer may be stale.
    if (AdsmodManage* ads = AdsmodManage::Instance()) ads->showbanner();
}

// Does nothing until the configuration is fetched, as IsRatingDue decides from it and the stored
// play time.
void ServicesWiring::ShowRating() {
    GamePlay* play = GamePlay::Instance();
    const ConfigManager* config = ConfigManager::Instance();
    if (!play || !config || !config->fetchdata || !config->IsRatingDue(Contains::GamePlayTime())) return;
    if (UIPopupManager* popups = UIPopupManager::Instance()) popups->ShowReview();
    // The flag keeps the interstitial away from the store's prompt.
    play->deal.isShowRating = true;
    engine::Log::Info("<color=green>Show rating</color>");
}
