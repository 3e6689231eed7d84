// The yes/no question: an icon, a title, a text and two buttons. A question asked while one is on
// screen is ignored, so the first question keeps its actions. Either button runs its action first
// and then the dialog slides out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/DialogPopup.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class YesNoPopup : public DialogPopup {
public:
    // Icons by index: 0 notice, 1 reward or level, 2 question or warning.
    std::vector<std::string> sprites;
    engine::ui::Image* icon = nullptr;
    engine::ui::Text* txtTitle = nullptr;
    engine::ui::Text* txtContent = nullptr;
    engine::ui::Text* txtBtnYes = nullptr;
    engine::ui::Text* txtBtnNo = nullptr;
    std::function<void()> OnYes;
    std::function<void()> OnNo;
    bool isShowing = false;

    // Builds the dialog (hidden) under a screen-space canvas.
    static YesNoPopup* Build(engine::Transform* canvas);

    virtual void OnShowYesNo(int spriID, const std::string& title, const std::string& message,
                             const std::string& btnYes, const std::string& btnNo,
                             std::function<void()> _OnYes, std::function<void()> _OnNo);
    void OnHide() override;
    void OnYesClick();
    void OnNoClick();
    bool IsShowing() const { return isShowing; }

    std::string Title() const override;
    std::string Text() const override;
    void Relayout(bool portrait) override;

private:
    void Answer(std::function<void()> action);
};
