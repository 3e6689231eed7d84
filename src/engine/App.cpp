// App: the frame loop over the host and the clock.
#include "engine/App.h"

#include <algorithm>
#include <optional>

#include "engine/Component.h"
#include "engine/EngineContext.h"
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

struct FrameState {
    bool redraw = true;
    std::optional<double> wakeAt;  // game time asked for by RequestFrameIn
};

FrameState& Frame() {
    return EngineContext::Current().Get<FrameState>();
}

bool& Redraw() {
    return Frame().redraw;
}

// Ends a context whole: first every object (their callbacks still reach routines, tweens and
// the rest), then the routines and tweens, then every module's state. It is current meanwhile
// so what runs on the way out lands in it.
void EndContext(EngineContext* context) {
    if (!context) return;
    EngineContext* previous = EngineContext::Install(context);
    SceneRuntime::Get().Clear();
    Scheduler::Get().Clear();
    EventSystem::Reset();
    delete context;
    EngineContext::Install(previous == context ? nullptr : previous);
}

// A host that keeps reporting events must not hold a frame forever.
constexpr int kMaxEventsPerFrame = 10000;
// A deadline this close counts as due: the scheduler's own tolerance for summed frame deltas.
constexpr double kDeadlineSlack = 1e-5;
}  // namespace

App::App(std::unique_ptr<IPlatformHost> host, std::unique_ptr<IFrameClock> clock)
    : host_(std::move(host)), clock_(std::move(clock)) {
    if (g_current) Log::Warning("App: a second App replaces the current one");
    g_current = this;
    // A fresh engine: whatever was made before the App (in the detached context) ends here.
    EndContext(EngineContext::TakeDetached());
    context_ = std::make_unique<EngineContext>();
    previousContext_ = EngineContext::Install(context_.get());
    if (!clock_) clock_ = std::make_unique<FixedStepClock>();
    if (!host_) host_ = std::make_unique<NullHost>();
    clock_->AttachHost(*host_);
    host_->Attach();
}

App::~App() {
    EngineContext::Install(previousContext_);
    EndContext(context_.release());
    if (g_current == this) g_current = nullptr;
}

App* App::Current() {
    return g_current;
}

void App::RequestRedraw() {
    Redraw() = true;
}

void App::RequestFrameIn(double seconds) {
    const double at = Time::timeAsDouble() + std::max(0.0, seconds);
    std::optional<double>& wake = Frame().wakeAt;
    if (!wake || at < *wake) wake = at;
}

bool App::RedrawPending() const {
    return Redraw();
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
    int events = 0;
    for (; events < kMaxEventsPerFrame && host_->PollEvent(e); ++events) HandleEvent(e);
    std::vector<InputEvent> pushed;
    pushed.swap(pending_);
    events += static_cast<int>(pushed.size());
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

    // A frame that drew or took input is followed by another at the normal pace: what it
    // changed may settle on the next frame (a component's Update acting on a flag set here).
    busy_ = events > 0 || Redraw();
    if (Redraw()) {
        Redraw() = false;
        host_->Render(SceneManager::RootsInDrawOrder());
        ++renderCount_;
    }
}

double App::SecondsUntilNextFrame() const {
    if (busy_ || quitRequested_ || !pending_.empty() || Redraw()) return 0;
    if (SceneRuntime::Get().HasPendingWork()) return 0;
    std::optional<double> deadline = Scheduler::Get().NextDeadline();
    std::optional<double>& wake = Frame().wakeAt;
    if (wake && *wake <= Time::timeAsDouble() + kDeadlineSlack) wake.reset();  // reached
    if (wake) deadline = deadline ? std::min(*deadline, *wake) : *wake;
    if (!deadline) return IPlatformHost::kWaitForever;
    const double ahead = *deadline - Time::timeAsDouble();
    if (ahead <= kDeadlineSlack) return 0;
    // Game time standing still brings no deadline closer: only an event can change anything.
    if (Time::timeScale() <= 0) return IPlatformHost::kWaitForever;
    return ahead / Time::timeScale();
}

int App::Run() {
    while (!quitRequested_) {
        const double start = host_->MonotonicSeconds();
        Iterate();
        if (quitRequested_) break;
        const int fps = Screen::targetFrameRate > 0 ? Screen::targetFrameRate : 60;
        const double spent = host_->MonotonicSeconds() - start;
        const double pace = std::max(0.0, 1.0 / fps - spent);
        // Nothing moving: sleep until the next event or the next thing due, not the next frame.
        const double idle = SecondsUntilNextFrame();
        const double wait = std::max(pace, idle);
        if (wait <= 0) continue;
        const double before = host_->MonotonicSeconds();
        host_->WaitForEvents(wait);
        ++waits_;
        if (idle > pace) clock_->AddChosenSleep(host_->MonotonicSeconds() - before);
    }
    SendQuit();
    return 0;
}

}  // namespace engine
