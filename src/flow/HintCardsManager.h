// The hint button's display. A card hint slides a copy of the card (with copies of the cards it
// carries) from where it lies to where it should go over one second; a hint whose card stays
// where it is, and the stock pointer, blink three times instead. The display lives on its own
// layer above the table, so the real cards never move. Clearing the hint (DisableHint) also
// hides the idle hint and restarts its count. One per table scene.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"

class CardBehaviour;

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class HintCardsManager : public engine::Singleton<HintCardsManager> {
public:
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr float kBlinkSeconds = 0.3f;
    static constexpr int kBlinks = 3;
    // Carried-card copies: a king's run is at most thirteen cards.
    static constexpr int kFollowImages = 12;
    // Drawn above every card, moving or not.
    static constexpr int kSortingOrder = 500;

    // The hint layer (shown only while a hint plays), the sliding image, its glow, and the
    // carried-card images below it.
    engine::GameObject* HolderHintCards = nullptr;
    engine::SpriteRenderer* Cards = nullptr;
    engine::SpriteRenderer* Glow = nullptr;
    std::vector<engine::SpriteRenderer*> CardsFollow;
    engine::RoutineHandle handle;
    engine::RoutineHandle handleHideAnim;
    bool IsBreak = false;
    bool isShowHint = false;
    // World units between two carried-card images (the face-up step of the layout).
    float followStep = 0.7f;

    void Awake() override;

    // The stock pointer: a transparent image at start, blinking.
    void ShowHint(engine::Vec3 start, engine::Vec3 end);
    // A card hint: the card's picture from start to end (blinking when they are equal).
    void ShowHint_2(engine::Vec3 start, engine::Vec3 end, const CardBehaviour* image);
    // Carried-card image i shows cards[i]; the images beyond the list are hidden.
    void UpdateImage(const std::vector<CardBehaviour*>& cards);
    // Stops and hides the display, and hides and restarts the idle hint.
    void DisableHint();
    bool IsShowing() const;

    // Sizes the display like the table's cards: their world scale, and the world step between
    // two face-up cards of a pile.
    void FitToCards(engine::Vec3 cardScale, float faceUpStep);

    // Gives a sprite the picture of a card as it lies face up (its art, or its drawn fallback).
    static void CopyCardPicture(engine::SpriteRenderer* sprite, const CardBehaviour* card);

private:
    void Build();
    void Play(engine::Vec3 start, engine::Vec3 end);
    engine::Routine StartHint1(engine::Vec3 start, engine::Vec3 end);
    void HideFollow();
};
