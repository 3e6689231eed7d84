// The analytics front door: the event-name table, each event forwarded by name to the
// attribution sink, once-per-device events across restarts of the settings store, the editor
// rule, and the scene component that repeats a once-per-device event.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/AnalyticOnLyOneTime.h"
#include "core/EventName.h"
#include "core/HostedAnalytic.h"
#include "core/ParameterName.h"
#include "engine/AnalyticsSink.h"
#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlatformHost.h"
#include "engine/Prefs.h"
#include "engine/ScratchDir.h"

namespace {

using EV = EventName::EVName;

// Checks how analytics events travel from HostedAnalytic to two sinks, the main one with
// parameters and the attribution one with the bare name. Once-per-device events also leave a key
// in Prefs, and that key decides whether they are sent again. TakeEvents empties a sink as it
// reads it, so each call sees only what was logged since the last one. Names reduces events to
// their names where parameters do not matter.
std::vector<std::string> Names(const std::vector<engine::AnalyticsEvent>& events) {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
}

// Gives each test its own engine and a settings folder that lasts through Restart, so a test can
// play several runs of the game against the same stored keys.
class HostedAnalyticTest : public ::testing::Test {
protected:
    // A fresh engine (its own sinks, memory only) with the settings store in a scratch folder.
    void SetUp() override {
        app = std::make_unique<engine::App>(std::make_unique<engine::NullHost>(),
                                            std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // its store.
        ASSERT_TRUE(engine::Prefs::Open(dir.path()));
    }
    // Undoes SetUp in reverse: the store is closed first, then the engine goes.
    void TearDown() override {
        engine::Prefs::Close();
        app.reset();
    }
    // The settings store closed and opened again on the same folder: a later run of the game.
    void Restart() {
        // Only the store is cycled. The engine and its sinks stay, so events not yet taken survive
        // a Restart.
        engine::Prefs::Close();
        ASSERT_TRUE(engine::Prefs::Open(dir.path()));
    }

    // Declared before app, so it is destroyed after it and the folder object outlives the engine.
    ScratchDir dir;
    std::unique_ptr<engine::App> app;
};

// Walks the enum by number and checks each name both ways. Since insert reports false for a name
// already seen, a repeated spelling fails at its second place.
TEST(EventNameTest, TheTableHasEveryNameOnceInItsPlace) {
    std::set<std::string> seen;
    for (int i = 0; i < EventName::kCount; ++i) {
        const std::string name = EventName::Name(static_cast<EV>(i));
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(EventName::FromName(name), static_cast<EV>(i)) << name;
    }
    // With 102 names the last index is 101, which is where update_Yes is expected below.
    EXPECT_EQ(EventName::kCount, 102);
    // Spot checks of the order and of the spellings sent as they stand.
    const std::pair<EV, const char*> fixed[] = {{EV::display_first_open_app, "display_first_open_app"},
                                                {EV::display_recevie_exp_scrn, "display_recevie_exp_scrn"},
                                                {EV::rate_us_srcn, "rate_us_srcn"},
                                                {EV::display_end_game_scrn, "display_end_game_scrn"},
                                                {EV::update_Yes, "update_Yes"}};
    for (const auto& [ev, name] : fixed) EXPECT_STREQ(EventName::Name(ev), name);
    EXPECT_EQ(static_cast<int>(EV::rate_us_srcn), 59);
    EXPECT_EQ(static_cast<int>(EV::update_Yes), 101);
    // An unknown name gives no value instead of falling back to some event.
    EXPECT_FALSE(EventName::FromName("tap_nothing").has_value());
    EXPECT_STREQ(ParameterName::Name(ParameterName::DealData::stock_card), "stock_card");
    EXPECT_STREQ(ParameterName::Name(ParameterName::DealData::orientation_mode), "orientation_mode");
    EXPECT_STREQ(ParameterName::Name(ParameterName::Themes::user_level), "user_level");
}

// One call for each form: no parameter, int, 64-bit integer, string, double and a list.
TEST_F(HostedAnalyticTest, EachFormLogsItsParametersAndTheAttributionGetsTheNameAlone) {
    HostedAnalytic::LogEvent(EV::tap_setting_btn);
    // The plain int argument arrives as an int64_t, so the comparison below has to use that type
    // to match.
    HostedAnalytic::LogEvent(EV::tap_setting_music, ParameterName::kSwitchStatus, 1);
    HostedAnalytic::LogEvent(EV::display_levelup_scrn, "user_level", int64_t{7});
    HostedAnalytic::LogEvent(EV::tap_set_themes_btn, "id_set_themes_btn", std::string("pack"));
    HostedAnalytic::LogEvent(EV::display_end_game_scrn, "time", 1.5);
    HostedAnalytic::LogEvent(EV::display_start_game_scrn,
                             {{"mode_name", std::string("Daily")}, {"id_bg", int64_t{2}}});

    const auto events = engine::AnalyticsSink::Instance().TakeEvents();
    // Fatal, because the events are indexed from 0 to 5 below.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0], (engine::AnalyticsEvent{"tap_setting_btn", {}}));
    EXPECT_EQ(events[1], (engine::AnalyticsEvent{"tap_setting_music", {{"id_switch_status", int64_t{1}}}}));
    EXPECT_EQ(events[2], (engine::AnalyticsEvent{"display_levelup_scrn", {{"user_level", int64_t{7}}}}));
    EXPECT_EQ(events[3],
              (engine::AnalyticsEvent{"tap_set_themes_btn", {{"id_set_themes_btn", std::string("pack")}}}));
    EXPECT_EQ(events[4], (engine::AnalyticsEvent{"display_end_game_scrn", {{"time", 1.5}}}));
    EXPECT_EQ(events[5],
              (engine::AnalyticsEvent{"display_start_game_scrn",
                                      {{"mode_name", std::string("Daily")}, {"id_bg", int64_t{2}}}}));
    const auto attribution = engine::AnalyticsSink::Attribution().TakeEvents();
    // The attribution sink must get the same names in the same order, and the loop after it checks
    // that no parameter went along.
    EXPECT_EQ(Names(attribution), Names(events));
    for (const auto& e : attribution) EXPECT_TRUE(e.params.empty()) << e.name;
}

// The first call finds no key, sends the event and stores the key; the second finds it and sends
// nothing. The key must survive a Restart, and once it is deleted the event counts as new again.
TEST_F(HostedAnalyticTest, AOncePerDeviceEventIsSentOnceAcrossRunsAndAgainWhenItsKeyIsDeleted) {
    HostedAnalytic::LogOneTimeDevice(EV::tap_first_hint_btn);
    HostedAnalytic::LogOneTimeDevice(EV::tap_first_hint_btn);
    EXPECT_EQ(Names(engine::AnalyticsSink::Instance().TakeEvents()),
              std::vector<std::string>{"tap_first_hint_btn"});
    // The event's own name serves as both key and value.
    EXPECT_EQ(engine::Prefs::GetString("tap_first_hint_btn"), "tap_first_hint_btn");
    Restart();
    HostedAnalytic::LogOneTimeDevice(EV::tap_first_hint_btn);
    EXPECT_TRUE(engine::AnalyticsSink::Instance().TakeEvents().empty());
    engine::Prefs::DeleteKey("tap_first_hint_btn");
    // Reopening after the deletion shows that the removal reached the stored settings and not just
    // memory.
    Restart();
    HostedAnalytic::LogOneTimeDevice(EV::tap_first_hint_btn);
    EXPECT_EQ(Names(engine::AnalyticsSink::Instance().TakeEvents()),
              std::vector<std::string>{"tap_first_hint_btn"});
    // Twice sent in all, so twice forwarded to the attribution.
    EXPECT_EQ(engine::AnalyticsSink::Attribution().TakeEvents().size(), 2u);
}

// The editor rule stops the sending but not the bookkeeping, so an editor run uses up a
// once-per-device event: its key is there for the next run to find.
TEST_F(HostedAnalyticTest, InTheEditorNothingIsSentButTheOncePerDeviceKeysAreWritten) {
    HostedAnalytic::SetPlayInEditor(true);
    EXPECT_TRUE(HostedAnalytic::CheckPlayInEditor());
    HostedAnalytic::LogEvent(EV::tap_setting_btn);
    HostedAnalytic::LogEvent(EV::tap_setting_sound, ParameterName::kSwitchStatus, 0);
    HostedAnalytic::LogOneTimeDevice(EV::tap_first_setting_btn);
    EXPECT_TRUE(engine::AnalyticsSink::Instance().TakeEvents().empty());
    EXPECT_TRUE(engine::AnalyticsSink::Attribution().TakeEvents().empty());
    EXPECT_EQ(engine::Prefs::GetString("tap_first_setting_btn"), "tap_first_setting_btn");
}

// The component works the other way round from LogOneTimeDevice. Without a key it sends nothing,
// creates no key and ends disabled; with a key it sends the event and stays enabled.
TEST_F(HostedAnalyticTest, TheSceneComponentRepeatsAnEventOnlyWhereItsKeyExists) {
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        engine::Prefs::DeleteKey("display_first_logo_scrn");
        // An integer is stored on purpose: the component goes by whether the key exists, not by
        // its content, and then overwrites it with the event name.
        if (stored) engine::Prefs::SetInt("display_first_logo_scrn", 1);
        engine::GameObject* object = engine::GameObject::Create("once");
        auto* once = object->AddComponent<AnalyticOnLyOneTime>();
        // Set before the first Iterate, because the component reads its event when it starts.
        once->eventName = EV::display_first_logo_scrn;
        app->Iterate();  // its scene starts
        const auto events = Names(engine::AnalyticsSink::Instance().TakeEvents());
        EXPECT_EQ(events,
                  stored ? std::vector<std::string>{"display_first_logo_scrn"} : std::vector<std::string>{});
        EXPECT_EQ(engine::Prefs::HasKey("display_first_logo_scrn"), stored);
        if (stored) {
            EXPECT_EQ(engine::Prefs::GetString("display_first_logo_scrn"), "display_first_logo_scrn");
        }
        EXPECT_EQ(once->enabled(), stored);
        // Removed so that the second round works with a new component.
        engine::GameObject::Destroy(object);
    }
}

}  // namespace
