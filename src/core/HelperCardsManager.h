// The table's drag layer and the move logic of the cards. holderDefault is an object drawn above
// every pile: a card being dragged, or sliding to a new place, is its child. cardsMemoryTemp holds
// the cards that travel with the moved card (those lying above it in its tableau pile).
//
// The card objects hand their pointer events here (begin drag, drag, end drag, click), so the
// rules live in one place: the drop with its box around each pile's next slot, the tap that
// tries the foundations one to four and then the piles one to seven, the moves with their
// scores, undo entries and completion actions, the refused drag that slides back and the refused
// tap that shakes. One per table scene.
#pragma once

#include <vector>

#include "core/CardMove.h"
#include "core/CardMover.h"
#include "core/Enums.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Singleton.h"

class CardBehaviour;

namespace engine {
class Transform;
}

class HelperCardsManager : public engine::Singleton<HelperCardsManager>, public CardMover {
public:
    void Awake() override;
    void OnDestroy() override;
    ~HelperCardsManager() override;

    // Half sizes of the drop box around a pile's next slot, world units; the bounds are strict.
    static constexpr float kDropHalfWidth = 0.75f;
    static constexpr float kDropHalfHeight = 1.0f;

    engine::Transform* holderDefault = nullptr;
    std::vector<CardBehaviour*> cardsMemoryTemp;

    engine::Transform* GetTheTransformOfHolder() const { return holderDefault; }
    bool IsExistsAnyCardsInTheHolder() const { return !cardsMemoryTemp.empty(); }
    void RefreshTheMemory() { cardsMemoryTemp.clear(); }
    // Forgets the drag and the travelling cards (the table is being cleared for a new deal); a
    // card still held is set down.
    void ForgetMoves();

    // Pointer events of a card.
    void OnBeginDrag(CardBehaviour* card, const engine::PointerEventData& e) override;
    void OnDrag(CardBehaviour* card, const engine::PointerEventData& e) override;
    void OnEndDrag(CardBehaviour* card, const engine::PointerEventData& e) override;
    void OnPointerClick(CardBehaviour* card, const engine::PointerEventData& e) override;

    // The drop of a dragged card at its current position.
    void ProcessCardRelease(CardBehaviour* card) override;
    // Drops the card being dragged, as if released (the layout is changing under it).
    void DropDraggedCard();
    CardBehaviour* DraggedCard() const { return dragged_; }

    // Drop tries (a position) and tap tries (none); true when the move was made.
    bool DoCheckOnPlayingCards(CardBehaviour* card, Enums::CardPlayingEnums holder,
                               engine::Vec3 positionCard) override;
    bool DoCheckOnResultCards(CardBehaviour* card, Enums::ResultManager holder,
                              engine::Vec3 positionCard) override;
    bool DoCheckOnPlayingCards(CardBehaviour* card, Enums::CardPlayingEnums holder) override;
    bool DoCheckOnResultCards(CardBehaviour* card, Enums::ResultManager holder,
                              bool IsFromHolderHint) override;
    // Foundations one to four, as a tap would; the autocomplete steps use it.
    bool DoUpdateResultRegions(CardBehaviour* card, bool IsFromHolderHint) override;

    // Carry out an accepted move (the scoring and undo entry are done by the callers).
    void DoingUpdatePlayingRegions(CardBehaviour* card, Enums::CardPlayingEnums holder,
                                   bool isUpdateScore) override;
    void DoUpdateResultRegions(CardBehaviour* card, Enums::ResultManager holder, bool isUpdateScore) override;
    // Hands the travelling cards over to the pile that now holds card, in the piles and on screen.
    void DistributeTheFollowCards(CardBehaviour* card, bool resetPosition) override;
    // Puts a run on top of a tableau pile in the piles (taken out of wherever it lay), each card
    // given its slot there; the picture follows when the slide lands.
    static void JoinPile(const std::vector<CardBehaviour*>& run, Enums::CardPlayingEnums holder);
    // Draws a run that rode on card under card's parent, each card at its slot.
    static void LandFollowers(CardBehaviour* card, const std::vector<CardBehaviour*>& run);

    // The common conditions of every card action: playing, face up, and from the stock or waste
    // only the top waste card.
    bool CanMove(const CardBehaviour* card) const;
    // Completes every card slide still running (with its completion), so a command that comes
    // in mid-animation (a touch, the stock, undo, hint, autocomplete, a re-layout) starts on a
    // settled table: the piles are already right, and what the completions still do (turn the
    // uncovered card up, into the same undo step; draw the cards in their piles) is done first.
    void CompleteRunningMoves() override;

    static bool IsInDropBox(engine::Vec3 slot, engine::Vec3 position);

    // A move as one value: where the card comes from, its kind, points, whether it counts and the
    // card it uncovers, read off the table before anything changes.
    CardMove PlanMove(CardBehaviour* card, Enums::CardPlayingEnums toPile, Enums::ResultManager toFoundation,
                      bool isTap) const;
    // Applies a planned move to the table's books at once: counted, recorded for undo, taken off
    // its place, scored. The cards then slide to their new place (the completion lays them out).
    void ApplyMove(CardMove& move);

private:
    // The forgiving drop (a setting, off by default): a released card that no drop box takes
    // goes to the legal pile or foundation its rectangle overlaps most; true when it went.
    bool DropOnMostOverlapped(CardBehaviour* card);
    void UninstallMover();
    // A move onto a pile or a foundation: planned, applied, then animated, then reported.
    void MoveToPlaying(CardBehaviour* card, Enums::CardPlayingEnums holder, bool isTap);
    void MoveToResult(CardBehaviour* card, Enums::ResultManager holder, bool isTap);
    void CollectFollowers(CardBehaviour* card);
    void RememberParent(CardBehaviour* card);
    // A refused drop: the card and its run slide back to where the piles still have them.
    void SlideBack(CardBehaviour* card);
    void AfterMove();

    CardBehaviour* dragged_ = nullptr;
};
