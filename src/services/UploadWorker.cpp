// The upload's thread and its place in the engine context.
#include "services/UploadWorker.h"

#include <chrono>
#include <random>

#include "engine/EngineContext.h"
#include "services/InstallId.h"

namespace {

// Runs an EventUploader step by step on its own thread and lets other threads wake it, ask how far
// it got and collect its log. StartForServer keeps the worker in the engine context, and Run gives
// the uploader to a Shared block that Loop holds as well, so a thread left behind at shutdown
// still has its state. The block's mutex guards the flags, step numbers and log, but is not held
// during Step, because the function from Logger takes it too.
constexpr size_t kMaxLogLines = 200;

struct UploadSlot {
    std::unique_ptr<UploadWorker> worker;
    bool tried = false;
};

}  // namespace

UploadWorker::UploadWorker() = default;

UploadWorker::~UploadWorker() {
    if (!thread_.joinable()) return;
    std::unique_lock lock(shared_->mutex);
    shared_->stop = true;
    if (shared_->uploader) shared_->uploader->Abandon();
    shared_->wake.notify_all();
    // False means kStopWaitMs ran out with a step still going; a join would then block for as long
    // as that step takes.
    const bool ended = shared_->wake.wait_for(lock, std::chrono::milliseconds(kStopWaitMs),
                                              [this] { return shared_->done; });
    lock.unlock();
    // A request still waiting for its answer keeps the shared part alive on its own.
    if (ended)
        thread_.join();
    else
        thread_.detach();
}

EventUploader::LogLine UploadWorker::Logger() {
    // Shared owns the uploader that is given this function, so a strong pointer here would make a
    // cycle and neither would be freed.
    std::weak_ptr<Shared> weak = shared_;
    return [weak](engine::LogLevel level, const std::string& text) {
        auto shared = weak.lock();
        if (!shared) return;
        std::lock_guard lock(shared->mutex);
        shared->log.emplace_back(level, text);
        if (shared->log.size() > kMaxLogLines) shared->log.pop_front();
    };
}

void UploadWorker::Run(std::unique_ptr<EventUploader> uploader) {
    // Read before the move below, which leaves `uploader` empty.
    install_ = uploader->Install();
    shared_->uploader = std::move(uploader);
    thread_ = std::thread(&UploadWorker::Loop, shared_);
}

void UploadWorker::Loop(std::shared_ptr<Shared> shared) {
    std::mt19937 random(std::random_device{}());
    std::uniform_real_distribution<double> jitter(0.8, 1.2);
    EventUploader& uploader = *shared->uploader;
    for (;;) {
        {
            std::lock_guard lock(shared->mutex);
            if (shared->stop) break;
            // Counted before the step reads anything: if step 4 is running, Wake answers 5, and
            // step 4 ending idle sets lastIdle to 4 only.
            ++shared->started;
        }
        const EventUploader::Outcome outcome = uploader.Step();
        // Stays 0 for the other outcomes, so the next step follows at once.
        double wait = 0;
        if (outcome == EventUploader::Outcome::Idle) wait = kPollSeconds;
        if (outcome == EventUploader::Outcome::Failed)
            wait = EventUploader::BackoffSeconds(uploader.GetCounts().failures) * jitter(random);
        std::unique_lock lock(shared->mutex);
        if (outcome == EventUploader::Outcome::Idle) shared->lastIdle = shared->started;
        const bool backingOff = outcome == EventUploader::Outcome::Failed;
        // The condition is tested before sleeping, so a Wake made during the step is not lost. A
        // plain poke does not cut a back-off short; retry and stop do.
        shared->wake.wait_for(lock, std::chrono::duration<double>(wait),
                              [&] { return shared->stop || (shared->poke && !backingOff) || shared->retry; });
        shared->poke = shared->retry = false;
        if (shared->stop) break;
    }
    std::lock_guard lock(shared->mutex);
    shared->done = true;
    shared->wake.notify_all();
}

uint64_t UploadWorker::Wake(bool retry) {
    std::lock_guard lock(shared_->mutex);
    shared_->poke = true;
    // A later Wake(false) must not cancel a retry that is still waiting to be seen.
    shared_->retry = shared_->retry || retry;
    shared_->wake.notify_all();
    return shared_->started + 1;
}

uint64_t UploadWorker::LastIdleStep() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->lastIdle;
}

EventUploader::Counts UploadWorker::Counts() const {
    return shared_->uploader ? shared_->uploader->GetCounts() : EventUploader::Counts{};
}

std::vector<std::pair<engine::LogLevel, std::string>> UploadWorker::TakeLog() {
    std::lock_guard lock(shared_->mutex);
    std::vector<std::pair<engine::LogLevel, std::string>> out(shared_->log.begin(), shared_->log.end());
    shared_->log.clear();
    return out;
}

UploadWorker* UploadWorker::StartForServer(const std::string& serverUrl,
                                           const std::filesystem::path& dataDir) {
    UploadSlot& slot = engine::EngineContext::Current().Get<UploadSlot>();
    if (slot.tried) return slot.worker.get();
    // Set before the address is looked at, so a first call without a server settles it: later
    // calls in this context get null even with one.
    slot.tried = true;
    // Nothing leaves the device, and no id is made, without a server.
    if (serverUrl.empty()) return nullptr;
    auto worker = std::make_unique<UploadWorker>();
    worker->Run(std::make_unique<EventUploader>(dataDir, InstallId::Load(dataDir),
                                                EventUploader::HttpSender(serverUrl), worker->Logger()));
    slot.worker = std::move(worker);
    return slot.worker.get();
}

UploadWorker* UploadWorker::Current() {
    return engine::EngineContext::Current().Get<UploadSlot>().worker.get();
}
