// The move queries behind the hints and the no-move check; they only read the piles.
#include "flow/HintSearch.h"

#include <vector>

#include "core/CardBehaviour.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/ResultCardsManager.h"
#include "core/TableEvents.h"
#include "core/TablePiles.h"
#include "engine/Log.h"

namespace {

using Pile = Enums::CardPlayingEnums;
using Foundation = Enums::ResultManager;
using Cards = std::vector<CardBehaviour*>;

// Looks for useful moves by reading piles, waste, stock and foundations, and answers with a
// HintList or a yes or no. In each pile index 0 is the bottom card and the last one is free to
// play. FitsOnTableau is the one test of whether a card may lie on another; GetCardResult applies
// it to the pile tops and the hint queries build on that. The first find in pile order wins, so
// the order of the steps in a query is its order of preference. The file-local helpers expect a
// tableau, which the hint queries check for first.
constexpr int kPiles = PlayingCardsManager::kPiles;
constexpr int kFoundations = ResultCardsManager::kFoundations;

using table::Foundations;
using table::Stock;
using table::Tableau;

Pile PileAt(int i) {
    return PlayingCardsManager::PileAt(i);
}

const Cards& PileCards(int i) {
    return Tableau()->GetCardHolder(PileAt(i));
}

int Rank(const CardBehaviour* card) {
    // Rank 0 stands for a card without data, so IsAce and IsKing both answer false for it. The
    // pointer itself must not be null.
    return card->GetDataCard() ? card->GetDataCard()->GetCardValue() : 0;
}

bool HasEmptyPile() {
    return Tableau()->GetHolderNull() != Pile::None;
}

// A face-up top card that goes up at once: onto its foundation, or an ace onto an empty one.
HintList TopGoesUp(CardBehaviour* top) {
    // The foundation is asked first, so the two-card answer is preferred; an ace without a target
    // is given alone.
    if (CardBehaviour* target = HintSearch::GetFoundationResult(Foundation::None, top))
        return HintList(top, target);
    if (HintSearch::IsAce(top)) return HintList(top);
    return {};
}

}  // namespace

bool HintSearch::IsAce(const CardBehaviour* card) {
    return card && Rank(card) == 1;
}
bool HintSearch::IsKing(const CardBehaviour* card) {
    return card && Rank(card) == 13;
}

bool HintSearch::FitsOnTableau(const CardBehaviour* card, const CardBehaviour* onto) {
    // Missing cards or data simply do not fit, so callers may pass null. The first card is the one
    // that moves: 4S fits onto 5H, but 5H does not fit onto 4S.
    if (!card || !onto || !onto->GetDataCard() || !card->GetDataCard()) return false;
    return card->properties.IsSmallerThan(*onto->GetDataCard()) &&
           !card->properties.IsSameColorCard(*onto->GetDataCard());
}

CardBehaviour* HintSearch::GetCardResult(Pile except, const CardBehaviour* card,
                                         const CardBehaviour* cardBefore) {
    PlayingCardsManager* tableau = Tableau();
    if (!tableau || !card) return nullptr;
    for (int i = 0; i < kPiles; ++i) {
        // Skips the card's own pile, or one the caller has ruled out.
        if (PileAt(i) == except) continue;
        CardBehaviour* top = tableau->GetLastCard(PileAt(i));
        if (!top || !FitsOnTableau(card, top)) continue;
        // Refuses a swap between equal places: 4S on a face-up 5H is not sent to 5D, since nothing
        // would be gained. If the card under it is face down, the move turns a card and is
        // allowed.
        if (cardBefore && cardBefore->IsUnlocked() && Rank(cardBefore) == Rank(top)) continue;
        return top;
    }
    return nullptr;
}

CardBehaviour* HintSearch::GetFoundationResult(Foundation except, const CardBehaviour* card) {
    ResultCardsManager* foundations = Foundations();
    if (!foundations || !card || !card->GetDataCard()) return nullptr;
    return foundations->GetCardResult(except, card);
}

int HintSearch::HeadOfValidRun(Pile pile) {
    const Cards& cards = Tableau()->GetCardHolder(pile);
    int head = static_cast<int>(cards.size()) - 1;
    // An empty pile or a face-down top has no run, and -1 keeps the callers' loops from starting.
    if (head < 0 || !cards[head]->IsUnlocked()) return -1;
    while (head > 0 && cards[head - 1]->IsUnlocked() && FitsOnTableau(cards[head], cards[head - 1])) --head;
    // With a face-down card at the bottom and 8H 7S 6D on it, this is 1, the index of 8H.
    return head;
}

