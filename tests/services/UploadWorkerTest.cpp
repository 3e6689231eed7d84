// The upload's thread: it sends what the files hold without being asked, and stopping it does
// not wait for a request the server is slow to answer; that request's answer, arriving after
// the stop, is not recorded, so its batch stays written down for the next start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "services/UploadWorker.h"

namespace {

class UploadWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("klondike-upload-worker-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "analytics.jsonl") << "{\"name\":\"a\"}\n{\"name\":\"b\"}\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    nlohmann::json State() const {
        std::ifstream in(dir_ / UploadState::kFileName);
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::filesystem::path dir_;
    const std::string install_ = "0123456789abcdef0123456789abcdef";
};

TEST_F(UploadWorkerTest, StoppingDoesNotWaitForASlowAnswerAndRecordsNoLateOne) {
    // Shared with the request, which outlives the worker (and may outlive this test).
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool asked = false, answer = false;
    };
    auto gate = std::make_shared<Gate>();
    auto worker = std::make_unique<UploadWorker>();
    worker->Run(std::make_unique<EventUploader>(
        dir_, install_,
        [gate](const std::string&) {
            std::unique_lock lock(gate->mutex);
            gate->asked = true;
            gate->changed.notify_all();
            gate->changed.wait(lock, [&] { return gate->answer; });
            return HttpClient::Response{200, "{\"stored\":true}"};
        },
        worker->Logger()));
    {
        std::unique_lock lock(gate->mutex);
        gate->changed.wait(lock, [&] { return gate->asked; });
    }
    // The request hangs; the stop returns all the same.
    worker.reset();
    {
        std::lock_guard lock(gate->mutex);
        gate->answer = true;
    }
    gate->changed.notify_all();
    // The abandoned thread ends once its answer comes; a moment for it to (wrongly) record it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const nlohmann::json state = State();
    ASSERT_TRUE(state.contains("pending")) << state.dump();
    EXPECT_EQ(state["cursor"]["analytics"], 0) << "the late answer moved nothing";
}

TEST_F(UploadWorkerTest, TheFilesAreSentWithoutBeingAsked) {
    std::mutex mutex;
    std::condition_variable changed;
    int lines = 0;
    UploadWorker worker;
    worker.Run(std::make_unique<EventUploader>(
        dir_, install_,
        [&](const std::string& body) {
            std::lock_guard lock(mutex);
            lines += static_cast<int>(nlohmann::json::parse(body)["lines"].size());
            changed.notify_all();
            return HttpClient::Response{200, "{\"stored\":true}"};
        },
        worker.Logger()));
    std::unique_lock lock(mutex);
    EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return lines == 2; }));
}

}  // namespace
