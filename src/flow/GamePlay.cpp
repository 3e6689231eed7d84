#include "flow/GamePlay.h"

#include <algorithm>
#include <climits>

#include "core/CardBehaviour.h"
#include "core/HelperCardsManager.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/PoolSystem.h"
#include "core/ResultCardsManager.h"
#include "core/ScoreRules.h"
#include "core/TableEvents.h"
#include "core/TableRespread.h"
#include "engine/AnalyticsSink.h"
#include "engine/AppServices.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "flow/AutoHint.h"
#include "flow/GameManager.h"
#include "flow/Helper.h"
#include "flow/TimeSystem.h"
#include "flow/UndoSystem.h"
#include "progress/Contains.h"

namespace {

constexpr const char* kResortKey = "ResortCards";
constexpr int kDeskCodeSize = 52;
constexpr int kTableauCards = 28;
// Where file positions 0..27 (pile by pile) go in the order the deal hands cards out (row by row).
constexpr int kSwapData[kTableauCards] = {0,  1, 7,  2,  8,  13, 3,  9, 14, 18, 4,  10, 15, 19,
                                          22, 5, 11, 16, 20, 23, 25, 6, 12, 17, 21, 24, 26, 27};

void SetState(Enums::StateGame state) {
    if (GameManager* manager = GameManager::Instance()) manager->stateGame = state;
}

}  // namespace

void GamePlay::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    start_game_btn = Enums::StartBtnGame::other;
    ConnectTable();
}

void GamePlay::OnDestroy() {
    if (IsInstance()) connections_.Clear();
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
    connections_ += hub->winCheck.Connect([this] { DoCheckWiningCondition(); });
    connections_ += hub->noMoveCheck.Connect([this] { CheckIsConditionLose(); });
    connections_ += hub->hintCleared.Connect([this] { DisableHintGame(); });
    connections_ += hub->firstTouch.Connect([this] { LogTapCard(); });
    connections_ += hub->idleHintDue.Connect([this] { ShowAutoHint(); });
    connections_ += hub->relayoutRequested.Connect([this] { ResortCards(); });
    connections_ +=
        hub->routineStarted.Connect([this](engine::RoutineHandle routine) { handle.push_back(routine); });
    connections_ += hub->newDealRequested.Connect([this] {
        start_game_btn = Enums::StartBtnGame::new_deal;
        RetartAllgame();
    });
    connections_ += hub->cardLocked.Connect([this](CardBehaviour& card) { UpdatedLockedCard(&card); });
    connections_ += hub->cardUnlocked.Connect([this](CardBehaviour& card) { UpdateUnlockedCard(&card); });
    ConnectEndOfDeal();
}

void GamePlay::Start() {
    if (!engine::Prefs::HasKey("display_first_main_scrn")) {
        engine::Prefs::SetInt("display_first_main_scrn", 1);
        engine::AnalyticsSink::Instance().Log("display_first_main_scrn");
    }
    engine::AnalyticsSink::Instance().Log("display_main_scrn");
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
    dealStart_.Kill();
    StopAllCoroutine();

    if (engine::Screen::width() < engine::Screen::height())
        UpdatePortrait();
    else
        UpdateLandscape();
    deal.LastcardHint = nullptr;
    GameManager* manager = GameManager::Instance();
    // The win-rate bookkeeping also turns an unset mode into the winning mode.
    SetStreak();

    deal.StartNew();
    deal.IsCanInterac = true;
    Contains::isShowmesageChangemode = false;

    SetState(Enums::StateGame::Waiting);
    HideAutocomplete();

    PoolSystem* pool = PoolSystem::Instance();
    if (pool && pool->GetNumberOfCards() < Contains::NumberCards && manager) {
        pool->ClearCards();
        manager->InitCards();
    }
    CardLocked.clear();
    cardGet.clear();
    if (pool)
        for (CardBehaviour* card : pool->GetAllCards())
            if (card) cardGet.push_back(card);
    if (cardGet.empty()) {
        engine::Log::Error("Can not play this game.");
        return;
    }
    ResetCard();
    ChooseMode();
    DataUI();
    TableEvents::Raise(&TableEvents::dealStarted);
    dealStart_ = StartCoroutine(StartSortAndDistrybute());
}

void GamePlay::RetartAllgame() {
    TableEvents::Raise(&TableEvents::dealLeft);
    StopAllCoroutine();
    KillCardMotion();
    ForgetCardsGoneFromPool();
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) stock->ReSetCards();
    if (PlayingCardsManager* tableau = PlayingCardsManager::Instance()) tableau->ResetPlayingCard();
    if (ResultCardsManager* foundations = ResultCardsManager::Instance()) foundations->ResetResultCard();
    if (UndoSystem* undo = UndoSystem::Instance()) undo->ResetUndo();
    cardGet.clear();
    InitGamenewDeal();
}

