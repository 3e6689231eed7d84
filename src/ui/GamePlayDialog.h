// The mode dialog, opened by the play button and by the win dialog's "MODES": a new deal in the
// current mode, a replay of this deal, or a deal in the random, winning, Vegas or daily mode.
// Every deal from here goes through the game controller's restart; closing the dialog lets the
// deal's clock run again, and closing it over a finished deal deals again in the current mode.
//
// It answers the play button's "is the mode dialog up" and listens on the button's open and
// close requests (TouchEventSystem's hooks).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "ui/DialogPopup.h"
#include "ui/TouchEventSystem.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class GamePlayDialog : public DialogPopup {
public:
    static constexpr const char* kTitle = "Game mode";
    static constexpr const char* kText = "Deal again, or choose how the next deal is dealt.";
    static constexpr const char* kNewDeal = "NEW DEAL";
    static constexpr const char* kReplay = "REPLAY";
    static constexpr const char* kRandom = "RANDOM";
    static constexpr const char* kWinning = "WINNING";
    static constexpr const char* kVegas = "VEGAS";
    static constexpr const char* kDaily = "DAILY";
    // Offered while the deal is no longer winnable: undo back to the last winnable position.
    static constexpr const char* kRewind = "Back to the last winnable move";
    static constexpr const char* kRewindText =
        "This deal can no longer be won. Go back to the last winnable move: each step taken back "
        "costs as an undo does.";

    std::vector<engine::GameObject*> btnModes;
    bool isShowwing = false;

    static GamePlayDialog* Build(engine::Transform* canvas);

    void Start() override;
    void OnDestroy() override;

    void InitPopup(std::function<void()> onClose);
    void OnNewDeal();
    void OnReplay();
    void RandomDeal();
    void OnWinningDeal();
    void OnVeGasDeal();
    void OnDailyChallenger();
    void ClickHide();
    void HidePopup();
    void OnDailyClickPlay();
    void CloseDaily();
    void OnRewind();
    void Update() override;

    std::string Title() const override { return kTitle; }
    std::string Text() const override;
    void Relayout(bool portrait) override;

private:
    class State : public TouchEventSystem::DialogState {
    public:
        explicit State(const GamePlayDialog& dialog) : dialog_(dialog) {}
        bool IsShowingPlay() const override;
        bool IsCalendarActive() const override;

    private:
        const GamePlayDialog& dialog_;
    };

    void StartNewDeal();
    State state_{*this};
    engine::ui::Text* content_ = nullptr;
    engine::GameObject* rewind_ = nullptr;
    engine::Connections connections_;
};
