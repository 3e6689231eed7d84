// The renderer's cached layer: the choice per frame (reuse, remake or draw whole) on runs of
// stamped items, and, on the headless host, that a change of any kind to an item the layer holds
// (a sprite moved, recoloured, hidden, destroyed or re-sorted, a parent moved, a world label, a canvas's
// text, child, group alpha or sibling order, the camera) shows in the very next frame exactly as a frame
// drawn whole shows it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PngWriter.h"
#include "ScratchDir.h"
#include "UiTestSupport.h"
#include "engine/LayerCache.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/WorldText.h"

using engine::Color;
using engine::GameObject;
using engine::LayerCache;
using engine::LayerItem;
using engine::LayerView;
using engine::Renderer;
using engine::SpriteRenderer;
using Mode = engine::LayerCache::Mode;

namespace {

// Items a, b, c, d at the stamps given; the frame is drawn at stamp `latest`.
struct Frame {
    std::vector<uint64_t> stamps;
    uint64_t latest;
    Mode mode;
    size_t lower;
    std::vector<int> order{0, 1, 2, 3};
    float width = 100;  // the output's width (the view)
};

TEST(LayerCacheDecide, ReusesOnlyWhatLayStillSinceItWasMade) {
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"still items are layered from the second frame and then reused",
         {{{1, 2, 3, 4}, 4, Mode::Direct, 0},
          {{1, 2, 3, 4}, 4, Mode::Rebuild, 4},
          {{1, 2, 3, 4}, 4, Mode::Reuse, 4}}},
        {"the top item moving every frame stays out of the layer",
         {{{1, 2, 3, 4}, 4, Mode::Direct, 0},
          {{1, 2, 3, 5}, 5, Mode::Rebuild, 3},
          {{1, 2, 3, 6}, 6, Mode::Reuse, 3},
          {{1, 2, 3, 7}, 7, Mode::Reuse, 3}}},
        {"an item in the layer changing remakes the layer below it",
         {{{1, 2, 3, 4}, 4, Mode::Direct, 0},
          {{1, 2, 3, 4}, 4, Mode::Rebuild, 4},
          {{1, 2, 3, 4}, 4, Mode::Reuse, 4},
          {{1, 2, 5, 4}, 5, Mode::Rebuild, 2}}},
        {"a layer spoiled as soon as it was made gives one frame drawn whole",
         {{{1, 2, 3, 4}, 4, Mode::Direct, 0},
          {{1, 2, 3, 5}, 5, Mode::Rebuild, 3},
          {{1, 6, 3, 5}, 6, Mode::Direct, 0},
          {{1, 6, 3, 5}, 6, Mode::Rebuild, 4}}},
        {"items settling grow the layer",
         {{{1, 2, 3, 4}, 4, Mode::Direct, 0},
          {{1, 2, 5, 6}, 6, Mode::Rebuild, 2},
          {{1, 2, 5, 7}, 7, Mode::Rebuild, 3},
          {{1, 2, 5, 8}, 8, Mode::Reuse, 3}}},
        {"the first item changing draws the frame whole",
         {{{1, 2, 3, 4}, 4, Mode::Direct, 0}, {{5, 2, 3, 4}, 5, Mode::Direct, 0}}},
        {"a new draw order is not the order the layer holds",
         {{{1, 2, 3, 4}, 4, Mode::Direct, 0},
          {{1, 2, 3, 4}, 4, Mode::Rebuild, 4},
          {{1, 2, 3, 4}, 4, Mode::Reuse, 4},
          {{1, 2, 3, 4}, 4, Mode::Rebuild, 4, {1, 0, 2, 3}}}},
        {"a new view is not the view the layer shows",
         {{{1, 2, 3, 4}, 4, Mode::Direct, 0},
          {{1, 2, 3, 4}, 4, Mode::Rebuild, 4},
          {{1, 2, 3, 4}, 4, Mode::Reuse, 4},
          {{1, 2, 3, 4}, 4, Mode::Rebuild, 4, {0, 1, 2, 3}, 200}}},
    };
    const int ids[4] = {};
    for (const Case& c : cases) {
        LayerCache cache;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            const Frame& frame = c.frames[f];
            std::vector<LayerItem> items;
            for (size_t i = 0; i < frame.stamps.size(); ++i)
                items.push_back({&ids[frame.order[i]], frame.stamps[static_cast<size_t>(frame.order[i])]});
            LayerView view;
            view.output = {frame.width, 100};
            const LayerCache::Plan plan = cache.Decide(items, view, frame.latest);
            EXPECT_EQ(plan.mode, frame.mode) << c.name << ", frame " << f;
            EXPECT_EQ(plan.lower, frame.lower) << c.name << ", frame " << f;
        }
    }
}

