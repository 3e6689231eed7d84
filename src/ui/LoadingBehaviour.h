// The loading screen: fades in over whatever is showing, loads the next scene in the background
// while its bar fills, lets the new scene start once the bar is full, then fades out over the new
// scene and destroys itself. It is persistent (it must outlive the scene change to fade out over
// the new one), so a second copy started while one is showing destroys itself.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "engine/Singleton.h"

namespace engine {
class AsyncOperation;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

class LoadingBehaviour : public engine::Singleton<LoadingBehaviour> {
public:
    // The bar's fill follows the load's progress at most this fast (fractions per second), so it
    // is seen filling even when the load itself takes a frame or two.
    static constexpr float kFillPerSecond = 2.0f;
    static constexpr float kFadeOutSpeed = 2.0f;  // transparency per second: about 0.5 s
    static constexpr float kSplashWithoutFadeSeconds = 2.0f;

    LoadingBehaviour() { IsPersistence = true; }

    engine::ui::CanvasGroup* canvasGroup = nullptr;
    engine::ui::Image* UILoadingProcess = nullptr;
    engine::ui::Text* UILoadingInformation = nullptr;
    // Run once just before the next scene starts loading, then cleared.
    std::function<void()> OnStartLoading;

    void ShowLoading(const std::string& sceneLoad, bool isFade, bool isUseSplashScreen,
                     const std::string& message);

    // Where the loading routine is, for tests and the driver.
    enum class Phase { Idle = 0, FadingIn = 1, Loading = 2, FadingOut = 3, Closing = 4 };
    Phase phase() const { return phase_; }

    void Update() override;

private:
    engine::Routine LoadingRoutine(std::string sceneLoad, bool isFade, bool isUseSplashScreen);
    void SetFill(float amount);
    void SetAlpha(float alpha);
    float Alpha() const;

    Phase phase_ = Phase::Idle;
    std::shared_ptr<engine::AsyncOperation> operation_;
};
