// Logo scene timing.
#include "ui/LogoScene.h"

#include <algorithm>

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"

void LogoScene::Start() {
    if (content) content->SetAlpha(0);
    StartCoroutine(Show());
}

engine::Routine LogoScene::Show() {
    // Stepped by hand rather than tweened so the fade follows game time frame by frame.
    float t = 0;
    while (content && t < kFadeInSeconds) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        content->SetAlpha(std::min(1.0f, t / kFadeInSeconds));
    }
    co_await engine::WaitSeconds(kHoldSeconds);
    t = 0;
    while (content && t < kFadeOutSeconds) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        content->SetAlpha(std::max(0.0f, 1.0f - t / kFadeOutSeconds));
    }
    co_await engine::WaitSeconds(kWaitSeconds);
    engine::SceneManager::LoadScene(kNextScene);
}
