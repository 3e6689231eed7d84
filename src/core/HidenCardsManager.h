// The stock (face-down cards left after the deal) and the waste (cards turned from the stock,
// face up). A tap on the stock turns one or three cards onto the waste; a tap on the empty stock
// turns the waste back over, with a score penalty outside Vegas and a limited number of passes in
// Vegas. It lays both piles out (the top three waste cards fanned to the right), says which waste
// card may be played, gives cards to the dealer and to undo, and runs the stock side of the
// autocomplete collection. One per table scene.
//
// This component also is the stock's button: it sits on an object drawn above the stock's cards
// and takes the click over the stock's place.
#pragma once

#include <array>
#include <vector>

#include "core/Enums.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Singleton.h"

class CardBehaviour;

namespace engine {
class Transform;
}

class HidenCardsManager : public engine::Singleton<HidenCardsManager>, public engine::IPointerClickHandler {
public:
    // Seconds after a recycle during which stock taps are ignored.
    static constexpr float kRecycleGuardSeconds = 0.3f;

    struct TransformContents {
        engine::Transform* TransformCardsHidden = nullptr;
        engine::Transform* TransformCardsShower = nullptr;
    };

    // The stock and the waste; the last element is the top card.
    std::vector<CardBehaviour*> cardsUsingLock;
    std::vector<CardBehaviour*> cardUsingUnlock;

    engine::Transform* TransformCardsHidden = nullptr;
    engine::Transform* TransformCardsShower = nullptr;
    TransformContents PortraitTransformOnLeft, PortraitTransformOnRight, LandscapeTransformOnLeft,
        LandscapeTransformOnRight;

    bool IsWaitingAnimation = false;
    int countVegas = 0;
    int counthint = 0;
    bool isReflipDeal = false;
    bool isFirstCardReset = false;
    // Whether the tenth-tap and first-recycle events of the first such deal since the table
    // scene started have been sent; kept for the life of the scene.
    bool isFirst10CardNotReset = false;
    bool isFirstReflipNotReset = false;

    // Screen shape class and orientation for the waste's fan step; set by the layout.
    int ratio = 5;
    bool isPortrait = true;
    // The size of the stock's touch area in world units (a card's size); set by the layout.
    engine::Vec2 buttonSize{1.5f, 2.1f};

    void Awake() override;

    // The stock tap: turn cards, or recycle the waste.
    void DoShowingLockedCards();
    void ShowMessageOutOfFlip();
    void RefreshCards();
    // The same lay-out at once, without the slide (the table re-laid for a new screen).
    void RefreshCardsAtOnce();
    void Reset();
    void ReSetCards();
    void ClearCardHideDent(const std::vector<CardBehaviour*>& cards);
    CardBehaviour* GetLastCardHolder();
    bool IsThatLastCardsShowing(const CardBehaviour* card) const { return IsLastedCard(card); }
    bool IsLastedCard(const CardBehaviour* card) const;
    bool IsHaveCardsOnShower(const CardBehaviour* card) const;
    bool IsHaveCardsOnLocked(const CardBehaviour* card) const;
    void OutOfHolder(CardBehaviour* card);
    void AddTheNewCardsToHidenCards(CardBehaviour* card, bool IsCardOnShower);
    bool IsExistAnyCards() const { return !cardsUsingLock.empty() || !cardUsingUnlock.empty(); }
    bool IsHaveLockedCards() const { return !cardsUsingLock.empty(); }
    int GetRemainCard() const { return static_cast<int>(cardsUsingLock.size() + cardUsingUnlock.size()); }
    bool IsCanCheckCardCanGoToResult() const;
    bool CollectCardsToResultHolder();
    void UpdatePortraitOnLeft() { Apply(PortraitTransformOnLeft); }
    void UpdatePortraitOnRight() { Apply(PortraitTransformOnRight); }
    void UpdateLandscapeOnLeft() { Apply(LandscapeTransformOnLeft); }
    void UpdateLandscapeOnRight() { Apply(LandscapeTransformOnRight); }
    void UpdateResolution();

    // Fan step of the waste by screen shape class and orientation.
    static float FanStep(int ratio, bool portrait);
    // The fan rule: the first count - nubmerLastCard cards at the anchor, the rest at successive
    // steps of |distance| in the direction; each card's slot becomes its targetPositionCards.
    static void SortCards(const std::vector<CardBehaviour*>& cardSort, engine::Transform* holder,
                          int nubmerLastCard, Enums::Direction direction, float distance,
                          bool IsUseAnimation);

    // The stock's button.
    void OnPointerClick(const engine::PointerEventData& e) override;
    bool IsRaycastTarget() const override { return true; }
    bool HitTest(engine::Vec2 screenPoint) const override;

private:
    void Apply(const TransformContents& set);
    void LayOut(bool animate);
    void StockEmptied();
    void SendRecycleMarkers();
};
