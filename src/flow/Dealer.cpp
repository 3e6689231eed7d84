// The dealer: builds the deal order of the mode (a given deal, the replayed one, or the shuffle),
// puts the cards back to their neutral state, resets the per-deal counters and panels, animates
// the deal into the seven piles and the stock, switches the game to Playing and runs the
// after-deal steps; on a restart it clears the table of the deal being left.
#include "flow/Dealer.h"

#include <algorithm>
#include <climits>

#include "core/CardBehaviour.h"
#include "core/HelperCardsManager.h"
#include "core/HidenCardsManager.h"
#include "core/HostedAnalytic.h"
#include "core/PlayingCardsManager.h"
#include "core/PoolSystem.h"
#include "core/ResultCardsManager.h"
#include "core/ScoreRules.h"
#include "core/TableEvents.h"
#include "engine/AppServices.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "flow/AutoHint.h"
#include "flow/EndOfDeal.h"
#include "flow/GameManager.h"
#include "flow/Helper.h"
#include "flow/TimeSystem.h"
#include "flow/UndoSystem.h"
#include "progress/Contains.h"

namespace {

// Without a game manager the change is dropped, so callers need no check of their own.
void SetState(Enums::StateGame state) {
    if (GameManager* manager = GameManager::Instance()) manager->stateGame = state;
}

}  // namespace

Dealer::Dealer(engine::Component& host, DealState& deal, std::vector<engine::RoutineHandle>& handle,
               std::vector<CardBehaviour*>& CardLocked, EndOfDeal& endOfDeal)
    : deal(deal), handle(handle), CardLocked(CardLocked), host_(host), endOfDeal_(endOfDeal) {}

// Reaches only the routine DealNew started. PrepareInitGame and the routines it starts are held in
// handle instead and are stopped through that list.
void Dealer::CancelDealStart() {
    dealStart_.Kill();
}

void Dealer::DealNew() {
    // StartNew leaves this field alone. A card kept from the last deal could make IsCanotMove take
    // the new deal's first such hint for a repeat and report a loss.
    deal.LastcardHint = nullptr;
    // The bookkeeping below must come before ChooseMode and DataUI, because it may write
    // ModeGamePlay and both of them read it.
    GameManager* manager = GameManager::Instance();
    // The win-rate bookkeeping also turns an unset mode into the winning mode.
    endOfDeal_.SetStreak();

    deal.StartNew();
    // WinBookkeeping switched this off when the last deal was won, and StartNew does not restore
    // it.
    deal.IsCanInterac = true;
    Contains::isShowmesageChangemode = false;

    // The game stays in Waiting until StartTheGame sets Playing after the piles are dealt.
    SetState(Enums::StateGame::Waiting);
    endOfDeal_.HideAutocomplete();

    PoolSystem* pool = PoolSystem::Instance();
    // When even one card is missing, the whole set is thrown away and built again instead of being
    // topped up, so the pool never mixes old and new cards.
    if (pool && pool->GetNumberOfCards() < Contains::NumberCards && manager) {
        pool->ClearCards();
        manager->InitCards();
    }
    // Emptied after the pool step, since both lists may still point at cards that were just
    // cleared.
    CardLocked.clear();
    cardGet.clear();
    if (pool)
        for (CardBehaviour* card : pool->GetAllCards())
            if (card) cardGet.push_back(card);
    // With no cards the deal ends here: it is not counted, dealStarted is not raised, no routine
    // runs, and the state remains Waiting.
    if (cardGet.empty()) {
        engine::Log::Error("Can not play this game.");
        return;
    }
    ++dealsStarted_;
    // The order matters: ChooseMode replaces cardGet with the deal order and sets the opening
    // score, and DataUI then shows that score.
    ResetCard();
    ChooseMode();
    DataUI();
    TableEvents::Raise(&TableEvents::dealStarted);
    dealStart_ = host_.StartCoroutine(StartSortAndDistrybute());
}

