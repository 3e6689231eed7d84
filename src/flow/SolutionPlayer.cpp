// The solution player's steps, one a frame at most: an undo when the last one has ended, the
// search's answer when it comes, a move of the line when the table has settled on the position
// the line expects.
#include "flow/SolutionPlayer.h"

#include <algorithm>

#include "core/CardBehaviour.h"
#include "core/CardMover.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/PoolSystem.h"
#include "core/TableEvents.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/SolverPositionBuilder.h"
#include "flow/UndoSystem.h"
#include "flow/WinnableTracker.h"
#include "flow/WinnableWorker.h"

namespace {

CardBehaviour* CardOf(int number) {
    if (PoolSystem* pool = PoolSystem::Instance())
        for (CardBehaviour* card : pool->GetAllCards())
            if (card && GamePlay::CardNumber(card) == number) return card;
    return nullptr;
}

bool TableSettled() {
    const GameManager* manager = GameManager::Instance();
    const UndoSystem* undo = UndoSystem::Instance();
    const HidenCardsManager* stock = HidenCardsManager::Instance();
    return manager && manager->IsGameReady() && undo && undo->IsReadyUndo && stock &&
           !stock->IsWaitingAnimation;
}

// The table stands where the line expects it: the same piles with the same face-down cards, the
// same stock and waste (the foundations follow from them).
bool SamePlace(const solver::Position& table, const solver::Position& expected) {
    return table.tableau == expected.tableau && table.faceDown == expected.faceDown &&
           table.stock == expected.stock && table.waste == expected.waste;
}

}  // namespace

SolutionPlayer::SolutionPlayer() = default;
SolutionPlayer::~SolutionPlayer() = default;

void SolutionPlayer::Awake() {
    engine::Singleton<SolutionPlayer>::Awake();
    if (!IsInstance()) return;
    worker_ = std::make_unique<WinnableWorker>();
    // A new deal ends whatever was being shown of the last one.
    connections_ += TableEvents::Listen(&TableEvents::dealStarted, [this] { Stop(); });
}

void SolutionPlayer::OnDestroy() {
    connections_.Clear();
    worker_.reset();
    engine::Singleton<SolutionPlayer>::OnDestroy();
}

bool SolutionPlayer::CanRewind() {
    const WinnableTracker* tracker = WinnableTracker::Instance();
    return tracker && tracker->RewindSteps() > 0;
}

bool SolutionPlayer::CanShow() {
    const WinnableTracker* tracker = WinnableTracker::Instance();
    if (!tracker) return false;
    const bool lineKnown =
        tracker->Current() == WinnableTracker::Verdict::Yes && !tracker->Solution().empty();
    return lineKnown || CanRewind();
}

bool SolutionPlayer::Rewind() {
    if (IsBusy() || !CanRewind()) return false;
    failure_.clear();
    rewindLeft_ = WinnableTracker::Instance()->RewindSteps();
    showAfterRewind_ = false;
    armed_ = false;
    phase_ = Phase::Rewinding;
    return true;
}

bool SolutionPlayer::Show() {
    const GameManager* manager = GameManager::Instance();
    if (IsBusy() || !manager || manager->IsGameEnd()) return false;
    failure_.clear();
    played_ = 0;
    armed_ = false;
    if (CanRewind()) {
        rewindLeft_ = WinnableTracker::Instance()->RewindSteps();
        showAfterRewind_ = true;
        phase_ = Phase::Rewinding;
        return true;
    }
    phase_ = Phase::Searching;
    return true;
}

void SolutionPlayer::Stop() {
    if (phase_ == Phase::Idle) return;
    if (worker_) worker_->Cancel();
    ticket_ = 0;
    phase_ = Phase::Idle;
    line_.clear();
    board_.reset();
    rewindLeft_ = 0;
}

void SolutionPlayer::Fail(const std::string& why) {
    failure_ = why;
    engine::Log::Warning("[Solution] " + why);
    Stop();
}

void SolutionPlayer::Update() {
    if (phase_ == Phase::Idle) return;
    // Any touch stops the show; the press that started it (if it came this frame) does not.
    if (armed_ && engine::Input::PointerDownThisFrame()) {
        engine::Log::Info("[Solution] stopped by a touch");
        Stop();
        return;
    }
    armed_ = true;
    const GameManager* manager = GameManager::Instance();
    if (!manager || manager->IsGameEnd()) {
        Stop();
        return;
    }
    switch (phase_) {
        case Phase::Rewinding:
            StepRewind();
            break;
        case Phase::Searching:
            StepSearch();
            break;
        case Phase::Playing:
            StepPlay();
            break;
        case Phase::Idle:
            break;
    }
}

void SolutionPlayer::StepRewind() {
    UndoSystem* undo = UndoSystem::Instance();
    if (!undo) return Fail("there is no undo history");
    if (!TableSettled()) return;
    if (rewindLeft_ > 0) {
        if (!undo->RewindState()) return Fail("the rewind could not undo");
        --rewindLeft_;
        return;
    }
    if (showAfterRewind_)
        phase_ = Phase::Searching;
    else
        Stop();
}

