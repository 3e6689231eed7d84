// The game controller: the table scene's component that owns the deal's systems (the dealer, the
// end of deal, the hints), the deal record, the list of face-down cards and the deal's routines,
// and the table's layout switch (which anchors the piles use). It deals the first game when the
// table starts, and on request ends the deal in progress and deals a new one (RetartAllgame); its
// named operations forward to the systems. It answers the table's queries and listens on its hub
// for the moves, points, face changes and requests the table reports. One per table scene, next
// to GameManager.
#pragma once

#include <optional>
#include <vector>

#include "core/Enums.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Singleton.h"
#include "flow/DealState.h"
#include "flow/Dealer.h"
#include "flow/EndOfDeal.h"
#include "flow/GameQueries.h"
#include "flow/HintList.h"
#include "flow/HintSystem.h"
#include "flow/WinRateBook.h"

class CardBehaviour;

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Canvas;
}
}  // namespace engine

class GamePlay : public engine::Singleton<GamePlay> {
public:
    // Seconds between two dealt cards, and after each row.
    static constexpr float kDealInterval = Dealer::kDealInterval;

    // Cards face down in the tableau and the stock, each at most once.
    std::vector<CardBehaviour*> CardLocked;
    // The scheduled routines of the deal in progress; a restart kills them all.
    std::vector<engine::RoutineHandle> handle;
    Enums::StartBtnGame start_game_btn = Enums::StartBtnGame::other;
    int CardFace = 0;
    int CardBack = 0;
    // The deal in progress.
    DealState deal;

    // The win-rate bookkeeping of the winning mode.
    WinRateBook winRate;
    // The hint system, and its fields where their readers find them: the answer of the last
    // query asked, whether a hint is on screen, and what the last hint showed (its cards, or the
    // stock).
    HintSystem hints{deal, [this] { return IsUnlockedAllCards(); }};
    HintList& hintCards = hints.hintCards;
    bool& IsShowHint = hints.IsShowHint;
    HintList& lastHint = hints.lastHint;
    bool& lastHintStock = hints.lastHintStock;
    // The end of deal, and its fields where their readers find them: the autocomplete button
    // (hidden at each new deal) and the running win and no-move routines, at most one each.
    EndOfDeal endOfDeal{*this, deal, handle, CardLocked, winRate, hints};
    engine::GameObject*& btnAutocomplete = endOfDeal.btnAutocomplete;
    engine::RoutineHandle& winingHandle = endOfDeal.winingHandle;
    engine::RoutineHandle& lostHandle = endOfDeal.lostHandle;
    // The dealer, and its fields where their readers find them: the deal order, the replay of the
    // last deal, and a deal given by its 52 card numbers in deal-file order, used once by the next
    // deal in place of the mode's own source (the developer test deal; the driver deals so).
    Dealer dealer{*this, deal, handle, CardLocked, endOfDeal};
    std::vector<CardBehaviour*>& cardGet = dealer.cardGet;
    bool& isReplay = dealer.isReplay;
    std::optional<std::vector<int>>& testDeskCode = dealer.testDeskCode;

    // The four table layouts; exactly one is active.
    engine::GameObject* PortraitLeftTransform = nullptr;
    engine::GameObject* PortraitRightTransform = nullptr;
    engine::GameObject* LandscapeLeftTransform = nullptr;
    engine::GameObject* LandscapeRightTransform = nullptr;
    // The overlay canvases the layout switch scales (portrait 1080 x 1920 matched on the width,
    // landscape 1920 x 1080 matched on the height); any may be missing.
    engine::ui::Canvas* cvPopup = nullptr;
    engine::ui::Canvas* cvHint = nullptr;
    engine::ui::Canvas* cvdailyAnim = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ~GamePlay() override;

    void StartGamePlay();
    void InitGamenewDeal();
    void RetartAllgame();
    // The level map's deal: Vegas cumulative scoring off, the level mode, and the deal of the
    // chosen level ("LevelChoose") through the restart.
    void OnNewLevelDeal();
    void ResetCard() { dealer.ResetCard(); }
    void DataUI() { dealer.DataUI(); }
    void ChooseMode() { dealer.ChooseMode(); }
    void StopAllCoroutine();
    void ResortCards();
    void UpdatePortrait();
    void UpdateLandscape();
    void UpdateShowCardSpot();
    void UpdatedLockedCard(CardBehaviour* card);
    void UpdateUnlockedCard(CardBehaviour* card);