HintList HintSearch::GetHintCardsTableauToTableauUnlock() {
    if (!Tableau()) return {};
    const bool emptyPile = HasEmptyPile();
    for (int h = 0; h < kPiles; ++h) {
        const Cards& cards = PileCards(h);
        if (cards.empty()) continue;
        CardBehaviour* top = cards.back();
        if (top->IsUnlocked() && IsAce(top)) return HintList(top);
        // A king at index 0 is passed over, as moving it would only trade one empty pile for
        // another.
        for (int i = static_cast<int>(cards.size()) - 1; i >= 0 && cards[i]->IsUnlocked(); --i)
            if (i > 0 && emptyPile && IsKing(cards[i])) return HintList(cards[i]);
        for (int i = 1; i < static_cast<int>(cards.size()); ++i) {
            // Finds the lowest face-up card that lies directly on a face-down one, the card whose
            // move turns a new card over.
            if (!cards[i]->IsUnlocked() || cards[i - 1]->IsUnlocked()) continue;
            if (CardBehaviour* target = GetCardResult(PileAt(h), cards[i], cards[i - 1]))
                return HintList(cards[i], target);
            // Just the first such border is tried; after it the search goes on with the next pile.
            break;
        }
    }
    return {};
}

HintList HintSearch::GetHintCardsTableau() {
    if (!Tableau()) return {};
    for (int h = 0; h < kPiles; ++h) {
        const Cards& cards = PileCards(h);
        if (cards.empty() || !cards.back()->IsUnlocked()) continue;
        if (HintList up = TopGoesUp(cards.back()); !up.empty()) return up;
        const int head = HeadOfValidRun(PileAt(h));
        // Starts at the head of the run, so the longest run that can move is offered before a
        // shorter one. The card below is passed on to rule out swaps between equal places.
        for (int i = head; i >= 0 && i < static_cast<int>(cards.size()); ++i) {
            const CardBehaviour* below = i > 0 ? cards[i - 1] : nullptr;
            if (CardBehaviour* target = GetCardResult(PileAt(h), cards[i], below))
                return HintList(cards[i], target);
        }
    }
    return {};
}

HintList HintSearch::GetHintCardsStock() {
    HidenCardsManager* stock = Stock();
    if (!stock || !Tableau()) return {};
    const Cards& waste = stock->cardUsingUnlock;
    HintList answer;
    NextPass pass(static_cast<int>(waste.size()), TableEvents::Ask().DrawCount());
    // For each visited waste card the foundation comes first, then an ace, then the piles; the
    // first hit ends the pass.
    for (int p; pass.Next(p);) {
        CardBehaviour* x = waste[p];
        if (CardBehaviour* target = GetFoundationResult(Foundation::None, x)) {
            answer = HintList(x, target);
            break;
        }
        if (IsAce(x)) {
            answer = HintList(x);
            break;
        }
        if (CardBehaviour* target = GetCardResult(Pile::None, x, nullptr)) {
            answer = HintList(x, target);
            break;
        }
    }
    // Replaces whatever the pass found: a king at the end of the waste takes the empty pile first.
    // A king deeper in the waste is not weighed for that pile here.
    if (!waste.empty() && IsKing(waste.back()) && HasEmptyPile()) answer = HintList(waste.back());
    return answer;
}

bool HintSearch::IsHaveLockedCards() {
    return Stock() && Stock()->IsHaveLockedCards();
}

bool HintSearch::CheckStillhaveCardInUnlock() {
    HidenCardsManager* stock = Stock();
    if (!stock || !Tableau()) return false;
    const Cards& waste = stock->cardUsingUnlock;
    const bool emptyPile = HasEmptyPile();
    NextPass pass(static_cast<int>(waste.size()), TableEvents::Ask().DrawCount());
    for (int p; pass.Next(p);) {
        // Any king the pass visits counts here, not just the last waste card, but an empty pile is
        // needed. Foundations are not asked in this check.
        if (IsKing(waste[p]) && emptyPile) return true;
        if (GetCardResult(Pile::None, waste[p], nullptr)) return true;
    }
    return false;
}

// Asks whether motoCard, once laid on a pile, could take a face-up card that lies on a face-down
// one. With 7H as motoCard, a 6S on a face-down card gives true. The tableau must exist, as it is
// not checked here.
bool HintSearch::CheckMeanningAfter(const CardBehaviour* motoCard, Pile excepts) {
    for (int h = 0; h < kPiles; ++h) {
        if (PileAt(h) == excepts) continue;
        const Cards& cards = PileCards(h);
        for (int i = 1; i < static_cast<int>(cards.size()); ++i)
            if (cards[i]->IsUnlocked() && !cards[i - 1]->IsUnlocked() && FitsOnTableau(cards[i], motoCard))
                return true;
    }
    return false;
}

