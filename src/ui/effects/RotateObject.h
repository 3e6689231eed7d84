// A steady spin: every frame its object turns by (x, y, z) × speed × the frame's time in degrees; a 2D table
// turns about z only. Still with reduced animation.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class RotateObject : public engine::Component {
public:
    float x = 0, y = 0, z = 0;
    float speed = 1;

    void Update() override;
};
