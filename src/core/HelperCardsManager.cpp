// The drag layer: a move planned, applied to the piles at once, then slid into place; refused drops slide
// back.
#include "core/HelperCardsManager.h"

#include <algorithm>
#include <cmath>

#include "core/CardBehaviour.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/ResultCardsManager.h"
#include "core/ScoreRules.h"
#include "core/TableEvents.h"
#include "core/TablePiles.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace {

using Pile = Enums::CardPlayingEnums;
using Foundation = Enums::ResultManager;

using table::Foundations;
using table::Stock;
using table::Tableau;

engine::Vec3 ScreenToWorld(engine::Vec2 screen) {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->ScreenToWorldPoint(screen) : engine::Vec3(screen);
}

engine::Vec3 FingerWorld(const engine::PointerEventData& e) {
    return ScreenToWorld(e.position);
}

bool IsKing(const CardBehaviour* card) {
    return card->GetDataCard() && card->GetDataCard()->GetEnumCardValue() == Enums::CardVariables::King;
}

Pile PileOf(const CardBehaviour* card) {
    return Tableau() ? Tableau()->ReturnEnumHolder(card) : Pile::None;
}
Foundation FoundationOf(const CardBehaviour* card) {
    return Foundations() ? Foundations()->ReturnEnumHolder(card) : Foundation::None;
}
bool InWaste(const CardBehaviour* card) {
    return Stock() && Stock()->IsHaveCardsOnShower(card);
}

// The face-down card a move leaves on top of its tableau pile (turned up once the move settles).
CardBehaviour* TurnedUpBy(const CardBehaviour* card, Pile from) {
    if (!Tableau() || from == Pile::None) return nullptr;
    const std::vector<CardBehaviour*>& pile = Tableau()->GetCardHolder(from);
    const auto at = std::find(pile.begin(), pile.end(), card);
    if (at == pile.end() || at == pile.begin()) return nullptr;
    CardBehaviour* below = *(at - 1);
    return below->IsUnlocked() ? nullptr : below;
}

// Re-parents keeping the world position, with the local scale the table's layers all share.
void Reparent(CardBehaviour* card, engine::Transform* parent) {
    engine::Transform& t = card->transform();
    if (t.parent() != parent) {
        t.SetParent(parent, true);
        t.SetLocalScale(engine::Vec3::One());
    }
    t.SetAsLastSibling();
}

// The object a card is drawn under in the place the piles have it: its tableau pile's or
// foundation's anchor, or the waste; null for a card in no such place.
engine::Transform* HomeOf(const CardBehaviour* card) {
    if (const Pile pile = PileOf(card); pile != Pile::None) return Tableau()->GetParrentOfCards(pile);
    if (const Foundation f = FoundationOf(card); f != Foundation::None)
        return Foundations()->GetHolderCards(f);
    if (InWaste(card)) return Stock()->TransformCardsShower;
    return nullptr;
}

struct Rect {
    float left, bottom, right, top;
};

// A card's rectangle at a world position, at the size it is drawn on the table.
Rect CardRect(engine::Vec3 centre, engine::Vec3 scale) {
    const float w = CardBehaviour::kCardWidth * std::fabs(scale.x);
    const float h = CardBehaviour::kCardHeight * std::fabs(scale.y);
    return {centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2};
}

float OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const float h = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

void HelperCardsManager::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    if (TableEvents* hub = TableEvents::Instance()) hub->SetMover(this);
}

void HelperCardsManager::UninstallMover() {
    if (TableEvents* hub = TableEvents::Instance())
        if (hub->InstalledMover() == this) hub->SetMover(nullptr);
}

void HelperCardsManager::OnDestroy() {
    UninstallMover();
    Singleton::OnDestroy();
}

HelperCardsManager::~HelperCardsManager() {
    UninstallMover();
}

bool HelperCardsManager::IsInDropBox(engine::Vec3 s, engine::Vec3 p) {
    return s.x - kDropHalfWidth < p.x && p.x < s.x + kDropHalfWidth && s.y - kDropHalfHeight < p.y &&
           p.y < s.y + kDropHalfHeight;
}

