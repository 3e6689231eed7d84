// The first scene's behaviour: shows the wordmark (fading in, holding, fading out) and then opens
// "LoadingScene" in place of the logo scene.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine::ui {
class CanvasGroup;
}

class LogoScene : public engine::Component {
public:
    static constexpr const char* kSceneName = "Logo";
    static constexpr const char* kNextScene = "LoadingScene";
    // The wordmark is on screen this long in all, fades included.
    static constexpr float kFadeInSeconds = 0.45f;
    static constexpr float kHoldSeconds = 0.75f;
    static constexpr float kFadeOutSeconds = 0.3f;
    // The pause on the bare background before the next scene opens.
    static constexpr float kWaitSeconds = 0.3f;

    // The wordmark's transparency group (set by the scene builder).
    engine::ui::CanvasGroup* content = nullptr;

    void Start() override;

private:
    engine::Routine Show();
};
