// The seven tableau piles: which cards lie in each pile (bottom first), where each pile is
// anchored, how a pile spreads (face-down cards close together, face-up cards showing their
// corner), where the next card of a pile goes, and which card of a pile may be played. It turns
// up the top card of a pile after a move, answers the tableau's placement rule and offers the
// queries that dealing, undo, autocomplete and the end-of-deal checks use. One per table scene.
//
// The lists hold references; the card objects belong to the game controller's pool. A pile's
// anchor is a scene object placed where its bottom card lies; its sprite is the empty-place mark.
#pragma once

#include <array>
#include <vector>

#include "core/Enums.h"
#include "engine/Math.h"
#include "engine/Singleton.h"

class CardBehaviour;
class CardDataProperties;

namespace engine {
class Transform;
}

class PlayingCardsManager : public engine::Singleton<PlayingCardsManager> {
public:
    static constexpr int kPiles = 7;

    // One layout's anchors: element i is TransformCards_(i + 1), the anchor of pile i.
    struct TransformContent {
        std::array<engine::Transform*, kPiles> TransformCards{};
    };

    // The piles, bottom card first, in pile order holderOne .. holderSeven.
    std::vector<CardBehaviour*> ArrayOfCards_A, ArrayOfCards_B, ArrayOfCards_C, ArrayOfCards_D,
        ArrayOfCards_E, ArrayOfCards_G, ArrayOfCards_H;

    // The current anchors, always a copy of one of the four layout sets.
    TransformContent TransformCards;
    TransformContent PortraitContentOnLeft, PortraitContentOnRight, LandscapeContentOnLeft,
        LandscapeContentOnRight;

    // Screen shape class (0..5) and orientation that the spacing steps follow; set by the layout.
    int ratio = 5;
    bool isPortrait = true;

    void Awake() override;

    // Pile contents.
    void ResetPlayingCard();
    void UpdateNewCardToHolder(CardBehaviour* card, Enums::CardPlayingEnums holder);
    void RemoveThisCard(CardBehaviour* card);
    bool IsExitsInPlaying(const CardBehaviour* card) const;
    bool IsExistsThisCard(const CardBehaviour* card, Enums::CardPlayingEnums holder) const;
    Enums::CardPlayingEnums ReturnEnumHolder(const CardBehaviour* card) const;
    engine::Transform* GetParrentOfCards(Enums::CardPlayingEnums holder) const;
    // The pile's own list; for None a fresh empty list.
    std::vector<CardBehaviour*>& GetCardHolder(Enums::CardPlayingEnums holder);
    int CountCardHolder(Enums::CardPlayingEnums holder) const;
    // The top card when it lies face up, else null.
    CardBehaviour* GetLastCard(Enums::CardPlayingEnums holder) const;
    bool IsThisLastCard(const CardBehaviour* card) const;
    bool IsThisFirstCard(const CardBehaviour* card) const;
    bool IsFirtCardKing(Enums::CardPlayingEnums holder) const;
    Enums::CardPlayingEnums GetHolderNull() const;
    // The cards above card in that pile, bottom to top.
    std::vector<CardBehaviour*> GetCardAfterThis(Enums::CardPlayingEnums holder,
                                                 const CardBehaviour* card) const;
    engine::Vec3 GetLastPositionInHolder(Enums::CardPlayingEnums holder) const;
    bool AllcardUnlock() const;
    bool IsHaveCards() const;
    int GetRemainCard() const;

    // The tableau's placement rule: a king on a pile without a face-up top card, otherwise a card
    // of the other colour exactly one rank below the top card.
    bool CanPlaceOn(const CardBehaviour* card, Enums::CardPlayingEnums holder) const;

    // Layout.
    void SortCards();
    void UnlockLastCards();
    bool CollectCardsToResultHolder();
    void UpdatePortraitLeft();
    void UpdatePortraitRight();
    void UpdateLandscapeLeft();
    void UpdateLandscapeRight();
    void UpdateCanvasPlay() {}  // the tableau has no canvas of its own: cards are world sprites
    void UpdateShowCardSpot();

    // Spacing steps in world units by screen shape class and orientation.
    static float UnlockedStep(int ratio, bool portrait);
    static float LockedStep(int ratio, bool portrait);
    float StepAfter(const CardBehaviour* card) const;

    static Enums::CardPlayingEnums PileAt(int index) { return static_cast<Enums::CardPlayingEnums>(index); }

private:
    const std::vector<CardBehaviour*>* Pile(Enums::CardPlayingEnums holder) const;
    std::vector<CardBehaviour*>* Pile(Enums::CardPlayingEnums holder);
    std::vector<CardBehaviour*> noPile_;
};
