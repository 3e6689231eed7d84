// The base of every modal dialog: the same entrance (the panel slides up from below in 0.4 s), the
// same exit (it slides down in 0.7 s, then the close action runs) and the dimming background
// switched on while the dialog is open. A dialog that may not be dismissed (isClose false) stays
// on screen when hidden and only runs its close action.
//
// Opening pauses the deal's clock; closing does not resume it: only the close paths that mean
// "back to the deal" (the mode dialog, a new deal, the reward message, ...) resume it themselves.
//
// Edges: opening again while open, or during the exit, takes the dialog back up and keeps the new
// close action (the old exit never completes); a second hide while the exit runs starts the exit
// again from where the panel is, so a close action runs once per opening.
//
// Each dialog lays itself out for the screen's shape when it opens and again when the screen
// changes while it is open (Relayout): a turn, a new size or safe area, as the layout service
// counts them (MutilResolution::LayoutSerial). The dialogs are symmetric about their centre, so
// the right- and left-handed tables share one arrangement. A dialog stays centred on the screen;
// when what it shows would reach outside the safe area (a notch, a short landscape screen) the
// whole panel is scaled down just enough to keep it inside (FitToSafeArea).
//
// Dialogs are mostly permanent scene objects switched on and off. The live ones are listed, with
// the order in which they opened, so the back key and the headless driver can find the topmost.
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

    // Watches the screen's shape while open.
    void LateUpdate() override;

    virtual void OnShow(std::function<void()> onCloseAction, bool isCloseable);
    virtual void OnHide();
    // The end of the exit: the panel goes off and the close action runs.
    void CompleteClose();
    void RemoveAction() { onClose = nullptr; }

    // Open: shown and not on its way out.
    bool IsOpen() const;
    // On its way out (the exit animation runs).
    bool IsClosing() const { return closing_; }
    // Lays the panel out for a portrait or landscape screen; called on opening and on a turn.
    virtual void Relayout(bool portrait) { (void)portrait; }
    // Whether the screen is taller than wide.
    static bool IsPortraitScreen();
    // Scales the panel (about its centre, at its resting place) so every button and text of it
    // lies inside the safe area; SafeAreaScale is 1 when it fits as designed.
    void FitToSafeArea();
    float SafeAreaScale() const { return safeScale_; }
    // What the dialog shows, for the driver and tests: title, text and its buttons' captions.
    virtual std::string Title() const { return ""; }
    virtual std::string Text() const { return ""; }
    std::vector<std::string> ButtonCaptions() const;

    // Open dialogs, the last opened last.
    static std::vector<DialogPopup*> OpenDialogs();

protected:
    // For dialogs with motions of their own: counts as opened now (topmost), or as on its way out.
    void MarkOpened();
    void MarkClosing(bool closing) { closing_ = closing; }

private:
    bool closing_ = false;
    long openSerial_ = 0;
    void LayOut();
    unsigned laidOutFor_ = ~0u;  // the layout serial last laid out for
    float safeScale_ = 1;
};
