// Timed routines and delayed calls on the stepped game clock.
#include <stdexcept>

#include "EngineTestSupport.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace {
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;
using engine::WaitSeconds;
class RoutineTest : public enginetest::EngineTest {};

class Owner : public engine::Component {};

// Results go out through pointers, since the caller only gets a handle. Both targets must outlive
// the routine, and they keep their starting values until it resumes.
Routine WaitThenRecord(float seconds, int64_t* resumedFrame, double* resumedTime) {
    co_await WaitSeconds(seconds);
    *resumedFrame = Time::frameCount();
    *resumedTime = Time::timeAsDouble();
}

// The count rises before the first suspension, so a routine that has lived through n frames shows
// n + 1. It has no end of its own and stops only from outside.
Routine CountFrames(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

// Its destructor sets the flag, which reveals the moment when the coroutine's locals are
// destroyed.
struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

// Two flags tell the endings apart: destroyed without resumed means the routine was ended while
// suspended in its wait.
Routine HoldSentinel(bool* destroyed, bool* resumed) {
    Sentinel s{destroyed};
    co_await WaitSeconds(1);
    *resumed = true;
}

// The step is the frame length in seconds, and expectedFrame is the count of frames after a start
// at time 0.
struct WaitCase {
    double step;
    float wait;
    int64_t expectedFrame;
};

class RoutineWaitTest : public ::testing::TestWithParam<WaitCase> {};

// Started before the first frame (time 0); resumes on the first frame whose time reaches the wait.
TEST_P(RoutineWaitTest, ResumesOnFirstFrameAtOrAfterTheWait) {
    const WaitCase c = GetParam();
    // This test builds its own app instead of using the fixture, because the frame length differs
    // from case to case.
    engine::App app(std::make_unique<engine::NullHost>(), std::make_unique<engine::FixedStepClock>(c.step));
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    int64_t frame = -1;
    double time = -1;
    owner->StartCoroutine(WaitThenRecord(c.wait, &frame, &time));
    // The limit of 100 frames makes a routine that never resumes fail the check below instead of
    // looping forever; the longest case needs 60.
    for (int i = 0; i < 100 && frame < 0; ++i) app.Iterate();
    EXPECT_EQ(frame, c.expectedFrame);
    // 0.2f widened to double is about 0.200000003, slightly more than 12/60, so a resume time may
    // lie up to 1e-6 under the wait. For a zero wait the check still fails if time kept its
    // initial -1.
    EXPECT_GE(time + 1e-9, c.wait > 0 ? c.wait - 1e-6 : 0);
}

// With steps of 0.1 the frame times are 0.1, 0.2 and 0.3, so a wait of 0.25 ends on frame 3; with
// steps of 1/30, 0.2 s is reached on frame 6.
INSTANTIATE_TEST_SUITE_P(Steps, RoutineWaitTest,
                         ::testing::Values(WaitCase{1.0 / 60, 0.2f, 12},   // 12/60 = 0.2 exactly
                                           WaitCase{1.0 / 60, 0.21f, 13},  // 0.2 < 0.21 <= 13/60
                                           WaitCase{1.0 / 30, 0.2f, 6}, WaitCase{0.1, 0.25f, 3},
                                           WaitCase{1.0 / 60, 0.0f, 1},  // never in the same frame
                                           WaitCase{1.0 / 60, 1.0f, 60}));

TEST_F(RoutineTest, WaitCountsFromTheFrameTheRoutineStarted) {
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    // Starting at frame 5 separates a wait counted from the routine's start from one counted from
    // time 0. Twelve frames later is frame 17, so nothing may have happened after 11 steps, at
    // frame 16.
    Step(5);
    int64_t frame = -1;
    double time = -1;
    owner->StartCoroutine(WaitThenRecord(0.2f, &frame, &time));
    Step(11);
    EXPECT_EQ(frame, -1);
    Step(1);
    EXPECT_EQ(frame, 17);
}

TEST_F(RoutineTest, RoutineRunsToItsFirstSuspensionAtOnceThenOncePerFrame) {
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    int ticks = 0;
    RoutineHandle h = owner->StartCoroutine(CountFrames(&ticks));
    // One tick comes from StartCoroutine itself, before any frame is stepped; three frames then
    // bring it to 4, and after Kill the count stays there.
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(h.IsRunning());
    Step(3);
    EXPECT_EQ(ticks, 4);
    h.Kill();
    Step(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StopAllCoroutinesStopsOnlyThatOwnersRoutines) {
    auto* a = GameObject::Create("a")->AddComponent<Owner>();
    auto* b = GameObject::Create("b")->AddComponent<Owner>();
    int aTicks = 0, aTicks2 = 0, bTicks = 0;
    RoutineHandle a1 = a->StartCoroutine(CountFrames(&aTicks));
    RoutineHandle a2 = a->StartCoroutine(CountFrames(&aTicks2));
    RoutineHandle b1 = b->StartCoroutine(CountFrames(&bTicks));
    Step(2);
    a->StopAllCoroutines();
    Step(2);
    // Each stopped counter has one tick from its start and two from frames. The other owner's
    // routine goes on for two more frames, giving 1 + 4 = 5.
    EXPECT_EQ(aTicks, 3);
    EXPECT_EQ(aTicks2, 3);
    EXPECT_EQ(bTicks, 5);
    EXPECT_FALSE(a1.IsRunning());
    EXPECT_FALSE(a2.IsRunning());
    EXPECT_TRUE(b1.IsRunning());
}

TEST_F(RoutineTest, KilledRoutineDestroysItsLocalsAndNeverResumes) {
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    bool destroyed = false, resumed = false;
    RoutineHandle h = owner->StartCoroutine(HoldSentinel(&destroyed, &resumed));
    EXPECT_FALSE(destroyed);
    h.Kill();
    EXPECT_TRUE(destroyed);  // at once, not at the next frame
    // 120 frames are two seconds, well past the one-second wait, so a resume that was still
    // pending would show here.
    Step(120);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    struct Case {
        const char* name;
        void (*end)(GameObject*);
    };
    // Lambdas without captures convert to plain function pointers, so the two endings fit in one
    // table and share the checks below.
    const Case cases[] = {
        {"deactivated", [](GameObject* o) { o->SetActive(false); }},
        {"destroyed", [](GameObject* o) { GameObject::Destroy(o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = GameObject::Create("owner");
        auto* owner = object->AddComponent<Owner>();
        bool destroyed = false, resumed = false;
        RoutineHandle h = owner->StartCoroutine(HoldSentinel(&destroyed, &resumed));
        c.end(object);
        // One frame is allowed for the ending to take effect, unlike Kill, which is checked at
        // once. The handle is still queried after the owner's end, but the object and owner
        // pointers are not used again.
        Step(1);
        EXPECT_TRUE(destroyed);
        EXPECT_FALSE(h.IsRunning());
        Step(120);
        EXPECT_FALSE(resumed);
    }
}

TEST_F(RoutineTest, InactiveObjectStartsNoRoutine) {
    GameObject* object = GameObject::Create("owner");
    auto* owner = object->AddComponent<Owner>();
    object->SetActive(false);
    int ticks = 0;
    RoutineHandle h = owner->StartCoroutine(CountFrames(&ticks));
    // Zero and not one: the body did not even run to its first suspension, and the handle returned
    // reports not running.
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(h.IsRunning());
}

Routine Inner(std::vector<std::string>* order) {
    order->push_back("inner start");
    co_await WaitSeconds(0.1f);
    order->push_back("inner end " + std::to_string(Time::frameCount()));
}

// Starting the inner routine runs it to its first wait, so "inner start" is recorded before the
// outer one suspends. The inner wait of 0.1 s ends on frame 6, and the outer one goes on in that
// same frame. The second await finds the routine finished and passes straight through.
Routine Outer(Owner* owner, std::vector<std::string>* order) {
    RoutineHandle inner = owner->StartCoroutine(Inner(order));
    co_await inner;
    order->push_back("outer resumed " + std::to_string(Time::frameCount()));
    co_await inner;  // already finished: no suspension
    order->push_back("outer done");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesInTheFrameItFinishes) {
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    std::vector<std::string> order;
    RoutineHandle outer = owner->StartCoroutine(Outer(owner, &order));
    Step(10);
    EXPECT_EQ(order,
              (std::vector<std::string>{"inner start", "inner end 6", "outer resumed 6", "outer done"}));
    EXPECT_FALSE(outer.IsRunning());
}

Routine WaitForKilled(RoutineHandle target, bool* resumed) {
    co_await target;
    *resumed = true;
}

// The target loops forever, so only Kill can release the waiting routine. A killed target counts
// as finished for whoever awaits it, otherwise the waiter would hang.
TEST_F(RoutineTest, AwaitingAKilledRoutineResumes) {
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    int ticks = 0;
    bool resumed = false;
    RoutineHandle target = owner->StartCoroutine(CountFrames(&ticks));
    owner->StartCoroutine(WaitForKilled(target, &resumed));
    Step(2);
    EXPECT_FALSE(resumed);
    target.Kill();
    Step(1);
    EXPECT_TRUE(resumed);
}

Routine Throws(bool* afterThrow) {
    // Suspending first makes the exception arise while a frame is being stepped, not inside the
    // StartCoroutine call.
    co_await NextFrame();
    throw std::runtime_error("broken deal");
    *afterThrow = true;
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged) {
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    // Lines logged earlier are taken out first, so the search below looks at what this test
    // logged.
    engine::Log::TakeLines();
    // The console is silenced for the expected error and restored after the steps. The line must
    // still reach TakeLines.
    engine::Log::SetConsoleLevel(engine::LogLevel::Silent);
    bool afterThrow = false;
    int ticks = 0;
    RoutineHandle bad = owner->StartCoroutine(Throws(&afterThrow));
    owner->StartCoroutine(CountFrames(&ticks));
    Step(3);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_FALSE(afterThrow);
    // One tick at the start plus three frames: the sibling routine on the same owner missed no
    // frame because of the exception.
    EXPECT_EQ(ticks, 4);
    bool logged = false;
    // Or-ing the results keeps a hit even when later lines do not contain the message.
    for (const auto& line : engine::Log::TakeLines()) logged |= line.find("broken deal") != std::string::npos;
    EXPECT_TRUE(logged);
}

// The counter marks how far the body got. It reaches 3 because the code after StopAllCoroutines
// still runs, and the fourth increment lies behind the suspension where the routine ends.
Routine StopsItsOwner(Owner* owner, int* steps) {
    ++*steps;
    co_await NextFrame();
    ++*steps;
    owner->StopAllCoroutines();  // includes this routine: it ends at its next suspension
    ++*steps;
    co_await NextFrame();
    ++*steps;
}

TEST_F(RoutineTest, RoutineCanKillItselfThroughItsOwner) {
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    int steps = 0;
    RoutineHandle h = owner->StartCoroutine(StopsItsOwner(owner, &steps));
    Step(5);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, InvokeRunsOnceAfterItsDelay) {
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    std::vector<int64_t> frames;
    owner->Invoke("once", 0.5f, [&] { frames.push_back(Time::frameCount()); });
    EXPECT_TRUE(owner->IsInvoking("once"));
    // The call is due at 0.5 s, frame 30. Stepping on to frame 60 gives a wrongly repeated call
    // time to show up.
    Step(60);
    EXPECT_EQ(frames, (std::vector<int64_t>{30}));
    EXPECT_FALSE(owner->IsInvoking("once"));
}

TEST_F(RoutineTest, InvokeRepeatingRunsEveryPeriodUntilCancelled) {
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    auto* other = GameObject::Create("other")->AddComponent<Owner>();
    std::vector<int64_t> frames;
    int otherCalls = 0;
    owner->InvokeRepeating("clock", 1.0f, 1.0f, [&] { frames.push_back(Time::frameCount()); });
    other->InvokeRepeating("clock", 1.0f, 1.0f, [&] { ++otherCalls; });
    // The first call comes after 1 s and the next ones 1 s apart, hence frames 60, 120 and 180
    // within three seconds.
    Step(180);
    EXPECT_EQ(frames, (std::vector<int64_t>{60, 120, 180}));
    owner->CancelInvoke("clock");
    EXPECT_FALSE(owner->IsInvoking("clock"));
    // Two more seconds add nothing to the cancelled owner's list, while the other owner's count
    // goes from 3 to 5.
    Step(120);
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_EQ(otherCalls, 5);  // another owner's call of the same name keeps going
    EXPECT_TRUE(other->IsInvoking("clock"));
}

TEST_F(RoutineTest, DelayedCallsDieWithTheirComponent) {
    GameObject* object = GameObject::Create("owner");
    auto* owner = object->AddComponent<Owner>();
    int calls = 0;
    owner->InvokeRepeating("tick", 0.1f, 0.1f, [&] { ++calls; });
    // Six frames are 0.1 s, just enough for the first call. The 60 frames after the destruction
    // would bring about ten more if the repetition survived its component.
    Step(6);
    EXPECT_EQ(calls, 1);
    GameObject::Destroy(object);
    Step(60);
    EXPECT_EQ(calls, 1);
}

}  // namespace
