// The hint system: the hint button's search (the move queries in their fixed order, with the
// rule that a foundation card just proposed for the tableau is not sent straight back), how each
// answer is shown, the idle hint's search, and the clearing of every hint mark.
#include "flow/HintSystem.h"

#include <utility>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/HelperCardsManager.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/ResultCardsManager.h"
#include "core/TableEvents.h"
#include "core/TablePiles.h"
#include "engine/GameObject.h"
#include "flow/AutoHint.h"
#include "flow/HintCardsManager.h"
#include "flow/HintSearch.h"
#include "flow/WinnableTracker.h"

namespace {

// How far below a tableau card a card laid on it shows.
constexpr float kOntoOffset = 0.7f;

using table::Foundations;
using table::Stock;
using table::Tableau;

// Falls back to the zero vector when there is no stock or it has no place of its own, so callers
// get a usable point without checking.
engine::Vec3 StockPosition() {
    HidenCardsManager* stock = Stock();
    return stock && stock->TransformCardsHidden ? stock->TransformCardsHidden->position()
                                                : engine::Vec3::Zero();
}

// Tells the two kinds of GetHintCardsStock answer apart: a card that can be played now from the
// waste, and one that shows only after the stock is turned.
bool IsWasteTop(const CardBehaviour* card) {
    return Stock() && Stock()->IsLastedCard(card);
}

// The cards lying above card in its tableau pile (none for a card elsewhere).
std::vector<CardBehaviour*> CardsAbove(const CardBehaviour* card) {
    PlayingCardsManager* tableau = Tableau();
    if (!tableau) return {};
    return tableau->GetCardAfterThis(tableau->ReturnEnumHolder(card), card);
}

// Both displays take the size of the table's cards (the layout scales the piles' places).
void FitDisplays() {
    // Unit scale and the step for a ratio of 5 in portrait stand in while there is no tableau. A
    // tableau without a first pile place still supplies the step, but the scale stays at one.
    engine::Vec3 scale{1, 1, 1};
    float step = PlayingCardsManager::UnlockedStep(5, true);
    if (PlayingCardsManager* tableau = Tableau()) {
        step = PlayingCardsManager::UnlockedStep(tableau->ratio, tableau->isPortrait);
        if (engine::Transform* anchor = tableau->GetParrentOfCards(Enums::CardPlayingEnums::holderOne))
            scale = anchor->lossyScale();
    }
    if (HintCardsManager* display = HintCardsManager::Instance()) display->FitToCards(scale, step);
    if (AutoHint* idle = AutoHint::Instance()) idle->FitToCards(scale, step);
}

// A function static, so the returned reference stays valid after the call and no vector is built
// for each hint.
const std::vector<CardBehaviour*>& NoCards() {
    static const std::vector<CardBehaviour*> none;
    return none;
}

}  // namespace

// The deal record is held by reference and must outlive this object. allFaceUp must hold a
// callable, because both searches call it without testing it.
HintSystem::HintSystem(DealState& deal, std::function<bool()> allFaceUp)
    : deal(deal), allFaceUp_(std::move(allFaceUp)) {}

// Both handlers capture this, so the connections must be dropped before the object goes away.
void HintSystem::Connect(TableEvents& hub) {
    connections_ += hub.hintCleared.Connect([this] { DisableHintGame(); });
    connections_ += hub.idleHintDue.Connect([this] { ShowAutoHint(); });
}

void HintSystem::Disconnect() {
    connections_.Clear();
}

// Clearing IsShowHint is what lets the next press of the button search again. lastHint,
// lastHintStock and deal.LastcardHint stay as they are, so the rule against sending a foundation
// card straight back outlasts the cleared marks.
void HintSystem::DisableHintGame() {
    for (CardBehaviour* card : hintCards)
        if (card) card->DisableOutline();
    hintCards.clear();
    IsShowHint = false;
    if (HintCardsManager* display = HintCardsManager::Instance()) display->DisableHint();
}

