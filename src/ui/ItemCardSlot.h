// One face set, card back or background in the themes dialog (its kind in `type`): a thumbnail
// with the lock over it, tapped as a theme pack is (level message, claim, then apply).
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "progress/CardSlot.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class ItemCardSlot : public engine::Component {
public:
    CardSlot card;
    std::string type;
    engine::ui::Image* img = nullptr;
    engine::GameObject* requireLevel = nullptr;
    engine::ui::Text* txtLevel = nullptr;
    std::function<void(const CardSlot&)> OnClick;

    static ItemCardSlot* Build(engine::Transform* parent, engine::Vec2 position, engine::Vec2 size);

    // What a pack view and a slot view share. The view's object: a button with the thumbnail and
    // the lock (a shade with its text) over it.
    static engine::GameObject* BuildView(engine::Transform* parent, const std::string& name,
                                         engine::Vec2 position, engine::Vec2 size, engine::ui::Image** image,
                                         engine::GameObject** lock, engine::ui::Text** lockText);
    // The tap's rules: a locked item explains its level, a claimable one is claimed (the key
    // stored, the player told); answers whether the item is to be applied.
    static bool TapAllowsApply(int levelUnlock, const std::string& claimKey, int id, bool pack);

    void InitCard(const std::string& kind, const CardSlot& slot,
                  std::function<void(const CardSlot&)> onClick);
    void OnSlotClick();
    std::string LockShown() const;

private:
    void ShowLock();
};