bool HelperCardsManager::CanMove(const CardBehaviour* card) const {
    if (!card || !TableEvents::Ask().IsGameReady() || !card->IsUnlocked()) return false;
    if (card->properties.IsCardOnHidenHolder()) return Stock() && Stock()->IsLastedCard(card);
    return true;
}

void HelperCardsManager::CompleteRunningMoves() {
    // Every card is in exactly one list at every frame, so walking the lists finds every slide. A
    // completion may start another slide (the waste closes its fan), so walk until none is left;
    // the bound only guards against a completion that keeps starting new ones.
    std::vector<CardBehaviour*> cards;
    auto add = [&cards](const std::vector<CardBehaviour*>& pile) {
        cards.insert(cards.end(), pile.begin(), pile.end());
    };
    for (int pass = 0; pass < 8; ++pass) {
        cards.clear();
        if (Tableau())
            for (int i = 0; i < PlayingCardsManager::kPiles; ++i)
                add(Tableau()->GetCardHolder(PlayingCardsManager::PileAt(i)));
        if (Foundations())
            for (int i = 0; i < ResultCardsManager::kFoundations; ++i)
                add(Foundations()->GetCards(ResultCardsManager::FoundationAt(i)));
        if (Stock()) {
            add(Stock()->cardUsingUnlock);
            add(Stock()->cardsUsingLock);
        }
        bool any = false;
        for (CardBehaviour* card : cards)
            if (engine::Tweens::IsTweening(&card->transform())) {
                any = true;
                engine::Tweens::Complete(&card->transform(), true);
            }
        if (!any) return;
    }
}

void HelperCardsManager::RememberParent(CardBehaviour* card) {
    card->parentHolder = card->transform().parent();
    card->LastSlidingIndex = card->transform().GetSiblingIndex();
}

void HelperCardsManager::CollectFollowers(CardBehaviour* card) {
    const Pile from = PileOf(card);
    if (from == Pile::None) return;
    for (CardBehaviour* follower : Tableau()->GetCardAfterThis(from, card)) {
        cardsMemoryTemp.push_back(follower);
        follower->transform().SetParent(&card->transform(), true);
        follower->transform().SetAsLastSibling();
    }
}

void HelperCardsManager::OnBeginDrag(CardBehaviour* card, const engine::PointerEventData& e) {
    TableEvents::Raise(&TableEvents::firstTouch);
    TableEvents::Raise(&TableEvents::clockStart);
    card->IsDrag = true;
    CompleteRunningMoves();
    if (!CanMove(card)) return;
    engine::Tweens::Complete(&card->transform(), true);
    TableEvents::Raise(&TableEvents::hintCleared);
    // The offset is taken from where the finger went down, not from where it is now: the drag
    // begins only 10 px from the press, and an offset taken there would leave the card that far
    // behind the finger for the whole drag (after a quick first motion, far enough to miss every
    // drop). Taken at the press, the card keeps the spot the finger grabbed under it.
    engine::Vec3 offset = card->transform().position() - ScreenToWorld(e.pressPosition);
    offset.z = 0;
    card->pointer = offset;
    RememberParent(card);
    if (holderDefault) Reparent(card, holderDefault);
    cardsMemoryTemp.clear();
    CollectFollowers(card);
    card->SetLifted(true);
    dragged_ = card;
}

void HelperCardsManager::OnDrag(CardBehaviour* card, const engine::PointerEventData& e) {
    if (card != dragged_) return;
    if (!CanMove(card)) return;
    engine::Vec3 p = FingerWorld(e) + card->pointer;
    p.z = 0;
    card->transform().SetPosition(p);
}

void HelperCardsManager::OnEndDrag(CardBehaviour* card, const engine::PointerEventData&) {
    // Only the card this drag picked up is released (a layout change may have dropped it already).
    if (card != dragged_) {
        card->IsDrag = false;
        return;
    }
    ProcessCardRelease(card);
}

void HelperCardsManager::DropDraggedCard() {
    if (dragged_) ProcessCardRelease(dragged_);
}

