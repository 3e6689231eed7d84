// The end of deal: the win check after every change of the table, the autocomplete button and
// the collection run it starts, the win by hand, the hand-over to the win presentation, the
// no-move check and its notice, the win-rate bookkeeping of winning deals, and the rising
// foundation sound with its variant during the collection run.
#include "flow/EndOfDeal.h"

#include <algorithm>
#include <memory>

#include "core/CardBehaviour.h"
#include "core/HelperCardsManager.h"
#include "core/HidenCardsManager.h"
#include "core/HostedAnalytic.h"
#include "core/PlayingCardsManager.h"
#include "core/ResultCardsManager.h"
#include "core/ScoreRules.h"
#include "core/TableEvents.h"
#include "core/TablePiles.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "flow/AutoHint.h"
#include "flow/GameManager.h"
#include "flow/HintCardsManager.h"
#include "flow/HintSearch.h"
#include "flow/HintSystem.h"
#include "flow/TimeSystem.h"
#include "progress/Contains.h"

namespace {

// These waits, in seconds, set the pace of the collection run: after the last card, after a
// tableau card, and after a stock step.
constexpr float kWinEndWait = 0.5f;
constexpr float kTableauStepWait = 0.1f;
constexpr float kStockStepWait = 0.08f;
// Foundation landings closer together than this climb the scale.
constexpr float kSoundRunSeconds = 5.0f;
// The rising sound climbs to this step and then stays on it.
constexpr int kMaxSoundStep = 10;

using table::Stock;
using table::Tableau;

// Hard is the three-card draw. Without a game manager the rules of the one-card draw apply.
bool IsThreeCard() {
    return GameManager::Instance() && GameManager::Instance()->ModeDificult == Enums::DificultMode::Hard;
}
Enums::ModePlay Mode() {
    return GameManager::Instance() ? GameManager::Instance()->ModeGamePlay : Enums::ModePlay::RandomMode;
}

}  // namespace

EndOfDeal::EndOfDeal(engine::Component& host, DealState& deal, std::vector<engine::RoutineHandle>& handle,
                     const std::vector<CardBehaviour*>& CardLocked, WinRateBook& winRate, HintSystem& hints)
    : deal(deal), handle(handle), CardLocked(CardLocked), winRate(winRate), host_(host), hints_(hints) {}

// The handlers capture this object, so the connections must be cleared before it goes away.
void EndOfDeal::Connect(TableEvents& hub) {
    connections_ += hub.winCheck.Connect([this] { DoCheckWiningCondition(); });
    connections_ += hub.noMoveCheck.Connect([this] { CheckIsConditionLose(); });
    connections_ += hub.foundationLanded.Connect(
        [this] { TableEvents::Raise(&TableEvents::soundRequested, FoundationLandingSound()); });
    // Passing through the deck already makes the deal count in the statistics, without waiting for
    // its end. Later passes add nothing there, because AddDealOnStatictic counts a deal once.
    connections_ += hub.deckPassed.Connect([this] {
        if (deal.isSolutionShown) return;
        AddDealOnStatictic();
        winRate.SetstateAddWin();
        winRate.isFinish1Deal = true;
    });
}

void EndOfDeal::MarkSolutionShown() {
    deal.isSolutionShown = true;
    // Closes the win-rate entry now, so the AddWinRate call in WinBookkeeping has nothing to add
    // when the shown line reaches its win.
    winRate.addwinrateState = 0;
}

void EndOfDeal::Disconnect() {
    connections_.Clear();
}

// In the one-card draw it is enough that no card lies face down. The three-card draw also needs an
// empty stock, since its cards cannot be reached one by one. A missing stock counts as empty.
bool EndOfDeal::IsUnlockedAllCards() const {
    if (!CardLocked.empty()) return false;
    if (!IsThreeCard()) return true;
    return !(Stock() && Stock()->IsExistAnyCards());
}

bool EndOfDeal::IsAutocompleteShown() const {
    return btnAutocomplete && btnAutocomplete->activeSelf();
}

void EndOfDeal::HideAutocomplete() {
    if (btnAutocomplete) btnAutocomplete->SetActive(false);
}

void EndOfDeal::ProcessButtonAutoComplete() {
    if (!Contains::IsAutoComplete()) {
        HideAutocomplete();
        return;
    }
    // Logged only when the button goes from hidden to shown, so the check has to come before
    // SetActive.
    if (!IsAutocompleteShown()) HostedAnalytic::LogEvent(EventName::EVName::display_auto_scrn);
    if (btnAutocomplete) btnAutocomplete->SetActive(true);
}

