// The stored-solution viewer's steps.
#include "flow/AutoPlay.h"

#include <algorithm>

#include "core/CardBehaviour.h"
#include "core/HelperCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/ResultCardsManager.h"
#include "core/TableEvents.h"
#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "flow/GamePlay.h"

namespace {

// Location codes of a stored step: 0 to 6 the tableau piles, 7 to 10 the foundations, anything
// else the stock.
constexpr int kFirstFoundationCode = 7;
constexpr int kLastFoundationCode = 10;

// Kept in the engine context rather than in a plain static, so Current finds the viewer of the
// context in use. The pointer does not own the viewer; OnDestroy clears it.
struct ViewerState {
    AutoPlay* current = nullptr;
};

ViewerState& State() {
    return engine::EngineContext::Current().Get<ViewerState>();
}

}  // namespace

AutoPlay* AutoPlay::Show() {
    // A viewer started again begins on the table as dealt.
    if (AutoPlay* running = Current()) {
        // Must come before Destroy: OnDestroy does not lower the lifted cards, and the list of
        // them goes away with the viewer.
        running->SetDown();
        engine::GameObject::Destroy(running->gameObject());
    }
    auto* viewer = engine::GameObject::Create("AutoPlay")->AddComponent<AutoPlay>();
    State().current = viewer;
    return viewer;
}

AutoPlay* AutoPlay::Current() {
    return State().current;
}

void AutoPlay::Start() {
    const GamePlay* play = GamePlay::Instance();
    const DataJsonLoadingManager* loader = play ? &play->dealer.sources.loader : nullptr;
    // The moves are copied, so a deal record read later does not change the steps being shown.
    // Without a loader or a record the list is left as it was, empty for a new viewer, and the
    // routine then finishes without a step.
    if (loader && loader->desrandom) WinMove = loader->desrandom->WinMove;
    engine::Log::Info("AutoPlay: " + std::to_string(WinMove._list.size()) + " stored steps of " +
                      (loader && loader->desrandom ? loader->desrandomPath : std::string("no deal file")));
    // The solution belongs to the deal it was read with.
    connections_ += TableEvents::Listen(&TableEvents::dealStarted, [this] {
        SetDown();
        engine::GameObject::Destroy(gameObject());
    });
    StartCoroutine(StartAutoPlay());
}

void AutoPlay::OnDestroy() {
    connections_.Clear();
    // By the time an old viewer is destroyed, Show may have stored a new one; the comparison keeps
    // the old viewer from clearing its successor.
    if (State().current == this) State().current = nullptr;
}

std::string AutoPlay::StepLine(int step, const WinStep& move) {
    return "step " + std::to_string(step) + " : From : " + std::to_string(move.from.LocationCode) + "/" +
           std::to_string(move.from.index) + "--to--" + std::to_string(move.to.LocationCode) + "/" +
           std::to_string(move.to.index);
}

engine::Routine AutoPlay::StartAutoPlay() {
    for (size_t i = 0; i < WinMove._list.size(); ++i) {
        const WinStep move = WinMove._list[i];
        engine::Log::Info(StepLine(static_cast<int>(i), move));
        // Counted before the step is processed, so steps() already reads 1 while the first step is
        // being lifted.
        ++steps_;
        ProcessFrom(move);
        co_await engine::WaitSeconds(kStepSeconds);
    }
    // Reached only after the wait of the last step: three stored steps finish about 6 s after the
    // routine begins.
    finished_ = true;
}

// Finds the source card from the location code, lifts it and passes the step on to ProcessTo. A
// stock code, an absent manager or a pile without a last card leaves card null; nothing is lifted
// then, but the step is still logged.
void AutoPlay::ProcessFrom(const WinStep& move) {
    const int code = move.from.LocationCode;
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    ResultCardsManager* foundations = ResultCardsManager::Instance();
    CardBehaviour* card = nullptr;
    bool inTableau = false;
    if (code >= 0 && code < kFirstFoundationCode && tableau) {
        card = tableau->GetLastCard(PlayingCardsManager::PileAt(code));
        inTableau = true;
    } else if (code >= kFirstFoundationCode && code <= kLastFoundationCode && foundations) {
        // Foundation codes start at 7, so code 9 becomes foundation index 2.
        card = foundations->GetLastCard(ResultCardsManager::FoundationAt(code - kFirstFoundationCode));
    }
    if (card) {
        // Finishes a tween still running on the card before the card changes its parent, so that
        // the old motion does not go on under the new one.
        engine::Tweens::Complete(&card->transform(), true);
        parentHolder = transform().parent();
        LastSlidingIndex = transform().GetSiblingIndex();
        HelperCardsManager* helper = HelperCardsManager::Instance();
        if (engine::Transform* layer = helper ? helper->GetTheTransformOfHolder() : nullptr) {
            card->transform().SetParent(layer, true);
            card->transform().SetAsLastSibling();
        }
        transform().SetAsLastSibling();
        if (inTableau && helper) {
            for (CardBehaviour* above : tableau->GetCardAfterThis(PlayingCardsManager::PileAt(code), card)) {
                helper->cardsMemoryTemp.push_back(above);
                above->transform().SetParent(&transform(), true);
            }
        }
        card->SetLifted(true);
        // Several steps can start from the same card, so it is listed only once, at the place of
        // its first lift.
        if (std::find(lifted_.begin(), lifted_.end(), card) == lifted_.end()) lifted_.push_back(card);
    }
    ProcessTo(move);
}

void AutoPlay::ProcessTo(const WinStep& move) {
    engine::Log::Info(std::to_string(move.from.LocationCode) + " from-to " +
                      std::to_string(move.to.LocationCode));
}

// Empties the list after lowering the cards, so a second call does nothing.
void AutoPlay::SetDown() {
    for (CardBehaviour* card : lifted_)
        if (card) card->SetLifted(false);
    lifted_.clear();
}
