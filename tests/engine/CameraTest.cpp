// The orthographic camera's screen/world mapping (world y up, screen y down).
#include "EngineTestSupport.h"
#include "engine/Camera.h"
#include "engine/Screen.h"

namespace {
using engine::Camera;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Each test runs on the fresh App that EngineTest builds, so Camera::main() starts with no camera
// left over from another test.
class CameraTest : public enginetest::EngineTest {};

TEST_F(CameraTest, MapsScreenCornersToTheVisibleWorldAndBack) {
    GameObject* o = GameObject::Create("Main Camera");
    // Off the origin, so a mapping that left out the camera's own position would fail.
    o->transform().SetPosition({2, -1, -10});
    auto* camera = o->AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), camera);
    // 1080x1920 with 10 units centre to top: 96 px per unit, 5.625 units centre to side.
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 96);
    struct Case {
        Vec2 screen;
        Vec3 world;
    };
    // The last case is 96 px right of and 192 px below the centre (540, 960): one unit right and
    // two down, so (2, -1) becomes (3, -3).
    const Case cases[] = {{{540, 960}, {2, -1, 0}},
                          {{0, 0}, {2 - 5.625f, 9, 0}},
                          {{1080, 1920}, {2 + 5.625f, -11, 0}},
                          {{540 + 96, 960 + 192}, {3, -3, 0}}};
    for (const Case& c : cases) {
        const Vec3 w = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_EQ(w.z, 0);
        const Vec2 back = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
    // The height is the full extent, twice the 10 units from centre to top.
    const engine::Rect visible = camera->VisibleWorldRect();
    EXPECT_NEAR(visible.x, 2 - 5.625f, 1e-4);
    EXPECT_NEAR(visible.height, 20, 1e-4);
}

TEST_F(CameraTest, MainIsTheActiveCameraWithTheLowestDepth) {
    auto* a = GameObject::Create("a")->AddComponent<Camera>();
    auto* b = GameObject::Create("b")->AddComponent<Camera>();
    b->depth = -1;
    EXPECT_EQ(Camera::main(), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    // b still exists but is inactive, so with a gone there is no camera to fall back on.
    GameObject::Destroy(a->gameObject());
    Step(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
