// The worker thread's loop: take the waiting position, search it outside the lock, keep the
// answer only while its ticket is still the latest.
#include "flow/WinnableWorker.h"

WinnableWorker::WinnableWorker() : thread_([this] { Run(); }) {}

WinnableWorker::~WinnableWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        pendingPosition_.reset();
        stop_.store(true);
    }
    wake_.notify_all();
    thread_.join();
}

void WinnableWorker::Submit(uint64_t ticket, const solver::Position& position,
                            const solver::SolveOptions& options) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        latest_ = ticket;
        pendingTicket_ = ticket;
        pendingPosition_ = position;
        pendingOptions_ = options;
        answer_.reset();
        stop_.store(true);
    }
    wake_.notify_all();
}

void WinnableWorker::Cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Ticket 0 is never handed out, so no search in flight matches it.
    latest_ = 0;
    pendingPosition_.reset();
    answer_.reset();
    stop_.store(true);
}

std::optional<WinnableWorker::Answer> WinnableWorker::TakeAnswer() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<Answer> answer = std::move(answer_);
    answer_.reset();
    return answer;
}

bool WinnableWorker::Busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_ || pendingPosition_.has_value();
}

void WinnableWorker::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || pendingPosition_.has_value(); });
        if (stopping_) return;
        const solver::Position position = std::move(*pendingPosition_);
        pendingPosition_.reset();
        solver::SolveOptions options = pendingOptions_;
        const uint64_t ticket = pendingTicket_;
        stop_.store(false);
        // A cancel or a newer position ends the search at once; a stopped search answers
        // undecided, which is thrown away.
        options.stop = &stop_;
        running_ = true;
        lock.unlock();
        solver::SolveResult result = solver::Solver::Solve(position, options);
        lock.lock();
        running_ = false;
        if (ticket == latest_ && ticket != 0) answer_ = Answer{ticket, std::move(result)};
    }
}
