// One engine context per App: whatever one App's game changed (time, screen settings, input,
// random seed, preferences in memory, resource root, data directory, sound, managers, cameras,
// the drag threshold) is gone when the next App starts, and what was made before an App ends
// when it starts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/DataPaths.h"
#include "engine/EngineContext.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlatformHost.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Singleton.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Deriving with its own type gives the test a singleton slot that no other class shares.
class Manager : public Singleton<Manager> {};

// Reports its end through a flag owned by the test. The flag has to outlive the App, since
// OnDestroy may be called while the App shuts down.
class Goodbye : public Component {
public:
    explicit Goodbye(bool* destroyed) : destroyed_(destroyed) {}
    void OnDestroy() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

// Held by pointer so that a test can choose the moment an App ends. The App owns its host and
// clock.
std::unique_ptr<App> NewApp() {
    return std::make_unique<App>(std::make_unique<NullHost>(), std::make_unique<FixedStepClock>());
}

// The change runs under the first App and isDefault under the second.
struct Change {
    const char* what;
    std::function<void()> change;
    std::function<bool()> isDefault;
};

TEST(EngineContextTest, ANewAppStartsFromACleanEngine) {
    // Game time needs no change of its own, because the frames run around it advance the clock.
    // Where the default depends on the environment or may vary, as for the seed or the resource
    // root, the check is just that the changed value is gone.
    const std::vector<Change> changes = {
        {"game time", [] {}, [] { return Time::frameCount() == 0 && Time::timeAsDouble() == 0; }},
        {"time scale", [] { Time::SetTimeScale(0.5f); }, [] { return Time::timeScale() == 1; }},
        {"frame rate", [] { Screen::targetFrameRate = 30; }, [] { return Screen::targetFrameRate == 60; }},
        {"multi-touch", [] { Screen::multiTouchEnabled = true; }, [] { return !Screen::multiTouchEnabled; }},
        {"orientation", [] { Screen::SetOrientation(ScreenOrientation::LandscapeLeft); },
         [] { return Screen::requestedOrientation() == ScreenOrientation::AutoRotation; }},
        {"held key", [] { Input::Feed(InputEvent::KeyEvent('a', true)); },
         [] { return !Input::GetKey('a'); }},
        {"random seed", [] { Random::Seed(20261225); }, [] { return Random::CurrentSeed() != 20261225; }},
        {"preferences", [] { Prefs::SetInt("context-test", 7); },
         [] { return !Prefs::HasKey("context-test"); }},
        {"resource root", [] { Resources::SetRoot("/nowhere/at/all"); },
         [] { return Resources::Root() != "/nowhere/at/all"; }},
        {"data directory", [] { DataPaths::SetOverride("/nowhere/data"); },
         [] { return DataPaths::Resolve() != "/nowhere/data"; }},
        {"sound", [] { Audio::Instance().PlayEffect("Sounds/press"); },
         [] { return Audio::Instance().TakePlayed().empty(); }},
        {"drag threshold", [] { EventSystem::SetDragThreshold(99); },
         [] { return EventSystem::dragThreshold() == 10; }},
        {"manager", [] { GameObject::Create("manager")->AddComponent<Manager>(); },
         [] { return Manager::Instance() == nullptr; }},
        {"camera", [] { GameObject::Create("camera")->AddComponent<Camera>(); },
         [] { return Camera::main() == nullptr; }},
    };
    for (const Change& c : changes) {
        auto app = NewApp();
        app->Iterate();
        c.change();
        app->Iterate();
        // The old App must be gone before the new one is built. Assigning directly would construct
        // the second App while the first was still alive.
        app.reset();
        app = NewApp();
        // Read before the new App runs a frame; after one, frameCount would no longer be 0.
        EXPECT_TRUE(c.isDefault()) << c.what << " leaked into the next App";
    }
}

TEST(EngineContextTest, WhatWasMadeBeforeAnAppEndsWhenItStarts) {
    bool destroyed = false;
    // No App exists yet, but objects and preferences can already be made. They belong to a context
    // that the App's start replaces.
    GameObject::Create("early")->AddComponent<Goodbye>(&destroyed);
    Prefs::SetInt("early", 1);
    auto app = NewApp();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(GameObject::Find("early"), nullptr);
    EXPECT_FALSE(Prefs::HasKey("early"));
}

TEST(EngineContextTest, TheAppsContextIsCurrentWhileItRunsAndEndsWithIt) {
    bool destroyed = false;
    {
        auto app = NewApp();
        // Neither Destroy nor a frame follows, so it is the App's own teardown at the end of the
        // block that sets the flag.
        GameObject::Create("late")->AddComponent<Goodbye>(&destroyed);
        EXPECT_GT(EngineContext::Current().size(), 0u);
    }
    EXPECT_TRUE(destroyed);
    // Lookups still work with no App alive and find nothing.
    EXPECT_EQ(GameObject::Find("late"), nullptr);
}

}  // namespace
}  // namespace engine
