// The handlers behind the table screen's buttons.
#include "ui/TouchEventSystem.h"

#include "core/CardBehaviour.h"
#include "core/HidenCardsManager.h"
#include "core/HostedAnalytic.h"
#include "core/PoolSystem.h"
#include "core/TableEvents.h"
#include "engine/AppServices.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "flow/AutoHint.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/TimeSystem.h"
#include "flow/UndoSystem.h"
#include "progress/Contains.h"

namespace {

// False as well when there is no GameManager. Play, hint, undo and the stock check this; themes
// and the leaderboard check IsCanInterac instead.
bool IsPlaying() {
    return GameManager::Instance() && GameManager::Instance()->IsGameReady();
}

void ResumeClock() {
    if (TimeSystem* clock = TimeSystem::Instance()) clock->SetRunTime();
}

// Needs both the manager and the play object; with either absent nothing is changed. Mode and
// state are set first so that they are in place when RetartAllgame runs.
void Restart(Enums::ModePlay mode) {
    GameManager* manager = GameManager::Instance();
    GamePlay* play = GamePlay::Instance();
    if (!manager || !play) return;
    manager->ModeGamePlay = mode;
    manager->stateGame = Enums::StateGame::ReStart;
    play->RetartAllgame();
}

}  // namespace

// Outside a running deal the tap is dropped before anything is logged.
void TouchEventSystem::TouchPlayButton() {
    if (!IsPlaying()) return;
    ShowPlayButton();
    HostedAnalytic::LogOneTimeDevice(EventName::EVName::tap_first_play_btn);
    HostedAnalytic::LogEvent(EventName::EVName::tap_play_main_btn);
}

// Opens the dialog without the deal check and the analytics of TouchPlayButton, for callers that
// are not the button.
void TouchEventSystem::ShowPlayButton() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::pop_up_open);
    // The close action looks the instance up when it runs instead of capturing this, so a dialog
    // that closes after this object is gone does nothing.
    playDialogRequested.Emit([] {
        if (TouchEventSystem* touch = Instance()) touch->StartDealEndGame();
    });
}

void TouchEventSystem::ClosePlayButton() {
    playDialogHidden.Emit();
}

bool TouchEventSystem::IsShowingPlay() const {
    return dialogState && dialogState->IsShowingPlay();
}

// Outside a deal no hint is counted or shown, but the first-tap event is still logged.
void TouchEventSystem::TouchHintGame() {
    if (IsPlaying()) {
        ++hintCount;
        if (AutoHint* idle = AutoHint::Instance()) idle->autohint = false;
        if (GamePlay* play = GamePlay::Instance()) play->ShowHintGame();
    }
    HostedAnalytic::LogOneTimeDevice(EventName::EVName::tap_first_hint_btn);
}

void TouchEventSystem::TouchUndo() {
    // Two conditions: a deal in play and undo being available. If either fails there is no sound,
    // no undo and no event.
    if (!IsPlaying() || !Contains::IsUndo()) return;
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Press);
    // The hint goes first, because UndoState is about to change the table it was shown for.
    if (GamePlay* play = GamePlay::Instance()) play->DisableHintGame();
    if (UndoSystem* undo = UndoSystem::Instance()) undo->UndoState();
    HostedAnalytic::LogOneTimeDevice(EventName::EVName::tap_first_undo_btn);
}

void TouchEventSystem::TouchShowHintCards() {
    // Comes before the deal check, so any tap on the stock restarts the idle hint's wait.
    if (AutoHint* idle = AutoHint::Instance()) idle->ResetTime();
    if (!IsPlaying()) return;
    TableEvents::Raise(&TableEvents::clockStart);
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::into_talon);
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) stock->DoShowingLockedCards();
}

void TouchEventSystem::TouchThemeButton() {
    // Logged before the checks below, so refused taps count too; ShowLeaderBoard logs after its
    // check.
    HostedAnalytic::LogOneTimeDevice(EventName::EVName::tap_first_themes_btn);
    HostedAnalytic::LogEvent(EventName::EVName::tap_themes_btn);
    GamePlay* play = GamePlay::Instance();
    if (!play || !play->deal.IsCanInterac || isShowTheme) return;
    // Blocks a second request until CloseTheme or CallThemClose clears it. Set before the signal,
    // so a listener that closes at once is not overruled by a late true.
    isShowTheme = true;
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::pop_up_open);
    themeDialogRequested.Emit([] {
        if (TouchEventSystem* touch = Instance()) touch->CloseTheme();
    });
}