void EndOfDeal::CheckHideAutoComplete() {
    HideAutocomplete();
    PlayingCardsManager* tableau = Tableau();
    const bool allUp = IsUnlockedAllCards();
    // A tableau that is missing or empty counts as open.
    const bool tableauOpen = !tableau || !tableau->IsHaveCards() || tableau->AllcardUnlock();
    // The three-card draw offers the button only when allUp holds; the one-card draw also accepts
    // an open tableau. With three-card draw, an open tableau and 3 cards left in the stock, allUp
    // is false and the button stays hidden.
    if ((!IsThreeCard() || allUp) && (allUp || tableauOpen)) ProcessButtonAutoComplete();
}

void EndOfDeal::OnButtonAutocompleteClick() {
    // A second press in the same deal does nothing, because isAutocomplete stays set until
    // StartNew clears it.
    if (deal.isAutocomplete || !GameManager::Instance() || !GameManager::Instance()->IsGameReady()) return;
    // Slides still running land first, so the run starts from a settled table.
    if (HelperCardsManager* helper = HelperCardsManager::Instance()) helper->CompleteRunningMoves();
    // Set before the check below, which reads it to choose the collection run over merely showing
    // the button.
    deal.isAutocomplete = true;
    DoCheckWiningCondition();
    if (!deal.istrackAuto) {
        deal.istrackAuto = true;
        HostedAnalytic::LogEvent(EventName::EVName::tap_auto_button);
    }
}

// Called after table changes and by the autocomplete button. It ends in one of three ways: nothing
// more than showing the button, a win by hand, or the start of DoWining.
void EndOfDeal::DoCheckWiningCondition() {
    GameManager* manager = GameManager::Instance();
    PlayingCardsManager* tableau = Tableau();
    HidenCardsManager* stock = Stock();
    // A game that has ended is left alone, so a late check cannot book the same win again.
    if (!manager || !tableau || !stock || manager->IsGameEnd()) return;
    hints_.DisableHintGame();
    HideAutocomplete();
    const bool allUp = IsUnlockedAllCards();
    if (IsThreeCard() && !allUp) return;
    if (allUp) {
        ProcessButtonAutoComplete();
        if (!deal.isAutocomplete) {
            // A win by hand needs both the tableau and the stock empty. With an empty tableau and
            // 2 cards in the stock, the button is shown and the deal goes on.
            if (tableau->IsHaveCards()) return;
            ProcessButtonAutoComplete();
            if (stock->IsExistAnyCards()) return;
            // Every card lies on a foundation: won by hand.
            WinBookkeeping();
            ShowWinAnim();
            return;
        }
    } else {
        // Reached in the one-card draw while CardLocked still has entries: the tableau itself
        // decides whether the button may appear.
        if (tableau->IsHaveCards() && !tableau->AllcardUnlock()) return;
        ProcessButtonAutoComplete();
        if (!deal.isAutocomplete) return;
    }
    // A run still going is stopped first, so two runs never collect from the same piles. The new
    // one joins handle so that a restart can kill it.
    winingHandle.Kill();
    winingHandle = host_.StartCoroutine(DoWining());
    handle.push_back(winingHandle);
}

// Closes the deal for the player before anything is shown. In an autocomplete win it runs before
// the cards are collected, so the moves and score logged are those at the start of the run.
void EndOfDeal::WinBookkeeping() {
    ++deal.countWin;
    hints_.DisableHintGame();
    // DataUI lifts this stop, and DealNew gives back the table's buttons, when the next deal
    // starts.
    if (AutoHint* idle = AutoHint::Instance()) idle->stopAutohint = true;
    deal.IsCanInterac = false;
    // A shown deal's win-rate entry was closed when the show began: this adds nothing then.
    AddWinRate(deal.isHaveNoMove ? Enums::Streak::draw : Enums::Streak::win);
    HideAutocomplete();
    if (GameManager* manager = GameManager::Instance()) manager->stateGame = Enums::StateGame::GameOver;
    engine::Log::Info("[Game Play] deal won in " + std::to_string(Contains::Moves) + " moves, score " +
                      std::to_string(Contains::Score));
}

