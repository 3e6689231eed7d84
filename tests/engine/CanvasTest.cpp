// Canvas scaling and rect layout: the reference-resolution match, anchors and pivots, nesting,
// scales about the pivot, and the canvas-to-screen mapping (y up to y down).
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::Rect;
using engine::Screen;
using engine::Vec2;
using engine::ui::Canvas;
using engine::ui::RectTransform;

namespace {

// The tolerance absorbs float rounding from scales and anchors. A failure is reported at the line
// in here, so look at the test name to find the caller.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// A match of 0 follows the width ratio and 1 the height ratio.
struct ScaleCase {
    Vec2 screen;
    float match;
    float scale;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, InterpolatesWidthAndHeightRatiosInLogSpace) {
    const ScaleCase& c = GetParam();
    // The reference follows from the screen's shape. For 1080x2400 against 1080x1920 the ratios
    // are 1 and 1.25; halfway in log space is sqrt(1.25), about 1.118, where a plain average would
    // give 1.125.
    EXPECT_NEAR(Canvas::ComputeScale(c.screen, Canvas::DefaultReference(c.screen), c.match), c.scale, 1e-4f);
}

// When both ratios agree, as for 960x540, the match makes no difference. For 2160x1920 against
// 1920x1080 they are 1.125 and 16/9, whose product is 2, hence sqrt(2) at the halfway match.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScale,
    ::testing::Values(ScaleCase{{1080, 1920}, 0.5f, 1.0f},  // the reference itself
                      ScaleCase{{540, 960}, 0.0f, 0.5f},    // the desktop window
                      ScaleCase{{540, 960}, 1.0f, 0.5f},
                      ScaleCase{{1080, 2400}, 0.0f, 1.0f},   // a tall phone, by width
                      ScaleCase{{1080, 2400}, 1.0f, 1.25f},  // by height
                      ScaleCase{{1080, 2400}, 0.5f, std::sqrt(1.25f)},
                      ScaleCase{{1920, 1080}, 0.5f, 1.0f},  // landscape picks 1920x1080
                      ScaleCase{{960, 540}, 0.3f, 0.5f},
                      ScaleCase{
                          {2160, 1920}, 0.5f, std::sqrt(2.0f)}));  // wider than tall: the landscape reference

class CanvasLayout : public enginetest::EngineTest {
protected:
    // The base class has already started the App here; objects made before an App starts would be
    // destroyed by it. At this size the scale is 1, so canvas units equal pixels until a test
    // resizes the screen.
    CanvasLayout() {
        Screen::SetSize(1080, 1920);
        root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
    }
    RectTransform* Child(const char* name, GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, &(parent ? parent : root)->transform());
        return object->AddComponent<RectTransform>();
    }
    GameObject* root;
    Canvas* canvas;
};

// Anchors and pivot are fractions of the parent and of the rect itself; position and sizeDelta are
// in canvas units.
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // canvas units in a 1080 x 1920 canvas
};

// CanvasLayout already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class RectAnchoring : public CanvasLayout, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RectAnchoring, PlacesTheRectInItsParent) {
    const AnchorCase& c = GetParam();
    RectTransform* rect = Child("Panel");
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetSizeDelta(c.sizeDelta);
    rect->SetAnchoredPosition(c.position);
    ExpectRect(rect->LocalRect(), c.expected);
}

// Size is the anchor span plus sizeDelta, and the pivot lands on the anchor point plus position.
// For the bottom bar: width 1080 - 40 = 1040, pivot x 540, so the left edge is 540 - 520 = 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectAnchoring,
    ::testing::Values(
        AnchorCase{
            "Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        AnchorCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {970, 1860, 100, 50}},
        AnchorCase{
            "BottomBarStretchedAcross", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 150}, {20, 20, 1040, 150}},
        AnchorCase{"FullScreenWithInsets",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {-10, 10},
                   {-40, -60},
                   {10, 40, 1040, 1860}},
        AnchorCase{"OffscreenForTheEntrance",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, -3000},
                   {800, 600},
                   {140, -2340, 800, 600}}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