void SolutionPlayer::StepSearch() {
    if (!TableSettled()) return;
    // The winnable check's line of this very position, when it has one.
    const WinnableTracker* tracker = WinnableTracker::Instance();
    if (tracker && !tracker->IsChecking() && tracker->Current() == WinnableTracker::Verdict::Yes &&
        !tracker->Solution().empty()) {
        worker_->Cancel();
        StartPlaying(tracker->Solution());
        return;
    }
    if (!worker_->Busy() && ticket_ == 0) {
        const std::optional<solver::Position> position = SolverPositionBuilder::FromTable();
        if (!position || position->Validate()) return;  // caught mid-move: a frame later
        solver::SolveOptions options;
        options.rules = SolverPositionBuilder::RulesOfDeal();
        options.maxStates = static_cast<uint64_t>(
            std::max(1, engine::Prefs::GetInt(WinnableTracker::kStatesKey, WinnableTracker::kDefaultStates)));
        options.maxSeconds =
            engine::Prefs::GetFloat(WinnableTracker::kSecondsKey, WinnableTracker::kDefaultSeconds);
        ticket_ = 1;
        worker_->Submit(ticket_, *position, options);
        return;
    }
    std::optional<WinnableWorker::Answer> answer = worker_->TakeAnswer();
    if (!answer) return;
    ticket_ = 0;
    if (answer->result.verdict != solver::Verdict::Solvable)
        return Fail(std::string("no winning line: the search answered ") +
                    solver::VerdictName(answer->result.verdict));
    StartPlaying(std::move(answer->result.moves));
}

bool SolutionPlayer::StartPlaying(std::vector<solver::Move> line) {
    ticket_ = 0;
    const std::optional<solver::Position> position = SolverPositionBuilder::FromTable();
    if (!position) {
        Fail("there is no table");
        return false;
    }
    board_ = std::make_unique<solver::Board>(*position, SolverPositionBuilder::RulesOfDeal());
    line_ = std::move(line);
    next_ = 0;
    readyAt_ = engine::Time::time();
    giveUpAt_ = readyAt_ + kLandingSeconds;
    phase_ = Phase::Playing;
    // From the first move shown on, the deal counts in no record.
    if (GamePlay* play = GamePlay::Instance()) play->endOfDeal.MarkSolutionShown();
    engine::Log::Info("[Solution] playing a line of " + std::to_string(line_.size()) + " moves");
    return true;
}

void SolutionPlayer::StepPlay() {
    const float now = engine::Time::time();
    if (now < readyAt_) return;
    if (next_ >= line_.size()) return Stop();
    const std::optional<solver::Position> table =
        TableSettled() ? SolverPositionBuilder::FromTable() : std::nullopt;
    if (!table || !SamePlace(*table, board_->GetPosition())) {
        // The last move is still landing (its uncovered card turns up as it lands).
        if (now > giveUpAt_) Fail("the table left the line at move " + std::to_string(next_ + 1));
        return;
    }
    const solver::Move move = line_[next_];
    if (std::optional<std::string> refused = board_->Apply(move))
        return Fail("the line's move " + std::to_string(next_ + 1) + " is refused: " + *refused);
    ++next_;
    if (!PlayMove(move)) return Fail("the table refused " + solver::DescribeMove(move));
    ++played_;
    readyAt_ = now + kStepSeconds;
    giveUpAt_ = readyAt_ + kLandingSeconds;
    // The last move lands on its own; the win check takes the deal from there.
    if (next_ >= line_.size()) Stop();
}

// One move of the line through the table's own paths: the stock's press, or the move a tap
// makes with the target the line names.
bool SolutionPlayer::PlayMove(const solver::Move& move) {
    using solver::MoveKind;
    HidenCardsManager* stock = HidenCardsManager::Instance();
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    CardMover* mover = TableEvents::Mover();
    if (!stock || !tableau || !mover) return false;
    if (move.kind == MoveKind::Turn || move.kind == MoveKind::Recycle) {
        stock->OnPointerClick(engine::PointerEventData{});
        return true;
    }
    // The game's foundations take any suit in any slot: an ace changing slots is no move here.
    if (move.kind == MoveKind::FoundationToFoundation) return true;
    CardBehaviour* card = CardOf(move.card);
    if (!card) return false;
    TableEvents::Raise(&TableEvents::hintCleared);
    switch (move.kind) {
        case MoveKind::WasteToFoundation:
        case MoveKind::TableauToFoundation: {
            const bool fromWaste = move.kind == MoveKind::WasteToFoundation;
            if (!mover->DoUpdateResultRegions(card, fromWaste)) return false;
            if (fromWaste) stock->RefreshCards();
            tableau->UnlockLastCards();
            return true;
        }
        case MoveKind::WasteToTableau:
        case MoveKind::TableauToTableau:
        case MoveKind::FoundationToTableau:
            if (move.to < 0 || move.to >= PlayingCardsManager::kPiles) return false;
            return mover->DoCheckOnPlayingCards(card, PlayingCardsManager::PileAt(move.to));
        default:
            return false;
    }
}
