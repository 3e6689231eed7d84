// The remote configuration: the offline first run, the fetch chain and its last good copy, the
// once-per-installation settings and themes, every key's damaged value falling back to its
// default, and the rating schedule.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/AppServices.h"
#include "engine/DataPaths.h"
#include "engine/EngineTestSupport.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ScratchDir.h"
#include "progress/Contains.h"
#include "services/ConfigManager.h"
#include "services/FakeConfigSource.h"

namespace {

std::string Served(const std::string& tag, const std::string& valuesJson) {
    return R"({"version":")" + tag + R"(","values":)" + valuesJson + "}";
}

class ConfigManagerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        engine::Prefs::DeleteAll();
        engine::DataPaths::SetOverride(scratch.path());
        engine::Log::TakeLines();
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        engine::DataPaths::SetOverride({});
    }

    // A manager as the table makes it: with the fake source when `online`, else none.
    ConfigManager* Make(bool online) {
        auto* config = engine::GameObject::Create("ConfigManager")->AddComponent<ConfigManager>();
        if (online) config->SetSource(std::make_unique<FakeConfigSource>(source));
        Step();
        return config;
    }
    // A second start of the game: the manager goes and a new one starts.
    ConfigManager* Restart(bool online) {
        if (ConfigManager* old = ConfigManager::Instance()) engine::GameObject::Destroy(old->gameObject());
        Step();
        return Make(online);
    }
    static bool Logged(const std::string& part) {
        for (const std::string& line : engine::Log::TakeLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    ScratchDir scratch;
    FakeConfigSource::Log source;
};

TEST_F(ConfigManagerTest, OfflineFirstRunAppliesTheDefaultsOnce) {
    // A setting stored before the first start is the player's own and stays.
    Contains::SetIsvegasCumulative(true);
    ConfigManager* config = Make(false);
    EXPECT_TRUE(config->fetchdata);
    EXPECT_FALSE(Contains::IsTouchEffect());
    EXPECT_TRUE(Contains::IsTimeMode());
    EXPECT_FALSE(Contains::Is3Card());
    EXPECT_TRUE(Contains::IsvegasCumulative());
    EXPECT_TRUE(engine::Prefs::HasKey("IsAutoComplete"));
    EXPECT_TRUE(engine::Prefs::HasKey("ThemeID"));
    EXPECT_TRUE(Contains::IsSoundOn());
    EXPECT_TRUE(Contains::IsMusicOn());
    EXPECT_EQ(engine::Prefs::GetInt("FirstDefaultSetting"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Themesetting"), 1);
    ASSERT_TRUE(config->adsConfig);
    ASSERT_EQ(config->adsConfig->interstitialAdConfigs.size(), 1u);
    EXPECT_EQ(config->adsConfig->interstitialAdConfigs[0].interval, 3);
    EXPECT_EQ(config->interstitial_interval, 119);
    EXPECT_EQ(config->config_rating_start, 3);
    EXPECT_EQ(config->config_rating_interval, 5);
    // The built-in update versions never lock this app out.
    EXPECT_EQ(config->GetForceVersion(), engine::AppServices::Version());

    // The player's later change survives a second run whose remote defaults differ.
    Contains::SetIs3Card(true);
    Contains::SetThemeID(2);
    config = Restart(true);
    FakeConfigSource::Answer(source, Served("2", R"({"default_settings":"{\"Is3Card\":false}",
        "first_install_themes":"{\"ThemeID\":1}"})"));
    Step();
    EXPECT_TRUE(config->fetchdata);
    EXPECT_TRUE(Contains::Is3Card());
    EXPECT_EQ(Contains::ThemeID(), 2);
}

TEST_F(ConfigManagerTest, TheContinuationWaitsForTheFetchAndServedValuesAreKept) {
    ConfigManager* config = Make(true);
    ASSERT_EQ(source.fetches, 1);
    // Until the fetch completes the getters give the built-in values.
    EXPECT_FALSE(config->fetchdata);
    EXPECT_FALSE(config->adsConfig);
    EXPECT_EQ(config->GetForceVersion(), ConfigManager::kBuiltInVersion);
    FakeConfigSource::Answer(source,
                             Served("7", R"({"interstitial_interval":"30","force_update_app_version":"2.0",
        "ad_flow_config":"{\"startShowBanner\":4}"})"));
    Step();
    EXPECT_TRUE(config->fetchdata);
    EXPECT_TRUE(config->fetchSucceeded);
    EXPECT_EQ(config->versionTag, "7");
    EXPECT_EQ(config->interstitial_interval, 30);
    EXPECT_EQ(config->GetForceVersion(), "2.0");
    // A flow without its list has an empty list.
    ASSERT_TRUE(config->adsConfig);
    EXPECT_EQ(config->adsConfig->startShowBanner, 4);
    EXPECT_TRUE(config->adsConfig->interstitialAdConfigs.empty());

    // The server is gone: the last good copy is in force after the failed fetch.
    config = Restart(true);
    FakeConfigSource::Answer(source, std::nullopt);
    Step();
    EXPECT_TRUE(config->fetchdata);
    EXPECT_FALSE(config->fetchSucceeded);
    EXPECT_EQ(config->versionTag, "7");
    EXPECT_EQ(config->interstitial_interval, 30);

    // A body that is not a configuration is a failed fetch too; the copy stays.
    config = Restart(true);
    FakeConfigSource::Answer(source, std::string("<html>gateway</html>"));
    Step();
    EXPECT_FALSE(config->fetchSucceeded);
    EXPECT_EQ(config->interstitial_interval, 30);

    // A fresh data directory has only the defaults.
    ScratchDir fresh;
    engine::DataPaths::SetOverride(fresh.path());
    config = Restart(true);
    FakeConfigSource::Answer(source, std::nullopt);
    Step();
    EXPECT_EQ(config->versionTag, "");
    EXPECT_EQ(config->interstitial_interval, 119);
}

// Each key's damaged value: a log line and the key's default, the other keys unharmed.
TEST_F(ConfigManagerTest, ADamagedValueGivesItsKeysDefault) {
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"ad_flow_config", "{not json"},
        {"ad_flow_config", R"({"startShowBanner":"five"})"},
        {"ad_flow_config", R"({"interstitialAdConfigs":[{"startShow":0,"interval":2.5}]})"},
        {"ad_flow_config", R"({"interstitialAdConfigs":{"startShow":0}})"},
        {"default_settings", R"({"IsTouchEffect":1})"},
        {"default_settings", "[]"},
        {"first_install_themes", R"({"ThemeID":"blue"})"},
        {"config_rating_start", "three"},
        {"config_rating_interval", "5x"},
        {"interstitial_interval", "99999999999"},
        {"interstitial_interval", ""},
        {"force_update_app_version", "v2"},
        {"request_update_app_version", "1.2.3.4.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        engine::Prefs::DeleteAll();
        engine::Json values = {{c.key, c.value}, {"interstitial_interval", "45"}};
        if (std::string(c.key) == "interstitial_interval") values[c.key] = c.value;
        ConfigManager* config = Restart(true);
        FakeConfigSource::Answer(source, Served("d", values.dump()));
        Step();
        ASSERT_TRUE(config->fetchdata);
        // Named in the log once, when the values are loaded.
        EXPECT_TRUE(Logged(c.key));
        const std::string key = c.key;
        if (key == "ad_flow_config") {
            ASSERT_TRUE(config->adsConfig);
            ASSERT_EQ(config->adsConfig->interstitialAdConfigs.size(), 1u);
            EXPECT_EQ(config->adsConfig->interstitialAdConfigs[0].interval, 3);
        }
        if (key == "default_settings") {
            EXPECT_FALSE(Contains::IsTouchEffect());
        }
        if (key == "first_install_themes") {
            EXPECT_TRUE(engine::Prefs::HasKey("ThemeID"));
            EXPECT_EQ(Contains::ThemeID(), 0);
        }
        if (key == "config_rating_start") {
            EXPECT_EQ(config->config_rating_start, 3);
        }
        if (key == "config_rating_interval") {
            EXPECT_EQ(config->config_rating_interval, 5);
        }
        EXPECT_EQ(config->interstitial_interval, key == "interstitial_interval" ? 119 : 45);
        if (key == "force_update_app_version") {
            EXPECT_EQ(config->GetForceVersion(), ConfigManager::kBuiltInVersion);
        }
        if (key == "request_update_app_version") {
            EXPECT_EQ(config->GetReQuestVersion(), ConfigManager::kBuiltInVersion);
        }
    }
}

TEST(RatingSchedule, FallsOnTheStartAndEveryIntervalAfter) {
    struct Case {
        int64_t start, interval;
        std::vector<int64_t> due, notDue;
    };
    const Case cases[] = {
        {3, 5, {3, 8, 13, 18, -2}, {0, 1, 2, 4, 7, 9}},
        {3, 0, {3}, {0, 4, 8}},
        {3, -1, {1, 2, 3, 4, 100}, {}},
        {0, 0, {0}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start) + " interval " + std::to_string(c.interval));
        for (int64_t n : c.due) EXPECT_TRUE(ConfigManager::IsRatingDue(n, c.start, c.interval)) << n;
        for (int64_t n : c.notDue) EXPECT_FALSE(ConfigManager::IsRatingDue(n, c.start, c.interval)) << n;
    }
}

}  // namespace
