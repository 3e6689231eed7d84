// The four foundations: their cards, anchors and placement rule.
#include "core/ResultCardsManager.h"

#include <algorithm>

#include "core/CardBehaviour.h"
#include "core/PileOps.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

// Keeps four ordered card lists and the anchors they are drawn at, and answers which card may go
// where. Holder values are turned into lists by Pile, on which the other queries build, while
// GetHolderCards turns them into anchors from the current layout set. Changing a list moves
// nothing on screen: SortCards has to run afterwards to place the cards, and also after a switch
// of layout.
void ResultCardsManager::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    TransformCards = PortraitTransformOnLeft;
}

const std::vector<CardBehaviour*>* ResultCardsManager::Pile(Enums::ResultManager holder) const {
    // The cast lets both overloads share one switch; the non-const one merely hands out an
    // address, so nothing is modified here.
    return const_cast<ResultCardsManager*>(this)->Pile(holder);
}

std::vector<CardBehaviour*>* ResultCardsManager::Pile(Enums::ResultManager holder) {
    switch (holder) {
        case Enums::ResultManager::holderOne:
            return &holdTheCardsOne;
        case Enums::ResultManager::holderTwo:
            return &holdTheCardsTwo;
        case Enums::ResultManager::holderThree:
            return &holdTheCardsThree;
        case Enums::ResultManager::holderFour:
            return &holdTheCardsFour;
        // None and any other value yield null, so a caller passing an arbitrary holder must test
        // the result; loops over FoundationAt may dereference it directly.
        default:
            return nullptr;
    }
}

// Empties the lists only; the card objects keep their parent, position and state.
void ResultCardsManager::ResetResultCard() {
    holdTheCardsOne = {};
    holdTheCardsTwo = {};
    holdTheCardsThree = {};
    holdTheCardsFour = {};
}

void ResultCardsManager::UpdateNewCardToHolder(CardBehaviour* card, Enums::ResultManager holder) {
    if (auto* pile = Pile(holder)) pile->push_back(card);
}

void ResultCardsManager::OutOfHolder(CardBehaviour* card) {
    pileops::TakeOut(
        kFoundations, [this](int i) { return Pile(FoundationAt(i)); }, card);
}

bool ResultCardsManager::IsExistsThisCard(const CardBehaviour* card, Enums::ResultManager holder) const {
    return pileops::Holds(Pile(holder), card);
}

bool ResultCardsManager::IsExistsInResult(const CardBehaviour* card) const {
    return ReturnEnumHolder(card) != Enums::ResultManager::None;
}

// Searches the foundations in index order and returns the first that holds the card, or None,
// which IsExistsInResult relies on.
Enums::ResultManager ResultCardsManager::ReturnEnumHolder(const CardBehaviour* card) const {
    for (int i = 0; i < kFoundations; ++i)
        if (IsExistsThisCard(card, FoundationAt(i))) return FoundationAt(i);
    return Enums::ResultManager::None;
}

engine::Transform* ResultCardsManager::GetHolderCards(Enums::ResultManager holder) const {
    const int i = static_cast<int>(holder);
    // The range check keeps None and other outside values from indexing the array; an anchor that
    // was never assigned also comes back null.
    return i >= 0 && i < kFoundations ? TransformCards.TransformCards[i] : nullptr;
}

CardBehaviour* ResultCardsManager::GetLastCard(Enums::ResultManager holder) const {
    return pileops::FaceUpTop(Pile(holder));
}

// Uses the top card's target rather than its transform, so a card still in flight gives the spot
// it is heading for. An empty pile falls back to its anchor, and a missing anchor to zero.
engine::Vec3 ResultCardsManager::GetLastPositionInHolder(Enums::ResultManager holder) const {
    const auto* pile = Pile(holder);
    if (!pile) return engine::Vec3::Zero();
    if (!pile->empty()) return pile->back()->targetPositionCards;  // foundations stack without offset
    engine::Transform* anchor = GetHolderCards(holder);
    return anchor ? anchor->position() : engine::Vec3::Zero();
}

