// The won and no-move notices shown in the message dialog.
#include "ui/EndOfDealNotices.h"

#include "core/CardBehaviour.h"
#include "core/HelperCardsManager.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/PoolSystem.h"
#include "core/ResultCardsManager.h"
#include "core/TableEvents.h"
#include "engine/AnalyticsSink.h"
#include "engine/GameObject.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/TimeSystem.h"
#include "progress/Contains.h"
#include "ui/MessagePopup.h"

// Call it once per table scene: each call adds another component, and each component's Awake
// connects its own pair of listeners, so a second one would show every notice twice.
void EndOfDealNotices::Install() {
    engine::GameObject::Create("EndOfDealNotices")->AddComponent<EndOfDealNotices>();
}

void EndOfDealNotices::Awake() {
    connections_ += TableEvents::Listen(&TableEvents::won, [](int score, int moves, const std::string& time) {
        ShowWin(score, moves, time);
    });
    connections_ += TableEvents::Listen(&TableEvents::noMove, [] { ShowNoMove(); });
}

void EndOfDealNotices::CloseForNewDeal() {
    // The flag is set only by ShowWin and ShowNoMove, so when neither has put up a notice, a
    // message of another kind is left alone.
    if (!shown_) return;
    shown_ = false;
    MessagePopup* popup = MessagePopup::Current();
    if (!popup || !popup->IsOpen()) return;
    // This has to come before the hide: the exit of a dialog ends by running whatever close action
    // is still set.
    popup->RemoveAction();
    popup->OnHidePopup();
}

void EndOfDealNotices::WinNow() {
    GameManager* manager = GameManager::Instance();
    GamePlay* play = GamePlay::Instance();
    PoolSystem* pool = PoolSystem::Instance();
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    ResultCardsManager* foundations = ResultCardsManager::Instance();
    HidenCardsManager* stock = HidenCardsManager::Instance();
    // Everything is looked up and checked before the first change, so a missing manager or a game
    // that isn't ready leaves the deal untouched.
    if (!manager || !play || !pool || !tableau || !foundations || !stock || !manager->IsGameReady()) return;
    if (HelperCardsManager* helper = HelperCardsManager::Instance()) helper->CompleteRunningMoves();
    // The piles and the stock lists are emptied first, because the loop below puts every card on a
    // foundation and a card must not stay listed in its old place as well.
    tableau->ResetPlayingCard();
    foundations->ResetResultCard();
    stock->cardsUsingLock.clear();
    stock->cardUsingUnlock.clear();
    // The pool is in card-number order: rank-major, so each suit goes up ace first.
    for (CardBehaviour* card : pool->GetAllCards()) {
        if (!card || !card->GetDataCard()) continue;
        card->UpdateStateCard(Enums::CardBoard::CardUse);
        card->UnlockCard(true);
        // Card types count from 1 and foundations from 0, so type 1 goes to foundation 0.
        const int suit = static_cast<int>(card->GetDataCard()->GetCardType()) - 1;
        foundations->UpdateNewCardToHolder(card, ResultCardsManager::FoundationAt(suit));
    }
    play->ResortCards();
    play->DoCheckWiningCondition();
}

std::string EndOfDealNotices::WinText(int score, int moves, const std::string& time) {
    return "Score <b>" + std::to_string(score) + "</b>\nMoves <b>" + std::to_string(moves) +
           "</b>\nTime <b>" + time + "</b>";
}

// The score is worked out, stored and announced before the dialog is looked up, so the HUD is
// right even when there is no dialog to show. Without a clock the time counts as 0.
void EndOfDealNotices::ShowWin(int score, int moves, const std::string& time) {
    // The score shown carries the time bonus, and is kept unless Vegas scores add up.
    const TimeSystem* clock = TimeSystem::Instance();
    const int shown = GamePlay::GetWinScore(score, clock ? clock->GetTotalTimeInt() : 0);
    if (!Contains::IsvegasCumulative()) Contains::Score = shown;
    // The HUD shows the final score with the notice, not a frame later.
    TableEvents::Raise(&TableEvents::scoreShown);
    const std::string shownTime = Contains::IsTimeMode() ? time : "00:00";
    MessagePopup* popup = MessagePopup::Current();
    if (!popup) return;
    shown_ = true;
    popup->OnShowMessage(
        1, "You won!", WinText(shown, moves, shownTime),
        [] {
            // The managers are looked up when the button is pressed, not when the notice opens,
            // and the action does nothing if either has gone. Both state fields are set before
            // RetartAllgame so that they are in place when it runs.
            GameManager* manager = GameManager::Instance();
            GamePlay* play = GamePlay::Instance();
            if (!manager || !play) return;
            play->start_game_btn = Enums::StartBtnGame::new_deal;
            manager->stateGame = Enums::StateGame::ReStart;
            play->RetartAllgame();
        },
        kNewDeal, true);
}

// The event is logged before the dialog is looked up, so it counts even when no notice can be
// shown. The close action is null: closing the notice only returns the player to the deal.
void EndOfDealNotices::ShowNoMove() {
    engine::AnalyticsSink::Instance().Log("display_nomove_scrn");
    MessagePopup* popup = MessagePopup::Current();
    if (!popup) return;
    shown_ = true;
    popup->OnShowMessage(2, "No more moves",
                         "There is no move left on the table.\nUndo a move, or start a new deal.", nullptr,
                         "OK", true);
}
