// The base of every modal dialog: the same entrance (the panel slides up from below in 0.4 s), the
// same exit (it slides down in 0.7 s, then the close action runs) and the dimming background
// switched on while the dialog is open. A dialog that may not be dismissed (isClose false) stays
// on screen when hidden and only runs its close action.
//
// Dialogs are permanent scene objects switched on and off. The live ones are listed, with the
// order in which they opened, so the back key and the headless driver can find the topmost.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class DialogPopup : public engine::Component {
public:
    // Local heights of the panel when hidden below the screen and when shown.
    static constexpr float kHiddenHeight = -3000;
    static constexpr float kShowSeconds = 0.4f;
    static constexpr float kHideSeconds = 0.7f;

    engine::GameObject* backGround = nullptr;
    engine::Transform* root = nullptr;
    std::function<void()> onClose;
    bool isClose = true;

    DialogPopup();
    ~DialogPopup() override;

    virtual void OnShow(std::function<void()> onCloseAction, bool isCloseable);
    virtual void OnHide();
    // The end of the exit: the panel goes off and the close action runs.
    void CompleteClose();
    void RemoveAction() { onClose = nullptr; }

    // Open: shown and not on its way out.
    bool IsOpen() const;
    // What the dialog shows, for the driver and tests: title, text and its buttons' captions.
    virtual std::string Title() const { return ""; }
    virtual std::string Text() const { return ""; }
    std::vector<std::string> ButtonCaptions() const;

    // Open dialogs, the last opened last.
    static std::vector<DialogPopup*> OpenDialogs();

private:
    bool closing_ = false;
    long openSerial_ = 0;
};