void HelperCardsManager::ProcessCardRelease(CardBehaviour* card) {
    const bool pickedUp = card == dragged_;
    if (pickedUp) dragged_ = nullptr;
    card->IsDrag = false;
    // Set down before anything is placed, so the cards it carries take their plain offsets.
    if (card->IsLifted()) card->SetLifted(false);
    if (!CanMove(card)) {
        // A card picked up while moves were allowed goes back even if they no longer are, else
        // it would be left lying on the drag layer with its run.
        if (pickedUp && card->parentHolder) SlideBack(card);
        return;
    }
    TableEvents::Raise(&TableEvents::hintCleared);
    const engine::Vec3 p = card->transform().position();
    for (int i = 0; i < PlayingCardsManager::kPiles; ++i)
        if (DoCheckOnPlayingCards(card, PlayingCardsManager::PileAt(i), p)) return;
    for (int i = 0; i < ResultCardsManager::kFoundations; ++i)
        if (DoCheckOnResultCards(card, ResultCardsManager::FoundationAt(i), p)) return;
    if (TableEvents::Ask().IsForgivingDrop() && DropOnMostOverlapped(card)) return;
    SlideBack(card);
}

void HelperCardsManager::SlideBack(CardBehaviour* card) {
    // Refused: the piles never changed, so only the picture goes back: the card slides to its
    // slot and then returns, with the run it carried, under its pile in its old drawing order.
    // The run is kept in the completion itself: cardsMemoryTemp belongs to the next move by then.
    std::vector<CardBehaviour*> carried;
    carried.swap(cardsMemoryTemp);
    card->MovingToPosition(card->targetPositionCards, false, [card, carried] {
        if (!card->parentHolder) return;
        // Drawn under the place the piles have it in now: the one it was picked up from, unless
        // the table was re-laid meanwhile (the deal won from the developer panel).
        engine::Transform* home = HomeOf(card);
        if (!home || home == card->parentHolder) {
            card->transform().SetParent(card->parentHolder, true);
            card->transform().SetLocalScale(engine::Vec3::One());
            card->transform().SetSiblingIndex(card->LastSlidingIndex);
        } else {
            Reparent(card, home);
        }
        TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Error);
        LandFollowers(card, carried);
        card->parentHolder = nullptr;
        TableEvents::Raise(&TableEvents::winCheck);
        TableEvents::Raise(&TableEvents::noMoveCheck);
    });
}

bool HelperCardsManager::DoCheckOnPlayingCards(CardBehaviour* card, Pile holder, engine::Vec3 positionCard) {
    PlayingCardsManager* tableau = Tableau();
    if (!tableau || holder == Pile::None) return false;
    if (!IsInDropBox(tableau->GetLastPositionInHolder(holder), positionCard)) return false;
    if (tableau->IsExistsThisCard(card, holder)) return false;
    if (!tableau->CanPlaceOn(card, holder)) return false;
    MoveToPlaying(card, holder, false);
    return true;
}

bool HelperCardsManager::DoCheckOnResultCards(CardBehaviour* card, Foundation holder,
                                              engine::Vec3 positionCard) {
    ResultCardsManager* foundations = Foundations();
    if (!foundations || holder == Foundation::None) return false;
    if (!IsInDropBox(foundations->GetLastPositionInHolder(holder), positionCard)) return false;
    if (foundations->IsExistsThisCard(card, holder)) return false;
    // Only single cards go to a foundation.
    if (!cardsMemoryTemp.empty() || !foundations->CanPlaceOn(card, holder)) return false;
    MoveToResult(card, holder, false);
    return true;
}

void HelperCardsManager::ForgetMoves() {
    cardsMemoryTemp.clear();
    if (dragged_ && dragged_->IsLifted()) dragged_->SetLifted(false);
    dragged_ = nullptr;
}

