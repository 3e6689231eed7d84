// The message dialog: an icon, a title, a text and one button, with a close cross when the
// message may be dismissed. Every notice of the game (the stock's "Out of flip", the network and
// deal notices, rewards) is shown through it. A message that may not be dismissed stays on
// screen when its button is pressed and only runs its close action.
//
// While it lives it is the table's message box: the stock's notice reaches it through the
// table's showMessage hook.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "ui/DialogPopup.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class MessagePopup : public DialogPopup {
public:
    // Icons by index: 0 notice, 1 reward or level, 2 question or warning, 3 unlocked, 4 update.
    std::vector<std::string> sprites;
    engine::ui::Image* icon = nullptr;
    engine::ui::Text* txtTitle = nullptr;
    engine::ui::Text* txtContent = nullptr;
    engine::ui::Text* txtBtnText = nullptr;
    engine::GameObject* iconX = nullptr;
    bool isCloseAble = true;

    // Builds the dialog (hidden) under a screen-space canvas and returns it.
    static MessagePopup* Build(engine::Transform* canvas);
    static MessagePopup* Current() { return current_; }

    void Awake() override;
    void OnDestroy() override;

    virtual void OnShowMessage(int spriID, const std::string& title, const std::string& message,
                               std::function<void()> onCloseAction, const std::string& btnText,
                               bool isCloseable);
    void OnHide() override;
    // The same as OnHide without the sound.
    void OnHidePopup();

    std::string Title() const override;
    std::string Text() const override;

private:
    engine::Connection messages_;
    static inline MessagePopup* current_ = nullptr;
};
