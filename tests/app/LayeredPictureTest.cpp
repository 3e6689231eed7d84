// The renderer's cached layer changes no pixel: the real game, driven through the headless
// driver at 1080x1920, is photographed at rest, mid-drag (over the table and under the HUD's
// bar), mid-slide, with the clock ticking, with a hint showing and turned to landscape, once
// drawn from the layer and once with every frame drawn whole, and each pair of pictures must
// match exactly.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DriverScript.h"
#include "app/ScreenshotPixels.h"
#include "engine/Renderer.h"

using nlohmann::json;

namespace {

using driverscript::Pixels;

std::vector<int> InOrder() {
    std::vector<int> code;
    for (int n = 0; n < 52; ++n) code.push_back(n);
    return code;
}

class LayeredPictureTest : public driverscript::DriverScript {
protected:
    void SetUp() override {
        DriverScript::SetUp();
        DrawFrames();
    }
    void TearDown() override {
        engine::Renderer::SetLayerCaching(true);
        DriverScript::TearDown();
    }
    json Shot(const std::string& folder, const std::string& name) const {
        return {{"cmd", "screenshot"}, {"path", (Dir() / folder / (name + ".png")).string()}};
    }
};

TEST_F(LayeredPictureTest, FramesFromTheLayerMatchFramesDrawnWhole) {
    const json playing{{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}};
    const json deal{{"cmd", "deal"}, {"deskcode", InOrder()}, {"mode", "RandomMode"}, {"draw", 1}};
    // Where the seven of spades, on top of the right pile, is tapped (and so can be held).
    const auto probe = Run({playing, deal, {{"cmd", "tap"}, {"card", "7_Spade"}}});
    ASSERT_TRUE(probe.back().value("ok", false)) << probe.back().dump();
    const double x = probe.back()["x"].get<double>() + 30, y = probe.back()["y"].get<double>() + 30;
    ForgetPlayer();

    auto pointer = [](const char* type, double px, double py) {
        return json{{"cmd", "pointer"}, {"type", type}, {"x", px}, {"y", py}};
    };
    const std::vector<std::string> shots{"rest",  "drag-1", "drag-2",    "slide-1", "slide-2",
                                         "clock", "hint",   "landscape", "award",   "win-sliding",
                                         "win",   "stats",  "calendar"};
    auto script = [&](const std::string& folder) {
        std::vector<json> c{playing, deal, {{"cmd", "wait"}, {"seconds", 1}}, Shot(folder, "rest")};
        c.push_back(pointer("down", x, y));
        for (int i = 1; i <= 4; ++i) c.push_back(pointer("move", x - 12 * i, y + 25 * i));
        c.push_back(Shot(folder, "drag-1"));
        for (int i = 5; i <= 9; ++i) c.push_back(pointer("move", x - 12 * i, y + 25 * i));
        c.push_back(Shot(folder, "drag-2"));
        // Under the HUD's bottom bar, which the layer holds above the card until it goes there.
        for (int i = 10; i <= 21; ++i) c.push_back(pointer("move", x - 120, y + 25 * i));
        c.push_back(Shot(folder, "under-hud"));
        c.push_back(pointer("move", x - 130, y + 540));
        c.push_back(Shot(folder, "under-hud-2"));
        // Let go over the empty middle of the table: the drop is refused and the card slides back.
        c.push_back(pointer("up", x - 300, y + 700));
        c.push_back({{"cmd", "step"}, {"frames", 2}});
        c.push_back(Shot(folder, "slide-1"));
        c.push_back({{"cmd", "step"}, {"frames", 3}});
        c.push_back(Shot(folder, "slide-2"));
        c.push_back({{"cmd", "wait"}, {"seconds", 2}});
        c.push_back(Shot(folder, "clock"));
        c.push_back({{"cmd", "hud"}, {"press", "hint"}});
        c.push_back({{"cmd", "step"}, {"frames", 10}});
        c.push_back(Shot(folder, "hint"));
        c.push_back({{"cmd", "resize"}, {"width", 1920}, {"height", 1080}});
        c.push_back({{"cmd", "wait"}, {"seconds", 1}});
        c.push_back(Shot(folder, "landscape"));
        // Over the table: the win's award on the level bar, the win dialog sliding in and at
        // rest, the statistics dialog and the calendar.
        c.push_back({{"cmd", "resize"}, {"width", 1080}, {"height", 1920}});
        c.push_back({{"cmd", "testpanel"}, {"action", "Win now"}, {"show", false}});
        c.push_back({{"cmd", "step"}, {"frames", 100}});
        c.push_back(Shot(folder, "award"));
        c.push_back({{"cmd", "step"}, {"frames", 180}});
        c.push_back(Shot(folder, "win-sliding"));
        c.push_back({{"cmd", "wait"}, {"seconds", 2}});
        c.push_back(Shot(folder, "win"));
        c.push_back({{"cmd", "stats"}, {"show", true}});
        c.push_back(Shot(folder, "stats"));
        c.push_back({{"cmd", "stats"}, {"show", false}});
        c.push_back({{"cmd", "calendar"}});
        c.push_back(Shot(folder, "calendar"));
        return c;
    };

    engine::Renderer::SetLayerCaching(true);
    engine::Renderer::ResetStats();
    const auto layered = Run(script("layered"));
    const engine::Renderer::LayerStats stats = engine::Renderer::Stats();
    ForgetPlayer();
    engine::Renderer::SetLayerCaching(false);
    const auto whole = Run(script("whole"));
    for (const auto* answers : {&layered, &whole})
        for (const json& answer : *answers) ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    // Not a comparison of two whole drawings: the layer was made and drawn from.
    EXPECT_GT(stats.reused, 0u);
    EXPECT_GT(stats.rebuilt, 0u);
    EXPECT_GT(stats.redrawn, 0u) << "the card under the bar";

    for (const std::string& name : shots) {
        int width = 0, otherWidth = 0;
        const auto a = Pixels(Dir() / "layered" / (name + ".png"), &width);
        const auto b = Pixels(Dir() / "whole" / (name + ".png"), &otherWidth);
        ASSERT_FALSE(a.empty()) << name;
        ASSERT_EQ(a.size(), b.size()) << name;
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i] && differing++ == 0) first = i;
        }
        EXPECT_EQ(differing, 0u) << name << ": first at (" << first % width << ", " << first / width << ")";
    }
}

}  // namespace
