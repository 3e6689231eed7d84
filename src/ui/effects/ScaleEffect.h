// A scale punch of its object as it shows: (1, 1, 1) over 1 s, 10 vibrations, elasticity 0.2, for ever when
// isLoop. Still with reduced animation.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class ScaleEffect : public engine::Component {
public:
    bool isLoop = false;

    void OnEnable() override;
    void OnDisable() override;
};
