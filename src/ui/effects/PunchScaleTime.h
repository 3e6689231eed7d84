// A scale punch of its object after timeScale seconds, with its own strength, length, vibrations and
// elasticity, for ever when isLoop. Still with reduced animation.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class PunchScaleTime : public engine::Component {
public:
    bool isLoop = false;
    float timeScale = 0;
    engine::Vec3 punch{1, 1, 1};
    float duration = 1;
    int vibrato = 10;
    float elasticity = 1;

    void OnEnable() override;
    void OnDisable() override;
};