// Asks the dialog to go and clears the flag; CloseTheme just clears the flag, for a dialog that is
// already closing by itself.
void TouchEventSystem::CallThemClose() {
    themeDialogHidden.Emit();
    isShowTheme = false;
}

void TouchEventSystem::TouchSetting() {
    HostedAnalytic::LogOneTimeDevice(EventName::EVName::tap_first_setting_btn);
    HostedAnalytic::LogEvent(EventName::EVName::tap_setting_btn);
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::pop_up_open);
    settingRequested.Emit();
}

void TouchEventSystem::ShowLeaderBoard(const std::string& type) {
    GamePlay* play = GamePlay::Instance();
    if (!play || !play->deal.IsCanInterac) return;
    HostedAnalytic::LogOneTimeDevice(EventName::EVName::tap_first_leaderboard_btn);
    HostedAnalytic::LogEvent(EventName::EVName::tap_leaderboard_main_btn);
    DisPlayLeaderBoard(type, nullptr);
}

// Online, the hide action is handed on to the dialog's listener. Offline, the notice is raised
// instead and the hide action is not run.
void TouchEventSystem::DisPlayLeaderBoard(const std::string& type, std::function<void()> _onHide) {
    if (engine::AppServices::InternetReachable()) {
        leaderBoardRequested.Emit(type, std::move(_onHide));
        return;
    }
    TableEvents::Raise(&TableEvents::messageRequested, 0, std::string("Notice!"),
                       std::string("This feature needs to connect to the internet!"), std::string("Close"),
                       true);
}

void TouchEventSystem::TouchLevelBtn() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::pop_up_open);
    levelMapRequested.Emit();
    HostedAnalytic::LogEvent(EventName::EVName::tap_maplevel_btn);
}

void TouchEventSystem::TouchDaiLyBtn() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::pop_up_open);
    missionsRequested.Emit();
    HostedAnalytic::LogEvent(EventName::EVName::tap_mission_btn);
}

void TouchEventSystem::StartDealEndGame() {
    const GameManager* manager = GameManager::Instance();
    // Without an installed dialogState the calendar counts as closed, so a finished deal is
    // replaced.
    const bool calendar = dialogState && dialogState->IsCalendarActive();
    if (manager && manager->IsGameEnd() && !calendar) Restart(Enums::ModePlay::WiningMode);
    // Outside the condition above, so closing the dialog in the middle of a deal also gets the
    // clock going.
    ResumeClock();
}

// Like StartDealEndGame, but it ignores the calendar and leaves the clock alone.
void TouchEventSystem::StartNewDealNomal() {
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->IsGameEnd()) Restart(Enums::ModePlay::WiningMode);
}

void TouchEventSystem::RefreshLayout() {
    themeLayoutRefreshed.Emit();
}

void TouchEventSystem::EnableGameObject(engine::GameObject* o) {
    if (o) o->SetActive(true);
}

void TouchEventSystem::DisableGameObject(engine::GameObject* o) {
    if (o) o->SetActive(false);
}

void TouchEventSystem::DoRemoveAllRetart() {
    // Stopped before the cards are collected, so no running step of the play goes on with a card
    // that is already back in the pool.
    if (GamePlay* play = GamePlay::Instance()) play->StopAllCoroutine();
    // The loading screen's hand-over arrives with the scene reload; the cards go back now.
    if (PoolSystem* pool = PoolSystem::Instance()) {
        // A copy of the list, so the loop does not depend on what ReturnToPool does to the pool's
        // own.
        const std::vector<CardBehaviour*> cards = pool->GetAllCards();
        for (CardBehaviour* card : cards) {
            if (!card) continue;
            pool->ReturnToPool(card);
            // The card is still used after its return, so ReturnToPool must leave the object
            // alive.
            card->UnlockCard(false);
        }
    }
}
