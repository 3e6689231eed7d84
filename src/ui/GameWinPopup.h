// The win dialog. A won deal is settled here once, while the dialog is still hidden: the time
// bonus is added (time mode on, outside Vegas), the final score is stored unless Vegas scores add
// up, the level mode moves on, the experience award goes to the level bar, and the statistics get
// the round. The dialog itself opens when the level bar has played the award. Its buttons deal
// again ("NEW DEAL", or "NEXT LEVEL" in the level mode) or open the mode dialog ("MODES"); in the
// winning and daily modes it also offers the leaderboard.
#pragma once

#include <string>

#include "core/Enums.h"
#include "engine/Signal.h"
#include "ui/DialogPopup.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class GameWinPopup : public DialogPopup {
public:
    static constexpr const char* kTitle = "You won!";
    static constexpr const char* kModes = "MODES";
    static constexpr const char* kNewDeal = "NEW DEAL";
    static constexpr const char* kNextLevel = "NEXT LEVEL";
    static constexpr const char* kLeaderBoard = "Leaderboard";
    // The note of a deal the game solved for the player, in place of the awards.
    static constexpr const char* kSolvedForYou = "Solved for you: this deal counts in no record.";
    static constexpr float kParticleSeconds = 5.0f;

    engine::ui::Text* txtScore = nullptr;
    engine::ui::Text* txtMoves = nullptr;
    engine::ui::Text* txtTimes = nullptr;
    engine::ui::Text* txtBonus = nullptr;  // the time bonus line, empty without a bonus
    engine::GameObject* particial = nullptr;
    engine::GameObject* leaderboard = nullptr;
    engine::ui::Text* txtbtnCancle = nullptr;
    engine::ui::Text* txtBtnNewLevel = nullptr;

    static GameWinPopup* Build(engine::Transform* canvas);
    static GameWinPopup* Current() { return current_; }

    void Awake() override;
    void OnDestroy() override;

    void InitGameWin(int score, int move, const std::string& time);
    void OnNewDeal();
    void OpenMode();
    void ShowLeaderBoard();
    void OnDailyClickPlay();
    void ShowPopupWin();
    void HideParticial();
    void ShowBGAgain();

    // The statistics category of the deal: 2 Vegas, 1 three-card play, 0 one-card play.
    static int Category();
    // The experience a won deal earns in a mode with its final score.
    static int ExpAward(Enums::ModePlay mode, int score);

    std::string Title() const override { return kTitle; }
    std::string Text() const override;
    void Relayout(bool portrait) override;

private:
    engine::Connections connections_;
    // Counts wins and deals: the award's finish opens the dialog only for the win it belongs to.
    long winSerial_ = 0;
    engine::GameObject* stats_[3] = {nullptr, nullptr, nullptr};
    static inline GameWinPopup* current_ = nullptr;
};
