// The game's remote configuration: the advertising flow, the time between interstitials, the
// rating schedule, the versions that force or suggest an update, and the settings and themes a
// new installation starts with. Every key has a built-in default, so the game behaves the same
// offline. A fetch and then a fetch-and-activate run when the table starts; their outcome never
// matters to the continuation (CallbackData), which reads the activated values: the last good
// copy (kept in the data directory) or, on a fresh installation, the defaults. A value that is
// damaged (not JSON, wrong types, not a number, not a dotted version) is logged and its key's
// default used instead.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Singleton.h"
#include "services/AdFlowConfig.h"
#include "services/ConfigSource.h"

class ConfigManager : public engine::Singleton<ConfigManager> {
public:
    static constexpr const char* kForceVersionKey = "force_update_app_version";
    static constexpr const char* kRequestVersionKey = "request_update_app_version";
    static constexpr const char* kAdFlowKey = "ad_flow_config";
    static constexpr const char* kDefaultSettingsKey = "default_settings";
    static constexpr const char* kThemesKey = "first_install_themes";
    static constexpr const char* kRatingStartKey = "config_rating_start";
    static constexpr const char* kRatingIntervalKey = "config_rating_interval";
    static constexpr const char* kInterstitialIntervalKey = "interstitial_interval";
    // Markers of the first-install settings and themes, written once per installation.
    static constexpr const char* kSettingsMarker = "FirstDefaultSetting";
    static constexpr const char* kThemesMarker = "Themesetting";
    // The built-in update versions stay at the app's own version, so an offline start is never
    // held behind an update message.
    static constexpr const char* kBuiltInVersion = "0.1.0";
    // The last good copy of the served configuration, in the data directory.
    static constexpr const char* kCacheFileName = "remote_config.json";
    // The environment variable naming the configuration's address; unset: offline.
    static constexpr const char* kUrlVariable = "KLONDIKE_CONFIG_URL";

    // The eight keys and their defaults as texts.
    static const std::map<std::string, std::string>& Defaults();

    // The fetches go to this source; none (the default unless kUrlVariable is set): every fetch
    // fails at once. Set before the manager starts.
    void SetSource(std::unique_ptr<ConfigSource> source) { source_ = std::move(source); }

    void Start() override;
    void Update() override;
    // Waits (real time, at most `timeout`) for a fetch under way and delivers its answer now;
    // whether no fetch is left under way.
    bool WaitForFetch(std::chrono::milliseconds timeout);

    // Fetch, then fetch and activate, then callBack, whatever the outcomes.
    void FetchDataAsync(std::function<void()> callBack);
    // The fetch has completed: the values go into memory and, once per installation, the settings.
    void CallbackData();
    void LoadAdsConfig();
    void LoadConfigSetting();
    void LoadThemSetting();
    void LoadConfigRating();
    // The update versions, checked once: a text that is not a version number gives the default.
    void LoadVersions();

    std::string GetForceVersion() const;
    std::string GetReQuestVersion() const;
    // The activated text of a key (the default before anything was activated).
    std::string GetString(const std::string& key) const;
    // Whether the deal count n falls on the review prompt's schedule.
    bool IsRatingDue(int64_t n) const;
    static bool IsRatingDue(int64_t n, int64_t start, int64_t interval);

    // The values in force, for the driver.
    std::optional<AdFlowConfig> adsConfig;
    bool fetchdata = false;
    int64_t config_rating_start = 0;
    int64_t config_rating_interval = 0;
    int interstitial_interval = 119;
    // The version tag of the activated copy ("" for the defaults) and whether this run's fetch
    // reached the server.
    std::string versionTag;
    bool fetchSucceeded = false;

    // Runs after every CallbackData (the advertising manager reads the new flow).
    std::function<void()> onDataLoaded;

    // A served body {"version": tag, "values": {key: text}} as key texts (values that are not
    // texts are kept as their JSON); none when the body is not such a record.
    static std::optional<std::map<std::string, std::string>> ParseServed(const std::string& body,
                                                                         std::string* tag = nullptr);

private:
    // A key's JSON text when it parses and its members have the default's types, else the default.
    std::string JsonOrDefault(const std::string& key) const;
    int64_t IntegerOrDefault(const std::string& key) const;
    bool Activate(const std::string& body);
    void LoadCache();

    std::unique_ptr<ConfigSource> source_;
    std::map<std::string, std::string> activated_;
    std::optional<std::string> fetched_;
    int fetchesUnderWay_ = 0;
    std::string forceVersion_ = kBuiltInVersion, requestVersion_ = kBuiltInVersion;
};
