// Remote configuration: defaults, the fetch chain, the last good copy and the loaders.
#include "services/ConfigManager.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/DataPaths.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "flow/VersionNumber.h"
#include "progress/Contains.h"
#include "services/ConfigSettingModel.h"
#include "services/CurlConfigSource.h"
#include "services/ThemeConfig.h"

namespace {

// Whether every member of `value` that `model` also has is of the model's kind (numbers count
// as one kind but an int field refuses a fraction); list elements follow the model's first one.
bool TypesMatch(const engine::Json& value, const engine::Json& model) {
    if (model.is_object()) {
        if (!value.is_object()) return false;
        // Members the model lacks are accepted, and so are missing ones: an empty object matches
        // any object model.
        for (auto it = value.begin(); it != value.end(); ++it)
            if (model.contains(it.key()) && !TypesMatch(it.value(), model.at(it.key()))) return false;
        return true;
    }
    if (model.is_array()) {
        if (!value.is_array()) return false;
        // An empty model list gives no element to compare with, so any list passes.
        if (model.empty()) return true;
        for (const engine::Json& element : value)
            if (!TypesMatch(element, model.front())) return false;
        return true;
    }
    if (model.is_boolean()) return value.is_boolean();
    // The integer test must come before the general one, because is_number is also true for
    // integers. An integer model refuses 3.5, while a fractional model accepts both 3 and 3.5.
    if (model.is_number_integer()) return value.is_number_integer();
    if (model.is_number()) return value.is_number();
    if (model.is_string()) return value.is_string();
    return true;
}

// The whole text must be one decimal number within 64 bits: "5" gives 5, while "5x", an empty text
// and an overflowing number give nothing.
std::optional<int64_t> ParseInteger(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || end == text.c_str()) return std::nullopt;
    return static_cast<int64_t>(v);
}

}  // namespace

// Every key read through JsonOrDefault or IntegerOrDefault needs an entry here, because both look
// it up with at(), which throws for a missing key. The entry must itself be valid, as it is the
// last fallback.
const std::map<std::string, std::string>& ConfigManager::Defaults() {
    static const std::map<std::string, std::string> defaults = {
        {kForceVersionKey, kBuiltInVersion},
        {kRequestVersionKey, kBuiltInVersion},
        {kAdFlowKey,
         R"({"startShowBanner":0,"startShowInterstitial_pause_game":0,"interstitialAdConfigs":[{"startShow":0,"interval":3}]})"},
        {kDefaultSettingsKey,
         R"({"IsSoundOn":true,"IsMusicOn":true,"IsNoti":true,"IsTouchEffect":false,"IsTimeMode":true,"IsvegasCumulative":false,"Orient":0,"IsRightHanded":true,"IsUndo":true,"IscanHint":true,"IscanOneTouch":true,"Is3Card":false,"IsNomoveAlert":true,"IsAutoComplete":true})"},
        {kThemesKey, R"({"CardBackID":0,"CardFaceID":0,"ThemeID":0})"},
        {kRatingStartKey, "3"},
        {kRatingIntervalKey, "5"},
        {kInterstitialIntervalKey, "119"},
    };
    return defaults;
}

