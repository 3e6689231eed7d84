// The move queries run by the idle hint every frame while it finds nothing, so they must not
// touch the heap. This program replaces the global operator new with a counting one and reports,
// for each query and for the idle hint's whole search, the time and the allocations per call on
// two tables: a mid-game deal (a fixed deal, a few stock turns in) and a blocked table on which
// every query runs to the end and finds nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/HelperCardsManager.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/PoolSystem.h"
#include "core/ResultCardsManager.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlatformHost.h"
#include "engine/Prefab.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "flow/AutoHint.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/HintSearch.h"
#include "progress/Contains.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// Counted allocations; every delete goes back to free. GCC's mismatch check cannot see that the
// matching new is this malloc, so it is quietened for these definitions only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

// The game's table, headless on the fixed 1/60 s clock, dealt once and kept for every benchmark.
class Table {
public:
    static Table& Get() {
        static Table table;
        return table;
    }

    // A fixed deal, dealt and settled, with the stock turned eight times.
    void MidGame() {
        std::vector<int> code(52);
        unsigned seed = 12345;
        for (int i = 0; i < 52; ++i) code[static_cast<size_t>(i)] = i;
        for (int i = 51; i > 0; --i) {
            seed = seed * 1103515245u + 12345u;
            std::swap(code[static_cast<size_t>(i)], code[(seed >> 8) % static_cast<unsigned>(i + 1)]);
        }
        play_->testDeskCode = code;
        play_->RetartAllgame();
        for (int i = 0; i < 240 && !manager_->IsGameReady(); ++i) app_->Iterate();
        for (int i = 0; i < 8; ++i) {
            HidenCardsManager::Instance()->DoShowingLockedCards();
            for (int f = 0; f < 30; ++f) app_->Iterate();
        }
    }

    // Seven piles whose face-up tops fit on nothing, each on face-down cards; all else empty.
    void Blocked() {
        MidGame();
        PlayingCardsManager* tableau = PlayingCardsManager::Instance();
        HidenCardsManager* stock = HidenCardsManager::Instance();
        std::vector<CardBehaviour*>& cards = PoolSystem::Instance()->GetAllCards();
        tableau->ResetPlayingCard();
        ResultCardsManager::Instance()->ResetResultCard();
        stock->cardsUsingLock.clear();
        stock->cardUsingUnlock.clear();
        // Tops: the nines and three kings; under each, three face-down low cards.
        const int tops[7] = {32, 33, 34, 35, 48, 49, 50};
        int low = 4;
        for (int p = 0; p < 7; ++p) {
            for (int k = 0; k < 3; ++k) {
                CardBehaviour* down = cards[static_cast<size_t>(low++)];
                down->UnlockCard(false);
                tableau->UpdateNewCardToHolder(down, PlayingCardsManager::PileAt(p));
            }
            CardBehaviour* top = cards[static_cast<size_t>(tops[p])];
            top->UnlockCard(true);
            tableau->UpdateNewCardToHolder(top, PlayingCardsManager::PileAt(p));
        }
    }

private:
    Table() {
        engine::Prefs::DeleteAll();
        engine::Log::SetConsoleLevel(engine::LogLevel::Silent);
        app_ = std::make_unique<engine::App>(std::make_unique<engine::NullHost>(),
                                             std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
        engine::Prefab::Register(GameManager::kCardTemplate, &CardBehaviour::BuildCardObject);
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        engine::GameObject::Create("PoolSystem")->AddComponent<PoolSystem>();
        manager_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager_->ModeGamePlay = Enums::ModePlay::RandomMode;
        auto* tableau = engine::GameObject::Create("Tableau")->AddComponent<PlayingCardsManager>();
        auto* foundations = engine::GameObject::Create("Foundations")->AddComponent<ResultCardsManager>();
        auto* stock = engine::GameObject::Create("Stock")->AddComponent<HidenCardsManager>();
        engine::GameObject* moving = engine::GameObject::Create("Moving");
        moving->AddComponent<HelperCardsManager>()->holderDefault = &moving->transform();
        PlayingCardsManager::TransformContent piles;
        for (int p = 0; p < 7; ++p) piles.TransformCards[static_cast<size_t>(p)] = Anchor((p - 3) * 1.6f, 4);
        ResultCardsManager::TransformContents tops;
        for (int f = 0; f < 4; ++f) tops.TransformCards[static_cast<size_t>(f)] = Anchor((f - 3) * 1.6f, 7);
        HidenCardsManager::TransformContents deck{Anchor(4.8f, 7), Anchor(1.6f, 7)};
        tableau->PortraitContentOnLeft = tableau->PortraitContentOnRight = tableau->LandscapeContentOnLeft =
            tableau->LandscapeContentOnRight = piles;
        foundations->PortraitTransformOnLeft = foundations->PortraitTransformOnRight =
            foundations->LandscapeTransformOnLeft = foundations->LandscapeTransformOnRight = tops;
        stock->PortraitTransformOnLeft = stock->PortraitTransformOnRight = stock->LandscapeTransformOnLeft =
            stock->LandscapeTransformOnRight = deck;
        idle_ = engine::GameObject::Create("AutoHint")->AddComponent<AutoHint>();
        play_ = engine::GameObject::Create("GamePlay")->AddComponent<GamePlay>();
        for (int i = 0; i < 240 && !manager_->IsGameReady(); ++i) app_->Iterate();
    }
    engine::Transform* Anchor(float x, float y) {
        engine::GameObject* object = engine::GameObject::Create("Place");
        object->transform().SetPosition({x, y, 0});
        return &object->transform();
    }

public:
    AutoHint* idle_ = nullptr;

private:
    std::unique_ptr<engine::App> app_;
    GameManager* manager_ = nullptr;
    GamePlay* play_ = nullptr;
};

// The idle hint's search, in its order, up to the first answer (without showing it).
int IdleSearch() {
    if (!HintSearch::GetHintCardsTableauToTableauUnlock().empty()) return 1;
    if (!HintSearch::GetHintCardsTableau().empty()) return 2;
    if (!HintSearch::GetHintCardsStock().empty()) return 3;
    if (HintSearch::IsHaveLockedCards() || HintSearch::CheckStillhaveCardInUnlock()) return 4;
    if (!HintSearch::GetHintCardsFoundation().empty()) return 5;
    if (!HintSearch::GetHintTableOuNotUnlock().empty()) return 6;
    return HintSearch::IsHaveEmptySpace() ? 7 : 0;
}

template <class F>
void Measure(benchmark::State& state, bool blocked, F query) {
    if (blocked)
        Table::Get().Blocked();
    else
        Table::Get().MidGame();
    query();  // warm: first-use statics
    const long long before = gAllocations.load();
    long long calls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(query());
        ++calls;
    }
    const double allocations = static_cast<double>(gAllocations.load() - before);
    state.counters["allocs_per_call"] = benchmark::Counter(allocations / static_cast<double>(calls));
    state.counters["allocs_total"] = benchmark::Counter(allocations);
}

