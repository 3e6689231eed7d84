// The card's images and the flip.
#include "core/CardUI.h"

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

float CardUI::FlipScaleAt(float fraction) {
    constexpr float kPi = 3.14159265358979f;
    const float depth = (1.0f - kFlipMinimumScale) / 2.0f;
    return 1.0f - depth + depth * std::cos(2.0f * kPi * fraction);
}

void CardUI::UpdateImageCard(const std::string& sprite) {
    if (sprite.empty()) return;
    if (UICardsParrent != nullptr) UICardsParrent->SetSprite(sprite);
    if (UICards == nullptr) return;
    UICards->SetSprite(sprite);

    engine::Transform& face = UICards->transform();
    engine::Transform* shadow = UICardsParrent != nullptr ? &UICardsParrent->transform() : nullptr;
    engine::Tweens::Complete(&face);
    // One tween over the flip's phase, so the squeeze and the return are a single animation that
    // ends exactly on time and completes or dies as one. The shadow narrows with the card: a
    // full-width shadow left behind would show as a dark frame around the turning card.
    auto phase = std::make_shared<float>(0.0f);
    engine::Tweens::To(
        &face, [phase] { return *phase; },
        [phase, &face, shadow](float value) {
            *phase = value;
            const float width = FlipScaleAt(value);
            for (engine::Transform* part : {&face, shadow}) {
                if (part == nullptr) continue;
                engine::Vec3 scale = part->localScale();
                scale.x = width;
                part->SetLocalScale(scale);
            }
        },
        1.0f, kFlipSeconds)
        .SetEase(engine::Ease::Linear)
        .SetOwner(face.gameObject());
}

void CardUI::SetFallback(engine::Color fill, const std::string& label, engine::Color labelColor) {
    if (UICards != nullptr) UICards->SetFallback(fill, label, labelColor);
}