bool HelperCardsManager::DropOnMostOverlapped(CardBehaviour* card) {
    PlayingCardsManager* tableau = Tableau();
    ResultCardsManager* foundations = Foundations();
    const engine::Vec3 scale = card->transform().lossyScale();
    const Rect dropped = CardRect(card->transform().position(), scale);
    // A pile is the card it would take on (its top card, or its empty place) together with the
    // slot the dropped card would land in.
    auto area = [&](engine::Vec3 slot, const CardBehaviour* top) {
        Rect place = CardRect(slot, scale);
        if (top) {
            const Rect topRect = CardRect(top->transform().position(), scale);
            place = {std::min(place.left, topRect.left), std::min(place.bottom, topRect.bottom),
                     std::max(place.right, topRect.right), std::max(place.top, topRect.top)};
        }
        return OverlapArea(dropped, place);
    };
    float best = 0;
    Pile bestPile = Pile::None;
    Foundation bestFoundation = Foundation::None;
    // Ties keep the first in the drop order: the piles one to seven, then the foundations.
    if (tableau)
        for (int i = 0; i < PlayingCardsManager::kPiles; ++i) {
            const Pile pile = PlayingCardsManager::PileAt(i);
            if (tableau->IsExistsThisCard(card, pile) || !tableau->CanPlaceOn(card, pile)) continue;
            const float a = area(tableau->GetLastPositionInHolder(pile), tableau->GetLastCard(pile));
            if (a > best) {
                best = a;
                bestPile = pile;
            }
        }
    if (foundations && cardsMemoryTemp.empty())
        for (int i = 0; i < ResultCardsManager::kFoundations; ++i) {
            const Foundation f = ResultCardsManager::FoundationAt(i);
            if (foundations->IsExistsThisCard(card, f) || !foundations->CanPlaceOn(card, f)) continue;
            const float a = area(foundations->GetLastPositionInHolder(f), nullptr);
            if (a > best) {
                best = a;
                bestPile = Pile::None;
                bestFoundation = f;
            }
        }
    if (bestPile != Pile::None) {
        MoveToPlaying(card, bestPile, false);
        return true;
    }
    if (bestFoundation != Foundation::None) {
        MoveToResult(card, bestFoundation, false);
        return true;
    }
    return false;
}

bool HelperCardsManager::DoCheckOnPlayingCards(CardBehaviour* card, Pile holder) {
    PlayingCardsManager* tableau = Tableau();
    if (!tableau || !tableau->CanPlaceOn(card, holder)) return false;
    MoveToPlaying(card, holder, true);
    return true;
}

bool HelperCardsManager::DoCheckOnResultCards(CardBehaviour* card, Foundation holder, bool IsFromHolderHint) {
    ResultCardsManager* foundations = Foundations();
    if (!foundations) return false;
    // From the table only the top card of a tableau pile; a foundation card never goes to
    // another foundation by a tap.
    if (!IsFromHolderHint && !(Tableau() && Tableau()->IsThisLastCard(card))) return false;
    if (!cardsMemoryTemp.empty() || !foundations->CanPlaceOn(card, holder)) return false;
    MoveToResult(card, holder, true);
    return true;
}

bool HelperCardsManager::DoUpdateResultRegions(CardBehaviour* card, bool IsFromHolderHint) {
    for (int i = 0; i < ResultCardsManager::kFoundations; ++i)
        if (DoCheckOnResultCards(card, ResultCardsManager::FoundationAt(i), IsFromHolderHint)) return true;
    return false;
}

