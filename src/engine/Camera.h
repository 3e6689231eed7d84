// The orthographic table camera. World space is y up; the camera looks at its transform's x, y
// and shows orthographicSize world units from the screen centre to the top edge (the width
// follows the screen's aspect). Screen points are pixels from the top-left, y down.
// Rotation of the camera's transform is ignored.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
public:
    ~Camera() override;

    float orthographicSize = 10;
    Color backgroundColor = Color::Hex(0x1f6f3a);
    // Cameras draw in ascending depth; main() is the active one with the lowest depth.
    int depth = 0;

    // The active, enabled camera with the lowest depth (first added on a tie); nullptr if none.
    static Camera* main();
    static const std::vector<Camera*>& all();

    float PixelsPerUnit() const;
    // z of the result is 0.
    Vec3 ScreenToWorldPoint(Vec2 screenPixels) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // The world rectangle the camera shows (x, y lower-left).
    Rect VisibleWorldRect() const;
    float aspect() const;

    void Awake() override;
};

}  // namespace engine