// A felt under everything, a card that moves, a bar at the top and one at the bottom drawn over
// it. The bars lie still: the layer holds them too while the card draws clear of them, and the
// frame in which the card goes under one is drawn again whole.
TEST(LayerCacheDecide, HoldsStillItemsAboveAMovingOneWhileTheyDrawClearOfIt) {
    const int ids[4] = {};
    const engine::Rect felt{0, 0, 100, 100}, top{0, 0, 100, 10}, bottom{0, 90, 100, 10};
    auto card = [](float y) { return engine::Rect{40, y, 10, 20}; };
    struct Step {
        std::vector<uint64_t> stamps;
        uint64_t latest;
        Mode mode;
        size_t lower;
        std::vector<size_t> lifted;
        std::vector<std::pair<size_t, engine::Rect>> drawn;  // the items drawn outside the layer
        bool clear;
    };
    const Step steps[] = {
        {{1, 2, 3, 4}, 4, Mode::Direct, 0, {}, {{0, felt}, {1, card(40)}, {2, top}, {3, bottom}}, true},
        {{1, 5, 3, 4}, 5, Mode::Rebuild, 1, {2, 3}, {{1, card(45)}}, true},
        {{1, 6, 3, 4}, 6, Mode::Reuse, 1, {2, 3}, {{1, card(50)}}, true},
        {{1, 7, 3, 4}, 7, Mode::Reuse, 1, {2, 3}, {{1, card(75)}}, false},
        // Drawn whole after that; the bottom bar is now below where the card was last seen.
        {{1, 8, 3, 4}, 8, Mode::Rebuild, 1, {2}, {{1, card(76)}, {3, bottom}}, true},
        {{1, 9, 3, 4}, 9, Mode::Reuse, 1, {2}, {{1, card(77)}, {3, bottom}}, true},
    };
    LayerCache cache;
    for (size_t f = 0; f < std::size(steps); ++f) {
        const Step& step = steps[f];
        std::vector<LayerItem> items;
        for (size_t i = 0; i < 4; ++i) items.push_back({&ids[i], step.stamps[i]});
        const LayerCache::Plan plan = cache.Decide(items, LayerView{}, step.latest);
        EXPECT_EQ(plan.mode, step.mode) << "frame " << f;
        EXPECT_EQ(plan.lower, step.lower) << "frame " << f;
        EXPECT_EQ(plan.lifted, step.lifted) << "frame " << f;
        if (plan.mode == Mode::Rebuild) {
            // Drawn into the layer where they drew before.
            for (size_t i = 0; i < 4; ++i)
                if (plan.Holds(i)) cache.Drawn(&ids[i], {i == 0 ? felt : i == 2 ? top : bottom});
        }
        for (const auto& [i, rect] : step.drawn) cache.Drawn(&ids[i], {rect});
        if (plan.mode == Mode::Direct) continue;
        EXPECT_EQ(cache.DrewClear(items, plan), step.clear) << "frame " << f;
        if (!cache.DrewClear(items, plan)) cache.Forget();
    }
}

class LayeredFrameTest : public uitest::HeadlessUiTest {
protected:
    LayeredFrameTest() : HeadlessUiTest(270, 480) {
        engine::Resources::SetRoot(scratch.path());
        std::vector<uint32_t> art;
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 15; ++x) art.push_back(((x + y) % 3 == 0) ? 0xffffffffu : 0x2040a0c0u);
        uitest::PngWriter::Write(scratch.path() / "Test/card.png", 15, 21, art);
        Renderer::SetLayerCaching(true);
    }
    ~LayeredFrameTest() override {
        Renderer::SetLayerCaching(true);
        engine::Resources::SetRoot({});
    }

    std::vector<uint32_t> Frame() {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 270; ++x) pixels.push_back(Pixel(x, y));
        return pixels;
    }
    // The frame drawn whole, with the layer off for once.
    std::vector<uint32_t> WholeFrame() {
        Renderer::SetLayerCaching(false);
        engine::App::RequestRedraw();
        Step();
        std::vector<uint32_t> pixels = Frame();
        Renderer::SetLayerCaching(true);
        return pixels;
    }

    ScratchDir scratch;
};