void GamePlay::KillCardMotion() {
    // Slides of the deal being left must not land their cards in the next one.
    if (PoolSystem* pool = PoolSystem::Instance())
        for (CardBehaviour* card : pool->GetAllCards())
            if (card) {
                engine::Tweens::Kill(&card->transform());
                card->IsDrag = false;
                card->parentHolder = nullptr;
            }
    if (HelperCardsManager* helper = HelperCardsManager::Instance()) helper->ForgetMoves();
}

void GamePlay::ForgetCardsGoneFromPool() {
    PoolSystem* pool = PoolSystem::Instance();
    if (!pool) return;
    const std::vector<CardBehaviour*>& live = pool->GetAllCards();
    auto keepLive = [&live](std::vector<CardBehaviour*>& pile) {
        pile.erase(std::remove_if(pile.begin(), pile.end(),
                                  [&live](CardBehaviour* card) {
                                      return std::find(live.begin(), live.end(), card) == live.end();
                                  }),
                   pile.end());
    };
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) {
        keepLive(stock->cardsUsingLock);
        keepLive(stock->cardUsingUnlock);
    }
    if (PlayingCardsManager* tableau = PlayingCardsManager::Instance())
        for (int h = 0; h < 7; ++h) keepLive(tableau->GetCardHolder(static_cast<Enums::CardPlayingEnums>(h)));
    if (ResultCardsManager* foundations = ResultCardsManager::Instance())
        for (auto* pile : {&foundations->holdTheCardsOne, &foundations->holdTheCardsTwo,
                           &foundations->holdTheCardsThree, &foundations->holdTheCardsFour})
            keepLive(*pile);
}

void GamePlay::ResetCard() {
    for (CardBehaviour* card : cardGet) {
        if (!card) {
            engine::Log::Warning("[Game Play] This Card Was Null");
            continue;
        }
        card->UnlockCard(false);
        card->UpdateStateCard(Enums::CardBoard::CardUse);
        card->gameObject()->SetActive(true);
        card->DisableOutline();
    }
}

void GamePlay::ChooseMode() {
    GameManager* manager = GameManager::Instance();
    const Enums::ModePlay mode = manager ? manager->ModeGamePlay : Enums::ModePlay::RandomMode;
    if (mode == Enums::ModePlay::VegasMode) {
        Contains::SetIsTimeMode(false);
    }
    Contains::Score = ScoreRules::DealStart(mode == Enums::ModePlay::VegasMode, Contains::IsvegasCumulative(),
                                            Contains::Score);

    std::vector<CardBehaviour*> pool = cardGet;
    std::sort(pool.begin(), pool.end(),
              [](const CardBehaviour* a, const CardBehaviour* b) { return CardNumber(a) < CardNumber(b); });
    if (testDeskCode && IsDeskCode(*testDeskCode)) {
        cardGet = GetRanDomListCard(pool, DealOrderFromDeskCode(*testDeskCode));
    } else if (isReplay && lastDealNumbers_.size() == pool.size()) {
        cardGet = GetRanDomListCard(pool, lastDealNumbers_);
    } else {
        // The prepared deal files of the winning, daily and level modes arrive with the deal
        // library; until then every mode falls back to the shuffle, as a failed load does.
        cardGet = Helper::SortRandom(cardGet);
    }
    testDeskCode.reset();
    isReplay = false;
    lastDealNumbers_.clear();
    for (const CardBehaviour* card : cardGet) lastDealNumbers_.push_back(CardNumber(card));
}

void GamePlay::DataUI() {
    Contains::Moves = 0;
    if (TimeSystem* clock = TimeSystem::Instance()) clock->ReSetTime();
    TableEvents::Raise(&TableEvents::hudReset);
    if (UndoSystem* undo = UndoSystem::Instance()) undo->ResetUndo();
    TableEvents::Raise(&TableEvents::scoreShown);
    if (AutoHint* idle = AutoHint::Instance()) idle->stopAutohint = false;
    const Enums::ModePlay mode =
        GameManager::Instance() ? GameManager::Instance()->ModeGamePlay : Enums::ModePlay::RandomMode;
    TableEvents::Raise(&TableEvents::leaderBoardIconsShown,
                       mode == Enums::ModePlay::WiningMode ||
                           (mode == Enums::ModePlay::Daily && engine::AppServices::InternetReachable()));
}

void GamePlay::StopAllCoroutine() {
    for (const engine::RoutineHandle& h : handle) h.Kill();
    handle.clear();
}

engine::Routine GamePlay::StartSortAndDistrybute() {
    HidenCardsManager* stock = HidenCardsManager::Instance();
    for (CardBehaviour* card : cardGet) card->gameObject()->SetActive(false);
    if (stock) {
        stock->ClearCardHideDent(cardGet);
        // The cards wait on the stock's place, so the deal slides them out from there.
        HidenCardsManager::SortCards(stock->cardsUsingLock, stock->TransformCardsHidden, 0,
                                     Enums::Direction::None, 0, false);
    }
    co_await engine::WaitSeconds(0.2f);
    for (CardBehaviour* card : cardGet) card->gameObject()->SetActive(true);
    co_await engine::WaitSeconds(0.1f);
    handle.push_back(StartCoroutine(PrepareInitGame()));
    // The clock starts again with the player's first card or stock action.
    if (TimeSystem* clock = TimeSystem::Instance()) clock->isStart = false;
    if (UndoSystem* undo = UndoSystem::Instance()) undo->ResetUndoCount();
    deal.countWin = deal.countNomove = 0;
}

