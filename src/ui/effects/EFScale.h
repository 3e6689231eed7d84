// A breathing pulse of its object: after timeScale seconds its scale goes 1 → 1.1 → 1 over 0.7 s each way for
// ever (isLoop), or grows once to 1.1 over 1 s. Still with reduced animation.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class EFScale : public engine::Component {
public:
    bool isLoop = false;
    float timeScale = 0;

    void OnEnable() override;
    void OnDisable() override;
};
