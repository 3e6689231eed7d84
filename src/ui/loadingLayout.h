// The loading screen's two arrangements: `lancape` while the screen is wider than high,
// `portrait` otherwise. Checked every frame, so a window turned while loading follows at once.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

class loadingLayout : public engine::Component {
public:
    engine::GameObject* portrait = nullptr;
    engine::GameObject* lancape = nullptr;
    // The progress bar, shared by both arrangements, sits at this height (anchor fraction).
    engine::ui::RectTransform* bar = nullptr;
    float portraitBarY = 0.25f;
    float lancapeBarY = 0.16f;

    void Start() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();
};
