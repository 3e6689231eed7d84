// Reads the piles, the foundations, the stock and the waste into a solver position.
#include "flow/SolverPositionBuilder.h"

#include "core/CardBehaviour.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/ResultCardsManager.h"
#include "core/TableEvents.h"
#include "flow/GamePlay.h"

std::optional<solver::Position> SolverPositionBuilder::FromTable() {
    PlayingCardsManager* piles = PlayingCardsManager::Instance();
    ResultCardsManager* foundations = ResultCardsManager::Instance();
    HidenCardsManager* stock = HidenCardsManager::Instance();
    if (!piles || !foundations || !stock) return std::nullopt;
    solver::Position p;
    for (int i = 0; i < PlayingCardsManager::kPiles && i < solver::kPileCount; ++i) {
        int down = 0;
        bool seenUp = false;
        for (const CardBehaviour* card : piles->GetCardHolder(PlayingCardsManager::PileAt(i))) {
            p.tableau[i].push_back(static_cast<uint8_t>(GamePlay::CardNumber(card)));
            if (card->IsUnlocked()) seenUp = true;
            // A face-down card above a face-up one cannot occur; counting it would hide it, so
            // Validate sees the table as it is instead.
            else if (!seenUp)
                ++down;
        }
        p.faceDown[i] = static_cast<uint8_t>(down);
    }
    for (int f = 0; f < ResultCardsManager::kFoundations && f < solver::kFoundationCount; ++f)
        for (const CardBehaviour* card : foundations->GetCards(ResultCardsManager::FoundationAt(f)))
            p.foundations[f].push_back(static_cast<uint8_t>(GamePlay::CardNumber(card)));
    // The stock's last element is its top card, the next one turned.
    for (auto it = stock->cardsUsingLock.rbegin(); it != stock->cardsUsingLock.rend(); ++it)
        p.stock.push_back(static_cast<uint8_t>(GamePlay::CardNumber(*it)));
    for (const CardBehaviour* card : stock->cardUsingUnlock)
        p.waste.push_back(static_cast<uint8_t>(GamePlay::CardNumber(card)));
    p.recyclesUsed = TableEvents::Ask().IsVegas() ? stock->countVegas : 0;
    return p;
}

solver::Rules SolverPositionBuilder::RulesOfDeal() {
    const TableQueries& ask = TableEvents::Ask();
    const int draw = ask.Is3Card() ? 3 : 1;
    return ask.IsVegas() ? solver::Rules::Vegas(draw) : solver::Rules{draw, -1};
}
