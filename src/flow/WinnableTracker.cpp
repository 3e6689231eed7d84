// Feeds the worker from the table's hub and reads its answers back once a frame.
#include "flow/WinnableTracker.h"

#include <algorithm>

#include "core/CardBehaviour.h"
#include "core/PlayingCardsManager.h"
#include "core/PoolSystem.h"
#include "core/TableEvents.h"
#include "engine/Prefs.h"
#include "flow/GamePlay.h"
#include "flow/SolverPositionBuilder.h"
#include "flow/UndoSystem.h"
#include "flow/WinnableWorker.h"
#include "progress/Contains.h"

WinnableTracker::WinnableTracker() = default;
WinnableTracker::~WinnableTracker() = default;

bool WinnableTracker::IsOptionOn() {
    return engine::Prefs::GetInt(kOptionKey, 0) != 0;
}

const char* WinnableTracker::Name(Verdict verdict) {
    switch (verdict) {
        case Verdict::Checking:
            return "checking";
        case Verdict::Yes:
            return "yes";
        case Verdict::No:
            return "no";
        case Verdict::Off:
            break;
    }
    return "off";
}

const char* WinnableTracker::MarkText(Verdict verdict) {
    switch (verdict) {
        case Verdict::Checking:
            return "checking";
        case Verdict::Yes:
            return "winnable";
        case Verdict::No:
            return "no longer winnable";
        case Verdict::Off:
            break;
    }
    return "";
}

namespace {
// Every step of the deal, the undo window's and those kept aside for the rewind.
int UndoDepth() {
    const UndoSystem* undo = UndoSystem::Instance();
    return undo ? undo->Depth() : 0;
}

// Positions older than the latest one proven winnable will never be rewound to.
void KeepForRewind(int depth) {
    if (UndoSystem* undo = UndoSystem::Instance()) undo->ForgetBefore(depth);
}
}  // namespace

int WinnableTracker::RewindSteps() const {
    if (verdict_ != Verdict::No || winnableDepth_ < 0) return 0;
    const UndoSystem* undo = UndoSystem::Instance();
    const int steps = UndoDepth() - winnableDepth_;
    return undo && steps <= undo->RewindableSteps() ? std::max(0, steps) : 0;
}

std::optional<WinnableTracker::Hint> WinnableTracker::SmartHint() const {
    if (engine::Prefs::GetInt(kSmartHintKey, 0) == 0 || verdict_ != Verdict::Yes || solution_.empty())
        return std::nullopt;
    const solver::Move& move = solution_.front();
    if (move.kind == solver::MoveKind::Turn || move.kind == solver::MoveKind::Recycle) return Hint{true, {}};
    auto byNumber = [](int n) -> CardBehaviour* {
        if (PoolSystem* pool = PoolSystem::Instance())
            for (CardBehaviour* card : pool->GetAllCards())
                if (card && GamePlay::CardNumber(card) == n) return card;
        return nullptr;
    };
    CardBehaviour* card = byNumber(move.card);
    if (!card) return std::nullopt;
    const bool toFoundation = move.kind == solver::MoveKind::WasteToFoundation ||
                              move.kind == solver::MoveKind::TableauToFoundation ||
                              move.kind == solver::MoveKind::FoundationToFoundation;
    // An ace goes to a free foundation and a king to an empty pile: the card alone says so. Other
    // cards go onto the card below them: the same suit one lower, or the top of the target pile
    // (the solver numbers foundations its own way, the piles as the table does).
    if (toFoundation) {
        if (move.card < 4) return Hint{false, HintList(card)};
        CardBehaviour* below = byNumber(move.card - 4);
        return below ? std::optional<Hint>(Hint{false, HintList(card, below)}) : std::nullopt;
    }
    PlayingCardsManager* piles = PlayingCardsManager::Instance();
    if (!piles || move.to < 0 || move.to >= PlayingCardsManager::kPiles) return std::nullopt;
    const std::vector<CardBehaviour*>& target = piles->GetCardHolder(PlayingCardsManager::PileAt(move.to));
    if (target.empty()) return Hint{false, HintList(card)};
    return Hint{false, HintList(card, target.back())};
}

void WinnableTracker::Awake() {
    engine::Singleton<WinnableTracker>::Awake();
    if (!IsInstance()) return;
    worker_ = std::make_unique<WinnableWorker>();
    connections_ += TableEvents::Listen(&TableEvents::cardMoved, [this](const CardMove&) { Moved(); });
    connections_ += TableEvents::Listen(&TableEvents::stockTurned, [this](int) { Moved(); });
    connections_ += TableEvents::Listen(&TableEvents::recycled, [this] { Moved(); });
    connections_ += TableEvents::Listen(&TableEvents::undone, [this] { Moved(); });
    connections_ += TableEvents::Listen(&TableEvents::dealStarted, [this] { NewDeal(); });
    connections_ += TableEvents::Listen(&TableEvents::dealLaidOut, [this] { Moved(); });
}

void WinnableTracker::OnDestroy() {
    connections_.Clear();
    worker_.reset();
    engine::Singleton<WinnableTracker>::OnDestroy();
}

void WinnableTracker::Moved() {
    dirty_ = true;
    waiting_ = false;
    solution_.clear();
    if (worker_) worker_->Cancel();
}

void WinnableTracker::NewDeal() {
    Moved();
    lastWinnableMove_ = -1;
    winnableDepth_ = -1;
}

void WinnableTracker::Update() {
    if (!worker_) return;
    if (!IsOptionOn()) {
        if (verdict_ != Verdict::Off) worker_->Cancel();
        verdict_ = Verdict::Off;
        waiting_ = false;
        dirty_ = true;  // turned on again, the check starts from the table as it is then
        return;
    }
    if (dirty_) {
        verdict_ = Verdict::Checking;
        if (!TableEvents::Ask().IsGameReady()) return;
        const std::optional<solver::Position> position = SolverPositionBuilder::FromTable();
        // A table caught between the parts of one move (or still being dealt) waits a frame.
        if (!position || position->Validate()) return;
        dirty_ = false;
        if (position->IsWon()) {
            verdict_ = Verdict::Yes;
            lastWinnableMove_ = Contains::Moves;
            winnableDepth_ = UndoDepth();
            KeepForRewind(winnableDepth_);
            return;
        }
        solver::SolveOptions options;
        options.rules = SolverPositionBuilder::RulesOfDeal();
        options.maxStates =
            static_cast<uint64_t>(std::max(1, engine::Prefs::GetInt(kStatesKey, kDefaultStates)));
        options.maxSeconds = engine::Prefs::GetFloat(kSecondsKey, kDefaultSeconds);
        submittedMove_ = Contains::Moves;
        submittedDepth_ = UndoDepth();
        worker_->Submit(++ticket_, *position, options);
        waiting_ = true;
        return;
    }
    if (!waiting_) return;
    std::optional<WinnableWorker::Answer> answer = worker_->TakeAnswer();
    if (!answer || answer->ticket != ticket_) return;
    waiting_ = false;
    switch (answer->result.verdict) {
        case solver::Verdict::Solvable:
            verdict_ = Verdict::Yes;
            lastWinnableMove_ = submittedMove_;
            winnableDepth_ = submittedDepth_;
            KeepForRewind(winnableDepth_);
            solution_ = std::move(answer->result.moves);
            break;
        case solver::Verdict::Unsolvable:
            verdict_ = Verdict::No;
            break;
        default:
            verdict_ = Verdict::Checking;
            break;
    }
}
