// The seven tableau piles: their cards, anchors, spread and placement rule.
#include "core/PlayingCardsManager.h"

#include <algorithm>

#include "core/CardBehaviour.h"
#include "core/CardMover.h"
#include "core/PileOps.h"
#include "core/ShapeSpacing.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

// Holds the seven tableau piles as card lists, bottom card first, and answers what lies where and
// what may be placed. Nearly everything reaches a list through Pile, and whole-table work loops
// over PileAt. Adding or removing a card changes only the list; SortCards then gives the cards
// their places from the current anchors, and UnlockLastCards turns up cards that a move has
// exposed. Switching the layout replaces the anchor set in TransformCards.
void PlayingCardsManager::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    TransformCards = PortraitContentOnLeft;
}

const std::vector<CardBehaviour*>* PlayingCardsManager::Pile(Enums::CardPlayingEnums holder) const {
    // Reuses the switch of the other overload; the result becomes a pointer to const again on
    // return, so const callers cannot change the pile.
    return const_cast<PlayingCardsManager*>(this)->Pile(holder);
}

// The one mapping from holder to list. The letters skip F: holderSix is ArrayOfCards_G. A value
// that names no pile gives null, which the callers test for.
std::vector<CardBehaviour*>* PlayingCardsManager::Pile(Enums::CardPlayingEnums holder) {
    switch (holder) {
        case Enums::CardPlayingEnums::holderOne:
            return &ArrayOfCards_A;
        case Enums::CardPlayingEnums::holderTwo:
            return &ArrayOfCards_B;
        case Enums::CardPlayingEnums::holderThree:
            return &ArrayOfCards_C;
        case Enums::CardPlayingEnums::holderFour:
            return &ArrayOfCards_D;
        case Enums::CardPlayingEnums::holderFive:
            return &ArrayOfCards_E;
        case Enums::CardPlayingEnums::holderSix:
            return &ArrayOfCards_G;
        case Enums::CardPlayingEnums::holderSeven:
            return &ArrayOfCards_H;
        default:
            return nullptr;
    }
}

// Empties the lists only; the card objects live on and stay under their anchors.
void PlayingCardsManager::ResetPlayingCard() {
    for (int i = 0; i < kPiles; ++i) Pile(PileAt(i))->clear();
}

// Puts the card on top without looking for it elsewhere. It must have left its old pile first, or
// two piles would hold it and ReturnEnumHolder would name just the lower-numbered one. An unknown
// holder is ignored.
void PlayingCardsManager::UpdateNewCardToHolder(CardBehaviour* card, Enums::CardPlayingEnums holder) {
    if (auto* pile = Pile(holder)) pile->push_back(card);
}

void PlayingCardsManager::RemoveThisCard(CardBehaviour* card) {
    pileops::TakeOut(
        kPiles, [this](int i) { return Pile(PileAt(i)); }, card);
}

bool PlayingCardsManager::IsExitsInPlaying(const CardBehaviour* card) const {
    return ReturnEnumHolder(card) != Enums::CardPlayingEnums::None;
}

bool PlayingCardsManager::IsExistsThisCard(const CardBehaviour* card, Enums::CardPlayingEnums holder) const {
    return pileops::Holds(Pile(holder), card);
}

// Searches the piles in order by pointer; None means that the card is not in the tableau.
Enums::CardPlayingEnums PlayingCardsManager::ReturnEnumHolder(const CardBehaviour* card) const {
    for (int i = 0; i < kPiles; ++i)
        if (IsExistsThisCard(card, PileAt(i))) return PileAt(i);
    return Enums::CardPlayingEnums::None;
}

engine::Transform* PlayingCardsManager::GetParrentOfCards(Enums::CardPlayingEnums holder) const {
    // The enum's number is used directly as the anchor index, so the pile values must stay in the
    // range 0 to kPiles - 1.
    const int i = static_cast<int>(holder);
    return i >= 0 && i < kPiles ? TransformCards.TransformCards[i] : nullptr;
}

std::vector<CardBehaviour*>& PlayingCardsManager::GetCardHolder(Enums::CardPlayingEnums holder) {
    if (auto* pile = Pile(holder)) return *pile;
    // A holder without a pile gets this spare list, so the caller still has a valid reference.
    // Clearing it on each such call keeps cards pushed there earlier from turning up again.
    noPile_.clear();
    return noPile_;
}

int PlayingCardsManager::CountCardHolder(Enums::CardPlayingEnums holder) const {
    return pileops::Size(Pile(holder));
}

