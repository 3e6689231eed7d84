// The stock and the waste: turning cards, the waste's fan, the recycle and its limits.
#include "core/HidenCardsManager.h"

#include <algorithm>
#include <cmath>

#include "core/CardBehaviour.h"
#include "core/CardMover.h"
#include "core/HostedAnalytic.h"
#include "core/ResultCardsManager.h"
#include "core/ScoreRules.h"
#include "core/ShapeSpacing.h"
#include "core/TableEvents.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

// Keeps the stock and the waste as two card lists and moves cards between them. A click goes
// through OnPointerClick to DoShowingLockedCards, which turns cards onto the waste or, when the
// stock is empty, turns the waste back. Each transferred card is recorded for undo while it still
// has its old face and slot; then the lists change and LayOut places both piles through SortCards.
// Score, move count and messages go out as TableEvents. IsWaitingAnimation blocks taps for a
// moment after a recycle, and countVegas limits the recycles of a Vegas deal.
constexpr const char* kRecycleGuardKey = "recycle_guard";

// Sends the once-per-device event the first time its preference key is missing.
void LogOncePerDevice(const char* key, EventName::EVName name) {
    // Only the key's presence counts; the stored value is never read here.
    if (engine::Prefs::HasKey(key)) return;
    // Written whether or not LogEvent passes the event on, so a device that ran in editor mode
    // will not send it later.
    engine::Prefs::SetInt(key, 1);
    HostedAnalytic::LogEvent(name);
}

}  // namespace

void HidenCardsManager::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    Apply(PortraitTransformOnLeft);
}

// Swaps the two anchors only. The cards stay where they are until one of the refresh methods lays
// them out against the new anchors.
void HidenCardsManager::Apply(const TransformContents& set) {
    TransformCardsHidden = set.TransformCardsHidden;
    TransformCardsShower = set.TransformCardsShower;
}

float HidenCardsManager::FanStep(int r, bool portrait) {
    // The last row is DistanceSortHintCards and DistanceSortHintCardsLandScape.
    static constexpr ShapeSpacingTable kRows = {{0.5f, 1.1f},  {0.55f, 1.1f}, {0.6f, 1.1f},
                                                {0.62f, 1.1f}, {0.8f, 0.8f},  {0.6f, 1.0f}};
    return SpacingFor(kRows, r, portrait);
}

// Computes a slot for each card and either slides or puts the card there. Example: five cards,
// three fanned, distance 0.6 to the right. firstFanned is 2, so cards 0 and 1 lie on the anchor,
// card 2 also gets offset 0, card 3 gets 0.6 and the top card 1.2. The cards are not checked for
// null.
void HidenCardsManager::SortCards(const std::vector<CardBehaviour*>& cardSort, engine::Transform* holder,
                                  int nubmerLastCard, Enums::Direction direction, float distance,
                                  bool IsUseAnimation) {
    if (!holder) return;
    // The sign of the distance is dropped, so the direction alone decides which way the fan opens.
    const float step = std::fabs(distance);
    engine::Vec3 offset;
    switch (direction) {
        case Enums::Direction::Up:
            offset = {0, step, 0};
            break;
        case Enums::Direction::Down:
            offset = {0, -step, 0};
            break;
        case Enums::Direction::Right:
            offset = {step, 0, 0};
            break;
        case Enums::Direction::Left:
            offset = {-step, 0, 0};
            break;
        default:
            break;
    }
    const int count = static_cast<int>(cardSort.size());
    // Clamped at 0 for piles shorter than the fan: two cards with a fan of three start at the
    // anchor and take offsets 0 and 1 step.
    const int firstFanned = std::max(0, count - nubmerLastCard);
    const engine::Vec3 anchor = holder->position();
    for (int i = 0; i < count; ++i) {
        CardBehaviour* card = cardSort[i];
        engine::Transform& t = card->transform();
        // The scale is reset only when a card changes holder; a card already under this holder
        // keeps the one it has.
        if (t.parent() != holder) {
            t.SetParent(holder, true);
            t.SetLocalScale(engine::Vec3::One());
        }
        // Drawn in list order, so the top card of the pile is drawn last.
        t.SetAsLastSibling();
        const engine::Vec3 slot =
            i < firstFanned ? anchor : anchor + offset * static_cast<float>(i - firstFanned);
        // Stored before the card moves, so code that reads the slot during a slide gets the final
        // place. The undo records in DoShowingLockedCards take their old position from here.
        card->targetPositionCards = slot;
        if (IsUseAnimation)
            card->MovingToPosition(slot, false, nullptr);
        else
            t.SetPosition(slot);
    }
}

void HidenCardsManager::RefreshCards() {
    LayOut(true);
}

