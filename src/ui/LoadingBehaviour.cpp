// The loading routine.
#include "ui/LoadingBehaviour.h"

#include <algorithm>

#include "engine/AsyncOperation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Background loads hold at this progress until the scene may start.
constexpr float kLoadedProgress = 0.9f;
}  // namespace

void LoadingBehaviour::ShowLoading(const std::string& sceneLoad, bool isFade, bool isUseSplashScreen,
                                   const std::string& message) {
    gameObject()->SetActive(true);
    if (UILoadingInformation) UILoadingInformation->SetText(message);
    SetAlpha(0);
    SetFill(0);
    StopAllCoroutines();
    StartCoroutine(LoadingRoutine(sceneLoad, isFade, isUseSplashScreen));
}

void LoadingBehaviour::SetFill(float amount) {
    if (UILoadingProcess) UILoadingProcess->SetFillAmount(amount);
}

void LoadingBehaviour::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

float LoadingBehaviour::Alpha() const {
    return canvasGroup ? canvasGroup->alpha() : 1.0f;
}

engine::Routine LoadingBehaviour::LoadingRoutine(std::string sceneLoad, bool isFade, bool isUseSplashScreen) {
    phase_ = Phase::FadingIn;
    if (isUseSplashScreen && isFade) {
        while (Alpha() < 1.0f) {
            co_await engine::NextFrame();
            SetAlpha(Alpha() + engine::Time::deltaTime());
        }
    } else if (isUseSplashScreen) {
        SetAlpha(1);
        co_await engine::WaitSeconds(kSplashWithoutFadeSeconds);
    }

    if (OnStartLoading) {
        auto action = std::move(OnStartLoading);
        OnStartLoading = nullptr;
        action();
    }

    if (!isUseSplashScreen) {
        engine::SceneManager::LoadScene(sceneLoad);
        // Switching this object off from inside its own routine would end the routine under its
        // own feet; Update does it on the next frame.
        phase_ = Phase::Closing;
        co_return;
    }

    phase_ = Phase::Loading;
    operation_ = engine::SceneManager::LoadSceneAsync(sceneLoad);
    if (!operation_) {
        engine::Log::Error("Loading: no scene named \"" + sceneLoad + "\"");
        phase_ = Phase::Closing;
        co_return;
    }
    // The new scene starts only once the bar is seen full.
    operation_->allowSceneActivation = false;
    float shown = 0;
    while (!operation_->isDone()) {
        const float target = std::min(1.0f, operation_->progress() / kLoadedProgress);
        shown = std::min(target, shown + kFillPerSecond * engine::Time::deltaTime());
        SetFill(shown);
        if (shown >= 1.0f) operation_->allowSceneActivation = true;
        co_await engine::NextFrame();
    }
    operation_.reset();
    SetFill(1);
    SetAlpha(1);

    phase_ = Phase::FadingOut;
    while (Alpha() > 0.0f) {
        co_await engine::NextFrame();
        SetAlpha(Alpha() - kFadeOutSpeed * engine::Time::deltaTime());
    }
    // Update switches the screen off on the next frame: the one frame's wait after the fade.
    phase_ = Phase::Closing;
}

void LoadingBehaviour::Update() {
    if (phase_ != Phase::Closing) return;
    phase_ = Phase::Idle;
    gameObject()->SetActive(false);
    engine::GameObject::Destroy(gameObject());
}
