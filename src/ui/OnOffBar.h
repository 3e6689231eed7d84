// A bar of buttons that folds away: a tap on its arrow fades its images and texts out over 1 s,
// makes its buttons untouchable and switches its extra objects off, and the next tap brings them
// back. Any fold or unfold also takes the idle hint down and starts its count again.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class OnOffBar : public engine::Component {
public:
    static constexpr float kFadeSeconds = 1.0f;

    engine::Transform* bar = nullptr;
    engine::GameObject* upArrow = nullptr;
    engine::GameObject* DownArrow = nullptr;
    bool isHide = false;
    std::vector<engine::ui::Image*> imageFade;
    std::vector<engine::ui::Text*> fadeText;
    std::vector<engine::ui::Button*> btnLeaderBoard;
    std::vector<engine::GameObject*> objDisable;
    engine::Transform* hud200 = nullptr;  // optional
    // Kept as set; the bar does not move.
    float moveY = -200;
    float moveYUp = 0;

    void OnOffClick();
    void BarOn();
    void BarOff();

private:
    void Apply(bool visible);
};
