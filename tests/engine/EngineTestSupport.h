// Shared test scaffolding: an App on NullHost with an exact 1/60 s clock, stepped frame by
// frame, and a component that writes its lifecycle calls into a journal.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/PlatformHost.h"
#include "engine/Time.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(double step = 1.0 / 60.0)
        : app(std::make_unique<engine::NullHost>(), std::make_unique<engine::FixedStepClock>(step)) {}

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app.Iterate();
    }

    // Declared before the App so components can still write to it while the App tears down.
    std::vector<std::string> journal;
    engine::App app;
};

// Appends "<tag>:<Hook>" for every lifecycle call to a journal the test owns.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Unfocus"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    int Count(const std::string& hook) const {
        int n = 0;
        for (const auto& line : *journal_) n += line == tag_ + ":" + hook ? 1 : 0;
        return n;
    }

private:
    void Note(const char* hook) { journal_->push_back(tag_ + ":" + hook); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

// Lines of the journal that start with a tag, in order.
inline std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& tag) {
    std::vector<std::string> out;
    for (const auto& line : journal)
        if (line.rfind(tag + ":", 0) == 0) out.push_back(line);
    return out;
}

}  // namespace enginetest
