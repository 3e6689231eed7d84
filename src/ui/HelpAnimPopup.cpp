// The shared entrance and exit moves of a dialog's panel.
#include "ui/HelpAnimPopup.h"

#include "engine/GameObject.h"

engine::Tween HelpAnimPopup::HelpShowPopup(engine::Transform* panel, float /*time*/) {
    if (!panel) return {};
    const engine::Vec3 p = panel->localPosition();
    panel->SetLocalPosition({p.x, kHiddenHeight, p.z});
    return engine::Tweens::LocalMove(*panel, {p.x, 0, p.z}, kSeconds);
}

engine::Tween HelpAnimPopup::HelpHidePopup(engine::Transform* panel, float /*time*/) {
    if (!panel) return {};
    const engine::Vec3 p = panel->localPosition();
    return engine::Tweens::LocalMove(*panel, {p.x, kHiddenHeight, p.z}, kSeconds);
}
