// The game controller: wires its systems to the table's hub, starts and restarts deals through
// the dealer, kills the deal's routines, and switches the table's layout.
#include "flow/GamePlay.h"

#include <algorithm>

#include "core/CardBehaviour.h"
#include "core/HelperCardsManager.h"
#include "core/HidenCardsManager.h"
#include "core/HostedAnalytic.h"
#include "core/PlayingCardsManager.h"
#include "core/PoolSystem.h"
#include "core/ResultCardsManager.h"
#include "core/TableEvents.h"
#include "core/TableRespread.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "flow/GameManager.h"
#include "flow/Helper.h"
#include "progress/Contains.h"

namespace {

constexpr const char* kResortKey = "ResortCards";

}  // namespace

void GamePlay::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    start_game_btn = Enums::StartBtnGame::other;
    ConnectTable();
}

void GamePlay::OnDestroy() {
    if (IsInstance()) {
        connections_.Clear();
        endOfDeal.Disconnect();
        hints.Disconnect();
    }
    UninstallQueries();
    Singleton::OnDestroy();
}

GamePlay::~GamePlay() {
    // Torn down without its destruction callback (an App ending): the hub must not keep answers
    // that are gone.
    UninstallQueries();
}

void GamePlay::UninstallQueries() {
    if (TableEvents* hub = TableEvents::Instance())
        if (hub->InstalledQueries() == &queries_) hub->SetQueries(nullptr);
}

void GamePlay::ConnectTable() {
    TableEvents* hub = TableEvents::Instance();
    if (!hub) return;
    hub->SetQueries(&queries_);
    connections_ += hub->moveCounted.Connect([] { ++Contains::Moves; });
    connections_ += hub->scored.Connect([](int delta) { Helper::UpdateScore(delta); });
    connections_ += hub->firstTouch.Connect([this] { LogTapCard(); });
    connections_ += hub->relayoutRequested.Connect([this] { ResortCards(); });
    connections_ +=
        hub->routineStarted.Connect([this](engine::RoutineHandle routine) { handle.push_back(routine); });
    connections_ += hub->newDealRequested.Connect([this] {
        start_game_btn = Enums::StartBtnGame::new_deal;
        RetartAllgame();
    });
    connections_ += hub->cardLocked.Connect([this](CardBehaviour& card) { UpdatedLockedCard(&card); });
    connections_ += hub->cardUnlocked.Connect([this](CardBehaviour& card) { UpdateUnlockedCard(&card); });
    endOfDeal.Connect(*hub);
    hints.Connect(*hub);
}

void GamePlay::Start() {
    HostedAnalytic::LogOneTimeDevice(EventName::EVName::display_first_main_scrn);
    HostedAnalytic::LogOneTimeOpen(EventName::EVName::display_main_scrn);
    // Every part of the table has connected by now: name the features nobody listens for.
    if (TableEvents* hub = TableEvents::Instance()) hub->WarnUnconnected();
    StartGamePlay();
}

void GamePlay::StartGamePlay() {
    CardBack = Contains::CardBackID();
    CardFace = Contains::CardFaceID();
    InitGamenewDeal();
}

void GamePlay::InitGamenewDeal() {
    // A deal asked for while an earlier one is still starting replaces it: the earlier routine
    // never reaches its deal, so two deals never run at once.
    dealer.CancelDealStart();
    StopAllCoroutine();

    if (engine::Screen::width() < engine::Screen::height())
        UpdatePortrait();
    else
        UpdateLandscape();
    dealer.DealNew();
}

void GamePlay::RetartAllgame() {
    TableEvents::Raise(&TableEvents::dealLeft);
    StopAllCoroutine();
    dealer.ClearTable();
    InitGamenewDeal();
}

void GamePlay::OnNewLevelDeal() {
    Contains::SetIsvegasCumulative(false);
    if (GameManager* manager = GameManager::Instance()) {
        manager->ModeGamePlay = Enums::ModePlay::Level;
        manager->stateGame = Enums::StateGame::ReStart;
    }
    start_game_btn = Enums::StartBtnGame::mode_button;
    RetartAllgame();
}

void GamePlay::StopAllCoroutine() {
    for (const engine::RoutineHandle& h : handle) h.Kill();
    handle.clear();
}

