// The HUD around the table: score, moves and time with the mode title in the top bar, the game
// buttons in the bottom bar (play, levels, themes, settings, hint, undo), the missions and
// leaderboard buttons, the autocomplete button, the stock's Vegas mark, the table background of
// the chosen theme, and room at the bottom for the banner. The scene holds the HUD twice, a
// portrait and a landscape arrangement; every element is a list with one entry per arrangement,
// every update goes to all of them, and the one matching the screen is shown. One per table
// scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "engine/Singleton.h"
#include "ui/HandMirror.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class HudSystem : public engine::Singleton<HudSystem> {
public:
    static constexpr const char* kVegasMark = "UI/Place/stock_vegas";
    static constexpr const char* kNormalMark = "UI/Place/stock_recycle";
    // Opacity of the time and its caption while the time mode is off.
    static constexpr float kTimeOffAlpha = 0.2f;
    // Local height of a bottom bar when shown (EnableBar) and when lowered (DisableBar).
    static constexpr float kBarUp = 200;
    static constexpr float kBarSeconds = 0.4f;

    // A named button of one arrangement, for the driver.
    struct NamedButton {
        std::string name;
        engine::ui::Button* button = nullptr;
    };

    std::vector<engine::GameObject*> hud;
    std::vector<engine::ui::Text*> UITimeDisplay, UITimeTitle, UIScoreDisplay, UIMoveDisplay, UIModeDisplay;
    std::vector<engine::GameObject*> iconLeader;
    engine::ui::Text* UITextHint = nullptr;
    // The winnable mark under the score, one per arrangement; empty while the check is off.
    std::vector<engine::ui::Text*> UIWinnableMark;
    std::vector<engine::ui::RectTransform*> barMenu;
    std::vector<engine::ui::Button*> undoButton, hintButton;
    engine::SpriteRenderer* imgTheme = nullptr;
    int catchThemeole = -1;
    std::vector<engine::ui::RectTransform*> safeHudPortrait;
    // The panels that move to the other side for a left-handed player.
    HandMirror handMirror;
    // The stock's mark on each layout's stock place; its picture swaps for the Vegas mark.
    std::vector<engine::SpriteRenderer*> TransformHiddenCardsNomal;
    bool TransformHiddenCardsVegas = false;
    // The autocomplete button of each arrangement (the game controller shows and hides them).
    std::vector<engine::GameObject*> autocompleteButtons;
    std::vector<std::vector<NamedButton>> buttons;
    bool IsReadyRestart = false, IsCalled = false, IsDisable = false;

    // Whether the banner ad is on screen (set by the ads when they exist).
    static inline bool isShowingBanner = false;

    // Builds both arrangements under a screen-space canvas of their own, wires every button to
    // TouchEventSystem, and returns the HUD. stockPlaces are the stock's places of the layouts.
    static HudSystem* Build(engine::SpriteRenderer* background,
                            const std::vector<engine::Transform*>& stockPlaces);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ResetHud();
    void UpdateScore(int n);
    void UpdateMove(int n);
    void UpdateButtonUnDo(bool state);
    void UpdateHint();
    void ShowVegasIcon(bool isShowVegas);
    void ShowIconLeaderBoard(bool v);
    void ActiveHud(bool isShow);
    void UpdateTheme(int style);
    void OnOrientationChange();
    void EnableBar();
    void DisableBar();
    void UpdateModeDisplay();
    void UpdateTimeDisplay();

    // The arrangement on screen: 0 portrait, 1 landscape.
    int ActiveIndex() const;
    engine::ui::Button* FindButton(const std::string& name) const;
    // The texts as the active arrangement shows them.
    std::string ScoreText() const;
    std::string MoveText() const;
    std::string TimeText() const;
    std::string ModeText() const;
    float TimeAlpha() const;
    bool IsUndoUsable() const;
    bool IsHintUsable() const;

    static std::string ModeTitle();

private:
    engine::Connections connections_;
    void Refresh();
    void SetUsable(engine::ui::Button* button, bool usable);
    int shownScore_ = -1000000, shownMoves_ = -1;
    int shownWinnable_ = -1;
    bool undoState_ = false;
    int orientation_ = -1;
    unsigned laidOutFor_ = ~0u;
    bool hudShown_ = true;
};
