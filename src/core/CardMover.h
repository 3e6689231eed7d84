// What the card objects and the piles ask of the table's move logic, without knowing the drag
// layer that provides it: a card hands over its pointer events, the autocomplete steps send a
// card to the foundations. The drag layer (HelperCardsManager) is the one implementation; it
// installs itself on the table's hub while it lives (TableEvents::Mover()), so a card or pile
// never includes it (the drag layer includes them).
#pragma once

#include "core/Enums.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"

class CardBehaviour;

class CardMover {
public:
    virtual ~CardMover() = default;

    virtual void OnBeginDrag(CardBehaviour* card, const engine::PointerEventData& e) = 0;
    virtual void OnDrag(CardBehaviour* card, const engine::PointerEventData& e) = 0;
    virtual void OnEndDrag(CardBehaviour* card, const engine::PointerEventData& e) = 0;
    virtual void OnPointerClick(CardBehaviour* card, const engine::PointerEventData& e) = 0;
    virtual void ProcessCardRelease(CardBehaviour* card) = 0;

    virtual bool DoCheckOnPlayingCards(CardBehaviour* card, Enums::CardPlayingEnums holder,
                                       engine::Vec3 positionCard) = 0;
    virtual bool DoCheckOnResultCards(CardBehaviour* card, Enums::ResultManager holder,
                                      engine::Vec3 positionCard) = 0;
    virtual bool DoCheckOnPlayingCards(CardBehaviour* card, Enums::CardPlayingEnums holder) = 0;
    virtual bool DoCheckOnResultCards(CardBehaviour* card, Enums::ResultManager holder,
                                      bool IsFromHolderHint) = 0;
    virtual bool DoUpdateResultRegions(CardBehaviour* card, bool IsFromHolderHint) = 0;
    virtual void DoingUpdatePlayingRegions(CardBehaviour* card, Enums::CardPlayingEnums holder,
                                           bool isUpdateScore) = 0;
    virtual void DoUpdateResultRegions(CardBehaviour* card, Enums::ResultManager holder,
                                       bool isUpdateScore) = 0;
    virtual void DistributeTheFollowCards(CardBehaviour* card, bool resetPosition) = 0;
    // Lands every card slide still running, with its completion action.
    virtual void CompleteRunningMoves() = 0;
};
