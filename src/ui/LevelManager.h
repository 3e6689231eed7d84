// The level display of the table scene: the level bar with its caption ("LV. 3"), shown alone
// over the mode dialog, and the award sequence of a win or a reward: the amount in digit images,
// stars that burst out and fly into the bar, the bar filling up and, on a level-up, the new
// level with the surplus carried into the next bar.
//
// The level and the experience within it live in the settings store ("CurentLevel",
// "CurrentExp"). A level-up writes both in one transaction when the award is counted (before
// the bar arrives), so a kill mid-animation never keeps the surplus without the new level. The
// threshold of a level is Helper::GetEXPLevel; an animated award of at most 400 therefore raises
// the level by at most one, while the quiet award (rewards) keeps a surplus above the next
// threshold until the next award.
//
// Every step runs on the game clock: 1.5 s with the amount shown, 1 s of star burst, 0.4 s,
// 0.5 s of bar fill (plus 1 s for carried experience after a level-up), then the finish action,
// and 0.5 s later the bar goes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

class LevelManager : public engine::Singleton<LevelManager> {
public:
    static constexpr int kStarCount = 20;
    static constexpr int kMaxWinExp = 400;
    static constexpr int kCanvasOrder = 110;

    engine::GameObject* bg = nullptr;               // dimming background
    engine::GameObject* rootExp = nullptr;          // the level bar group
    engine::GameObject* rootStart = nullptr;        // the flying stars
    engine::Transform* tranformExp = nullptr;       // where on the bar the stars fly to
    engine::Transform* tranformPosstart = nullptr;  // the stars' parent; its children are the stars
    engine::ui::Slider* sliderExp = nullptr;        // the bar
    engine::ui::Text* txtLevel = nullptr;           // "LV. 3", "Level 4" after a level-up
    engine::GameObject* scoreImage = nullptr;       // the award in digit images
    engine::GameObject* effectFireworks = nullptr;  // sparkles round the bar
    engine::GameObject* levelUpLabel = nullptr;     // "LEVEL UP!" over the bar after a level-up
    engine::Transform* portraitLayout = nullptr;    // the bar's parent in portrait
    engine::Transform* LandScapeLayout = nullptr;   // and in landscape

    std::function<void()> OnFinishExp;
    float extravalue = 0;

    // Builds the display (hidden) on a canvas of its own over the dialogs.
    static LevelManager* Build();

    void Update() override;

    // The bar alone with the current level and experience (no dimming, no stars).
    void ShowOnLyLevel();
    // Hides the dimming, the bar and the stars at once.
    void OnHideExp();
    // The animated award; onFinish runs when the bar has arrived.
    void AddExp(int exp, std::function<void()> onFinish);
    // The award without animation (rewards): at most one level per call.
    void AddExpQuiet(int exp);
    // The bar under the orientation's parent, at its place.
    void RefreshLayout();
    // Caption "LV. " + level, bar maximum the level's threshold, value the experience.
    void UILevel();
    // Fireworks, the level, the bar and the dimming on.
    void ShowExp();

    // The experience a won deal earns: 85 in the winning-deal mode, 300 in the daily challenge,
    // 65 otherwise, plus truncate(score^0.4) + (score - 8000) / 400 when that is positive, at
    // most 400 in all.
    static int WinExp(Enums::ModePlay mode, int score);

    // For the driver and tests.
    bool IsBarShown() const;
    bool IsAwardRunning() const { return awards_ > 0; }
    std::string Caption() const;
    float BarValue() const;
    float BarMax() const;
    int StarsShown() const;
    // The award shown in digits ("+85"), empty when none is.
    std::string AwardShown() const { return awardShown_; }
    bool IsLevelUpShown() const;

private:
    engine::Routine DoAddExp(int exp);
    engine::Routine DoBar(float target, int threshold, int newLevel);
    engine::Routine DoClose();
    void ShowAward(int exp);
    void LevelUp(int newLevel);

    std::vector<engine::ui::Image*> digits_;
    std::string awardShown_;
    int awards_ = 0;
    bool lastPortrait_ = true;
    unsigned starSeed_ = 1;
};
