// The solver's worker thread: the game hands it a position with a ticket and reads the answer
// back later, never waiting. A newer position replaces one not yet started, and the answer of a
// search overtaken by a newer ticket is thrown away, so only the latest position is ever
// answered. The search itself stops at its budget (states and seconds), or at once when a cancel
// or a newer position raises its stop flag.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "solver/Position.h"
#include "solver/SolveResult.h"
#include "solver/Solver.h"

class WinnableWorker {
public:
    struct Answer {
        uint64_t ticket = 0;
        solver::SolveResult result;
    };

    WinnableWorker();
    ~WinnableWorker();
    WinnableWorker(const WinnableWorker&) = delete;
    WinnableWorker& operator=(const WinnableWorker&) = delete;

    // Asks about the position; every earlier ticket is cancelled.
    void Submit(uint64_t ticket, const solver::Position& position, const solver::SolveOptions& options);
    // Forgets every ticket: nothing is answered until the next Submit.
    void Cancel();
    // The latest ticket's answer once it is there (once only); never blocks on a search.
    std::optional<Answer> TakeAnswer();
    // Whether a search is waiting or running.
    bool Busy() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool running_ = false;
    uint64_t latest_ = 0;
    std::optional<solver::Position> pendingPosition_;
    solver::SolveOptions pendingOptions_;
    uint64_t pendingTicket_ = 0;
    std::optional<Answer> answer_;
    // Raised by Cancel and by a newer Submit: the search under way is no longer wanted.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
