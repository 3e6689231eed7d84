// App: the frame loop over the host and the clock.
#include "engine/App.h"

#include <chrono>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/SceneRuntime.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace engine {
namespace {
App* g_current = nullptr;
bool g_redraw = true;
// A host that keeps reporting events must not hold a frame forever.
constexpr int kMaxEventsPerFrame = 10000;
}  // namespace

App::App(std::unique_ptr<IPlatformHost> host, std::unique_ptr<IFrameClock> clock)
    : host_(std::move(host)), clock_(std::move(clock)) {
    if (g_current) Log::Warning("App: a second App replaces the current one");
    g_current = this;
    SceneRuntime::Get().Clear();
    Scheduler::Get().Clear();
    EventSystem::Reset();
    Input::Reset();
    Screen::Reset();
    Time::Reset();
    g_redraw = true;
    if (!clock_) clock_ = std::make_unique<FixedStepClock>();
    if (!host_) host_ = std::make_unique<NullHost>();
    host_->Attach();
}

App::~App() {
    SceneRuntime::Get().Clear();
    Scheduler::Get().Clear();
    EventSystem::Reset();
    if (g_current == this) g_current = nullptr;
}

App* App::Current() {
    return g_current;
}

void App::RequestRedraw() {
    g_redraw = true;
}

bool App::RedrawPending() const {
    return g_redraw;
}

int64_t App::FrameCount() const {
    return Time::frameCount();
}

void App::Quit() {
    quitRequested_ = true;
}

void App::PushEvent(const InputEvent& e) {
    pending_.push_back(e);
}

void App::HandleEvent(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerMove:
        case InputEventType::PointerUp:
            Input::Feed(e);
            EventSystem::Process(e);
            break;
        case InputEventType::Back:
        case InputEventType::Key:
        case InputEventType::TextInput:
        case InputEventType::Scroll:
            Input::Feed(e);
            RequestRedraw();
            break;
        case InputEventType::Resize:
            Screen::SetSize(e.width, e.height);
            break;
        case InputEventType::FocusChanged: {
            const bool focus = e.flag;
            SceneRuntime::Get().SendToAll([focus](Component& c) { c.OnApplicationFocus(focus); });
            RequestRedraw();
            break;
        }
        case InputEventType::PauseChanged: {
            const bool paused = e.flag;
            SceneRuntime::Get().SendToAll([paused](Component& c) { c.OnApplicationPause(paused); });
            RequestRedraw();
            break;
        }
        case InputEventType::Quit:
            Quit();
            break;
    }
}

void App::SendQuit() {
    if (quitSent_) return;
    quitSent_ = true;
    SceneRuntime::Get().SendToAll([](Component& c) { c.OnApplicationQuit(); });
}

void App::Iterate() {
    double delta = clock_->NextDelta();
    if (!(delta >= 0)) delta = 0;
    const double previousTime = Time::timeAsDouble();
    Time::BeginFrame(delta);
    Input::BeginFrame();

    InputEvent e;
    for (int n = 0; n < kMaxEventsPerFrame && host_->PollEvent(e); ++n) HandleEvent(e);
    std::vector<InputEvent> pushed;
    pushed.swap(pending_);
    for (const InputEvent& p : pushed) HandleEvent(p);

    SceneRuntime& runtime = SceneRuntime::Get();
    Scheduler& scheduler = Scheduler::Get();
    runtime.RunStartAndUpdate();
    scheduler.StepRoutines();
    scheduler.StepInvokes();
    Prefs::Tick(Time::timeAsDouble());  // settings the disk refused are retried on the game clock
    scheduler.StepTweens(Time::timeAsDouble() - previousTime);
    runtime.RunLateUpdate();
    runtime.SweepDestroyed();
    runtime.ProcessSceneLoad();

    if (quitRequested_) SendQuit();

    if (g_redraw) {
        g_redraw = false;
        host_->Render(SceneManager::RootsInDrawOrder());
        ++renderCount_;
    }
}

int App::Run() {
    using Steady = std::chrono::steady_clock;
    while (!quitRequested_) {
        const auto start = Steady::now();
        Iterate();
        if (quitRequested_) break;
        const int fps = Screen::targetFrameRate > 0 ? Screen::targetFrameRate : 60;
        const double spent = std::chrono::duration<double>(Steady::now() - start).count();
        const double frame = 1.0 / fps;
        if (spent < frame) host_->WaitForEvents(frame - spent);
    }
    SendQuit();
    return 0;
}

}  // namespace engine