void HelperCardsManager::OnPointerClick(CardBehaviour* card, const engine::PointerEventData&) {
    TableEvents::Raise(&TableEvents::firstTouch);
    TableEvents::Raise(&TableEvents::clockStart);
    if (!TableEvents::Ask().IsCanOneTouch() || !TableEvents::Ask().IsGameReady()) return;
    TableEvents::Raise(&TableEvents::hintCleared);
    if (!card->IsUnlocked()) return;
    // The click that ends a drag is not a tap.
    if (card->IsDrag) {
        card->IsDrag = false;
        return;
    }
    if (card->properties.IsCardOnHidenHolder() && !(Stock() && Stock()->IsLastedCard(card))) return;
    CompleteRunningMoves();
    // A landing may have ended the deal (its win check).
    if (!TableEvents::Ask().IsGameReady()) return;
    engine::Tweens::Complete(&card->transform(), true);
    RememberParent(card);

    const bool fromStock = card->properties.IsCardOnHidenHolder();
    for (int i = 0; i < ResultCardsManager::kFoundations; ++i) {
        if (DoCheckOnResultCards(card, ResultCardsManager::FoundationAt(i), fromStock)) {
            if (fromStock) Stock()->RefreshCards();
            Tableau()->UnlockLastCards();
            return;
        }
    }
    for (int i = 0; i < PlayingCardsManager::kPiles; ++i)
        if (DoCheckOnPlayingCards(card, PlayingCardsManager::PileAt(i))) return;

    card->DoErrorChoise(true);
    const Pile from = PileOf(card);
    if (from != Pile::None)
        for (CardBehaviour* above : Tableau()->GetCardAfterThis(from, card)) above->DoErrorChoise(false);
}

CardMove HelperCardsManager::PlanMove(CardBehaviour* card, Pile toPile, Foundation toFoundation,
                                      bool isTap) const {
    const bool vegas = TableEvents::Ask().IsVegas();
    CardMove move;
    move.card = card;
    move.toPile = toPile;
    move.toFoundation = toFoundation;
    move.isTap = isTap;
    move.fromWaste = InWaste(card);
    if (!move.fromWaste) {
        move.fromPile = PileOf(card);
        move.fromFoundation = FoundationOf(card);
    }
    const bool toTableau = toPile != Pile::None;
    if (move.fromWaste)
        move.kind = toTableau ? CardMove::Kind::WasteToTableau : CardMove::Kind::WasteToFoundation;
    else if (move.fromPile != Pile::None)
        move.kind = toTableau ? CardMove::Kind::TableauToTableau : CardMove::Kind::TableauToFoundation;
    else if (move.fromFoundation != Foundation::None && toTableau)
        move.kind = CardMove::Kind::FoundationToTableau;
    move.score = ScoreRules::Move(move.kind, vegas, IsKing(card));
    // A king shuttled by a tap between piles it lies at the bottom of is not counted.
    move.counted = !(toTableau && isTap && IsKing(card) && Tableau()->IsFirtCardKing(move.fromPile));
    move.turnedUp = TurnedUpBy(card, move.fromPile);
    return move;
}

void HelperCardsManager::ApplyMove(CardMove& move) {
    CardBehaviour* card = move.card;
    if (move.counted) TableEvents::Raise(&TableEvents::moveCounted);
    if (move.fromWaste) {
        TableEvents::Record(card, true, Pile::None, Foundation::None, card->IsUnlocked(), true,
                            card->targetPositionCards, false);
        Stock()->OutOfHolder(card);
        TableEvents::Score(move.score);
        // A tap onto a foundation lays the waste out itself once the move is made.
        if (!(move.ToFoundation() && move.isTap)) Stock()->RefreshCards();
    } else {
        // A tap picks the run up here; a drag has carried it since it began.
        if (move.isTap && !move.ToFoundation()) {
            cardsMemoryTemp.clear();
            CollectFollowers(card);
        }
        TableEvents::Record(card, false, move.fromPile, move.fromFoundation, card->IsUnlocked(), false,
                            card->targetPositionCards, false);
        if (move.fromFoundation != Foundation::None) {
            if (move.kind == CardMove::Kind::FoundationToTableau) TableEvents::Score(move.score);
            Foundations()->OutOfHolder(card);
        }
        if (move.fromPile != Pile::None) {
            TableEvents::Score(move.score);
            Tableau()->RemoveThisCard(card);
        }
    }
    move.followers = cardsMemoryTemp;
}

void HelperCardsManager::MoveToPlaying(CardBehaviour* card, Pile holder, bool isTap) {
    CardMove move = PlanMove(card, holder, Foundation::None, isTap);
    ApplyMove(move);
    DoingUpdatePlayingRegions(card, holder, false);
    TableEvents::Raise(&TableEvents::cardMoved, move);
}