// Compares with the last card of the list, face up or not. An empty pile or missing card data
// gives false, but card itself must not be null.
bool ResultCardsManager::IsHaveSameTypeCard(Enums::ResultManager holder, const CardBehaviour* card) const {
    const auto* pile = Pile(holder);
    return pile && !pile->empty() && pile->back()->GetDataCard() && card->GetDataCard() &&
           pile->back()->GetDataCard()->GetCardType() == card->GetDataCard()->GetCardType();
}

// A foundation without a top card is skipped, so an ace gets false here even when a foundation is
// empty; CanPlaceOn is the query that accepts it.
bool ResultCardsManager::CardCanGoToHolder(const CardBehaviour* card) const {
    for (int i = 0; i < kFoundations; ++i) {
        const CardBehaviour* top = GetLastCard(FoundationAt(i));
        if (top && top->GetDataCard() && card->properties.IsBiggerThan(*top->GetDataCard()) &&
            IsHaveSameTypeCard(FoundationAt(i), card))
            return true;
    }
    return false;
}

// Finds a top card of the same suit that ranks below cardCompare, leaving out the foundation given
// as except. The card compared must have its data set, as it is dereferenced unchecked.
CardBehaviour* ResultCardsManager::GetCardResult(Enums::ResultManager except,
                                                 const CardBehaviour* cardCompare) const {
    for (int i = 0; i < kFoundations; ++i) {
        if (FoundationAt(i) == except) continue;
        CardBehaviour* top = GetLastCard(FoundationAt(i));
        if (top && top->properties.IsSmallerThan(*cardCompare->GetDataCard()) &&
            IsHaveSameTypeCard(FoundationAt(i), cardCompare))
            return top;
    }
    return nullptr;
}

// Gives the place of the first empty foundation; when none is empty the card's own position comes
// back, so a move there goes nowhere.
engine::Vec3 ResultCardsManager::GetMoveAHolder(const CardBehaviour* card) const {
    for (int i = 0; i < kFoundations; ++i)
        if (Pile(FoundationAt(i))->empty()) return GetLastPositionInHolder(FoundationAt(i));
    return card->transform().position();
}

int ResultCardsManager::CountCardHolder(Enums::ResultManager holder) const {
    return pileops::Size(Pile(holder));
}

int ResultCardsManager::GetTotalCards() const {
    int total = 0;
    for (int i = 0; i < kFoundations; ++i) total += static_cast<int>(Pile(FoundationAt(i))->size());
    return total;
}

// The reference is to the live list, so it shows later changes; copy it before adding or removing
// cards while looping.
const std::vector<CardBehaviour*>& ResultCardsManager::GetCards(Enums::ResultManager holder) const {
    const auto* pile = Pile(holder);
    return pile ? *pile : noPile_;
}

bool ResultCardsManager::CanPlaceOn(const CardBehaviour* card, Enums::ResultManager holder) const {
    if (!Pile(holder) || !card || !card->GetDataCard()) return false;
    const CardBehaviour* top = GetLastCard(holder);
    // With no top card the suit is irrelevant and only the rank One is accepted.
    if (!top) return card->GetDataCard()->GetEnumCardValue() == Enums::CardVariables::One;
    return top->GetDataCard() && card->properties.IsBiggerThan(*top->GetDataCard()) &&
           IsHaveSameTypeCard(holder, card);
}

void ResultCardsManager::SortCards() {
    for (int i = 0; i < kFoundations; ++i) {
        engine::Transform* anchor = GetHolderCards(FoundationAt(i));
        if (!anchor) continue;
        for (CardBehaviour* card : *Pile(FoundationAt(i))) {
            engine::Transform& t = card->transform();
            // A tween still running would go on writing the position and undo the placement below,
            // so it is finished first.
            engine::Tweens::Complete(&t, false);
            if (t.parent() != anchor) {
                t.SetParent(anchor, true);
                t.SetLocalScale(engine::Vec3::One());
            }
            // Going from bottom to top and making each card the last sibling leaves the sibling
            // order equal to the pile order, with the top card last.
            t.SetAsLastSibling();
            // Kept equal to the real position, because GetLastPositionInHolder reads this field
            // for the next card.
            card->targetPositionCards = anchor->position();
            t.SetPosition(anchor->position());
        }
    }
}

void ResultCardsManager::UpdateShowCardSpot() {
    pileops::ShowPlaceMarks(TransformCards.TransformCards, TableEvents::Ask().IsCardSport());
}
