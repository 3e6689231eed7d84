// The missions panel's place on the table: it fills the popup manager's missions slot (open,
// is-open, close for the HUD button and the back key), sends the HUD's missions button to the
// popup manager, hands the missions' banners to the toast line, and keeps a red mark on each
// arrangement's missions button while a mission or an achievement tier can be collected.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace engine {
class GameObject;
}  // namespace engine

class MissionHud : public engine::Component {
public:
    // Builds the link and the marks on the HUD's missions buttons (after the HUD and the popup
    // manager exist).
    static MissionHud* Build();

    void Update() override;
    void OnDestroy() override;
    // Whether the mark is up.
    bool IsMarkShown() const { return shown_; }
    static MissionHud* Current() { return current_; }

    std::vector<engine::GameObject*> marks;

private:
    engine::Connections connections_;
    bool shown_ = false;
    static inline MissionHud* current_ = nullptr;
};
