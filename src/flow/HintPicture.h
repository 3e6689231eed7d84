// What the two hint displays (the hint glow and the idle hint) draw alike: a card-sized sprite,
// the picture of a card as it lies face up (its art or its drawn fallback), and the column of
// the cards travelling on the hinted card.
#pragma once

#include <vector>

#include "engine/Math.h"

class CardBehaviour;

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class HintPicture {
public:
    HintPicture() = delete;

    static void CopyCardPicture(engine::SpriteRenderer* sprite, const CardBehaviour* card);
    // A sprite for a hint display: not hit by touches, rounded like a card.
    static engine::SpriteRenderer* NewSprite(const char* name, engine::Transform* parent, engine::Vec2 size,
                                             int order);
    // The first images show the cards, a column downwards one step apart; the rest are hidden.
    static void ShowFollowers(const std::vector<engine::SpriteRenderer*>& images,
                              const std::vector<CardBehaviour*>& cards, float step);
};
