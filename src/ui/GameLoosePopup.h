// The no-moves dialog: no move is left on the table. It offers the same deal again ("REPLAY") or
// a new one ("NEW DEAL"); its cross closes it and leaves the deal as it is, so the player may
// still undo. Opening it records the lost round in the statistics.
#pragma once

#include <functional>
#include <string>

#include "engine/Signal.h"
#include "ui/DialogPopup.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class GameLoosePopup : public DialogPopup {
public:
    static constexpr const char* kTitle = "No more moves";
    static constexpr const char* kText =
        "There is no move left on the table.\nReplay this deal, or start a new one.";
    static constexpr const char* kReplay = "REPLAY";
    static constexpr const char* kNewDeal = "NEW DEAL";
    // The winnable check's offers: back to the last position it proved winnable, and the
    // solver's line played from there.
    static constexpr const char* kRewind = "Back to the last winnable move";
    static constexpr const char* kShowSolution = "Show me the solution";
    static constexpr const char* kRewindCost = "Each step taken back costs as an undo does.";

    static GameLoosePopup* Build(engine::Transform* canvas);

    void Awake() override;
    void OnDestroy() override;

    void InitGameLoose(std::function<void()> onClose);
    void OnReplay();
    void OnNewDeal();
    void OnDailyClickPlay();
    void OnRewind();
    void OnShowSolution();
    // Shows the offers the winnable check allows now (it may answer while the dialog is up).
    void RefreshOffers();
    void Update() override;

    std::string Title() const override { return kTitle; }
    std::string Text() const override;
    void Relayout(bool portrait) override;

private:
    engine::Connections connections_;
    engine::GameObject* rewind_ = nullptr;
    engine::GameObject* showSolution_ = nullptr;
    engine::ui::Text* content_ = nullptr;
    bool offers_ = false;
};