    // End of deal: the win and autocomplete check after every change of the table, the no-move
    // check, the win presentation and the win-rate bookkeeping.
    void DoCheckWiningCondition() { endOfDeal.DoCheckWiningCondition(); }
    bool IsUnlockedAllCards() const { return endOfDeal.IsUnlockedAllCards(); }
    void ProcessButtonAutoComplete() { endOfDeal.ProcessButtonAutoComplete(); }
    void CheckHideAutoComplete() { endOfDeal.CheckHideAutoComplete(); }
    void OnButtonAutocompleteClick() { endOfDeal.OnButtonAutocompleteClick(); }
    bool IsAutocompleteShown() const { return endOfDeal.IsAutocompleteShown(); }
    void CheckIsConditionLose() { endOfDeal.CheckIsConditionLose(); }
    bool IsCanotMove() { return endOfDeal.IsCanotMove(); }
    void ShowWinAnim() { endOfDeal.ShowWinAnim(); }
    void ShowWinPopup() { endOfDeal.ShowWinPopup(); }
    void AfterFinish() { endOfDeal.AfterFinish(); }
    void SetStreak() { endOfDeal.SetStreak(); }
    void AddWinRate(Enums::Streak streak) { endOfDeal.AddWinRate(streak); }
    void SetstateAddWin() { winRate.SetstateAddWin(); }
    void AddDealOnStatictic() { endOfDeal.AddDealOnStatictic(); }
    // The score a won deal shows: plus the time bonus in time mode outside Vegas.
    static int GetWinScore(int score, int totalSeconds) {
        return EndOfDeal::GetWinScore(score, totalSeconds);
    }
    // A cumulative Vegas deal pays its 52-point stake from the running score.
    static void GetScoreCumulative() { EndOfDeal::GetScoreCumulative(); }
    // The deal's first card touch: "tap_game_card", then the first-card events.
    void LogTapCard();
    void Tap_first_card();
    Enums::SoundIndex GetSoundIndexToFoundation() { return endOfDeal.GetSoundIndexToFoundation(); }
    static Enums::SoundIndex GetSoundIndex(int id) { return EndOfDeal::GetSoundIndex(id); }
    void ResetTimeSound() { deal.curentsound = 0; }
    // The sound of a card landing on a foundation, with the collection run's variant.
    Enums::SoundIndex FoundationLandingSound() { return endOfDeal.FoundationLandingSound(); }
    int GetNumberCardAutoComplete() const { return endOfDeal.GetNumberCardAutoComplete(); }

    // Hints.
    void ShowHintGame() { hints.ShowHintGame(); }
    void ShowAutoHint() { hints.ShowAutoHint(); }
    void DisableHintGame() { hints.DisableHintGame(); }

    // The deal order for a deal-file card list: element k is the card whose number is order[k].
    static std::vector<CardBehaviour*> GetRanDomListCard(const std::vector<CardBehaviour*>& cards,
                                                         const std::vector<int>& ListOder) {
        return Dealer::GetRanDomListCard(cards, ListOder);
    }
    // Deal-file order (tableau pile by pile, bottom to top, then the stock from its first card
    // turned) to the order the deal takes cards off the stock's end.
    static std::vector<int> DealOrderFromDeskCode(const std::vector<int>& deskCode) {
        return Dealer::DealOrderFromDeskCode(deskCode);
    }
    // Whether the numbers are each of 0..51 exactly once.
    static bool IsDeskCode(const std::vector<int>& deskCode) { return Dealer::IsDeskCode(deskCode); }
    // The card number of a card: rank-major, suits in Clubs, Hearts, Diamonds, Spade order.
    static int CardNumber(const CardBehaviour* card) { return Dealer::CardNumber(card); }

    // Whether the deal-start routine (0.3 s before the cards go out) is still running.
    bool IsDealStarting() const { return dealer.IsDealStarting(); }

private:
    void ApplyLayout(bool portrait);
    void ScaleOverlayCanvases(bool portrait);
    void ConnectTable();
    void UninstallQueries();

    // The table's answers while this controller lives, and its listeners on the table's hub.
    GameQueries queries_{&deal};
    engine::Connections connections_;
};
