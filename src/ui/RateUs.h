// The rating dialog: asks the player to rate the game. It looks like every dialog but moves on
// its own: it does not pause the deal's clock, and it leaves over 0.5 s. Its button hides it and
// then runs the button action; its cross hides it and then runs the close action. The popup
// manager makes it fresh for each opening and destroys it afterwards.
#pragma once

#include <functional>
#include <string>

#include "ui/DialogPopup.h"

namespace engine {
class Transform;
}

class RateUs : public DialogPopup {
public:
    static constexpr float kHideSeconds = 0.5f;
    static constexpr const char* kTitle = "Enjoying Klondike?";
    static constexpr const char* kText = "If you like the game, please take a moment to rate it. Thank you!";
    static constexpr const char* kRate = "RATE NOW";

    std::function<void()> onButtonClick;

    static RateUs* Build(engine::Transform* canvas);

    virtual void OnShow(std::function<void()> _onButtonClick, std::function<void()> _onClose);
    void OnHide() override;
    void OnButtonClick();

    std::string Title() const override { return kTitle; }
    std::string Text() const override { return kText; }
    void Relayout(bool portrait) override;

private:
    using DialogPopup::OnShow;
    // Slides out, then runs the action.
    void Leave(std::function<void()> then);
};
