// Camera: the orthographic mapping between world units (y up) and screen pixels (y down).
#include "engine/Camera.h"

#include <algorithm>

#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine {
namespace {
// Keeps a list of cameras per engine context and converts between screen pixels and world units.
// Awake adds a camera and the destructor removes it, which matters because the list holds plain
// pointers. Both point conversions measure from the screen centre, scale by PixelsPerUnit and flip
// y.
struct CameraRegistry {
    std::vector<Camera*> cameras;
};

std::vector<Camera*>& Cameras() {
    return EngineContext::Current().Get<CameraRegistry>().cameras;
}
}  // namespace

Camera::~Camera() {
    auto& cameras = Cameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

void Camera::Awake() {
    auto& cameras = Cameras();
    // A repeated Awake must not list the camera twice; the order of adding also settles depth ties
    // in main().
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Cameras())
        if (c->isActiveAndEnabled() && !c->gameObject()->IsDestroyed() && (!best || c->depth < best->depth))
            best = c;
    return best;
}

const std::vector<Camera*>& Camera::all() {
    return Cameras();
}

float Camera::PixelsPerUnit() const {
    // A size of zero or less counts as 1, which avoids dividing by zero. With a height of 1080 and
    // a size of 10, the result is 1080 / 20 = 54 pixels per unit.
    const float size = orthographicSize > 0 ? orthographicSize : 1;
    return static_cast<float>(Screen::height()) / (2 * size);
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                                : 1;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screenPixels) const {
    // A camera without an object is treated as standing at the origin. On a 1920x1080 screen with
    // size 10, pixel (1500, 270) gives x = 540 / 54 = 10 and y = 270 / 54 = 5.
    const Vec3 c = gameObject() ? transform().position() : Vec3{};
    const float ppu = PixelsPerUnit();
    return {c.x + (screenPixels.x - static_cast<float>(Screen::width()) / 2) / ppu,
            c.y + (static_cast<float>(Screen::height()) / 2 - screenPixels.y) / ppu, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    // The inverse of ScreenToWorldPoint: in the same setup, world (10, 5) comes back as pixel
    // (1500, 270). World z is ignored.
    const Vec3 c = gameObject() ? transform().position() : Vec3{};
    const float ppu = PixelsPerUnit();
    return {static_cast<float>(Screen::width()) / 2 + (world.x - c.x) * ppu,
            static_cast<float>(Screen::height()) / 2 - (world.y - c.y) * ppu};
}

Rect Camera::VisibleWorldRect() const {
    const Vec3 c = gameObject() ? transform().position() : Vec3{};
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    return {c.x - halfWidth, c.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

}  // namespace engine