// The body must be an object with an object under "values"; anything else gives nullopt and leaves
// the tag untouched. A missing "version" is accepted and gives an empty tag.
std::optional<std::map<std::string, std::string>> ConfigManager::ParseServed(const std::string& body,
                                                                             std::string* tag) {
    const std::optional<engine::Json> json = engine::ParseJson(body);
    if (!json || !json->is_object() || !json->contains("values") || !json->at("values").is_object())
        return std::nullopt;
    std::map<std::string, std::string> values;
    // Values are kept as text whatever their JSON type, so 5 and "5" both become the text 5, and a
    // nested object becomes its JSON text for the loaders to parse.
    for (auto it = json->at("values").begin(); it != json->at("values").end(); ++it)
        values[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
    if (tag) {
        const auto version = json->find("version");
        *tag = version == json->end() ? ""
               : version->is_string() ? version->get<std::string>()
                                      : version->dump();
    }
    return values;
}

void ConfigManager::Start() {
    // The defaults are in place before any fetch; a copy activated in an earlier run overlays them.
    activated_ = Defaults();
    LoadCache();
    // A source set before the start is kept; the environment variable is consulted only when there
    // is none.
    if (!source_) {
        if (const char* url = std::getenv(kUrlVariable); url && *url)
            source_ = std::make_unique<CurlConfigSource>(url);
    }
    // Without a source the callback runs inside this call, so the defaults and the kept copy must
    // already be in activated_.
    FetchDataAsync([this] { CallbackData(); });
}

void ConfigManager::Update() {
    if (source_) source_->Poll();
}

// Waits at most once. The completion lowers fetchesUnderWay_, so reading the count again after
// Poll tells whether the answer has been handled. False means a fetch is still open.
bool ConfigManager::WaitForFetch(std::chrono::milliseconds timeout) {
    if (fetchesUnderWay_ == 0) return true;
    if (source_ && source_->Wait(timeout)) source_->Poll();
    return fetchesUnderWay_ == 0;
}

// The callback runs whether the fetch succeeds or not, so the loaders have values in both cases.
// Callers must allow for it running before this method returns, as it does without a source.
void ConfigManager::FetchDataAsync(std::function<void()> callBack) {
    if (!source_) {
        // Offline: the fetch fails at once and the continuation runs on what is activated.
        fetchSucceeded = false;
        callBack();
        return;
    }
    // Fetch with a cache age of zero, then fetch and activate: the fresh copy fetched first is
    // the one activated, so one request serves both.
    ++fetchesUnderWay_;
    source_->Fetch([this, callBack = std::move(callBack)](std::optional<std::string> body) {
        --fetchesUnderWay_;
        fetched_ = std::move(body);
        // Activate runs only when a body arrived. A body it rejects counts as a failed fetch too,
        // and the values activated earlier stay in use.
        fetchSucceeded = fetched_.has_value() && Activate(*fetched_);
        if (!fetchSucceeded) engine::Log::Info("[Config] fetch failed; using the activated values");
        fetched_.reset();
        callBack();
    });
}

bool ConfigManager::Activate(const std::string& body) {
    std::string tag;
    const auto values = ParseServed(body, &tag);
    // Parsing comes before any change, so a damaged body leaves activated_ and versionTag as they
    // were.
    if (!values) {
        engine::Log::Warning("[Config] the served configuration is not a record of values");
        return false;
    }
    // Starting again from the defaults makes a key the server no longer sends return to its
    // default instead of keeping the value of an earlier copy.
    activated_ = Defaults();
    for (const auto& [key, text] : *values) activated_[key] = text;
    versionTag = tag;
    // The last good copy, for a later start without the server; written whole, then renamed.
    const std::filesystem::path file = engine::DataPaths::File(kCacheFileName);
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        // The stream lives in its own block so that it is closed, and its buffer written out,
        // before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << body;
        if (!out) {
            engine::Log::Warning("[Config] cannot keep the configuration in " + file.string());
            // Still a success: the new values are already active, and only the copy for a later
            // start is missing.
            return true;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, file, error);
    if (error) engine::Log::Warning("[Config] cannot keep the configuration: " + error.message());
    return true;
}

void ConfigManager::LoadCache() {
    std::ifstream in(engine::DataPaths::File(kCacheFileName), std::ios::binary);
    // No file is the normal case until a configuration has been kept, so nothing is logged.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    std::string tag;
    const auto values = ParseServed(text.str(), &tag);
    if (!values) {
        engine::Log::Warning("[Config] the kept configuration is damaged; using the defaults");
        return;
    }
    // Kept values overlay what Start put in place, so a key the copy lacks keeps its default.
    for (const auto& [key, value] : *values) activated_[key] = value;
    versionTag = tag;
}

void ConfigManager::CallbackData() {
    // This marks that a fetch has finished, not that it succeeded; fetchSucceeded tells that. All
    // the loaders run before onDataLoaded, so its listener sees a complete set of values.
    fetchdata = true;
    LoadVersions();
    LoadAdsConfig();
    LoadConfigSetting();
    LoadThemSetting();
    LoadConfigRating();
    if (onDataLoaded) onDataLoaded();
}

// The defaults are searched as well, which covers a call made before Start has filled activated_.
// An unknown key gives an empty text.
std::string ConfigManager::GetString(const std::string& key) const {
    const auto it = activated_.find(key);
    if (it != activated_.end()) return it->second;
    const auto d = Defaults().find(key);
    return d == Defaults().end() ? "" : d->second;
}

// One wrong member rejects the whole text: {"CardBackID":"2"} holds a string where the default has
// a number, so all three theme ids come from the default. The result is the text itself, which the
// caller parses.
std::string ConfigManager::JsonOrDefault(const std::string& key) const {
    const std::string& fallback = Defaults().at(key);
    const std::string text = GetString(key);
    const std::optional<engine::Json> json = engine::ParseJson(text);
    const std::optional<engine::Json> model = engine::ParseJson(fallback);
    if (json && model && TypesMatch(*json, *model)) return text;
    engine::Log::Warning("[Config] " + key + " is damaged; using its default");
    return fallback;
}

int64_t ConfigManager::IntegerOrDefault(const std::string& key) const {
    if (const auto v = ParseInteger(GetString(key))) return *v;
    engine::Log::Warning("[Config] " + key + " is not a number; using its default");
    // Dereferenced without a test, so each default read through here must be a whole number.
    return *ParseInteger(Defaults().at(key));
}

void ConfigManager::LoadAdsConfig() {
    adsConfig = engine::FromJsonText<AdFlowConfig>(JsonOrDefault(kAdFlowKey));
    const int64_t interval = IntegerOrDefault(kInterstitialIntervalKey);
    // The value is parsed as 64 bits but stored as an int, so the range is checked before the cast
    // could change it.
    if (interval < INT_MIN || interval > INT_MAX) {
        engine::Log::Warning("[Config] interstitial_interval is out of range; using its default");
        interstitial_interval = 119;
    } else {
        interstitial_interval = static_cast<int>(interval);
    }
}

void ConfigManager::LoadConfigSetting() {
    // Once the marker is stored, later starts skip this step, so a configuration served afterwards
    // does not alter the player's settings.
    if (engine::Prefs::HasKey(kSettingsMarker)) return;
    const auto model = engine::FromJsonText<ConfigSettingModel>(JsonOrDefault(kDefaultSettingsKey));
    if (!model) return;
    // A setting the store already holds is the player's own (chosen before this start, or kept
    // from a build without remote configuration): only the missing ones are filled in.
    const auto fill = [](const char* key, auto write) {
        if (!engine::Prefs::HasKey(key)) write();
    };
    // The text is the key in the preference store, which is not always the model's member name:
    // TimeMode stands for IsTimeMode, RightHanded for IsRightHanded and canUndo for IsUndo. A
    // wrong key would make a setting the player chose look missing.
    fill("IsSoundOn", [&] { Contains::SetIsSoundOn(model->IsSoundOn); });
    fill("IsMusicOn", [&] { Contains::SetIsMusicOn(model->IsMusicOn); });
    fill("IsNoti", [&] { Contains::SetIsNoti(model->IsNoti); });
    fill("IsTouchEffect", [&] { Contains::SetIsTouchEffect(model->IsTouchEffect); });
    fill("TimeMode", [&] { Contains::SetIsTimeMode(model->IsTimeMode); });
    fill("IsvegasCumulative", [&] { Contains::SetIsvegasCumulative(model->IsvegasCumulative); });
    fill("Orient", [&] { Contains::SetOrient(model->Orient); });
    fill("RightHanded", [&] { Contains::SetIsRightHanded(model->IsRightHanded); });
    fill("canUndo", [&] { Contains::SetIsUndo(model->IsUndo); });
    fill("IscanHint", [&] { Contains::SetIscanHint(model->IscanHint); });
    fill("IscanOneTouch", [&] { Contains::SetIscanOneTouch(model->IscanOneTouch); });
    fill("Is3Card", [&] { Contains::SetIs3Card(model->Is3Card); });
    fill("IsNomoveAlert", [&] { Contains::SetIsNomoveAlert(model->IsNomoveAlert); });
    fill("IsAutoComplete", [&] { Contains::SetIsAutoComplete(model->IsAutoComplete); });
    engine::Log::Info(model->ToString());
    // The marker is written last, so an early return above leaves the step to be tried again.
    engine::Prefs::SetInt(kSettingsMarker, 1);
}

void ConfigManager::LoadThemSetting() {
    if (engine::Prefs::HasKey(kThemesMarker)) return;
    const std::string text = JsonOrDefault(kThemesKey);
    engine::Log::Info("setting config " + text);
    const auto themes = engine::FromJsonText<ThemeConfig>(text);
    if (!themes) return;
    // Each id is checked on its own, so a player who has chosen only a card back keeps it and
    // still receives the configured face set and background.
    if (!engine::Prefs::HasKey("CardBackID")) Contains::SetCardBackID(themes->CardBackID);
    if (!engine::Prefs::HasKey("CardFaceID")) Contains::SetCardFaceID(themes->CardFaceID);
    if (!engine::Prefs::HasKey("ThemeID")) Contains::SetThemeID(themes->ThemeID);
    engine::Prefs::SetInt(kThemesMarker, 1);
}

void ConfigManager::LoadConfigRating() {
    config_rating_start = IntegerOrDefault(kRatingStartKey);
    config_rating_interval = IntegerOrDefault(kRatingIntervalKey);
    engine::Log::Info("rating start" + std::to_string(config_rating_start) + " Rating interval " +
                      std::to_string(config_rating_interval));
}

// Each version is checked separately, so a damaged one falls back to the built-in version without
// affecting the other. The getters can then return the stored texts without parsing them.
void ConfigManager::LoadVersions() {
    const auto valid = [this](const char* key) {
        const std::string text = GetString(key);
        if (VersionNumber::Parse(text)) return text;
        engine::Log::Warning(std::string("[Config] ") + key + " '" + text +
                             "' is not a version number; using " + kBuiltInVersion);
        return std::string(kBuiltInVersion);
    };
    forceVersion_ = valid(kForceVersionKey);
    requestVersion_ = valid(kRequestVersionKey);
}

std::string ConfigManager::GetForceVersion() const {
    // forceVersion_ is filled by LoadVersions, so until the first CallbackData the built-in
    // version stands in for it.
    return fetchdata ? forceVersion_ : kBuiltInVersion;
}

std::string ConfigManager::GetReQuestVersion() const {
    return fetchdata ? requestVersion_ : kBuiltInVersion;
}

bool ConfigManager::IsRatingDue(int64_t n) const {
    return IsRatingDue(n, config_rating_start, config_rating_interval);
}

// With start 3 and interval 5, counts 3, 8 and 13 are due, and 10 is not, because 7 % 5 leaves 2.
bool ConfigManager::IsRatingDue(int64_t n, int64_t start, int64_t interval) {
    if (n == start) return true;
    // An interval of 0 means the start count only, and the test also keeps the remainder below
    // from dividing by zero.
    if (interval == 0) return false;
    return (n - start) % interval == 0;
}
