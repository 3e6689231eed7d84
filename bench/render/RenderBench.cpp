// Drawing costs on the headless software renderer at 1080x1920: a whole table frame (the felt,
// 52 card sprites, a HUD canvas with texts and rounded buttons), a frame of that table while a
// card with three on it is dragged (from the renderer's cached layer, and drawn whole as before
// the layer existed), and the rich-text layout of a dialog message. The window's accelerated
// renderer is faster; these numbers bound the software fallback.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/SdlHeadlessHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace {

using namespace engine;

// Returns the cards in the order they were made (the last four lie on one another).
std::string Rank(int i) {
    static const char* kRanks[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return kRanks[i % 13];
}

std::vector<GameObject*> BuildTable() {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    auto* felt = GameObject::Create("Background")->AddComponent<SpriteRenderer>("Skin/BG/BG_0", Vec2{24, 24});
    felt->SetSortingOrder(-100);
    std::vector<GameObject*> cards;
    for (int i = 0; i < 52; ++i) {
        GameObject* card = GameObject::Create("Card" + std::to_string(i));
        card->transform().SetPosition(
            {-4.7f + 1.58f * static_cast<float>(i % 7), 6 - 0.5f * static_cast<float>(i / 7), 0});
        auto* sprite =
            card->AddComponent<SpriteRenderer>("Skin/theme_0/card/" + Rank(i) + "_Spade", Vec2{1.5f, 2.1f});
        sprite->SetFallback(Color::White(), std::to_string(i % 13 + 1) + "\nS");
        sprite->SetSortingOrder(i);
        cards.push_back(card);
    }
    auto* canvas = GameObject::Create("HUD")->AddComponent<ui::Canvas>();
    for (int i = 0; i < 5; ++i) {
        GameObject* button = GameObject::Create("Button", &canvas->transform());
        button->AddComponent<ui::RectTransform>()->Place(
            {0, 0}, {0, 0}, {20 + 210.0f * static_cast<float>(i), 20}, {190, 150});
        button->AddComponent<ui::Image>(Color(0.1f, 0.3f, 0.2f))->SetCornerRadius(24);
        button->AddComponent<ui::Button>();
        GameObject* label = GameObject::Create("Label", &button->transform());
        label->AddComponent<ui::RectTransform>()->Stretch();
        label->AddComponent<ui::Text>("Button " + std::to_string(i), 36)
            ->SetAlignment(ui::TextAnchor::MiddleCenter);
    }
    GameObject* score = GameObject::Create("Score", &canvas->transform());
    score->AddComponent<ui::RectTransform>()->Place({0.5f, 1}, {0, -40}, {1000, 80});
    score->AddComponent<ui::Text>("Score 1234   Moves 56   <b>03:21</b>", 44);
    return cards;
}

// The headless host draws a changed frame when a pixel is asked for.
void DrawNow(App& app, sdl::SdlHeadlessHost& host) {
    App::RequestRedraw();
    app.Iterate();
    benchmark::DoNotOptimize(host.PixelAt(0, 0));
}

// Every item drawn, every frame (the cached layer off).
void BM_TableFrame(benchmark::State& state) {
    Renderer::SetLayerCaching(false);
    auto host = std::make_unique<sdl::SdlHeadlessHost>(1080, 1920);
    sdl::SdlHeadlessHost* raw = host.get();
    App app(std::move(host), std::make_unique<FixedStepClock>());
    BuildTable();
    DrawNow(app, *raw);
    for (auto _ : state) DrawNow(app, *raw);
    state.SetItemsProcessed(state.iterations());
    Renderer::SetLayerCaching(true);
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

// One finger step of a drag per frame: the top card of a pile, with the three cards on it (its
// children, as the drag layer holds them), lifted over the table. Arg 1: the cached layer on.
void BM_DragFrame(benchmark::State& state) {
    const bool layered = state.range(0) != 0;
    Renderer::SetLayerCaching(layered);
    Renderer::ResetStats();
    auto host = std::make_unique<sdl::SdlHeadlessHost>(1080, 1920);
    sdl::SdlHeadlessHost* raw = host.get();
    App app(std::move(host), std::make_unique<FixedStepClock>());
    std::vector<GameObject*> cards = BuildTable();
    GameObject* dragged = cards[48];
    for (int i = 49; i < 52; ++i) cards[static_cast<size_t>(i)]->transform().SetParent(&dragged->transform());
    dragged->GetComponent<SpriteRenderer>()->SetSortingOrder(1000);
    for (int i = 49; i < 52; ++i)
        cards[static_cast<size_t>(i)]->GetComponent<SpriteRenderer>()->SetSortingOrder(1000 + i);
    DrawNow(app, *raw);
    const Vec3 start = dragged->transform().position();
    int step = 0;
    for (auto _ : state) {
        ++step;
        dragged->transform().SetPosition(
            start + Vec3{0.02f * static_cast<float>(step % 200), -0.03f * static_cast<float>(step % 200), 0});
        app.Iterate();
        benchmark::DoNotOptimize(raw->PixelAt(0, 0));
    }
    const Renderer::LayerStats stats = Renderer::Stats();
    state.counters["from_layer"] = static_cast<double>(stats.reused);
    state.counters["whole"] = static_cast<double>(stats.direct);
    state.SetItemsProcessed(state.iterations());
    Renderer::SetLayerCaching(true);
}
BENCHMARK(BM_DragFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DialogTextLayout(benchmark::State& state) {
    auto host = std::make_unique<sdl::SdlHeadlessHost>(1080, 1920);
    sdl::SdlRenderContext* context = host->context();
    ui::TextLayoutRequest request;
    request.runs = ui::RichText::Parse(
        "Change the mode, the level of difficulty may change. <b>This deal won't be recorded!</b> "
        "<color=yellow>Reach LEVEL 12</color> to unlock this themes!");
    request.pixelSize = 48;
    request.boxSize = {800, 400};
    request.alignment = ui::TextAnchor::MiddleCenter;
    request.bestFit = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(ui::TextLayout::Layout(request, *context));
}
BENCHMARK(BM_DialogTextLayout)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
