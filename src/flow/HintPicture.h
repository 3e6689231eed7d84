// The card pictures the two hint displays (the hint glow and the idle hint) draw: a sprite given
// the picture of a card as it lies face up, its art or its drawn fallback.
#pragma once

class CardBehaviour;

namespace engine {
class SpriteRenderer;
}

class HintPicture {
public:
    HintPicture() = delete;

    static void CopyCardPicture(engine::SpriteRenderer* sprite, const CardBehaviour* card);
};
