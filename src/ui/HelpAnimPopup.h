// The two panel moves every dialog shares: in from below (placed at local height -3000 at once,
// then up to 0 over 0.4 s) and out again (down to -3000 over 0.4 s). The time argument is kept
// for the callers' sake; the entrance always takes 0.4 s so every dialog feels the same.
#pragma once

#include "engine/Tween.h"

namespace engine {
class Transform;
}

class HelpAnimPopup {
public:
    static constexpr float kHiddenHeight = -3000;
    static constexpr float kSeconds = 0.4f;

    static engine::Tween HelpShowPopup(engine::Transform* panel, float time);
    static engine::Tween HelpHidePopup(engine::Transform* panel, float time);
};
