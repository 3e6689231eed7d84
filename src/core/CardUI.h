// The two images that show a card: UICards, the card itself, and UICardsParrent behind it, which
// always shows the same picture (drawn as the card's shadow). Showing a new image replays the
// flip: card and shadow squeeze to half their width and back together.
#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {
class SpriteRenderer;
}

class CardUI {
public:
    static constexpr float kFlipSeconds = 0.15f;
    static constexpr float kFlipMinimumScale = 0.5f;

    engine::SpriteRenderer* UICards = nullptr;
    engine::SpriteRenderer* UICardsParrent = nullptr;

    // Both images take the sprite and the flip plays, also when the sprite does not change.
    // An empty sprite changes nothing. Any running flip is completed first.
    void UpdateImageCard(const std::string& sprite);
    // What the card image draws while its sprite has no art: a rounded rectangle with a label.
    void SetFallback(engine::Color fill, const std::string& label, engine::Color labelColor);

    // Horizontal scale of the card image at a fraction 0..1 of the flip: 1, down to 0.5 halfway,
    // and smoothly back to 1.
    static float FlipScaleAt(float fraction);
};
