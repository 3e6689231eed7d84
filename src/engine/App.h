// The frame loop. App::Iterate() runs one frame; Run() loops it until Quit(), pacing to the
// target frame rate (a phone or browser host can call Iterate from its own callback instead).
// One frame:
//   1. clock delta -> Time; Input's per-frame flags cleared
//   2. events (host first, then pushed ones) -> Screen, Input, EventSystem, application callbacks
//   3. Start for components not started yet, then Update
//   4. routines and delayed calls that are due
//   5. tweens
//   6. LateUpdate
//   7. destruction sweep (OnDisable, OnDestroy, then freed)
//   8. pending scene load
//   9. render, only when something asked for it (RequestRedraw: changed transforms, active flags,
//      created or destroyed objects, running tweens, input, scene changes, resizes)
// Run() sleeps between frames until the next event or deadline when nothing moves.
// Constructing an App gives the engine a fresh context (engine/EngineContext.h: time, input, the
// screen, scenes, routines, tweens, random, preferences, resources, audio, ...); destroying it
// destroys every object, then the whole context. One App exists at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/EngineContext.h"
#include "engine/InputEvent.h"
#include "engine/PlatformHost.h"

namespace engine {

class App {
public:
    App(std::unique_ptr<IPlatformHost> host, std::unique_ptr<IFrameClock> clock);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current();

    void Iterate();
    // Runs frames until Quit(); returns the process exit code. Between frames it paces to
    // Screen::targetFrameRate, and when nothing moves it sleeps in the host until the next event
    // or the next thing due (SecondsUntilNextFrame), so an idle game costs next to nothing.
    int Run();
    // Wall seconds the loop may sleep after the frame just run before another is needed: 0 when
    // the next one is wanted at once (a tween running, a routine waiting a frame, input or a
    // drawing this frame, a scene or destruction pending), the time to the next routine wait or
    // delayed call (or RequestFrameIn) otherwise, IPlatformHost::kWaitForever when nothing is
    // scheduled at all.
    double SecondsUntilNextFrame() const;
    // How many times Run() has slept in the host.
    int64_t WaitCount() const { return waits_; }
    // Ends Run() after the current frame; components get OnApplicationQuit at its end.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    // Sends OnApplicationQuit to every component, once: Run() does at its end, and so does a
    // host that drives the frames itself when it stops (the headless driver).
    void SendQuit();

    // Queued for the next frame's event step.
    void PushEvent(const InputEvent& e);

    // Marks the frame as needing a render. Safe without an App.
    static void RequestRedraw();
    // Asks for a frame no later than this many seconds of game time from now, for code that
    // counts down in Update rather than with a delayed call (an idle hint's count-down), so the
    // idle loop does not sleep past it. Safe without an App.
    static void RequestFrameIn(double seconds);
    bool RedrawPending() const;

    IPlatformHost& Host() { return *host_; }
    IFrameClock& Clock() { return *clock_; }
    int64_t FrameCount() const;
    int64_t RenderCount() const { return renderCount_; }

private:
    void HandleEvent(const InputEvent& e);

    std::unique_ptr<EngineContext> context_;
    EngineContext* previousContext_ = nullptr;
    std::unique_ptr<IPlatformHost> host_;
    std::unique_ptr<IFrameClock> clock_;
    std::vector<InputEvent> pending_;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    int64_t renderCount_ = 0;
    int64_t waits_ = 0;
    bool busy_ = true;
};

}  // namespace engine
