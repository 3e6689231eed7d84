// The no-moves dialog: no move is left on the table. It offers the same deal again ("REPLAY") or
// a new one ("NEW DEAL"); its cross closes it and leaves the deal as it is, so the player may
// still undo. Opening it records the lost round in the statistics.
#pragma once

#include <functional>
#include <string>

#include "engine/Signal.h"
#include "ui/DialogPopup.h"

namespace engine {
class Transform;
}

class GameLoosePopup : public DialogPopup {
public:
    static constexpr const char* kTitle = "No more moves";
    static constexpr const char* kText =
        "There is no move left on the table.\nReplay this deal, or start a new one.";
    static constexpr const char* kReplay = "REPLAY";
    static constexpr const char* kNewDeal = "NEW DEAL";

    static GameLoosePopup* Build(engine::Transform* canvas);

    void Awake() override;
    void OnDestroy() override;

    void InitGameLoose(std::function<void()> onClose);
    void OnReplay();
    void OnNewDeal();
    void OnDailyClickPlay();

    std::string Title() const override { return kTitle; }
    std::string Text() const override { return kText; }
    void Relayout(bool portrait) override;

private:
    engine::Connections connections_;
};