void HidenCardsManager::RefreshCardsAtOnce() {
    LayOut(false);
}

void HidenCardsManager::LayOut(bool animate) {
    // Distance 0 puts the whole stock on its anchor, whatever the fan count and direction say.
    SortCards(cardsUsingLock, TransformCardsHidden, 3, Enums::Direction::Right, 0, animate);
    SortCards(cardUsingUnlock, TransformCardsShower, 3, Enums::Direction::Right, FanStep(ratio, isPortrait),
              animate);
}

void HidenCardsManager::ShowMessageOutOfFlip() {
    TableEvents::Raise(&TableEvents::messageRequested, 2, std::string("Out of flip"),
                       std::string("You can't go through the deck more. Please start new game!"),
                       std::string("Close"), true);
}

void HidenCardsManager::StockEmptied() {
    TableEvents::Raise(&TableEvents::noMoveCheck);
    // In Vegas the stock's mark says that no recycle is left.
    const bool vegasMark = TableEvents::Ask().IsVegas() && (!TableEvents::Ask().Is3Card() || countVegas == 3);
    TableEvents::Raise(&TableEvents::stockEmptied, vegasMark);
}

// Runs at most once per deal, because Reset and ReSetCards clear isReflipDeal.
// isFirstReflipNotReset is left alone by both, which limits the second event to one per scene.
void HidenCardsManager::SendRecycleMarkers() {
    if (isReflipDeal) return;
    isReflipDeal = true;
    HostedAnalytic::LogEvent(EventName::EVName::tap_game_re_flip);
    if (!isFirstReflipNotReset) {
        isFirstReflipNotReset = true;
        HostedAnalytic::LogEvent(EventName::EVName::tap_firstgame_re_flip);
    }
    LogOncePerDevice("tap_firstdevice_re_flip", EventName::EVName::tap_firstdevice_re_flip);
}

// One tap has three outcomes: cards go to the waste, the waste goes back to the stock, or Vegas
// refuses the recycle. The autocomplete enters here too, through CollectCardsToResultHolder,
// without the ready checks of OnPointerClick.
void HidenCardsManager::DoShowingLockedCards() {
    if (IsWaitingAnimation) return;

    // Counts taps, not cards, and recycle taps are included. A tap ignored by the guard above is
    // not counted.
    ++counthint;
    if (counthint == 10 && !isFirstCardReset) {
        isFirstCardReset = true;
        HostedAnalytic::LogEvent(EventName::EVName::tap_game_10cards);
        if (!isFirst10CardNotReset) {
            isFirst10CardNotReset = true;
            HostedAnalytic::LogEvent(EventName::EVName::tap_firstgame_10cards);
        }
        LogOncePerDevice("tapfirst10card_device", EventName::EVName::tap_firstdevice_10cards);
    }
    TableEvents::Raise(&TableEvents::hintCleared);

    if (!cardsUsingLock.empty()) {
        TableEvents::Raise(&TableEvents::moveCounted);
        const int size = static_cast<int>(cardsUsingLock.size());
        // The turned cards are the range from first to the end. With 5 cards and a draw of 3,
        // first is 2 and cards 4, 3 and 2 go over; with 2 cards it is clamped to 0 and both go.
        const int first = std::max(0, size - TableEvents::Ask().DrawCount());
        // One tap is one undo step, its cards recorded from the top of the stock down.
        for (int i = size - 1; i >= first; --i) {
            CardBehaviour* card = cardsUsingLock[i];
            // The last argument is false for the first card and true for the rest, which joins
            // them to its step. Recording must come before UnlockCard and RefreshCards, since
            // those change the face and the slot stored here.
            TableEvents::Record(card, true, Enums::CardPlayingEnums::None, Enums::ResultManager::None,
                                card->IsUnlocked(), false, card->targetPositionCards, i != size - 1);
        }
        // The former top stock card ends lowest of the turned cards.
        for (int i = size - 1; i >= first; --i) {
            CardBehaviour* card = cardsUsingLock[i];
            card->UnlockCard(true);
            cardUsingUnlock.push_back(card);
        }
        // Erased only after the loops, which index into this list; erasing earlier would shift the
        // range they walk.
        cardsUsingLock.erase(cardsUsingLock.begin() + first, cardsUsingLock.end());
        RefreshCards();
        // Reports the number really turned, which is below the draw count when the stock was
        // short.
        TableEvents::Raise(&TableEvents::stockTurned, size - first);
        // Tested after the erase, so it is raised by the tap that takes the last card and not by
        // the later recycle tap.
        if (cardsUsingLock.empty()) StockEmptied();
    } else {
        SendRecycleMarkers();
        TableEvents::Raise(&TableEvents::deckPassed);
        const bool autocomplete = TableEvents::Ask().IsAutocompleteRunning();
        if (TableEvents::Ask().IsVegas() && !autocomplete) {
            // Vegas draw-one allows no recycle, draw-three three (four passes through the deck).
            if (!TableEvents::Ask().Is3Card() || countVegas >= 3) {
                // A refused recycle leaves before moveCounted and before any undo record, and also
                // skips the scoreShown and winCheck raised at the end.
                ShowMessageOutOfFlip();
                return;
            }
            // Draw-three passes with 0, 1 and 2 and leaves 3 after the third recycle, so the next
            // attempt is refused. Recycles made during autocomplete are neither checked nor
            // counted.
            ++countVegas;
        }
        TableEvents::Raise(&TableEvents::moveCounted);
        if (!cardUsingUnlock.empty()) {
            const TableQueries& ask = TableEvents::Ask();
            const int penalty = ScoreRules::RecyclePenalty(ask.IsVegas(), ask.DrawCount());
            // The penalty is a positive cost and the event carries a change of score, hence the
            // minus sign: a penalty of 20 is sent as -20.
            if (penalty != 0) TableEvents::Raise(&TableEvents::scored, -penalty);
            // Set before the cards start to slide, so a quick second tap cannot turn cards that
            // are still on their way back.
            IsWaitingAnimation = true;
            const int size = static_cast<int>(cardUsingUnlock.size());
            // The old top waste card becomes the bottom stock card: the stock is back in the
            // order it had before its first turn.
            for (int i = size - 1; i >= 0; --i) {
                CardBehaviour* card = cardUsingUnlock[i];
                // Recorded while the card is still face up and in its waste slot; as with a turn,
                // all cards after the first join one undo step.
                TableEvents::Record(card, true, Enums::CardPlayingEnums::None, Enums::ResultManager::None,
                                    card->IsUnlocked(), true, card->targetPositionCards, i != size - 1);
                card->UnlockCard(false);
                // The stock is empty in this branch, so the pushes alone set its order. Stock A,
                // B, C turned singly gives waste C, B, A; walking that from the back pushes A, B,
                // C again.
                cardsUsingLock.push_back(card);
            }
            cardUsingUnlock.clear();
            RefreshCards();
            TableEvents::Raise(&TableEvents::recycled);
            Invoke(kRecycleGuardKey, kRecycleGuardSeconds, [this] { IsWaitingAnimation = false; });
        }
    }
    TableEvents::Raise(&TableEvents::scoreShown);
    TableEvents::Raise(&TableEvents::winCheck);
}

