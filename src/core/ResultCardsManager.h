// The four foundations, built by suit from ace to king. A foundation is not bound to a suit in
// advance: the ace that first lands on it decides. It keeps each foundation's cards in order
// (the ace first), anchors the foundations, says where the next card of a foundation goes and
// answers the foundations' placement rule and the queries of undo, hints and autocomplete.
// One per table scene.
#pragma once

#include <array>
#include <vector>

#include "core/Enums.h"
#include "engine/Math.h"
#include "engine/Singleton.h"

class CardBehaviour;

namespace engine {
class Transform;
}

class ResultCardsManager : public engine::Singleton<ResultCardsManager> {
public:
    static constexpr int kFoundations = 4;

    // One layout's anchors: element i is TransformCards_(i + 1), the anchor of foundation i.
    struct TransformContents {
        std::array<engine::Transform*, kFoundations> TransformCards{};
    };

    std::vector<CardBehaviour*> holdTheCardsOne, holdTheCardsTwo, holdTheCardsThree, holdTheCardsFour;

    TransformContents TransformCards;
    TransformContents PortraitTransformOnLeft, PortraitTransformOnRight, LandscapeTransformOnLeft,
        LandscapeTransformOnRight;

    void Awake() override;

    void ResetResultCard();
    void UpdateNewCardToHolder(CardBehaviour* card, Enums::ResultManager holder);
    void OutOfHolder(CardBehaviour* card);
    bool IsExistsThisCard(const CardBehaviour* card, Enums::ResultManager holder) const;
    bool IsExistsInResult(const CardBehaviour* card) const;
    Enums::ResultManager ReturnEnumHolder(const CardBehaviour* card) const;
    engine::Transform* GetHolderCards(Enums::ResultManager holder) const;
    CardBehaviour* GetLastCard(Enums::ResultManager holder) const;
    engine::Vec3 GetLastPositionInHolder(Enums::ResultManager holder) const;
    bool IsHaveSameTypeCard(Enums::ResultManager holder, const CardBehaviour* card) const;
    bool CardCanGoToHolder(const CardBehaviour* card) const;
    CardBehaviour* GetCardResult(Enums::ResultManager except, const CardBehaviour* cardCompare) const;
    engine::Vec3 GetMoveAHolder(const CardBehaviour* card) const;
    int CountCardHolder(Enums::ResultManager holder) const;
    int GetTotalCards() const;
    const std::vector<CardBehaviour*>& GetCards(Enums::ResultManager holder) const;

    // The foundations' placement rule for a single card (the caller checks that no card travels
    // with it): an ace on an empty foundation, otherwise the next rank of the top card's suit.
    bool CanPlaceOn(const CardBehaviour* card, Enums::ResultManager holder) const;

    void SortCards();
    void UpdatePortraitOnLeft() { TransformCards = PortraitTransformOnLeft; }
    void UpdatePortraitOnRight() { TransformCards = PortraitTransformOnRight; }
    void UpdateLandscapeOnLeft() { TransformCards = LandscapeTransformOnLeft; }
    void UpdateLandscapeOnRight() { TransformCards = LandscapeTransformOnRight; }
    void UpdateShowCardSpot();

    static Enums::ResultManager FoundationAt(int index) { return static_cast<Enums::ResultManager>(index); }

private:
    const std::vector<CardBehaviour*>* Pile(Enums::ResultManager holder) const;
    std::vector<CardBehaviour*>* Pile(Enums::ResultManager holder);
    std::vector<CardBehaviour*> noPile_;
};
