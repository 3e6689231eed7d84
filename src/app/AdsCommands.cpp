// Driver access to the remote configuration and the ads: the `ads` command switches the house-ad
// network's failure mode and closes an interstitial with its close button; the state fields
// "config" (the values in force, whether the fetch completed) and "ads" (banner, interstitial,
// count-down, owed flag, retries).
#include <chrono>
#include <nlohmann/json.hpp>

#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverState.h"
#include "app/ServicesWiring.h"
#include "engine/Json.h"
#include "flow/GamePlay.h"
#include "services/AdsmodManage.h"
#include "services/ConfigManager.h"
#include "services/HouseAdInterstitial.h"
#include "services/HouseAdNetwork.h"

namespace app {
namespace {

// Null in two cases: there is no AdsmodManage, or its network is of another type, for which
// dynamic_cast gives null. Ads turns that null into a driver error, while AdsState keeps going and
// reports "failing" as false.
HouseAdNetwork* HouseAds() {
    AdsmodManage* ads = AdsmodManage::Instance();
    return ads ? dynamic_cast<HouseAdNetwork*>(ads->Network()) : nullptr;
}

// Declared ahead of its definition because Ads puts it in its answer.
nlohmann::json AdsState();

// The optional fields are handled in the order enabled, fail, close, each checked just before it
// is applied. A wrong type in "close" is therefore reported after "enabled" and "fail" have taken
// effect. A command with none of them changes nothing and just reads the state.
nlohmann::json Ads(const nlohmann::json& cmd) {
    HouseAdNetwork* network = HouseAds();
    if (!network) throw DriverError("no house-ad network in this scene");
    if (cmd.contains("enabled")) {
        if (!cmd.at("enabled").is_boolean()) throw DriverError("field 'enabled' must be true or false");
        ServicesWiring::EnableAds(cmd.at("enabled").get<bool>());
    }
    if (cmd.contains("fail")) {
        if (!cmd.at("fail").is_boolean()) throw DriverError("field 'fail' must be true or false");
        network->failing = cmd.at("fail").get<bool>();
    }
    // Becomes true only if an interstitial was open and was told to close. {close: true} with
    // nothing open is no error and answers false, like {close: false}.
    bool closed = false;
    if (cmd.contains("close")) {
        if (!cmd.at("close").is_boolean()) throw DriverError("field 'close' must be true or false");
        HouseAdInterstitial* showing = HouseAdInterstitial::Showing();
        if (cmd.at("close").get<bool>() && showing) {
            showing->Close();
            closed = true;
        }
    }
    // AdsState is read after the changes above, so the answer shows their result.
    return {{"ads", AdsState()}, {"closed", closed}};
}

// Serves both as the "config" state field and as part of the Config command's answer; null while
// no ConfigManager exists.
nlohmann::json ConfigState() {
    const ConfigManager* config = ConfigManager::Instance();
    if (!config) return nullptr;
    nlohmann::json flow = nullptr;
    // The record is written as JSON text and parsed again so that it nests in the answer as an
    // object instead of a quoted string. Without a record "adFlow" stays null.
    if (config->adsConfig) flow = nlohmann::json::parse(engine::ToJsonText(*config->adsConfig));
    return {{"fetched", config->fetchdata},
            {"reachedServer", config->fetchSucceeded},
            {"version", config->versionTag},
            {"forceVersion", config->GetForceVersion()},
            {"requestVersion", config->GetReQuestVersion()},
            {"adFlow", flow},
            {"interstitialInterval", config->interstitial_interval},
            {"ratingStart", config->config_rating_start},
            {"ratingInterval", config->config_rating_interval}};
}

// Null without an AdsmodManage. The table and the house-ad network may each be missing on their
// own, so "owed" and "failing" test their pointer first and fall back to false.
nlohmann::json AdsState() {
    const AdsmodManage* ads = AdsmodManage::Instance();
    if (!ads) return nullptr;
    const GamePlay* play = GamePlay::Instance();
    const HouseAdNetwork* network = HouseAds();
    return {{"bannerLoaded", ads->isLoadBanner},
            {"bannerShown", ads->isLoadBanner && ads->isShowingBanner},
            {"bannerRetries", ads->bannerRetryTime},
            {"interstitialLoaded", ads->interstitial && ads->interstitial->IsLoaded()},
            {"interstitialOpen", HouseAdInterstitial::Showing() != nullptr},
            {"interstitialsShown", ads->interstitialsShown},
            {"interstitialRetries", ads->InterRetry},
            {"coverShown", ads->isCoverShown},
            {"countDown", ads->interAdCountDown},
            {"owed", play && play->deal.isDelayShowAd},
            {"enabled", ads->enabled},
            {"failing", network && network->failing}};
}

// "fetch" is handled before "wait", so {fetch: true, wait: 5} starts a fetch and waits for it in
// one command.
nlohmann::json Config(const nlohmann::json& cmd) {
    ConfigManager* config = ConfigManager::Instance();
    if (!config) throw DriverError("no remote configuration in this scene");
    if (cmd.contains("fetch")) {
        if (!cmd.at("fetch").is_boolean()) throw DriverError("field 'fetch' must be true or false");
        // The callback keeps the bare pointer, so the ConfigManager must still exist when it runs.
        if (cmd.at("fetch").get<bool>()) config->FetchDataAsync([config] { config->CallbackData(); });
    }
    // Stays true when no "wait" is given, so it tells something about the fetch only together with
    // "wait".
    bool settled = true;
    if (cmd.contains("wait")) {
        // The type is tested first because reading a non-number as a double would throw the JSON
        // library's own error instead of this one. Both ends of the range are allowed.
        if (!cmd.at("wait").is_number() || cmd.at("wait").get<double>() < 0 ||
            cmd.at("wait").get<double>() > 60)
            throw DriverError("field 'wait' must be a number of seconds from 0 to 60");
        // Fractions of a second count down to the millisecond: 1.5 becomes 1500, and 0.0004 is cut
        // to 0.
        settled = config->WaitForFetch(
            std::chrono::milliseconds(static_cast<int64_t>(cmd.at("wait").get<double>() * 1000)));
    }
    return {{"config", ConfigState()}, {"settled", settled}};
}

// Initialising this constant does the registering. The calls are chained with &&, so one that
// returns false keeps those after it from running.
const bool registered =
    DriverCommands::Register(
        "ads", Ads,
        "house ads: {enabled: true|false} turns them on or off (off in a driver run), "
        "{fail: true|false} switches load failures, {close: true} closes an open interstitial") &&
    DriverCommands::Register(
        "config", Config,
        "remote configuration: {fetch: true} fetches again, {wait: S} waits up to S real "
        "seconds for the fetch under way") &&
    DriverState::AddProvider("config", ConfigState) && DriverState::AddProvider("ads", AdsState);

}  // namespace
}  // namespace app
