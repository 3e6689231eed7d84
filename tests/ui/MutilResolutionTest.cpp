// The layout service on its own: the size-change actions at most once a second, the 0.3 s
// window after a turn, the layout count that tells screens to re-lay, the safe area turned into
// a panel's anchors, and the left hand's mirror image of a panel.
#include <gtest/gtest.h>

#include "core/FrameTest.h"
#include "engine/GameObject.h"
#include "engine/InputEvent.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "progress/Contains.h"
#include "ui/HandMirror.h"
#include "ui/MutilResolution.h"
#include "ui/SafeArea.h"

namespace {

class MutilResolutionTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        service = engine::GameObject::Create("MutilResolution")->AddComponent<MutilResolution>();
        Step(2);
    }
    void TearDown() override {
        FrameTest::TearDown();
        engine::Screen::Reset();
    }
    void Resize(int w, int h) {
        app->PushEvent(engine::InputEvent::ResizeEvent(w, h));
        Step();
    }
    MutilResolution* service = nullptr;
};

TEST_F(MutilResolutionTest, TwoSizeChangesWithinASecondRunTheActionsOnceNowAndOnceASecondLater) {
    int calls = 0;
    service->OnSizeChange.push_back([&calls] { ++calls; });
    Step(FramesFor(1.5));
    Resize(1080, 2000);
    EXPECT_EQ(calls, 1);
    Step(FramesFor(0.25));
    Resize(1080, 2100);
    EXPECT_EQ(calls, 1);
    // The retry waits for the second to pass since the first call, then runs once.
    Step(FramesFor(0.7));
    EXPECT_EQ(calls, 1);
    Step(FramesFor(0.1));
    EXPECT_EQ(calls, 2);
    Step(FramesFor(2));
    EXPECT_EQ(calls, 2);
}

TEST_F(MutilResolutionTest, ATurnHoldsTheResetWindowForThreeTenthsOfASecond) {
    ASSERT_TRUE(service->IsPortrait);
    Resize(1920, 1080);
    EXPECT_FALSE(service->IsPortrait);
    EXPECT_TRUE(service->isResetCard);
    Step(FramesFor(0.25));
    EXPECT_TRUE(service->isResetCard);
    Step(FramesFor(0.1));
    EXPECT_FALSE(service->isResetCard);
    // A new size without a turn opens no window.
    Resize(2000, 1080);
    EXPECT_FALSE(service->isResetCard);
}

TEST_F(MutilResolutionTest, TheLayoutCountMovesWithTheSafeAreaAndTheHandOnly) {
    const unsigned start = MutilResolution::LayoutSerial();
    Step(3);
    EXPECT_EQ(MutilResolution::LayoutSerial(), start);
    engine::Screen::SetSafeArea({0, 80, 1080, 1800});
    const unsigned notched = MutilResolution::LayoutSerial();
    EXPECT_NE(notched, start);
    engine::Screen::SetSafeArea({0, 80, 1080, 1800});
    EXPECT_EQ(MutilResolution::LayoutSerial(), notched);
    Contains::SetIsRightHanded(false);
    EXPECT_NE(MutilResolution::LayoutSerial(), notched);
}

TEST_F(MutilResolutionTest, ASafeAreaBecomesAnchorsCountedFromTheBottom) {
    struct Case {
        engine::Rect area;
        engine::Vec2 min, max;
    };
    // A 1000 x 2000 screen: a notch of 100 at the top and a bar of 50 at the bottom; a cut-out of
    // 100 at the left of a turned screen.
    const Case cases[] = {{{0, 100, 1000, 1850}, {0, 0.025f}, {1, 0.95f}},
                          {{100, 0, 900, 2000}, {0.1f, 0}, {1, 1}},
                          {{0, 0, 1000, 2000}, {0, 0}, {1, 1}}};
    for (const Case& c : cases) {
        engine::Vec2 min, max;
        SafeArea::Anchors(c.area, 1000, 2000, min, max);
        EXPECT_NEAR(min.x, c.min.x, 1e-5);
        EXPECT_NEAR(min.y, c.min.y, 1e-5);
        EXPECT_NEAR(max.x, c.max.x, 1e-5);
        EXPECT_NEAR(max.y, c.max.y, 1e-5);
    }
}

TEST_F(MutilResolutionTest, TheLeftHandPutsAPanelAtTheMirrorImageAndBack) {
    auto* rect = engine::ui::RectTransform::Of(engine::GameObject::Create("Buttons"));
    rect->SetAnchors({1, 0}, {1, 1});
    rect->SetPivot({1, 0.5f});
    rect->SetSizeDelta({236, -32});
    rect->SetAnchoredPosition({-14, 5});
    HandMirror mirror;
    mirror.Add(rect);
    mirror.Apply(true);
    EXPECT_EQ(rect->anchorMin(), engine::Vec2(0, 0));
    EXPECT_EQ(rect->anchorMax(), engine::Vec2(0, 1));
    EXPECT_EQ(rect->pivot(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(rect->anchoredPosition(), engine::Vec2(14, 5));
    mirror.Apply(true);
    EXPECT_EQ(rect->anchoredPosition(), engine::Vec2(14, 5));
    mirror.Apply(false);
    EXPECT_EQ(rect->anchorMin(), engine::Vec2(1, 0));
    EXPECT_EQ(rect->anchoredPosition(), engine::Vec2(-14, 5));
}

}  // namespace
