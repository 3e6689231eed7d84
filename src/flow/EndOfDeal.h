// The end of deal: the win and autocomplete check after every change of the table, the
// autocomplete button and its collection run, the win presentation, the no-move check and its
// notice, the win-rate bookkeeping and the deal counted in the statistics, and the rising
// foundation sound (with its surf variant during the collection run). Owned by GamePlay; it takes
// the deal record and hears the table's settled checks, landings and deck passes on the hub.
#pragma once

#include <memory>
#include <vector>

#include "core/Enums.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "flow/DealState.h"
#include "flow/WinRateBook.h"

class CardBehaviour;
class HintSystem;
class TableEvents;

namespace engine {
class Component;
class GameObject;
}  // namespace engine

class EndOfDeal {
public:
    // The routines run on host and join handle (killed by a restart); CardLocked is the list of
    // face-down cards; the hint marks are cleared through hints.
    EndOfDeal(engine::Component& host, DealState& deal, std::vector<engine::RoutineHandle>& handle,
              const std::vector<CardBehaviour*>& CardLocked, WinRateBook& winRate, HintSystem& hints);

    // The autocomplete button; hidden at each new deal.
    engine::GameObject* btnAutocomplete = nullptr;
    // The running win and no-move routines, at most one each.
    engine::RoutineHandle winingHandle, lostHandle;

    // Listens for the win and no-move checks, the foundation landings and the deck passes.
    void Connect(TableEvents& hub);
    void Disconnect();

    // The game plays the winning line for the player from here on: the deal counts nowhere, and
    // a winning deal's open win-rate entry is closed without an outcome.
    void MarkSolutionShown();
    void DoCheckWiningCondition();
    bool IsUnlockedAllCards() const;
    void ProcessButtonAutoComplete();
    void CheckHideAutoComplete();
    void OnButtonAutocompleteClick();
    bool IsAutocompleteShown() const;
    void HideAutocomplete();
    void CheckIsConditionLose();
    bool IsCanotMove();
    void ShowWinAnim();
    void ShowWinPopup();
    void AfterFinish();
    void SetStreak();
    void AddWinRate(Enums::Streak streak);
    void AddDealOnStatictic();
    // The score a won deal shows: plus the time bonus in time mode outside Vegas.
    static int GetWinScore(int score, int totalSeconds);
    // A cumulative Vegas deal pays its 52-point stake from the running score.
    static void GetScoreCumulative();
    Enums::SoundIndex GetSoundIndexToFoundation();
    static Enums::SoundIndex GetSoundIndex(int id);
    // The sound of a card landing on a foundation, with the collection run's variant.
    Enums::SoundIndex FoundationLandingSound();
    int GetNumberCardAutoComplete() const;

private:
    void WinBookkeeping();
    engine::Routine DoWining();
    engine::Routine DoLose();

    DealState& deal;
    std::vector<engine::RoutineHandle>& handle;
    const std::vector<CardBehaviour*>& CardLocked;
    WinRateBook& winRate;
    engine::Component& host_;
    HintSystem& hints_;
    engine::Connections connections_;
    // Lets a win animation's end reach the popup only while this end of deal lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