// Clears the per-deal counters and flags and sets the state of the stock's cards. The waste, the
// tap guard and the two per-scene flags stay as they are.
void HidenCardsManager::Reset() {
    isReflipDeal = false;
    isFirstCardReset = false;
    counthint = 0;
    countVegas = 0;
    for (CardBehaviour* card : cardsUsingLock) card->UpdateStateCard(Enums::CardBoard::CardHint);
}

// Restarts the same deal: the waste is put back on whatever stock is left, without undo records or
// a penalty.
void HidenCardsManager::ReSetCards() {
    isReflipDeal = false;
    isFirstCardReset = false;
    counthint = 0;
    countVegas = 0;
    for (int i = static_cast<int>(cardUsingUnlock.size()) - 1; i >= 0; --i) {
        cardUsingUnlock[i]->UnlockCard(false);
        // Stock A, B, C, D with two single turns leaves A, B and waste D, C. Walking the waste
        // from its top pushes C and then D, which restores A, B, C, D.
        cardsUsingLock.push_back(cardUsingUnlock[i]);
    }
    cardUsingUnlock.clear();
    RefreshCards();
    for (CardBehaviour* card : cardsUsingLock) {
        card->UpdateStateCard(Enums::CardBoard::CardHint);
        card->UnlockCard(false);
    }
    // Cancels the pending release, which could otherwise fire during a recycle of the new deal and
    // end that guard too early. The flag is then cleared by hand, as nothing else would do it.
    CancelInvoke(kRecycleGuardKey);
    IsWaitingAnimation = false;
}

// Replaces the stock with a copy of the given list, whose last card becomes the top. The waste is
// not touched and nothing is laid out.
void HidenCardsManager::ClearCardHideDent(const std::vector<CardBehaviour*>& cards) {
    cardsUsingLock = cards;
}

// Removes the top stock card and hands it over, so each call gives the next one; null when the
// stock is empty. The card is not turned or moved.
CardBehaviour* HidenCardsManager::GetLastCardHolder() {
    if (cardsUsingLock.empty()) return nullptr;
    CardBehaviour* card = cardsUsingLock.back();
    cardsUsingLock.pop_back();
    return card;
}

