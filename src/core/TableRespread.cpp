// Re-lays the table's cards at their slots in one frame; cards in flight fly on to their new slots.
#include "core/TableRespread.h"

#include <algorithm>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/HelperCardsManager.h"
#include "core/TablePiles.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace {

using table::Foundations;
using table::Stock;
using table::Tableau;

// Every card some pile holds: tableau, foundations, stock and waste.
template <class Visit>
void EachTableCard(Visit visit) {
    if (PlayingCardsManager* tableau = Tableau())
        for (int i = 0; i < PlayingCardsManager::kPiles; ++i)
            for (CardBehaviour* card : tableau->GetCardHolder(PlayingCardsManager::PileAt(i))) visit(card);
    if (ResultCardsManager* foundations = Foundations())
        for (int i = 0; i < ResultCardsManager::kFoundations; ++i)
            for (CardBehaviour* card : foundations->GetCards(ResultCardsManager::FoundationAt(i)))
                visit(card);
    if (HidenCardsManager* stock = Stock()) {
        for (CardBehaviour* card : stock->cardsUsingLock) visit(card);
        for (CardBehaviour* card : stock->cardUsingUnlock) visit(card);
    }
}

}  // namespace

bool TableRespread::IsInFlight(const CardBehaviour* card) {
    for (const engine::Transform* t = &card->transform(); t; t = t->parent()) {
        const CardBehaviour* carrier = t->gameObject()->GetComponent<CardBehaviour>();
        if (carrier && engine::Tweens::IsTweening(&carrier->transform())) return true;
    }
    return false;
}

TableRespread::Flights TableRespread::CaptureFlights() {
    Flights flights;
    EachTableCard([&flights](CardBehaviour* card) {
        if (IsInFlight(card)) flights.emplace_back(card, card->transform().position());
    });
    return flights;
}

void TableRespread::Respread(const Flights& flights) {
    if (HelperCardsManager* helper = HelperCardsManager::Instance()) helper->CompleteRunningMoves();
    if (PlayingCardsManager* tableau = Tableau()) tableau->SortCards();
    if (ResultCardsManager* foundations = Foundations()) foundations->SortCards();
    if (HidenCardsManager* stock = Stock()) stock->RefreshCardsAtOnce();
    // Only cards still on the table fly on (a flight's completion may have moved a card on, but it
    // never takes one off the table).
    std::vector<CardBehaviour*> onTable;
    EachTableCard([&onTable](CardBehaviour* card) { onTable.push_back(card); });
    for (const auto& [card, from] : flights) {
        if (std::find(onTable.begin(), onTable.end(), card) == onTable.end()) continue;
        card->transform().SetPosition(from);
        card->MovingToPosition(card->targetPositionCards, false);
    }
}
