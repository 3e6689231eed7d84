// Whether the deal in progress can still be won: after every move (a card, a stock turn, a
// recycle, an undo, a new deal) the table's position goes to the solver's worker thread, and the
// answer comes back on a later frame. The game thread never waits for it. A search that runs out
// of its budget leaves the verdict at "checking", never at "no longer winnable". It remembers the
// move count of the latest position proven winnable and that position's winning line.
//
// Off by default ("WinnableCheck" 0): some players want no help. The budget of one check is ours
// to set: "WinnableCheckStates" positions and "WinnableCheckSeconds" seconds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Signal.h"
#include "engine/Singleton.h"
#include "flow/HintList.h"
#include "solver/Move.h"
#include "solver/Position.h"

class WinnableWorker;

class WinnableTracker : public engine::Singleton<WinnableTracker> {
public:
    enum class Verdict { Off, Checking, Yes, No };

    static constexpr const char* kOptionKey = "WinnableCheck";
    static constexpr const char* kStatesKey = "WinnableCheckStates";
    static constexpr const char* kSecondsKey = "WinnableCheckSeconds";
    // The smart hint: the hint button shows the first move of the winning line when one is known.
    static constexpr const char* kSmartHintKey = "SmartHint";
    static constexpr int kDefaultStates = 2'000'000;
    static constexpr float kDefaultSeconds = 2.0f;

    WinnableTracker();
    ~WinnableTracker() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static bool IsOptionOn();
    Verdict Current() const { return verdict_; }
    // A check is still to be sent or its answer still to come.
    bool IsChecking() const { return verdict_ != Verdict::Off && (dirty_ || waiting_); }
    // The move count at the latest position proven winnable in this deal; -1 when none yet.
    int LastWinnableMove() const { return lastWinnableMove_; }
    // The undo steps back to the latest position proven winnable, while the deal is no longer
    // winnable; 0 otherwise. The steps back to it are kept past the undo button's 100 for this.
    int RewindSteps() const;
    // The winning line from the current position when the verdict is Yes, else empty.
    const std::vector<solver::Move>& Solution() const { return solution_; }
    // The first move of the winning line as a hint: the card and where it goes (the stock for a
    // turn or a recycle); nothing when the smart hint is off or no line is known.
    struct Hint {
        bool stock = false;
        HintList cards;
    };
    std::optional<Hint> SmartHint() const;
    // "off", "checking", "yes", "no": the driver's and the mark's names.
    static const char* Name(Verdict verdict);
    // The HUD mark's words: "winnable", "checking", "no longer winnable", nothing when off.
    static const char* MarkText(Verdict verdict);

private:
    void Moved();
    void NewDeal();

    engine::Connections connections_;
    std::unique_ptr<WinnableWorker> worker_;
    bool dirty_ = true;
    bool waiting_ = false;
    uint64_t ticket_ = 0;
    int submittedMove_ = 0;
    Verdict verdict_ = Verdict::Off;
    int lastWinnableMove_ = -1;
    // The deal's undo depth at the submitted position and at the latest one proven winnable.
    int submittedDepth_ = 0;
    int winnableDepth_ = -1;
    std::vector<solver::Move> solution_;
};