engine::Routine EndOfDeal::DoWining() {
    WinBookkeeping();
    // Switches FoundationLandingSound to its collection variant until the run is over.
    deal.isDowwinning = true;
    deal.isPlaycardsuft = false;
    PlayingCardsManager* tableau = Tableau();
    HidenCardsManager* stock = Stock();
    // The tableau goes first, and after every card it gives up it is tried again; the stock gets a
    // step only when the tableau has nothing to give. The loop ends when both are empty.
    while (tableau && stock) {
        if (!tableau->IsHaveCards() && !stock->IsExistAnyCards()) {
            co_await engine::WaitSeconds(kWinEndWait);
            break;
        }
        if (tableau->CollectCardsToResultHolder()) {
            co_await engine::WaitSeconds(kTableauStepWait);
            continue;
        }
        // Gives up a frame even when nothing could be collected, so a pass without progress cannot
        // hold up the game.
        co_await engine::NextFrame();
        // The stock side: the top waste card to a foundation, or a turn of the stock (with its
        // recycles) while a stock or waste card could still follow a foundation.
        if (stock->CollectCardsToResultHolder())
            co_await engine::WaitSeconds(kStockStepWait);
        else
            co_await engine::NextFrame();
    }
    // Cleared before the win is presented, so later foundation sounds follow the normal rule
    // again.
    deal.isDowwinning = false;
    ShowWinAnim();
    co_await engine::NextFrame();
}

void EndOfDeal::ShowWinAnim() {
    if (HintCardsManager* display = HintCardsManager::Instance()) display->DisableHint();
    if (Contains::IsWinAnimation()) {
        TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::you_won);
        TableEvents* hub = TableEvents::Instance();
        // The popup normally follows from the animation's callback. With no listener nobody would
        // call it, so in that case the popup is opened directly below.
        if (hub && hub->winAnimationRequested.HasListeners()) {
            hub->hudShown.Emit(false);
            // The animation may end after the table has gone; the popup follows only while it lives.
            hub->winAnimationRequested.Emit([this, alive = std::weak_ptr<bool>(alive_)] {
                if (alive.lock()) ShowWinPopup();
            });
            return;
        }
    }
    TableEvents::Raise(&TableEvents::hudShown, true);
    ShowWinPopup();
}

void EndOfDeal::ShowWinPopup() {
    TableEvents::Raise(&TableEvents::hudShown, true);
    // A daily deal goes through the day's reward first (the calendar plays it when the day was
    // not yet solved).
    TableEvents* hub = TableEvents::Instance();
    // The same listener check keeps the win from getting stuck waiting for a reward nobody plays.
    // A deal whose solution was shown skips the reward.
    if (Mode() == Enums::ModePlay::Daily && hub && hub->dailyRewardRequested.HasListeners() &&
        !deal.isSolutionShown) {
        hub->dailyRewardRequested.Emit([this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.lock()) AfterFinish();
        });
        return;
    }
    AfterFinish();
}

void EndOfDeal::AfterFinish() {
    const TimeSystem* clock = TimeSystem::Instance();
    // Without a clock the win is reported with a time of zero.
    const std::string time = clock ? clock->GetTimeString() : TimeSystem::FormatTime(0, 0, 0);
    TableEvents::Raise(&TableEvents::won, Contains::Score, Contains::Moves, time);
}

int EndOfDeal::GetWinScore(int score, int totalSeconds) {
    return ScoreRules::WinScore(score, totalSeconds, Contains::IsTimeMode(),
                                Mode() == Enums::ModePlay::VegasMode);
}

void EndOfDeal::GetScoreCumulative() {
    // Returns nothing: it takes the stake off the current score, and does so again on each call.
    Contains::Score -= ScoreRules::kVegasStake;
}

void EndOfDeal::CheckIsConditionLose() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->IsGameReady() || !Contains::IsNomoveAlert()) return;
    // A line being shown leads to the win; no loss is told or recorded on the way.
    if (deal.isSolutionShown) return;
    // A check still pending is replaced, so several table changes in a row do not leave several
    // loss checks running.
    lostHandle.Kill();
    lostHandle = host_.StartCoroutine(DoLose());
    handle.push_back(lostHandle);
}

engine::Routine EndOfDeal::DoLose() {
    if (!IsCanotMove()) co_return;
    ++deal.countNomove;
    // Only winning mode remembers this. If the player still wins afterwards, WinBookkeeping books
    // a draw instead of a win.
    if (Mode() == Enums::ModePlay::WiningMode) deal.isHaveNoMove = true;
    TableEvents::Raise(&TableEvents::noMove);
    co_await engine::NextFrame();
}

