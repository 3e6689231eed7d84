// The touch point on a card and the table's rest.
#include "app/TableFinger.h"

#include <algorithm>

#include "core/CardBehaviour.h"
#include "core/PoolSystem.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "flow/GamePlay.h"
#include "ui/DialogPopup.h"

namespace app {

// Turns a card's world position and lossy scale into a touch point, and polls the table's tweens
// for movement. AtRest keeps no state between calls, so it can serve as the condition of a
// frame-by-frame wait.
engine::Vec3 TableFinger::OnCard(const CardBehaviour* card) {
    const engine::Vec3 scale = card->transform().lossyScale();
    const float w = CardBehaviour::kCardWidth * scale.x;
    const float h = CardBehaviour::kCardHeight * scale.y;
    const engine::Vec3 c = card->transform().position();
    // Fixed insets shrink with small cards: at 1 wide the point lies 0.25 in from the left, at 0.4
    // wide only 0.1.
    return {c.x - w / 2 + std::min(0.25f, w / 4), c.y + h / 2 - std::min(0.12f, h / 8), 0};
}

bool TableFinger::AtRest() {
    if (GamePlay* play = GamePlay::Instance())
        if (play->IsDealStarting()) return false;
    // A missing pool or play does not count as movement.
    if (PoolSystem* pool = PoolSystem::Instance())
        for (CardBehaviour* card : pool->GetAllCards()) {
            if (!card) continue;
            if (engine::Tweens::IsTweening(&card->transform())) return false;
            if (card->cardUI.UICards && engine::Tweens::IsTweening(&card->cardUI.UICards->transform()))
                return false;
        }
    for (DialogPopup* dialog : DialogPopup::OpenDialogs())
        if (dialog->root && engine::Tweens::IsTweening(dialog->root)) return false;
    return true;
}

}  // namespace app
