// What both hint displays draw alike: a card's picture and the column of cards it carries.
#include "flow/HintPicture.h"

#include "core/CardBehaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace {

// Makes and dresses the sprites of the hint displays. NewSprite gives a blank sprite,
// CopyCardPicture puts a card's look on it, and ShowFollowers does the same for a whole column,
// switching each image on or off by the length of the card list.
constexpr engine::Color kFaceFill{0.98f, 0.98f, 0.96f, 1};
constexpr engine::Color kRedInk = engine::Color::Hex(0xc8102e);
constexpr engine::Color kBlackInk = engine::Color::Hex(0x1a1a1a);

}  // namespace

void HintPicture::CopyCardPicture(engine::SpriteRenderer* sprite, const CardBehaviour* card) {
    // Without a card or its data the sprite keeps the picture it had.
    if (!sprite || !card || !card->GetDataCard()) return;
    const CardDataProperties* data = card->GetDataCard();
    const engine::SpriteRenderer* face = card->cardUI.UICards;
    sprite->SetSprite(data->GetCardSprite());
    // The label comes from the card's own face sprite, so both read alike; the rank label stands
    // in when there is no face sprite.
    sprite->SetFallback(kFaceFill,
                        face ? face->fallbackLabel() : CardDataProperties::RankLabel(data->cardValue),
                        Enums::IsRed(data->cardType) ? kRedInk : kBlackInk);
    sprite->SetColor(engine::Color::White());
}

engine::SpriteRenderer* HintPicture::NewSprite(const char* name, engine::Transform* parent, engine::Vec2 size,
                                               int order) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* sprite = object->AddComponent<engine::SpriteRenderer>("", size);
    sprite->SetRaycastTarget(false);
    sprite->SetSortingOrder(order);
    sprite->SetCornerRadius(0.12f);
    return sprite;
}

void HintPicture::ShowFollowers(const std::vector<engine::SpriteRenderer*>& images,
                                const std::vector<CardBehaviour*>& cards, float step) {
    for (int i = 0; i < static_cast<int>(images.size()); ++i) {
        engine::SpriteRenderer* image = images[i];
        // Cards beyond the last image are not drawn.
        const bool shown = i < static_cast<int>(cards.size());
        image->gameObject()->SetActive(shown);
        if (!shown) continue;
        CopyCardPicture(image, cards[i]);
        // The first follower lies one step below its parent, not on it: step 0.7 gives -0.7, then
        // -1.4.
        image->transform().SetLocalPosition({0, -step * static_cast<float>(i + 1), 0});
    }
}
