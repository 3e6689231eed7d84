#include "flow/HintPicture.h"

#include "core/CardBehaviour.h"
#include "engine/SpriteRenderer.h"

namespace {

constexpr engine::Color kFaceFill{0.98f, 0.98f, 0.96f, 1};
constexpr engine::Color kRedInk = engine::Color::Hex(0xc8102e);
constexpr engine::Color kBlackInk = engine::Color::Hex(0x1a1a1a);

}  // namespace

void HintPicture::CopyCardPicture(engine::SpriteRenderer* sprite, const CardBehaviour* card) {
    if (!sprite || !card || !card->GetDataCard()) return;
    const CardDataProperties* data = card->GetDataCard();
    const engine::SpriteRenderer* face = card->cardUI.UICards;
    sprite->SetSprite(data->GetCardSprite());
    sprite->SetFallback(kFaceFill,
                        face ? face->fallbackLabel() : CardDataProperties::RankLabel(data->cardValue),
                        Enums::IsRed(data->cardType) ? kRedInk : kBlackInk);
    sprite->SetColor(engine::Color::White());
}
