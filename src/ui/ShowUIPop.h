// A panel that pops instead of sliding: its background fades from black to half dark over 0.5 s
// while the panel gives a short punch of its scale; closing shrinks the panel to nothing over
// 0.5 s and then switches it off.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

class ShowUIPop : public engine::Component {
public:
    static constexpr float kSeconds = 0.5f;
    static constexpr float kBackgroundAlpha = 0.5f;
    static constexpr float kPunch = 0.1f;

    engine::GameObject* root = nullptr;
    engine::Transform* rootpunch = nullptr;
    engine::ui::Image* bgfade = nullptr;

    void OnShow();
    void OnHide();
    // Shown and not shrinking away.
    bool IsShown() const;

private:
    bool hiding_ = false;
};
