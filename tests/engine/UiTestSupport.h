// Scaffolding for drawing and UI tests: an App on the headless SDL host (software rendering into
// memory, 1080x1920 unless told otherwise) with an exact 1/60 s clock, a main camera, and
// shorthands for canvases, images and texts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/sdl/SdlHeadlessHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace uitest {

struct Rgb {
    int r, g, b;
};

inline Rgb Unpack(uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff)};
}

// Each channel within the tolerance.
inline ::testing::AssertionResult Near(uint32_t argb, Rgb expected, int tolerance = 6) {
    Rgb got = Unpack(argb);
    if (std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
        std::abs(got.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << got.r << ", " << got.g << ", " << got.b << ") not within " << tolerance << " of ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

class HeadlessUiTest : public ::testing::Test {
protected:
    explicit HeadlessUiTest(int width = 1080, int height = 1920)
        : app(MakeHost(width, height), std::make_unique<engine::FixedStepClock>()) {
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->backgroundColor = engine::Color(0, 0.5f, 0);  // (0, 128, 0)
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app.Iterate();
    }
    uint32_t Pixel(int x, int y) const { return host->PixelAt(x, y); }

    engine::ui::Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        auto* canvas = engine::GameObject::Create(name)->AddComponent<engine::ui::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }
    // A fixed-size element whose top-left corner sits at (left, top) canvas units from the
    // parent's top-left; on the default 1080x1920 screen canvas units are pixels.
    static engine::GameObject* Element(const char* name, engine::Component* parent, float left, float top,
                                       float width, float height) {
        auto* object = engine::GameObject::Create(name, &parent->transform());
        auto* rect = object->AddComponent<engine::ui::RectTransform>();
        rect->Place({0, 1}, {0, 1}, {left, -top}, {width, height});
        return object;
    }
    static engine::ui::Image* MakeImage(const char* name, engine::Component* parent, float left, float top,
                                        float width, float height, engine::Color color) {
        return Element(name, parent, left, top, width, height)->AddComponent<engine::ui::Image>(color);
    }

    engine::sdl::SdlHeadlessHost* host = nullptr;
    engine::App app;
    engine::Camera* camera = nullptr;

private:
    std::unique_ptr<engine::IPlatformHost> MakeHost(int width, int height) {
        auto made = std::make_unique<engine::sdl::SdlHeadlessHost>(width, height);
        host = made.get();
        return made;
    }
};

}  // namespace uitest