TEST_F(CanvasLayout, AnchoredPositionIsTheTransformsLocalPosition) {
    RectTransform* panel = Child("Panel");
    panel->Place({0.5f, 0.5f}, {0, 0}, {800, 600});
    panel->transform().SetLocalPosition({0, -3000, 0});  // what a LocalMove tween does
    EXPECT_EQ(panel->anchoredPosition(), Vec2(0, -3000));
    EXPECT_FLOAT_EQ(panel->LocalRect().y, 960 - 300 - 3000);
}

TEST_F(CanvasLayout, StretchAndOffsetsRoundTrip) {
    RectTransform* panel = Child("Panel");
    // The arguments run left, bottom, right, top: 1080 - 10 - 30 = 1040 wide and 1920 - 20 - 40 =
    // 1860 high. offsetMax is negative because it points inwards from the top right anchor.
    panel->Stretch(10, 20, 30, 40);
    ExpectRect(panel->LocalRect(), {10, 20, 1040, 1860});
    EXPECT_EQ(panel->offsetMin(), Vec2(10, 20));
    EXPECT_EQ(panel->offsetMax(), Vec2(-30, -40));
    // The anchors are still stretched, so the size differs from sizeDelta: 500 wide needs a delta
    // of 500 - 1080 = -580.
    panel->SetSize({500, 1000});
    EXPECT_EQ(panel->size(), Vec2(500, 1000));
}

TEST_F(CanvasLayout, ChildrenLayOutInTheirParentAndScaleAboutItsPivot) {
    RectTransform* parent = Child("Dialog");
    parent->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform* left = Child("LeftHalf", parent->gameObject());
    left->SetAnchors({0, 0}, {0.5f, 1});
    left->SetSizeDelta({0, 0});
    ExpectRect(left->CanvasRect(), {340, 760, 200, 400});

    parent->transform().SetLocalScale({0.5f, 0.5f, 1});  // shrinks towards the dialog's centre (540, 960)
    ExpectRect(parent->CanvasRect(), {440, 860, 200, 200});
    // The left edge was 200 units from the dialog's centre and is now 100, at 440; the right edge
    // stays on the centre line at 540.
    ExpectRect(left->CanvasRect(), {440, 860, 100, 200});
    EXPECT_FLOAT_EQ(left->PixelsPerUnit().x, 0.5f);
}

TEST_F(CanvasLayout, ScreenRectsFlipToYDownAndFollowTheCanvasScale) {
    RectTransform* bar = Child("TopBar");
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 100});
    bar->SetAnchoredPosition({0, 0});
    ExpectRect(bar->ScreenRect(), {0, 0, 1080, 100});

    Screen::SetSize(540, 960);  // the window: half the pixels, same layout
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // 100 canvas units are now 50 px, which is why the point at y 60 falls outside the bar.
    ExpectRect(bar->ScreenRect(), {0, 0, 540, 50});
    EXPECT_TRUE(bar->ContainsScreenPoint({270, 25}));
    EXPECT_FALSE(bar->ContainsScreenPoint({270, 60}));
    // The result is in the parent's space, not measured from the bar's corner: 25 px down is 50
    // units, and 1920 - 50 = 1870.
    Vec2 local = bar->ScreenToLocal({270, 25});
    EXPECT_NEAR(local.x, 540, 1e-3f);
    EXPECT_NEAR(local.y, 1870, 1e-3f);
}

TEST_F(CanvasLayout, TallScreensGrowTheCanvasAlongTheFreeAxis) {
    Screen::SetSize(1080, 2400);
    canvas->SetMatchWidthOrHeight(0);
    EXPECT_EQ(canvas->size(), Vec2(1080, 2400));
    RectTransform* bottom = Child("BottomButton");
    bottom->Place({0.5f, 0}, {0, 50}, {300, 120});
    // The bottom edge sits 50 units above the screen's lower edge, so the screen y of the top edge
    // is 2230.
    EXPECT_FLOAT_EQ(bottom->ScreenRect().y, 2400 - 50 - 120);
}

}  // namespace
