// "Show me the solution" and "Back to the last winnable move": the game plays the solver's
// winning line from the table as it is, one move at a time at the normal pace, through the
// table's own move paths (the stock's press, the card moves a tap makes), each with its usual
// slide; or it undoes, one normal undo after another, back to the latest position the winnable
// check proved winnable. Any touch stops either.
//
// Showing the line first rewinds when the deal is no longer winnable, then takes the winnable
// check's line, or searches for one on its own worker when the check is off or has none. The deal
// is marked as shown (EndOfDeal::MarkSolutionShown) before the first move: it then counts in no
// record. One per table scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "engine/Singleton.h"
#include "solver/Board.h"
#include "solver/Move.h"

class WinnableWorker;

class SolutionPlayer : public engine::Singleton<SolutionPlayer> {
public:
    // Seconds between two moves of the line, once the last one has landed.
    static constexpr float kStepSeconds = 0.35f;
    // Game seconds a move may take to land before the line is given up.
    static constexpr float kLandingSeconds = 3.0f;

    enum class Phase { Idle, Rewinding, Searching, Playing };

    SolutionPlayer();
    ~SolutionPlayer() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Plays the winning line (rewinding first when the deal is no longer winnable); false when
    // nothing can be shown now (the deal is over, or already being shown).
    bool Show();
    // Undoes back to the latest position proven winnable; false when there is none to go to.
    bool Rewind();
    // Stops the rewind or the line where it stands.
    void Stop();

    Phase Current() const { return phase_; }
    bool IsBusy() const { return phase_ != Phase::Idle; }
    // Whether the no-moves dialog may offer the line: one is known, or a rewind leads to one.
    static bool CanShow();
    // Whether a rewind to a winnable position can be made now.
    static bool CanRewind();
    // Why the last Show or Rewind ended before its end ("" when it ran through, or runs).
    const std::string& Failure() const { return failure_; }
    // Moves of the line played so far.
    int Played() const { return played_; }

private:
    bool StartPlaying(std::vector<solver::Move> line);
    void StepRewind();
    void StepSearch();
    void StepPlay();
    bool PlayMove(const solver::Move& move);
    void Fail(const std::string& why);

    Phase phase_ = Phase::Idle;
    // A show waits on its rewind, then plays.
    bool showAfterRewind_ = false;
    bool armed_ = false;
    int rewindLeft_ = 0;
    std::unique_ptr<WinnableWorker> worker_;
    uint64_t ticket_ = 0;
    std::vector<solver::Move> line_;
    size_t next_ = 0;
    int played_ = 0;
    std::unique_ptr<solver::Board> board_;
    float readyAt_ = 0;
    float giveUpAt_ = 0;
    std::string failure_;
    engine::Connections connections_;
};
