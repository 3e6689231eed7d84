// The dealer of the game controller: builds the deal order of the mode, puts every card back to
// its neutral state, resets the per-deal counters and panels, animates the deal into the seven
// piles and the stock, switches the game to Playing and runs the after-deal steps; on a restart it
// clears the table of the deal being left. Owned by GamePlay; it takes the deal record.
#pragma once

#include <optional>
#include <vector>

#include "core/Enums.h"
#include "engine/Routine.h"
#include "flow/DealSources.h"
#include "flow/DealState.h"

class CardBehaviour;
class EndOfDeal;

namespace engine {
class Component;
class Transform;
}  // namespace engine

class Dealer {
public:
    // Seconds between two dealt cards, and after each row.
    static constexpr float kDealInterval = 0.01f;

    // The deal's routines run on host, the scheduled ones joining handle (killed by a restart);
    // CardLocked is the list of face-down cards, emptied at each deal; endOfDeal keeps the
    // win-rate bookkeeping and the autocomplete button.
    Dealer(engine::Component& host, DealState& deal, std::vector<engine::RoutineHandle>& handle,
           std::vector<CardBehaviour*>& CardLocked, EndOfDeal& endOfDeal);

    // The deal order: all 52 cards; the stock is filled from it and the tableau dealt off its end.
    std::vector<CardBehaviour*> cardGet;
    // The next deal repeats the one started last.
    bool isReplay = false;
    // A deal given by its 52 card numbers in deal-file order, used once by the next deal in place
    // of the mode's own source (the developer test deal; the headless driver deals through it).
    std::optional<std::vector<int>> testDeskCode;
    // The next deal is a shuffle whatever the mode (the driver's deal without card numbers).
    bool testShuffle = false;
    // The deal sources of the modes, the deal files' reader and the record of the last deal.
    DealSources sources;

    // How many deals have begun since the table started (the first one begins when the game
    // controller starts, a frame after the table scene loads).
    int DealsStarted() const { return dealsStarted_; }

    // Kills a deal-start routine still running, so two deals never run at once.
    void CancelDealStart();
    // The new deal after the layout switch: the per-deal state reset, the cards gathered from the
    // pool (recreated when some are gone), reset, ordered, and the deal-start routine started.
    void DealNew();
    // The table of the deal being left: slides stopped, every pile emptied, the undo cleared.
    void ClearTable();

    void ResetCard();
    void ChooseMode();
    void DataUI();

    // Whether the deal-start routine (0.3 s before the cards go out) is still running.
    bool IsDealStarting() const { return dealStart_.IsRunning(); }

    // The deal order for a deal-file card list: element k is the card whose number is order[k].
    static std::vector<CardBehaviour*> GetRanDomListCard(const std::vector<CardBehaviour*>& cards,
                                                         const std::vector<int>& ListOder);
    // Deal-file order (tableau pile by pile, bottom to top, then the stock from its first card
    // turned) to the order the deal takes cards off the stock's end.
    static std::vector<int> DealOrderFromDeskCode(const std::vector<int>& deskCode);
    // Whether the numbers are each of 0..51 exactly once.
    static bool IsDeskCode(const std::vector<int>& deskCode);
    // The card number of a card: rank-major, suits in Clubs, Hearts, Diamonds, Spade order.
    static int CardNumber(const CardBehaviour* card);

private:
    engine::Routine StartSortAndDistrybute();
    engine::Routine PrepareInitGame();
    engine::Routine DistributeTheCards();
    engine::Routine StartTheGame();
    void InstatiateTheCard(Enums::CardPlayingEnums holder, CardBehaviour* cardFound,
                           engine::Transform* transformGet, int increase, int indexCardUnlock);
    void KillCardMotion();
    // Drops from every pile the card objects the pool no longer holds (destroyed behind the table's
    // back), so the reset that follows never reaches through a stale pointer.
    void ForgetCardsGoneFromPool();

    DealState& deal;
    std::vector<engine::RoutineHandle>& handle;
    std::vector<CardBehaviour*>& CardLocked;
    engine::Component& host_;
    EndOfDeal& endOfDeal_;
    engine::RoutineHandle dealStart_;
    int dealsStarted_ = 0;
};