bool HintSearch::CheckCanBringHin(const CardBehaviour* card) {
    HidenCardsManager* stock = Stock();
    if (!stock) return false;
    const Cards& locked = stock->cardsUsingLock;
    // Asks whether a card still to come could lie on this one. The locked cards are tried at the
    // positions the draw count allows.
    NextPass pass(static_cast<int>(locked.size()), TableEvents::Ask().DrawCount());
    for (int p; pass.Next(p);)
        if (FitsOnTableau(locked[p], card)) return true;
    // The waste is searched in full, without regard to the draw count.
    for (const CardBehaviour* waste : stock->cardUsingUnlock)
        if (FitsOnTableau(waste, card)) return true;
    return false;
}

bool HintSearch::CheckOther(Pile except, const CardBehaviour* f) {
    // Both checks run even when the first succeeds, because the log line is chosen by the pair of
    // results.
    const bool meaning = CheckMeanningAfter(f, except);
    const bool bring = CheckCanBringHin(f);
    if (!meaning && !bring) return false;
    // Pre-built lines: logging the find costs no formatting.
    static const std::string kLines[2][2] = {{"Falsehiden card False", "Falsehiden card True"},
                                             {"Truehiden card False", "Truehiden card True"}};
    engine::Log::Debug(kLines[meaning][bring]);
    return true;
}

HintList HintSearch::GetHintCardsFoundation() {
    ResultCardsManager* foundations = Foundations();
    if (!foundations || !Tableau()) return {};
    for (int h = 0; h < kFoundations; ++h) {
        CardBehaviour* f = foundations->GetLastCard(ResultCardsManager::FoundationAt(h));
        if (!f) continue;
        // Taking a card back from a foundation is offered only if it then serves a purpose: 7H may
        // go onto 8S when a 6S on a face-down card could follow it. If the first fitting pile
        // fails CheckOther, the next foundation is tried, not another pile.
        CardBehaviour* target = GetCardResult(Pile::None, f, nullptr);
        if (target && CheckOther(Tableau()->ReturnEnumHolder(target), f)) return HintList(f, target);
    }
    return {};
}

bool HintSearch::IshaveStepMove(const CardBehaviour* card) {
    HidenCardsManager* stock = Stock();
    if (!stock) return false;
    const Cards& waste = stock->cardUsingUnlock;
    NextPass pass(static_cast<int>(waste.size()), TableEvents::Ask().DrawCount());
    for (int p; pass.Next(p);)
        if (FitsOnTableau(waste[p], card)) return true;
    return false;
}

HintList HintSearch::GetHintTableOuNotUnlock() {
    if (!Tableau()) return {};
    for (int h = 0; h < kPiles; ++h) {
        const Cards& cards = PileCards(h);
        if (cards.empty() || !cards.back()->IsUnlocked()) continue;
        if (HintList up = TopGoesUp(cards.back()); !up.empty()) return up;
        const int head = HeadOfValidRun(PileAt(h));
        for (int i = head; i >= 0 && i < static_cast<int>(cards.size()); ++i) {
            CardBehaviour* c = cards[i];
            // Null in place of the card below switches off the equal-place rule, since this query
            // wants just those moves: 4S from 5H to 5D turns nothing over but uncovers 5H.
            CardBehaviour* target = GetCardResult(PileAt(h), c, nullptr);
            // Every card with a card under it counts, the second card of the pile (index 1)
            // included. The rule as first written asked for an index above 1, which never
            // offered a run lying at the bottom of its pile (5H 4S as the whole pile, 5D
            // elsewhere, 4H up): the no-move check then called a deal with a useful move lost.
            if (!target || i < 1) continue;
            const CardBehaviour* under = cards[i - 1];
            const Pile targetPile = Tableau()->ReturnEnumHolder(target);
            // The move counts if the uncovered card can then take a waste card, move to a pile or
            // go up. The target pile is left out because its top will be covered by the moved
            // card.
            if (IshaveStepMove(under) || GetCardResult(targetPile, under, c) ||
                GetFoundationResult(Foundation::None, under))
                return HintList(c, target);
        }
    }
    return {};
}

bool HintSearch::IsHaveEmptySpace() {
    if (!Tableau() || !HasEmptyPile()) return false;
    for (int h = 0; h < kPiles; ++h) {
        const Cards& cards = PileCards(h);
        const int n = static_cast<int>(cards.size());
        // Starts at 1, as a king at the bottom already has a pile to itself.
        for (int k = 1; k < n; ++k) {
            if (!cards[k]->IsUnlocked() || !IsKing(cards[k])) continue;
            // A king with nothing on it passes at once. Otherwise ranks must fall by one up to the
            // top, colours not being compared: K Q J passes, K Q 10 does not.
            bool run = true;
            for (int i = k + 1; i < n && run; ++i)
                run = cards[i]->IsUnlocked() && Rank(cards[i]) == Rank(cards[i - 1]) - 1;
            if (run) return true;
            // Only the lowest face-up king above the bottom card is judged in each pile.
            break;
        }
    }
    return false;
}