void HelperCardsManager::MoveToResult(CardBehaviour* card, Foundation holder, bool isTap) {
    CardMove move = PlanMove(card, Pile::None, holder, isTap);
    ApplyMove(move);
    DoUpdateResultRegions(card, holder, false);
    TableEvents::Raise(&TableEvents::cardMoved, move);
}

void HelperCardsManager::AfterMove() {
    TableEvents::Raise(&TableEvents::winCheck);
    if (Stock() && !Stock()->IsExistAnyCards()) TableEvents::Raise(&TableEvents::noMoveCheck);
}

void HelperCardsManager::DoingUpdatePlayingRegions(CardBehaviour* card, Pile holder, bool) {
    card->UpdateStateCard(Enums::CardBoard::CardUse);
    PlayingCardsManager* tableau = Tableau();
    engine::Transform* anchor = tableau->GetParrentOfCards(holder);
    if (!anchor) return;
    if (holderDefault) Reparent(card, holderDefault);
    const engine::Vec3 slot = tableau->GetLastPositionInHolder(holder);
    card->targetPositionCards = slot;
    // The card and the run on it join the new pile now, before the slide starts: the piles are
    // right at every frame and the slide only shows the move. The run rides on the card's
    // transform until it lands.
    tableau->UpdateNewCardToHolder(card, holder);
    std::vector<CardBehaviour*> carried;
    carried.swap(cardsMemoryTemp);
    JoinPile(carried, holder);
    card->MovingToPosition(slot, false, [this, card, anchor, carried] {
        Reparent(card, anchor);
        LandFollowers(card, carried);
        if (PlayingCardsManager* t = Tableau()) t->UnlockLastCards();
        TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::into_tableou);
        AfterMove();
    });
}

void HelperCardsManager::DoUpdateResultRegions(CardBehaviour* card, Foundation holder, bool) {
    card->UpdateStateCard(Enums::CardBoard::CardUse);
    ResultCardsManager* foundations = Foundations();
    engine::Transform* anchor = foundations->GetHolderCards(holder);
    if (anchor) {
        if (holderDefault) Reparent(card, holderDefault);
        const engine::Vec3 slot = foundations->GetLastPositionInHolder(holder);
        card->targetPositionCards = slot;
        foundations->UpdateNewCardToHolder(card, holder);
        card->MovingToPosition(slot, false, [this, card, anchor] {
            Reparent(card, anchor);
            TableEvents::Raise(&TableEvents::scoreShown);
            if (PlayingCardsManager* t = Tableau()) t->UnlockLastCards();
            // The game controller picks the landing sound (it rises along a quick run of cards).
            TableEvents::Raise(&TableEvents::foundationLanded);
            AfterMove();
        });
    }
    card->CallEffect();
}

void HelperCardsManager::JoinPile(const std::vector<CardBehaviour*>& run, Pile holder) {
    PlayingCardsManager* tableau = Tableau();
    if (!tableau || holder == Pile::None) return;
    for (CardBehaviour* follower : run) {
        tableau->RemoveThisCard(follower);
        follower->targetPositionCards = tableau->GetLastPositionInHolder(holder);
        tableau->UpdateNewCardToHolder(follower, holder);
    }
}

void HelperCardsManager::LandFollowers(CardBehaviour* card, const std::vector<CardBehaviour*>& run) {
    engine::Transform* parent = card->transform().parent();
    for (CardBehaviour* follower : run) {
        follower->transform().SetParent(parent, true);
        follower->transform().SetLocalScale(engine::Vec3::One());
        follower->transform().SetAsLastSibling();
        follower->transform().SetPosition(follower->targetPositionCards);
    }
}

void HelperCardsManager::DistributeTheFollowCards(CardBehaviour* card, bool) {
    // The run joins the card's pile in the piles at once and is drawn there (an older caller's
    // name for JoinPile and LandFollowers together).
    std::vector<CardBehaviour*> carried;
    carried.swap(cardsMemoryTemp);
    if (carried.empty()) return;
    JoinPile(carried, PileOf(card));
    LandFollowers(card, carried);
}
