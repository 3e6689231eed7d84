// Frame-loop costs at table size, on NullHost with the fixed clock. A phone frame is 16.7 ms;
// the loop's own share should stay in microseconds.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/App.h"
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace {
using engine::GameObject;

// Stands in for a card as a hit-test target; Update only counts, so a frame's time is mostly the
// engine's own.
class Box : public engine::Component {
public:
    explicit Box(engine::Rect r) : rect(r) {}
    bool IsRaycastTarget() const override { return true; }
    bool HitTest(engine::Vec2 p) const override { return rect.Contains(p); }
    void Update() override { ++ticks; }
    engine::Rect rect;
    int ticks = 0;
};

// app is declared before cards, so the engine exists before the constructor body creates objects.
// cards holds plain pointers and deletes nothing.
struct Table {
    engine::App app{std::make_unique<engine::NullHost>(), std::make_unique<engine::FixedStepClock>()};
    std::vector<GameObject*> cards;
    Table() {
        GameObject* root = GameObject::Create("table");
        for (int i = 0; i < 52; ++i) {
            GameObject* card = GameObject::Create("card", &root->transform());
            // Seven columns 150 apart, rows 40 apart: card 51 sits at x = 2 * 150 = 300, y = 7 *
            // 40 = 280.
            card->AddComponent<Box>(
                engine::Rect{static_cast<float>(i % 7) * 150, static_cast<float>(i / 7) * 40, 140, 200});
            cards.push_back(card);
        }
        // Runs one frame here, so first-frame work stays out of the timed loops.
        app.Iterate();
    }
};

void BM_IdleFrame(benchmark::State& state) {
    Table table;
    for (auto _ : state) table.app.Iterate();
}
BENCHMARK(BM_IdleFrame);

void BM_FrameWithEveryCardSliding(benchmark::State& state) {
    Table table;
    for (auto _ : state) {
        // A new batch of 52 tweens starts only once none is active; starting it is part of the
        // timed work.
        if (engine::Tweens::ActiveCount() == 0)
            for (GameObject* card : table.cards) engine::Tweens::Move(card->transform(), {5, 5, 0}, 0.2f);
        table.app.Iterate();
    }
}
BENCHMARK(BM_FrameWithEveryCardSliding);

// Never finishes, so each card's routine still waits on the next frame however long the benchmark
// runs.
engine::Routine Ticker() {
    for (;;) co_await engine::NextFrame();
}

void BM_FrameResumingRoutines(benchmark::State& state) {
    Table table;
    for (GameObject* card : table.cards) card->GetComponent<Box>()->StartCoroutine(Ticker());
    for (auto _ : state) table.app.Iterate();
}
BENCHMARK(BM_FrameResumingRoutines);

void BM_HitTest(benchmark::State& state) {
    Table table;
    // The point lies in column 3 (x 450 to 590), where cards 3, 10, 17 and 24 overlap.
    for (auto _ : state) benchmark::DoNotOptimize(engine::EventSystem::Raycast({500, 150}));
}
BENCHMARK(BM_HitTest);

}  // namespace

BENCHMARK_MAIN();