TEST_F(LayeredFrameTest, AnyChangeToWhatTheLayerHoldsShowsInTheNextFrame) {
    struct Scene {
        GameObject* pile;
        std::vector<SpriteRenderer*> cards;
        engine::ui::Canvas* canvas;
        engine::ui::Text* text;
        engine::ui::Image* panel;
        engine::ui::CanvasGroup* group;
        engine::ui::WorldText* label;
    };
    const std::vector<std::pair<const char*, std::function<void(Scene&, engine::Camera&)>>> changes{
        // The HUD lies still above the moving card and is held in the layer until the card goes
        // under its panel; that frame is drawn again whole.
        {"a card moves under the HUD",
         [](Scene& s, engine::Camera&) {
             s.cards[3]->transform().SetPosition({0, -7, 0});
         }},
        {"a card moves",
         [](Scene& s, engine::Camera&) {
             s.cards[1]->transform().SetPosition({0.3f, -1, 0});
         }},
        {"a card is recoloured",
         [](Scene& s, engine::Camera&) { s.cards[1]->SetColor(Color(1, 0.5f, 0.5f)); }},
        {"a card is hidden", [](Scene& s, engine::Camera&) { s.cards[1]->gameObject()->SetActive(false); }},
        {"a card is destroyed",
         [](Scene& s, engine::Camera&) { GameObject::Destroy(s.cards[1]->gameObject()); }},
        {"a card's drawing is turned off", [](Scene& s, engine::Camera&) { s.cards[1]->SetEnabled(false); }},
        {"a card goes under the others", [](Scene& s, engine::Camera&) { s.cards[2]->SetSortingOrder(-1); }},
        {"a card's art changes", [](Scene& s, engine::Camera&) { s.cards[0]->SetSprite("Test/none"); }},
        {"the pile moves its cards",
         [](Scene& s, engine::Camera&) {
             s.pile->transform().SetPosition({1, 1, 0});
         }},
        {"a card leaves its pile",
         [](Scene& s, engine::Camera&) { s.cards[2]->transform().SetParent(nullptr, false); }},
        {"a text changes", [](Scene& s, engine::Camera&) { s.text->SetText("01:01"); }},
        {"a world label changes", [](Scene& s, engine::Camera&) { s.label->SetText("Draw 3"); }},
        {"an image is added",
         [](Scene& s, engine::Camera&) { MakeImage("New", s.canvas, 10, 300, 80, 40, Color(1, 1, 0)); }},
        {"a canvas element is hidden",
         [](Scene& s, engine::Camera&) { s.text->gameObject()->SetActive(false); }},
        {"a group fades", [](Scene& s, engine::Camera&) { s.group->SetAlpha(0.3f); }},
        {"siblings swap", [](Scene& s, engine::Camera&) { s.panel->transform().SetAsLastSibling(); }},
        {"the canvas goes under another", [](Scene& s, engine::Camera&) { s.canvas->SetSortingOrder(0); }},
        {"the camera moves",
         [](Scene&, engine::Camera& c) {
             c.transform().SetPosition({0.5f, 0, -10});
         }},
        {"the camera zooms",
         [](Scene&, engine::Camera& c) {
             c.orthographicSize = 8;
             engine::App::RequestRedraw();
         }},
        {"the felt changes colour",
         [](Scene&, engine::Camera& c) {
             c.backgroundColor = Color(0.2f, 0.1f, 0.4f);
             engine::App::RequestRedraw();
         }},
    };
    for (const auto& [name, change] : changes) {
        // A fresh scene each time, under the one camera.
        for (GameObject* root : engine::SceneManager::RootsInDrawOrder())
            if (root != camera->gameObject()) GameObject::Destroy(root);
        camera->transform().SetPosition({0, 0, -10});
        camera->orthographicSize = 10;
        camera->backgroundColor = Color(0, 0.5f, 0);
        Step();
        Scene s{};
        s.pile = GameObject::Create("Pile");
        s.pile->transform().SetPosition({0.5f, 0.5f, 0});
        for (int i = 0; i < 4; ++i) {
            GameObject* card = GameObject::Create("Card", &s.pile->transform());
            card->transform().SetLocalPosition(
                {-3 + 1.7f * static_cast<float>(i), 2 - 0.6f * static_cast<float>(i), 0});
            auto* sprite = card->AddComponent<SpriteRenderer>("Test/card", engine::Vec2{3, 4.2f});
            sprite->SetFallback(Color::White(), "Q\nS");
            sprite->SetSortingOrder(i);
            s.cards.push_back(sprite);
        }
        s.canvas = MakeCanvas("Hud", 10);
        s.panel = MakeImage("Panel", s.canvas, 20, 1500, 600, 300, Color(0, 0, 0, 0.6f));
        s.panel->SetCornerRadius(30);
        GameObject* clock = Element("Clock", s.canvas, 100, 1550, 500, 200);
        s.group = clock->AddComponent<engine::ui::CanvasGroup>();
        s.text = clock->AddComponent<engine::ui::Text>("<b>00:59</b>", 120);
        // A dialog's canvas under the HUD's, over part of its panel.
        MakeImage("Dialog", MakeCanvas("Dialog", 5), 300, 1400, 500, 200, Color(0.2f, 0.3f, 1));
        GameObject* label = GameObject::Create("Label");
        label->transform().SetPosition({-2, -3, 0});
        s.label = label->AddComponent<engine::ui::WorldText>("Draw 1", 1.2f);
        // Until the layer holds everything and is drawn from.
        Renderer::ResetStats();
        std::vector<uint32_t> before;
        for (int i = 0; i < 3; ++i) {
            engine::App::RequestRedraw();
            Step();
            before = Frame();
        }
        ASSERT_EQ(Renderer::Stats().reused, 1u) << name;

        change(s, *camera);
        Step(2);  // a destroyed object goes at the end of its frame
        const std::vector<uint32_t> layered = Frame();
        EXPECT_EQ(Renderer::Stats().redrawn, std::string(name) == "a card moves under the HUD" ? 1u : 0u)
            << name;
        const std::vector<uint32_t> whole = WholeFrame();
        size_t differing = 0;
        for (size_t i = 0; i < whole.size(); ++i) differing += layered[i] != whole[i];
        EXPECT_EQ(differing, 0u) << name;
        EXPECT_NE(layered, before) << name << ": the change shows";
    }
}

}  // namespace
