// A test base that runs the real frame loop with no window on an exact 1/60 s clock, so timed
// behaviour is checked by stepping frames. Shared by the core, flow and ui tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/TableEvents.h"
#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlatformHost.h"
#include "engine/Prefs.h"

class FrameTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override {
        engine::Prefs::DeleteAll();
        app = std::make_unique<engine::App>(std::make_unique<engine::NullHost>(),
                                            std::make_unique<engine::FixedStepClock>(kStep));
        // The table's hub, as the table scene makes it first.
        hub = engine::GameObject::Create("TableEvents")->AddComponent<TableEvents>();
    }
    void TearDown() override {
        app.reset();
        hub = nullptr;
        engine::Prefs::DeleteAll();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app->Iterate();
    }
    // Whole frames covering the given game time.
    static int FramesFor(double seconds) { return static_cast<int>(std::lround(seconds / kStep)); }

    std::unique_ptr<engine::App> app;
    TableEvents* hub = nullptr;
};