CardBehaviour* PlayingCardsManager::GetLastCard(Enums::CardPlayingEnums holder) const {
    return pileops::FaceUpTop(Pile(holder));
}

bool PlayingCardsManager::IsThisLastCard(const CardBehaviour* card) const {
    const auto* pile = Pile(ReturnEnumHolder(card));
    // Safe to read back() because ReturnEnumHolder names only a pile that holds the card, so it is
    // not empty. For a card outside the tableau Pile gives null.
    return pile && pile->back() == card;
}

bool PlayingCardsManager::IsThisFirstCard(const CardBehaviour* card) const {
    const auto* pile = Pile(ReturnEnumHolder(card));
    return pile && pile->front() == card;
}

bool PlayingCardsManager::IsFirtCardKing(Enums::CardPlayingEnums holder) const {
    const auto* pile = Pile(holder);
    return pile && !pile->empty() && pile->front()->GetDataCard() &&
           pile->front()->GetDataCard()->GetEnumCardValue() == Enums::CardVariables::King;
}

// Returns the lowest-numbered empty pile, or None when all are occupied.
Enums::CardPlayingEnums PlayingCardsManager::GetHolderNull() const {
    for (int i = 0; i < kPiles; ++i)
        if (Pile(PileAt(i))->empty()) return PileAt(i);
    return Enums::CardPlayingEnums::None;
}

std::vector<CardBehaviour*> PlayingCardsManager::GetCardAfterThis(Enums::CardPlayingEnums holder,
                                                                  const CardBehaviour* card) const {
    std::vector<CardBehaviour*> above;
    const auto* pile = Pile(holder);
    if (!pile) return above;
    auto it = std::find(pile->begin(), pile->end(), card);
    // The given card itself is left out and the order is kept: for King, Queen, Jack and the King
    // this is Queen, Jack. The top card, or one not in this pile, gives an empty list.
    if (it != pile->end()) above.assign(it + 1, pile->end());
    return above;
}

float PlayingCardsManager::UnlockedStep(int r, bool portrait) {
    // The last row is DistanceSortUnlockedCards and DistanceSortUnlockedCardsLandScape.
    static constexpr ShapeSpacingTable kRows = {{0.6f, 1.2f},   {0.68f, 1.18f}, {0.75f, 1.15f},
                                                {0.77f, 1.17f}, {0.9f, 0.9f},   {0.7f, 1.2f}};
    return SpacingFor(kRows, r, portrait);
}

float PlayingCardsManager::LockedStep(int r, bool portrait) {
    // The last row is DistanceSortLockedCards and DistanceSortLockedCardsLandScape.
    static constexpr ShapeSpacingTable kRows = {{0.38f, 0.4f}, {0.35f, 0.4f}, {0.3f, 0.5f},
                                                {0.3f, 0.5f},  {0.4f, 0.5f},  {0.3f, 0.4f}};
    return SpacingFor(kRows, r, portrait);
}

// The gap below a card depends on that card's own face, not on the card that follows it.
float PlayingCardsManager::StepAfter(const CardBehaviour* card) const {
    return card->IsUnlocked() ? UnlockedStep(ratio, isPortrait) : LockedStep(ratio, isPortrait);
}

// Gives the slot for the next card to join the pile: the anchor if the pile is empty, else one
// step below the top card's slot. A top at y 2.0 with a step of 0.7 gives 1.3.
engine::Vec3 PlayingCardsManager::GetLastPositionInHolder(Enums::CardPlayingEnums holder) const {
    const auto* pile = Pile(holder);
    engine::Transform* anchor = GetParrentOfCards(holder);
    if (!pile) return engine::Vec3::Zero();
    const engine::Vec3 anchorPosition = anchor ? anchor->position() : engine::Vec3::Zero();
    if (pile->empty()) return anchorPosition;
    const CardBehaviour* top = pile->back();
    // Uses the target slot rather than the transform's position, so the answer holds while the top
    // card is still sliding.
    engine::Vec3 next = top->targetPositionCards;
    next.y -= StepAfter(top);
    // A slot exactly at the origin means the top card was never placed.
    if (next == engine::Vec3::Zero()) return anchorPosition;
    return next;
}

// Empty piles do not count against it, so a cleared tableau gives true.
bool PlayingCardsManager::AllcardUnlock() const {
    for (int i = 0; i < kPiles; ++i)
        for (const CardBehaviour* card : *Pile(PileAt(i)))
            if (!card->IsUnlocked()) return false;
    return true;
}

bool PlayingCardsManager::IsHaveCards() const {
    return GetRemainCard() > 0;
}

