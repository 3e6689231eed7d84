// Drawing costs on the headless software renderer: a full table frame (52 world sprites, a HUD
// canvas with texts and rounded buttons) and the rich-text layout of a dialog message. The
// window's accelerated renderer is faster; these numbers bound the software fallback.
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

void BuildTable() {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    for (int i = 0; i < 52; ++i) {
        GameObject* card = GameObject::Create("Card" + std::to_string(i));
        card->transform().SetPosition(
            {-4.7f + 1.58f * static_cast<float>(i % 7), 6 - 0.5f * static_cast<float>(i / 7), 0});
        auto* sprite = card->AddComponent<SpriteRenderer>(
            "Skin/theme_0/card/" + std::to_string(i % 13 + 1) + "_Spade", Vec2{1.5f, 2.1f});
        sprite->SetFallback(Color::White(), std::to_string(i % 13 + 1) + "\nS");
        sprite->SetSortingOrder(i);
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
}

void BM_TableFrame(benchmark::State& state) {
    auto host = std::make_unique<sdl::SdlHeadlessHost>(1080, 1920);
    sdl::SdlHeadlessHost* raw = host.get();
    App app(std::move(host), std::make_unique<FixedStepClock>());
    BuildTable();
    app.Iterate();
    std::vector<GameObject*> roots = SceneManager::RootsInDrawOrder();
    for (auto _ : state) raw->Render(roots);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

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
