// The statistics dialog: a tab per statistics mode ("DRAW 1", "DRAW 3", "VEGAS") with its six
// figures (games played, win rate, fastest time, fewest moves, high score, best win streak), a
// chart of the mode's last 30 results (a bar up for each win, taller for a longer win; a bar
// down for each loss), and a reset that erases the mode's record after a yes/no question.
//
// It is made fresh when it opens, on a canvas of its own over the table, reads the stored
// statistics afresh, and is destroyed when it closes (or at once, by the back key). Only one is
// open at a time.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "progress/DataSystem.h"
#include "ui/DialogPopup.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UserStatictics : public DialogPopup {
public:
    static constexpr int kCanvasOrder = 105;
    static constexpr int kFigures = 6;
    static constexpr const char* kTitle = "STATISTICS";
    static constexpr const char* kResetCaption = "Reset";
    static constexpr const char* kCloseCaption = "Close";
    // The figures' captions, in the order shown.
    static constexpr std::array<const char*, kFigures> kFigureCaptions = {
        "Games played", "Win rate", "Fastest time", "Fewest moves", "High score", "Best streak"};

    // Asks the yes/no question of the reset and calls onYes on "Erase". Empty: the reset erases
    // without asking.
    std::function<void(std::function<void()> onYes)> confirmReset;

    // The dialog's list, read from the statistics store each time a tab is shown.
    std::vector<UserStaticInfor> listInfor = std::vector<UserStaticInfor>(DataSystem::kModes);
    int currentTab = 0;

    std::array<engine::ui::Text*, kFigures> figures{};
    std::array<engine::GameObject*, DataSystem::kModes> tabMarkers{};
    std::vector<engine::ui::Image*> chartBars;
    engine::ui::Text* txtChart = nullptr;

    // Makes the dialog and opens it (the open one when there is one already).
    static UserStatictics* Open(std::function<void()> onClose = nullptr);
    // Closes the open dialog with its exit; CloseNow destroys it at once (the back key).
    static void Close();
    static void CloseNow();
    static UserStatictics* Current() { return current_; }
    static bool IsShown() { return current_ != nullptr; }

    void OnDestroy() override;
    // Keeps the panel on a short screen (landscape): it is scaled down to fit.
    void Update() override;

    void OnShow(std::function<void()> onCloseAction, bool isCloseable) override;
    void OnHide() override;
    // Shows the figures and the chart of mode id.
    void TabID(int id);
    void ShowTap(int tabID);
    // The reset button: asks (through confirmReset), then EraseStatic.
    void ResetClick();
    void EraseStatic();

    // The figures as shown, in order ("12", "33%", ...).
    std::vector<std::string> FigureTexts() const;
    std::string Title() const override { return kTitle; }
    // The tab's caption and its figures, one "caption value" per line.
    std::string Text() const override;

private:
    static UserStatictics* Build();
    void ShowChart(int id);
    void Fit();

    engine::GameObject* canvas_ = nullptr;
    std::function<void()> afterClose_;
    static inline UserStatictics* current_ = nullptr;
};