// Asks the hint queries in turn and stops at the first sign that play can go on; locked cards or
// an empty space count as such a sign. Each query overwrites the shared hint list.
bool EndOfDeal::IsCanotMove() {
    // The answers stay with the hint system: the last query asked, as a hint press leaves it.
    HintList& hintCards = hints_.hintCards;
    hintCards = HintSearch::GetHintCardsTableau();
    if (!hintCards.empty()) return false;
    hintCards = HintSearch::GetHintCardsStock();
    if (!hintCards.empty() || HintSearch::IsHaveLockedCards() || HintSearch::IsHaveEmptySpace()) return false;
    hintCards = HintSearch::GetHintCardsFoundation();
    if (!hintCards.empty() || HintSearch::CheckStillhaveCardInUnlock()) return false;
    hintCards = HintSearch::GetHintTableOuNotUnlock();
    if (hintCards.empty()) return true;
    // The last query's hint counts as a way on only if it is new. If it points at the card already
    // in LastcardHint, the player is going round in circles and the deal is taken as stuck.
    if (hintCards.card() == deal.LastcardHint) {
        engine::Log::Info("<color=blue> hint loose ở đây</color>");
        return true;
    }
    return false;
}

void EndOfDeal::SetStreak() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // The result is written back because the bookkeeping may replace the mode passed in.
    manager->ModeGamePlay = winRate.SetStreak(manager->ModeGamePlay, Contains::Level());
}

void EndOfDeal::AddWinRate(Enums::Streak streak) {
    winRate.AddWinRate(streak, Mode(), Contains::Level());
}

void EndOfDeal::AddDealOnStatictic() {
    if (deal.isAddeal || deal.isSolutionShown) return;
    // Set before the event goes out, so a call made from a listener cannot count the deal twice.
    deal.isAddeal = true;
    // Vegas is category 2 whichever draw is set; otherwise three-card is 1 and one-card is 0.
    const int category = Mode() == Enums::ModePlay::VegasMode ? 2 : IsThreeCard() ? 1 : 0;
    TableEvents::Raise(&TableEvents::dealCounted, category);
}

// Landings at 100, 102 and 104 s give steps 0, 1 and 2, and one at 109 s starts over at 0. The gap
// is measured from the previous landing, not from the start of the run.
Enums::SoundIndex EndOfDeal::GetSoundIndexToFoundation() {
    const float now = engine::Time::time();
    if (now - deal.oldtime < kSoundRunSeconds)
        deal.curentsound = std::min(deal.curentsound + 1, kMaxSoundStep);
    else
        deal.curentsound = 0;
    deal.oldtime = now;
    if (deal.curentsound == 0) return Enums::SoundIndex::into_foundation;
    // Step 1 maps to into_foundation1 itself, so the numbered sounds must stay consecutive in the
    // enum.
    return static_cast<Enums::SoundIndex>(static_cast<int>(Enums::SoundIndex::into_foundation1) +
                                          deal.curentsound - 1);
}

// Maps a given step without touching the running one. Steps above 10 get into_foundation11, which
// the running sound never reaches.
Enums::SoundIndex EndOfDeal::GetSoundIndex(int id) {
    if (id <= 0) return Enums::SoundIndex::into_foundation;
    if (id > kMaxSoundStep) return Enums::SoundIndex::into_foundation11;
    return static_cast<Enums::SoundIndex>(static_cast<int>(Enums::SoundIndex::into_foundation1) + id - 1);
}

// During the collection run the sound depends on how many cards remain. With 10 or more it rises
// as usual; the first landing counted at 9 to 7 plays card_surf, and everything after it is
// silent. A run that starts with 5 left never plays the surf and keeps the rising sound.
Enums::SoundIndex EndOfDeal::FoundationLandingSound() {
    if (!deal.isDowwinning) return GetSoundIndexToFoundation();
    const int n = GetNumberCardAutoComplete();
    if (n >= 10) {
        deal.isPlaycardsuft = false;
        return GetSoundIndexToFoundation();
    }
    if (n >= 7) {
        if (deal.isPlaycardsuft) return Enums::SoundIndex::None;
        deal.isPlaycardsuft = true;
        return Enums::SoundIndex::card_surf;
    }
    return deal.isPlaycardsuft ? Enums::SoundIndex::None : GetSoundIndexToFoundation();
}

// Counts the cards not yet on a foundation; a missing tableau or stock adds nothing.
int EndOfDeal::GetNumberCardAutoComplete() const {
    int n = 0;
    if (PlayingCardsManager* tableau = PlayingCardsManager::Instance()) n += tableau->GetRemainCard();
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) n += stock->GetRemainCard();
    return n;
}
