// The win animation over the table: the deal's cards are hidden and a copy of the 52 faces plays
// one animation picked at random (a fountain or a wheel; a short fade with reduced animation),
// then the win flow goes on to the dialog. It listens to the hub's winAnimationRequested.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Signal.h"
#include "engine/Singleton.h"

namespace engine {
class GameObject;
}

// One animation the win may play: its length and its name.
struct AnimationWinInfor {
    float timeplay = 0;
    std::string animName;
};

class WinAnimationControl : public engine::Singleton<WinAnimationControl> {
public:
    static constexpr const char* kFountain = "fountain";
    static constexpr const char* kWheel = "wheel";
    static constexpr const char* kFade = "fade";
    static constexpr float kFadeSeconds = 0.5f;

    // The animation layer and the running copy of the 52 faces under it.
    engine::GameObject* root = nullptr;
    engine::GameObject* cache = nullptr;
    std::vector<AnimationWinInfor> animInfors;

    static WinAnimationControl* Build();

    void Awake() override;
    void OnDestroy() override;

    // Starts the animation; onDone runs once when it hands over to the win dialog.
    void ShowWinAnim(std::function<void()> onDone = nullptr);
    // Ends it and lets the win flow go on.
    void ShowWinPopUp();
    // Another random animation over the running one.
    void CallWinObject();
    // The end of one animation's time.
    void Finish();

    bool IsPlaying() const;
    // The name of the animation now playing, empty when none.
    const std::string& CurrentAnimation() const { return current_; }

private:
    void HideCards();
    void ShowAnimationAnim();
    void InitWinAnim(const AnimationWinInfor& entry);

    std::function<void()> onDone_;
    std::string current_;
    // Where the 52 faces start: the cards' places and images when the animation began.
    std::vector<std::pair<engine::Vec3, std::string>> faces_;
    engine::Connections connections_;
};