// Slides stop first, so that no landing callback moves a card while the piles are being emptied.
// cardGet stays empty until DealNew gathers the pool again.
void Dealer::ClearTable() {
    KillCardMotion();
    ForgetCardsGoneFromPool();
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) stock->ReSetCards();
    if (PlayingCardsManager* tableau = PlayingCardsManager::Instance()) tableau->ResetPlayingCard();
    if (ResultCardsManager* foundations = ResultCardsManager::Instance()) foundations->ResetResultCard();
    if (UndoSystem* undo = UndoSystem::Instance()) undo->ResetUndo();
    cardGet.clear();
}

void Dealer::KillCardMotion() {
    // Slides of the deal being left must not land their cards in the next one.
    if (PoolSystem* pool = PoolSystem::Instance())
        for (CardBehaviour* card : pool->GetAllCards())
            if (card) {
                engine::Tweens::Kill(&card->transform());
                // A card caught in the middle of a drag is released as well, so neither the flag
                // nor its old holder carries over into the next deal.
                card->IsDrag = false;
                card->parentHolder = nullptr;
            }
    if (HelperCardsManager* helper = HelperCardsManager::Instance()) helper->ForgetMoves();
}

void Dealer::ForgetCardsGoneFromPool() {
    PoolSystem* pool = PoolSystem::Instance();
    // Without a pool there is nothing to compare with, so the piles are left as they are.
    if (!pool) return;
    const std::vector<CardBehaviour*>& live = pool->GetAllCards();
    auto keepLive = [&live](std::vector<CardBehaviour*>& pile) {
        // remove_if keeps the remaining cards in their order, which is the stacking order of the
        // pile.
        pile.erase(std::remove_if(pile.begin(), pile.end(),
                                  [&live](CardBehaviour* card) {
                                      // Only addresses are compared. A pile entry is never
                                      // followed here, because its card may already be destroyed.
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

void Dealer::ResetCard() {
    for (CardBehaviour* card : cardGet) {
        if (!card) {
            engine::Log::Warning("[Game Play] This Card Was Null");
            continue;
        }
        // Every card starts face down; InstatiateTheCard later turns up the last card of each
        // pile.
        card->UnlockCard(false);
        card->UpdateStateCard(Enums::CardBoard::CardUse);
        card->gameObject()->SetActive(true);
        card->DisableOutline();
    }
}

// Picks the order by priority: a valid given deal, then the forced shuffle, then the mode's own
// source. cardGet comes in as the gathered cards and goes out as the deal order.
void Dealer::ChooseMode() {
    GameManager* manager = GameManager::Instance();
    const Enums::ModePlay mode = manager ? manager->ModeGamePlay : Enums::ModePlay::RandomMode;
    const Enums::DificultMode draw = manager ? manager->ModeDificult : Enums::DificultMode::Easy;
    if (mode == Enums::ModePlay::VegasMode) {
        // Written before the deal begins, so that GetWinScore finds timed scoring off when it
        // works out a Vegas score.
        Contains::SetIsTimeMode(false);
    }
    // The score left by the last deal is an input here, so nothing may clear it before this call.
    Contains::Score = ScoreRules::DealStart(mode == Enums::ModePlay::VegasMode, Contains::IsvegasCumulative(),
                                            Contains::Score);

    // Deal orders name cards by number, so position k of this copy has to hold card number k. The
    // pool's own order gives no such promise, hence the sort.
    std::vector<CardBehaviour*> pool = cardGet;
    std::sort(pool.begin(), pool.end(),
              [](const CardBehaviour* a, const CardBehaviour* b) { return CardNumber(a) < CardNumber(b); });
    // A given deal that fails the check is not an error: choice falls through to the shuffle if
    // that is asked for, otherwise to the mode's source.
    if (testDeskCode && IsDeskCode(*testDeskCode)) {
        cardGet = GetRanDomListCard(pool, DealOrderFromDeskCode(*testDeskCode));
        sources.info = DealInfo{};
        sources.info.source = "given";
    } else if (testShuffle) {
        cardGet = Helper::SortRandom(pool);
        sources.info = DealInfo{};
    } else {
        cardGet = sources.ChooseMode(mode, draw, pool, isReplay);
    }
    // All three requests last for one deal and are cleared even when another branch won, so a
    // rejected deal code or an unused replay cannot surface in a later deal.
    testDeskCode.reset();
    testShuffle = false;
    isReplay = false;
}

void Dealer::DataUI() {
    Contains::Moves = 0;
    if (TimeSystem* clock = TimeSystem::Instance()) clock->ReSetTime();
    TableEvents::Raise(&TableEvents::hudReset);
    if (UndoSystem* undo = UndoSystem::Instance()) undo->ResetUndo();
    TableEvents::Raise(&TableEvents::scoreShown);
    // WinBookkeeping stopped the idle hint at the last win; the new deal lets it run again.
    if (AutoHint* idle = AutoHint::Instance()) idle->stopAutohint = false;
    const Enums::ModePlay mode =
        GameManager::Instance() ? GameManager::Instance()->ModeGamePlay : Enums::ModePlay::RandomMode;
    // Winning mode shows the icons with or without a connection; the connection is asked about
    // only for a daily deal.
    TableEvents::Raise(&TableEvents::leaderBoardIconsShown,
                       mode == Enums::ModePlay::WiningMode ||
                           (mode == Enums::ModePlay::Daily && engine::AppServices::InternetReachable()));
}

// Stacks the hidden cards on the stock, shows them after 0.2 s and starts the dealing 0.1 s later.
// It does not wait for the dealing, so IsDealStarting turns false while cards are still going out.
engine::Routine Dealer::StartSortAndDistrybute() {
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
    // Kept in handle so that a restart during the dealing can kill it.
    handle.push_back(host_.StartCoroutine(PrepareInitGame()));
    // The clock starts again with the player's first card or stock action.
    if (TimeSystem* clock = TimeSystem::Instance()) clock->isStart = false;
    if (UndoSystem* undo = UndoSystem::Instance()) undo->ResetUndoCount();
    // StartNew does not touch these two counts, so they are zeroed here.
    deal.countWin = deal.countNomove = 0;
}

engine::Routine Dealer::PrepareInitGame() {
    co_await engine::WaitSeconds(0.1f);
    // Awaited to its end, so that the game turns to Playing and the replay record is taken only
    // after the last card has been dealt.
    const engine::RoutineHandle distribute = host_.StartCoroutine(DistributeTheCards());
    handle.push_back(distribute);
    co_await distribute;
    const engine::RoutineHandle start = host_.StartCoroutine(StartTheGame());
    handle.push_back(start);
    // The record of the deal as dealt, for a replay.
    sources.session.UpdateSession(cardGet, CardLocked);
    co_await start;
    // A stored count at the top of int stays there rather than overflow.
    Contains::SetGamePlayTime(std::min(Contains::GamePlayTime(), INT_MAX - 1) + 1);
    co_await engine::WaitSeconds(0.1f);
    co_await engine::WaitSeconds(0.1f);
    HostedAnalytic::LogEvent(EventName::EVName::prepare_init_game_finish);
}

// Deals row by row: row 0 gives a card to piles 0 to 6, row 1 to piles 1 to 6, and row 6 to pile 6
// alone. That is 7+6+5+4+3+2+1 = 28 cards, leaving 24 of 52 in the stock. The 28 card waits and 7
// row waits of 0.01 s add up to about 0.35 s.
engine::Routine Dealer::DistributeTheCards() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Deal);
    HidenCardsManager* stock = HidenCardsManager::Instance();
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    if (!stock || !tableau) co_return;
    for (int row = 0; row < PlayingCardsManager::kPiles; ++row) {
        for (int pile = row; pile < PlayingCardsManager::kPiles; ++pile) {
            CardBehaviour* card = stock->GetLastCardHolder();
            // If the stock runs out early the place stays empty, but the waits go on as usual.
            if (card)
                InstatiateTheCard(PlayingCardsManager::PileAt(pile), card,
                                  tableau->GetParrentOfCards(PlayingCardsManager::PileAt(pile)), row, pile);
            co_await engine::WaitSeconds(kDealInterval);
        }
        co_await engine::WaitSeconds(kDealInterval);
    }
    co_await engine::NextFrame();
    HostedAnalytic::LogEvent(EventName::EVName::distribute_the_cards);
}

void Dealer::InstatiateTheCard(Enums::CardPlayingEnums holder, CardBehaviour* cardFound,
                               engine::Transform* transformGet, int increase, int indexCardUnlock) {
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    HelperCardsManager* helper = HelperCardsManager::Instance();
    engine::Transform& t = cardFound->transform();
    // During the slide the card hangs under the helper's holder; the landing callback moves it
    // under the pile's own parent.
    if (helper && helper->GetTheTransformOfHolder()) {
        t.SetParent(helper->GetTheTransformOfHolder(), true);
        t.SetLocalScale(engine::Vec3::One());
    }
    t.SetAsLastSibling();
    // Read before the card joins the pile on the next lines, so the slot is worked out without
    // counting the card itself.
    const engine::Vec3 slot = tableau->GetLastPositionInHolder(holder);
    cardFound->targetPositionCards = slot;
    // The card enters the pile at once, not on landing, so a later row finds it there even if its
    // slide is still running.
    tableau->UpdateNewCardToHolder(cardFound, holder);
    cardFound->MovingToPosition(slot, false, [cardFound, transformGet] {
        if (!transformGet) return;
        cardFound->transform().SetParent(transformGet, true);
        cardFound->transform().SetLocalScale(engine::Vec3::One());
        cardFound->transform().SetAsLastSibling();
    });
    // Row equals pile only for a pile's last card: pile 3 receives rows 0 to 3, and the card of
    // row 3 is turned up.
    if (increase == indexCardUnlock) cardFound->UnlockCard(true);
}

engine::Routine Dealer::StartTheGame() {
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) stock->Reset();
    // Set before dealLaidOut is raised, so its listeners already find the game in Playing.
    SetState(Enums::StateGame::Playing);
    TableEvents::Raise(&TableEvents::dealLaidOut);
    co_await engine::NextFrame();
}

std::vector<CardBehaviour*> Dealer::GetRanDomListCard(const std::vector<CardBehaviour*>& cards,
                                                      const std::vector<int>& ListOder) {
    std::vector<CardBehaviour*> result;
    result.reserve(ListOder.size());
    // Numbers outside the list are skipped, so the result can be shorter than the order. With
    // order {2, 0} the result is cards[2], then cards[0].
    for (int k : ListOder)
        if (k >= 0 && k < static_cast<int>(cards.size())) result.push_back(cards[k]);
    return result;
}

std::vector<int> Dealer::DealOrderFromDeskCode(const std::vector<int>& deskCode) {
    return DataJsonLoadingManager::ConverVerti(deskCode);
}

bool Dealer::IsDeskCode(const std::vector<int>& deskCode) {
    return DataJsonLoadingManager::IsDeskCode(deskCode);
}

int Dealer::CardNumber(const CardBehaviour* card) {
    const CardDataProperties* data = card ? card->GetDataCard() : nullptr;
    if (!data) return -1;
    // Value and suit both count from 1. An ace of the second suit gives 0 * 4 + 1 = 1, and a king
    // of the fourth gives 12 * 4 + 3 = 51. A card without data gets -1 above and so sorts to the
    // front.
    return (data->GetCardValue() - 1) * 4 + (static_cast<int>(data->GetCardType()) - 1);
}