bool HidenCardsManager::IsLastedCard(const CardBehaviour* card) const {
    return !cardUsingUnlock.empty() && cardUsingUnlock.back() == card;
}

bool HidenCardsManager::IsHaveCardsOnShower(const CardBehaviour* card) const {
    return std::find(cardUsingUnlock.begin(), cardUsingUnlock.end(), card) != cardUsingUnlock.end();
}

bool HidenCardsManager::IsHaveCardsOnLocked(const CardBehaviour* card) const {
    return std::find(cardsUsingLock.begin(), cardsUsingLock.end(), card) != cardsUsingLock.end();
}

// Takes the card off the waste without a new lay-out, so the fan keeps its old slots until
// RefreshCards. A card that is not there changes nothing.
void HidenCardsManager::OutOfHolder(CardBehaviour* card) {
    auto it = std::find(cardUsingUnlock.begin(), cardUsingUnlock.end(), card);
    if (it != cardUsingUnlock.end()) cardUsingUnlock.erase(it);
}

// Taking the card out of both lists first keeps it from being held twice. It becomes the top of
// the chosen pile; its face is left as it is.
void HidenCardsManager::AddTheNewCardsToHidenCards(CardBehaviour* card, bool IsCardOnShower) {
    cardsUsingLock.erase(std::remove(cardsUsingLock.begin(), cardsUsingLock.end(), card),
                         cardsUsingLock.end());
    cardUsingUnlock.erase(std::remove(cardUsingUnlock.begin(), cardUsingUnlock.end(), card),
                          cardUsingUnlock.end());
    (IsCardOnShower ? cardUsingUnlock : cardsUsingLock).push_back(card);
    RefreshCards();
}

// Looks at all stock and waste cards, not just the playable one, so it tells whether turning on
// through the deck can still bring up a card for the foundations.
bool HidenCardsManager::IsCanCheckCardCanGoToResult() const {
    const ResultCardsManager* result = ResultCardsManager::Instance();
    if (!result) return false;
    bool anyEmpty = false;
    for (int f = 0; f < ResultCardsManager::kFoundations; ++f)
        anyEmpty = anyEmpty || result->CountCardHolder(ResultCardsManager::FoundationAt(f)) == 0;
    auto canGo = [&](const CardBehaviour* card) {
        if (result->CardCanGoToHolder(card)) return true;
        // A One is also accepted when any foundation is empty, even if CardCanGoToHolder has
        // refused it.
        return anyEmpty && card->GetDataCard() &&
               card->GetDataCard()->GetEnumCardValue() == Enums::CardVariables::One;
    };
    return std::any_of(cardsUsingLock.begin(), cardsUsingLock.end(), canGo) ||
           std::any_of(cardUsingUnlock.begin(), cardUsingUnlock.end(), canGo);
}

// Makes one autocomplete step: play the waste's top card or else act like a stock tap. With a
// waste present, false means that no stock or waste card can go up; without that test the deck
// would be turned over with no gain. An empty waste goes straight to the tap.
bool HidenCardsManager::CollectCardsToResultHolder() {
    if (!cardUsingUnlock.empty()) {
        CardMover* helper = TableEvents::Mover();
        if (helper && helper->DoUpdateResultRegions(cardUsingUnlock.back(), true)) {
            // The move took it off the waste; close the fan's gap.
            RefreshCards();
            return true;
        }
        if (!IsCanCheckCardCanGoToResult()) return false;
    }
    DoShowingLockedCards();
    return true;
}

void HidenCardsManager::UpdateResolution() {
    engine::Log::Info("update resolution");
    RefreshCards();
}

void HidenCardsManager::OnPointerClick(const engine::PointerEventData&) {
    if (!TableEvents::Ask().IsGameReady()) return;
    // Slides still running land first, as for a touch on a card.
    if (CardMover* mover = TableEvents::Mover()) mover->CompleteRunningMoves();
    // A landing may have ended the deal (its win check).
    if (!TableEvents::Ask().IsGameReady()) return;
    TableEvents::Raise(&TableEvents::clockStart);
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::into_talon);
    DoShowingLockedCards();
}

// Tests a rectangle centred on the stock's anchor, so the touch area follows Apply to the other
// side. A size of 1.5 by 2.1 reaches 0.75 sideways and 1.05 up and down, edges included. Without a
// main camera or an anchor nothing is hit.
bool HidenCardsManager::HitTest(engine::Vec2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !TransformCardsHidden) return false;
    const engine::Vec3 world = camera->ScreenToWorldPoint(screenPoint);
    const engine::Vec3 centre = TransformCardsHidden->position();
    return std::fabs(world.x - centre.x) <= buttonSize.x / 2 &&
           std::fabs(world.y - centre.y) <= buttonSize.y / 2;
}
