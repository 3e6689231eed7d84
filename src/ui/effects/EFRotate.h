// A slow turn of its object: after timestart seconds, 10 degrees a second added on for ever (isLoop), or a
// turn to 10 degrees repeated for ever. Still with reduced animation.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class EFRotate : public engine::Component {
public:
    bool isLoop = false;
    float timestart = 0;

    void OnEnable() override;
    void OnDisable() override;
};
