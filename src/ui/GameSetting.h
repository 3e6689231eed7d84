// The settings screen: one toggle per setting, the orientation tabs and the links (statistics,
// how to play, rating, contact, privacy, quit) on a scrolling page. Each control writes its
// setting at once, applies its effect at once, plays the press sound (all but notifications and
// touch effect) and logs its event; there is no apply or cancel. The time-mode toggle is locked in
// Vegas and daily play and the Vegas-cumulative toggle outside Vegas; a locked toggle shows a mark
// of its stored value. Below the standard controls a section of the game's own switches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/EventName.h"
#include "engine/Signal.h"
#include "ui/DialogPopup.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Toggle;
class Text;
class Button;
}  // namespace ui
}  // namespace engine

class TabOnOff;

class GameSetting : public DialogPopup {
public:
    static constexpr const char* kTitle = "SETTINGS";
    // Build settings: where the links lead.
    static constexpr const char* kSupportMail = "mailto:support@klondike.example";
    static constexpr const char* kPrivacyPolicy = "https://klondike.example/privacy";
    static constexpr const char* kStorePage = "https://klondike.example/app";
    static constexpr const char* kModeNoticeText =
        "Change the mode, the level of difficulty may change. This deal won't be recorded!";
    // Motion while reduce animation is on: a tenth of every tween's time.
    static constexpr float kReducedMotion = 0.1f;

    // One toggle of the screen: its name (the driver's), caption, setting and handler.
    struct Control {
        std::string name;
        std::string caption;
        std::function<bool()> read;
        std::function<void(GameSetting&, bool)> handler;
        engine::ui::Toggle* toggle = nullptr;
        // The marks of a locked toggle ("on", "off"); null for toggles that never lock.
        engine::GameObject* markOn = nullptr;
        engine::GameObject* markOff = nullptr;
    };

    std::vector<Control> controls;
    std::vector<TabOnOff*> orients;
    std::vector<engine::ui::Button*> orientButtons;
    engine::Transform* heighContent = nullptr;
    bool isShow = false;

    ~GameSetting() override;
    static GameSetting* Build(engine::Transform* canvas);
    static GameSetting* Current();
    // Applies the motion the stored setting asks for.
    static void ApplyReduceAnimation();

    void OnShow(std::function<void()> onCloseAction, bool isCloseable) override;
    void OnHide() override { OnHideSetting(); }
    void OnHideSetting();
    bool IsShowing() const { return isShow; }
    void ShowSetting();

    // Handlers.
    void OnMusicChange(bool change);
    void OnSoundChange(bool change);
    void OnNotiChange(bool change);
    void OnTouchEffect(bool change);
    void On3CardChange(bool change);
    void OnTimeModeChange(bool change);
    void OnvegasCumlative(bool change);
    void OnOrientationClick(int oi);
    void OnHandChange(bool change);
    void OnAutoHintChange(bool change);
    void OnUnDoChange(bool change);
    void OnNoMoVe(bool change);
    void OnOneTouch(bool change);
    void OnAutoComplete(bool change);
    void OnWinAnimation(bool change);
    void OnCartSpotChange(bool change);
    void OnReduceAnimationChange(bool change);
    void OnForgivingDropChange(bool change);
    void OnStaticticClick();
    void OnHowToPlayClick();
    void OnRateUs();
    void Rate();
    void OnContactUsClick();
    void OnPrivacyPolicy();
    void OnExitClick();

    // The control of that name, or null.
    Control* Find(const std::string& name);
    // Whether a control cannot be used now (the time-mode and Vegas locks).
    bool IsLocked(const std::string& name) const;
    // Sets a control as a tap would: refused (false) when it is locked or unknown.
    bool Choose(const std::string& name, bool value);

    std::string Title() const override { return kTitle; }
    void Relayout(bool portrait) override;

    // Stores the orientation and asks the screen for it (0 portrait, 1 landscape, other: the
    // device decides).
    static void ChangeOrientation(int oi);

private:
    engine::Connection link_;
    void RefreshLocks();
    void ShowOrient(int oi);
    static void Event(EventName::EVName name, const char* param, bool value);
};