void GamePlay::ResortCards() {
    // Every card at its slot at once; moves still sliding land first (their runs handed over)
    // and the cards on their way fly on to their new slots.
    TableRespread::Respread();
    DisableHintGame();
}

void GamePlay::UpdatePortrait() {
    ApplyLayout(true);
}
void GamePlay::UpdateLandscape() {
    engine::Log::Info("update landscape");
    ApplyLayout(false);
}

void GamePlay::ApplyLayout(bool portrait) {
    ScaleOverlayCanvases(portrait);
    if (PoolSystem* pool = PoolSystem::Instance())
        for (CardBehaviour* card : pool->GetAllCards())
            if (card) engine::Tweens::Complete(&card->transform(), true);
    const bool right = Contains::IsRightHanded();
    engine::GameObject* roots[4] = {PortraitLeftTransform, PortraitRightTransform, LandscapeLeftTransform,
                                    LandscapeRightTransform};
    const int chosen = (portrait ? 0 : 2) + (right ? 1 : 0);
    for (int i = 0; i < 4; ++i)
        if (roots[i]) roots[i]->SetActive(i == chosen);
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    ResultCardsManager* foundations = ResultCardsManager::Instance();
    HidenCardsManager* stock = HidenCardsManager::Instance();
    if (portrait && right) {
        if (tableau) tableau->UpdatePortraitRight();
        if (foundations) foundations->UpdatePortraitOnRight();
        if (stock) stock->UpdatePortraitOnRight();
    } else if (portrait) {
        if (tableau) tableau->UpdatePortraitLeft();
        if (foundations) foundations->UpdatePortraitOnLeft();
        if (stock) stock->UpdatePortraitOnLeft();
    } else if (right) {
        if (tableau) tableau->UpdateLandscapeRight();
        if (foundations) foundations->UpdateLandscapeOnRight();
        if (stock) stock->UpdateLandscapeOnRight();
    } else {
        if (tableau) tableau->UpdateLandscapeLeft();
        if (foundations) foundations->UpdateLandscapeOnLeft();
        if (stock) stock->UpdateLandscapeOnLeft();
    }
    UpdateShowCardSpot();
    CancelInvoke(kResortKey);
    Invoke(kResortKey, engine::Time::deltaTime(), [this] { ResortCards(); });
}

void GamePlay::ScaleOverlayCanvases(bool portrait) {
    const engine::Vec2 reference = portrait ? engine::Vec2{1080, 1920} : engine::Vec2{1920, 1080};
    for (engine::ui::Canvas* canvas : {cvPopup, cvHint, cvdailyAnim})
        if (canvas) {
            canvas->SetReferenceResolution(reference);
            canvas->SetMatchWidthOrHeight(portrait ? 0.0f : 1.0f);
        }
    // The hint layer of the shorter landscape screens (shape classes 3 and 4) follows the width.
    const PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    if (!portrait && cvHint && tableau && (tableau->ratio == 3 || tableau->ratio == 4) &&
        !tableau->isPortrait)
        cvHint->SetMatchWidthOrHeight(0);
}

void GamePlay::UpdateShowCardSpot() {
    if (PlayingCardsManager* tableau = PlayingCardsManager::Instance()) tableau->UpdateShowCardSpot();
    if (ResultCardsManager* foundations = ResultCardsManager::Instance()) foundations->UpdateShowCardSpot();
}

void GamePlay::UpdatedLockedCard(CardBehaviour* card) {
    if (std::find(CardLocked.begin(), CardLocked.end(), card) == CardLocked.end()) CardLocked.push_back(card);
}

void GamePlay::UpdateUnlockedCard(CardBehaviour* card) {
    CardLocked.erase(std::remove(CardLocked.begin(), CardLocked.end(), card), CardLocked.end());
}

void GamePlay::LogTapCard() {
    // Every touch of a card reports here; only the deal's first one is an event.
    if (deal.isTapCard) return;
    deal.isTapCard = true;
    HostedAnalytic::LogEvent(EventName::EVName::tap_game_card);
    Tap_first_card();
}

void GamePlay::Tap_first_card() {
    if (deal.isOnedeal) return;
    deal.isOnedeal = true;
    HostedAnalytic::LogEvent(EventName::EVName::tap_first_card);
    HostedAnalytic::LogOneTimeDevice(EventName::EVName::tap_first_move_card);
}
