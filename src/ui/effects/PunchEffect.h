// A sideways shake of its object when the scene starts: 10 units over 1 s, 10 vibrations, elasticity 0.2, for
// ever when isLoop. Still with reduced animation.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class PunchEffect : public engine::Component {
public:
    bool isLoop = false;

    void Start() override;
    void OnDestroy() override;
};