engine::Routine GamePlay::PrepareInitGame() {
    co_await engine::WaitSeconds(0.1f);
    const engine::RoutineHandle distribute = StartCoroutine(DistributeTheCards());
    handle.push_back(distribute);
    co_await distribute;
    const engine::RoutineHandle start = StartCoroutine(StartTheGame());
    handle.push_back(start);
    co_await start;
    // A stored count at the top of int stays there rather than overflow.
    Contains::SetGamePlayTime(std::min(Contains::GamePlayTime(), INT_MAX - 1) + 1);
    co_await engine::WaitSeconds(0.1f);
    co_await engine::WaitSeconds(0.1f);
    engine::AnalyticsSink::Instance().Log("prepare_init_game_finish");
}

engine::Routine GamePlay::DistributeTheCards() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Deal);
    HidenCardsManager* stock = HidenCardsManager::Instance();
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    if (!stock || !tableau) co_return;
    for (int row = 0; row < PlayingCardsManager::kPiles; ++row) {
        for (int pile = row; pile < PlayingCardsManager::kPiles; ++pile) {
            CardBehaviour* card = stock->GetLastCardHolder();
            if (card)
                InstatiateTheCard(PlayingCardsManager::PileAt(pile), card,
                                  tableau->GetParrentOfCards(PlayingCardsManager::PileAt(pile)), row, pile);
            co_await engine::WaitSeconds(kDealInterval);
        }
        co_await engine::WaitSeconds(kDealInterval);
    }
    co_await engine::NextFrame();
    engine::AnalyticsSink::Instance().Log("distribute_the_cards");
}

void GamePlay::InstatiateTheCard(Enums::CardPlayingEnums holder, CardBehaviour* cardFound,
                                 engine::Transform* transformGet, int increase, int indexCardUnlock) {
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    HelperCardsManager* helper = HelperCardsManager::Instance();
    engine::Transform& t = cardFound->transform();
    if (helper && helper->GetTheTransformOfHolder()) {
        t.SetParent(helper->GetTheTransformOfHolder(), true);
        t.SetLocalScale(engine::Vec3::One());
    }
    t.SetAsLastSibling();
    const engine::Vec3 slot = tableau->GetLastPositionInHolder(holder);
    cardFound->targetPositionCards = slot;
    tableau->UpdateNewCardToHolder(cardFound, holder);
    cardFound->MovingToPosition(slot, false, [cardFound, transformGet] {
        if (!transformGet) return;
        cardFound->transform().SetParent(transformGet, true);
        cardFound->transform().SetLocalScale(engine::Vec3::One());
        cardFound->transform().SetAsLastSibling();
    });
    if (increase == indexCardUnlock) cardFound->UnlockCard(true);
}

engine::Routine GamePlay::StartTheGame() {
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) stock->Reset();
    SetState(Enums::StateGame::Playing);
    TableEvents::Raise(&TableEvents::dealLaidOut);
    co_await engine::NextFrame();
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
    deal.isTapCard = true;
}

int GamePlay::GetNumberCardAutoComplete() const {
    int n = 0;
    if (PlayingCardsManager* tableau = PlayingCardsManager::Instance()) n += tableau->GetRemainCard();
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) n += stock->GetRemainCard();
    return n;
}

std::vector<CardBehaviour*> GamePlay::GetRanDomListCard(const std::vector<CardBehaviour*>& cards,
                                                        const std::vector<int>& ListOder) {
    std::vector<CardBehaviour*> result;
    result.reserve(ListOder.size());
    for (int k : ListOder)
        if (k >= 0 && k < static_cast<int>(cards.size())) result.push_back(cards[k]);
    return result;
}

std::vector<int> GamePlay::DealOrderFromDeskCode(const std::vector<int>& deskCode) {
    std::vector<int> order = deskCode;
    for (int id = 0; id < kTableauCards && id < static_cast<int>(deskCode.size()); ++id)
        order[kSwapData[id]] = deskCode[id];
    std::reverse(order.begin(), order.end());
    return order;
}

bool GamePlay::IsDeskCode(const std::vector<int>& deskCode) {
    if (deskCode.size() != kDeskCodeSize) return false;
    std::vector<bool> seen(kDeskCodeSize, false);
    for (int n : deskCode) {
        if (n < 0 || n >= kDeskCodeSize || seen[n]) return false;
        seen[n] = true;
    }
    return true;
}

int GamePlay::CardNumber(const CardBehaviour* card) {
    const CardDataProperties* data = card ? card->GetDataCard() : nullptr;
    if (!data) return -1;
    return (data->GetCardValue() - 1) * 4 + (static_cast<int>(data->GetCardType()) - 1);
}
