// The missions panel: a tab of today's missions (tab 0) and a tab of achievements (tab 1). A
// mission row shows its text, a bar of today's wins and one button: Play (opens the mission's
// mode), Claim (pays its experience) or Done. An achievement row shows its icon, its text with
// the current tier's target, the bar, the six tier stars and Collect while a tier is reached.
//
// It is made fresh when it opens, on a canvas of its own over the table, and destroyed when it
// closes. In portrait the rows stand in one column on a tall panel; in landscape they stand in
// two columns on a wide one, and a turn while open lays them out again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "ui/DialogPopup.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIMission : public DialogPopup {
public:
    // Under the popup manager's canvas (100), so the reward message and the toast show over it.
    static constexpr int kCanvasOrder = 99;
    static constexpr const char* kTitle = "MISSIONS";
    static constexpr const char* kTabCaptions[2] = {"Daily", "Achievements"};

    // One row of either list.
    struct Row {
        engine::GameObject* object = nullptr;
        engine::ui::Text* description = nullptr;
        engine::ui::Text* progress = nullptr;
        engine::ui::Image* fill = nullptr;
        engine::ui::Image* background = nullptr;
        engine::ui::Button* play = nullptr;   // missions
        engine::ui::Button* claim = nullptr;  // missions: Claim; achievements: Collect
        engine::ui::Button* done = nullptr;   // missions
        engine::ui::Text* rewardMark = nullptr;
        std::vector<engine::GameObject*> stars;  // achievements: the filled part of each tier star
    };

    int currentTab = 0;
    std::vector<Row> missionRows, archievementRows;
    engine::GameObject* missionList = nullptr;
    engine::GameObject* archievementList = nullptr;
    engine::GameObject* tabMarkers[2] = {nullptr, nullptr};

    // Opens the panel (the open one when there is one); runs the daily reset check first.
    static UIMission* ShowMission();
    static void Close();
    static void CloseNow();
    static UIMission* Current() { return current_; }
    static bool IsShown() { return current_ != nullptr; }

    // Adds the quiet award of exp to a batch: the experience, and the next level when it fills
    // the bar (the same rule as the level bar's quiet award).
    static void AddExpTo(engine::PreferenceStore::Batch& batch, int exp);

    void OnDestroy() override;
    void OnShow(std::function<void()> onCloseAction, bool isCloseable) override;
    void OnHide() override;
    void OnClose() { OnHide(); }
    void Relayout(bool portrait) override;
    // The tabs: 0 missions, any other the achievements.
    void ClickTap(int tabID);
    // The rows' buttons.
    void OnPlayClick(size_t mission);
    void OnClaimClick(size_t mission);
    void OnClickGift(size_t achievement);
    // Fills every row from the manager's lists.
    void Refresh();
    bool IsLandscape() const { return landscape_; }

    std::string Title() const override { return kTitle; }
    // The tab shown and its rows, one "description progress state" per line.
    std::string Text() const override;

private:
    static UIMission* Build();
    void BuildRows();
    void PlaceRows();
    void FillMission(size_t i);
    void FillArchievement(size_t i);

    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* panel_ = nullptr;
    bool landscape_ = false;
    static inline UIMission* current_ = nullptr;
};