void HintSystem::ShowHintCard(const HintList& answer) {
    HintCardsManager* display = HintCardsManager::Instance();
    CardBehaviour* card = answer.card();
    if (!display || !card) return;
    lastHint = answer;
    TableEvents::Raise(&TableEvents::hintShown);
    lastHintStock = false;
    const engine::Vec3 start = card->transform().position();
    // A two-card answer names its target. A one-card answer leaves the destination to be worked
    // out below from the card's rank.
    if (answer.size() == 2) {
        CardBehaviour* target = answer.target();
        engine::Vec3 end = target->transform().position();
        // On a foundation the card lands exactly on the target. On a tableau card it lands 0.7
        // lower, so a target at y 2.0 gives an end at y 1.3 and the target's face stays visible.
        if (!(Foundations() && Foundations()->IsExistsInResult(target))) end.y -= kOntoOffset;
        // A run moves as one, so the cards lying on the moved card are handed to the display as
        // well; for a waste card the list is empty.
        display->UpdateImage(CardsAbove(card));
        display->ShowHint_2(start, end, card);
        return;
    }
    // An ace needs no card under it, so the query can name no target; the foundations supply the
    // place it would move to.
    if (HintSearch::IsAce(card) && Foundations()) {
        display->UpdateImage(NoCards());
        display->ShowHint_2(start, Foundations()->GetMoveAHolder(card), card);
        return;
    }
    // A king goes to an empty pile, which has no top card to name either. When GetHolderNull
    // answers None the king falls through to the mark in place below.
    if (HintSearch::IsKing(card) && Tableau() &&
        Tableau()->GetHolderNull() != Enums::CardPlayingEnums::None) {
        display->UpdateImage(CardsAbove(card));
        display->ShowHint_2(start, Tableau()->GetLastPositionInHolder(Tableau()->GetHolderNull()), card);
        return;
    }
    // With start and end equal the card is marked where it lies, without a destination.
    display->UpdateImage(CardsAbove(card));
    display->ShowHint_2(start, start, card);
}

// lastHint is emptied and lastHintStock set before hintShown is raised, so a listener reading them
// finds the stock as the last hint.
void HintSystem::ShowHintStock() {
    HintCardsManager* display = HintCardsManager::Instance();
    if (!display) return;
    lastHint.clear();
    lastHintStock = true;
    TableEvents::Raise(&TableEvents::hintShown);
    display->UpdateImage(NoCards());
    display->ShowHint(StockPosition(), StockPosition());
}