#define HINT_QUERY(name, expr)                      \
    void BM_##name##_MidGame(benchmark::State& s) { \
        Measure(s, false, [] { return expr; });     \
    }                                               \
    void BM_##name##_Blocked(benchmark::State& s) { \
        Measure(s, true, [] { return expr; });      \
    }                                               \
    BENCHMARK(BM_##name##_MidGame);                 \
    BENCHMARK(BM_##name##_Blocked);

HINT_QUERY(UncoverMoves, HintSearch::GetHintCardsTableauToTableauUnlock().size())
HINT_QUERY(TableauMoves, HintSearch::GetHintCardsTableau().size())
HINT_QUERY(StockMoves, HintSearch::GetHintCardsStock().size())
HINT_QUERY(StockWorthTurning, HintSearch::IsHaveLockedCards() || HintSearch::CheckStillhaveCardInUnlock())
HINT_QUERY(FoundationDown, HintSearch::GetHintCardsFoundation().size())
HINT_QUERY(SplitRun, HintSearch::GetHintTableOuNotUnlock().size())
HINT_QUERY(EmptyPileUse, HintSearch::IsHaveEmptySpace())
HINT_QUERY(IdleSearch, IdleSearch())
HINT_QUERY(NoMoveCheck, GamePlay::Instance()->IsCanotMove())

// The idle hint's frame once its count has run out, on the blocked table where it finds nothing
// and so asks again every frame: the setting read, the search, and no display.
void BM_IdleHintFrame_Blocked(benchmark::State& s) {
    Measure(s, true, [] {
        AutoHint* idle = Table::Get().idle_;
        idle->timeCounting = -1;
        idle->Update();
        return idle->autohint;
    });
}
BENCHMARK(BM_IdleHintFrame_Blocked);
void BM_SettingRead(benchmark::State& s) {
    Measure(s, true, [] { return Contains::IscanHint(); });
}
BENCHMARK(BM_SettingRead);
void BM_ShowAutoHint_Blocked(benchmark::State& s) {
    Measure(s, true, [] {
        GamePlay::Instance()->ShowAutoHint();
        return 0;
    });
}
BENCHMARK(BM_ShowAutoHint_Blocked);

}  // namespace

BENCHMARK_MAIN();
