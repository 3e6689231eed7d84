// The popup manager of the table scene. It will open and close every dialog of the game; for now
// it has the toast line: a banner near the bottom of the screen that opens over 0.2 s, shows a
// short text for 3 s and goes. Each toast starts its own 3-second timer, so a toast shown while
// an earlier one is up disappears when the earlier timer ends.
#pragma once

#include <string>

#include "engine/Routine.h"
#include "engine/Singleton.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class UIPopupManager : public engine::Singleton<UIPopupManager> {
public:
    static constexpr float kNotiOpenSeconds = 0.2f;
    static constexpr float kNotiShownSeconds = 3.0f;
    // Told once a session when the settings store cannot write: the player's changes will not
    // outlive the session unless the store gets to write them later.
    static constexpr const char* kCannotSaveText =
        "Progress cannot be saved: the game's data folder cannot be written";

    engine::GameObject* noti = nullptr;       // the toast line
    engine::ui::Text* txtNotiMess = nullptr;  // its text

    // Builds the manager and its toast line (hidden) under a screen-space canvas.
    static UIPopupManager* Build(engine::Transform* canvas);

    void Start() override;

    void ShowNoti(const std::string& mes);
    // The toast's text while it is on screen; empty otherwise.
    std::string NotiShown() const;

private:
    engine::Routine HideNotiLater();
};