void HintSystem::ShowHintGame() {
    if (AutoHint* idle = AutoHint::Instance()) idle->DisAbleAutoHint();
    // While a hint is on screen another press does nothing more than put away the idle hint;
    // DisableHintGame has to run first.
    if (IsShowHint) return;
    // Slides still running land first, so the hint points at cards where they lie.
    if (HelperCardsManager* helper = HelperCardsManager::Instance()) helper->CompleteRunningMoves();
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::hint);
    FitDisplays();
    // Leaves before IsShowHint is set, so a press with every card face up does not block later
    // ones.
    if (allFaceUp_()) return;
    IsShowHint = true;

    // The smart hint leads along the solver's winning line; without one, the usual order below.
    if (const WinnableTracker* winnable = WinnableTracker::Instance())
        if (const std::optional<WinnableTracker::Hint> smart = winnable->SmartHint()) {
            // The solver's line does not depend on the usual order, so the memory of the last
            // foundation card is dropped. Its cards still go into hintCards, which others read as
            // the latest answer.
            deal.LastcardHint = nullptr;
            hintCards = smart->cards;
            if (smart->stock)
                ShowHintStock();
            else
                ShowHintCard(hintCards);
            return;
        }
    // Asked first and without the LastcardHint test: uncovering a card is progress even when the
    // card moved is the one just brought down.
    hintCards = HintSearch::GetHintCardsTableauToTableauUnlock();
    if (!hintCards.empty()) {
        deal.LastcardHint = nullptr;
        ShowHintCard(hintCards);
        return;
    }
    hintCards = HintSearch::GetHintCardsTableau();
    // Stops a two-step loop. Say the last hint brought the red 5 down from its foundation onto a
    // black 6: this query may now answer that same 5, back to the foundation. It equals
    // LastcardHint, so the answer is passed over and the search goes on to the stock.
    if (!hintCards.empty() && hintCards.card() != deal.LastcardHint) {
        deal.LastcardHint = nullptr;
        ShowHintCard(hintCards);
        return;
    }
    hintCards = HintSearch::GetHintCardsStock();
    if (!hintCards.empty()) {
        // The answer may be a card still to be reached by turning. The stock is pointed at then,
        // while hintCards keeps the card itself.
        if (IsWasteTop(hintCards.card()))
            ShowHintCard(hintCards);
        else
            ShowHintStock();
        deal.LastcardHint = nullptr;
        return;
    }
    // LastcardHint is not reset here, so the card brought down stays barred from going back while
    // the player turns the stock.
    if (HintSearch::IsHaveLockedCards() || HintSearch::CheckStillhaveCardInUnlock()) {
        hintCards.clear();
        ShowHintStock();
        return;
    }
    hintCards = HintSearch::GetHintCardsFoundation();
    if (hintCards.size() == 2) {
        HintCardsManager* display = HintCardsManager::Instance();
        CardBehaviour* f = hintCards.card();
        // The target here is a tableau card, so the end is lowered without the foundation test
        // that ShowHintCard makes.
        engine::Vec3 end = hintCards.target()->transform().position();
        end.y -= kOntoOffset;
        if (display) {
            lastHint = hintCards;
            lastHintStock = false;
            display->UpdateImage(NoCards());
            display->ShowHint_2(f->transform().position(), end, f);
        }
        // Remembered for the next press, where the tableau query's answer is compared with it.
        deal.LastcardHint = f;
        return;
    }
    hintCards = HintSearch::GetHintTableOuNotUnlock();
    if (hintCards.size() == 1) {
        CardBehaviour* card = hintCards.card();
        // The card the last hint brought down is not proposed again on its own.
        if (card == deal.LastcardHint && !HintSearch::IsAce(card) && !HintSearch::IsKing(card)) return;
        ShowHintCard(hintCards);
        return;
    }
    if (hintCards.size() == 2) {
        ShowHintCard(hintCards);
        deal.LastcardHint = nullptr;
        return;
    }
    // Nothing to propose: the end of deal's no-move check decides whether the deal is stuck.
    TableEvents::Raise(&TableEvents::noMoveCheck);
    // Nothing is on screen, so the flag is taken back; left set, it would make the next press
    // return early.
    IsShowHint = false;
}

// Asks the same queries in the same order as the button, but keeps the answer in a local.
// hintCards, lastHint, IsShowHint and LastcardHint are untouched, and neither the solver's line
// nor the rule on returning a card is consulted.
void HintSystem::ShowAutoHint() {
    AutoHint* idle = AutoHint::Instance();
    if (!idle) return;
    if (allFaceUp_()) {
        idle->DisAbleAutoHint();
        return;
    }
    HintList answer = HintSearch::GetHintCardsTableauToTableauUnlock();
    // The order carries the priority: this query is asked only when no move uncovers a card.
    if (answer.empty()) answer = HintSearch::GetHintCardsTableau();
    if (!answer.empty()) {
        FitDisplays();
        idle->UpdateImage(CardsAbove(answer.card()));
        idle->ShowAutoHint(answer.card()->transform().position(), answer.card());
        return;
    }
    answer = HintSearch::GetHintCardsStock();
    if (!answer.empty()) {
        FitDisplays();
        idle->UpdateImage(NoCards());
        if (IsWasteTop(answer.card()))
            idle->ShowAutoHint(answer.card()->transform().position(), answer.card());
        else
            idle->ShowAutoHint(StockPosition(), nullptr);
        return;
    }
    if (HintSearch::IsHaveLockedCards() || HintSearch::CheckStillhaveCardInUnlock()) {
        FitDisplays();
        idle->UpdateImage(NoCards());
        idle->ShowAutoHint(StockPosition(), nullptr);
        return;
    }
    answer = HintSearch::GetHintCardsFoundation();
    if (!answer.empty()) {
        FitDisplays();
        idle->UpdateImage(NoCards());
        idle->ShowAutoHint(answer.card()->transform().position(), answer.card());
        return;
    }
    // The last resort. If this is empty too, nothing is shown and no no-move check is raised,
    // unlike after a press of the button.
    answer = HintSearch::GetHintTableOuNotUnlock();
    if (!answer.empty()) {
        FitDisplays();
        idle->UpdateImage(CardsAbove(answer.card()));
        idle->ShowAutoHint(answer.card()->transform().position(), answer.card());
    }
}