int PlayingCardsManager::GetRemainCard() const {
    int total = 0;
    for (int i = 0; i < kPiles; ++i) total += static_cast<int>(Pile(PileAt(i))->size());
    return total;
}

bool PlayingCardsManager::CanPlaceOn(const CardBehaviour* card, Enums::CardPlayingEnums holder) const {
    if (!Pile(holder) || !card || !card->GetDataCard()) return false;
    const CardBehaviour* top = GetLastCard(holder);
    // GetLastCard gives null when there is no face-up top, and then only a King is accepted.
    if (!top) return card->GetDataCard()->GetEnumCardValue() == Enums::CardVariables::King;
    const CardDataProperties* topData = top->GetDataCard();
    // On a face-up top the card must differ in colour and rank below it by IsSmallerThan; a top
    // without data refuses everything.
    return topData && !card->properties.IsSameColorCard(*topData) && card->properties.IsSmallerThan(*topData);
}

// Places all the cards at once, without slides. Example from y 5.0 with steps 0.3 face down and
// 0.7 face up: two face-down cards go to 5.0 and 4.7, the first face-up card to 4.4 and the next
// to 3.7.
void PlayingCardsManager::SortCards() {
    // The steps are read once, so a pile is never spread with two different spacings.
    const float unlocked = UnlockedStep(ratio, isPortrait);
    const float locked = LockedStep(ratio, isPortrait);
    for (int i = 0; i < kPiles; ++i) {
        engine::Transform* anchor = GetParrentOfCards(PileAt(i));
        if (!anchor) continue;
        engine::Vec3 running = anchor->position();
        for (CardBehaviour* card : *Pile(PileAt(i))) {
            engine::Transform& t = card->transform();
            // Ends a slide still running on this card; left alone, it would go on moving the card
            // after SetPosition has placed it.
            engine::Tweens::Complete(&t, false);
            if (t.parent() != anchor) {
                t.SetParent(anchor, true);
                t.SetLocalScale(engine::Vec3::One());
            }
            // Done for each card from the bottom up, so the drawing order matches the pile and
            // higher cards cover lower ones.
            t.SetAsLastSibling();
            // Kept equal to the position set below, because GetLastPositionInHolder and the undo
            // records read the slot from here.
            card->targetPositionCards = running;
            t.SetPosition(running);
            running.y -= card->IsUnlocked() ? unlocked : locked;
        }
    }
}

// Must run after the move itself has been recorded, since its record is joined to the step before
// it. Piles that are empty or already face up on top are skipped, so a second call changes
// nothing.
void PlayingCardsManager::UnlockLastCards() {
    for (int i = 0; i < kPiles; ++i) {
        const auto* pile = Pile(PileAt(i));
        if (pile->empty() || pile->back()->IsUnlocked()) continue;
        CardBehaviour* card = pile->back();
        // Joins the step of the move that exposed it, so one undo takes both back.
        TableEvents::Record(card, false, Enums::CardPlayingEnums::None, Enums::ResultManager::None, false,
                            false, card->targetPositionCards, true);
        card->UnlockCard(true);
    }
}

// Sends at most one card up per call, trying the piles in order, so collecting the tableau takes
// repeated calls. False means that no face-up top card was accepted or that there is no mover.
bool PlayingCardsManager::CollectCardsToResultHolder() {
    CardMover* helper = TableEvents::Mover();
    if (!helper) return false;
    for (int i = 0; i < kPiles; ++i) {
        CardBehaviour* top = GetLastCard(PileAt(i));
        if (top && helper->DoUpdateResultRegions(top, false)) return true;  // the move took it off its pile
    }
    return false;
}

// Like the three methods after it, puts the new anchor set in place before calling
// UpdateCanvasPlay.
void PlayingCardsManager::UpdatePortraitLeft() {
    TransformCards = PortraitContentOnLeft;
    UpdateCanvasPlay();
}
void PlayingCardsManager::UpdatePortraitRight() {
    TransformCards = PortraitContentOnRight;
    UpdateCanvasPlay();
}
void PlayingCardsManager::UpdateLandscapeLeft() {
    TransformCards = LandscapeContentOnLeft;
    UpdateCanvasPlay();
}
void PlayingCardsManager::UpdateLandscapeRight() {
    TransformCards = LandscapeContentOnRight;
    UpdateCanvasPlay();
}

// Reaches the current anchor set only, so after a layout switch the marks of the new anchors need
// another call.
void PlayingCardsManager::UpdateShowCardSpot() {
    pileops::ShowPlaceMarks(TransformCards.TransformCards, TableEvents::Ask().IsCardSport());
}
