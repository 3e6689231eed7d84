// The uploader against an in-memory stand-in for the server that keeps batches by number, as
// klondike-server does: lines go in order and in batches of at most 100, a line still being
// written waits, a lost answer or a kill before the answer sends the same batch again (counted
// once), failures back off, the backlog bound drops the oldest with a log line, a refused batch
// is passed over, and what leaves is cleaned of the home folder and of bytes that are not text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "services/EventUploader.h"
#include "services/InstallId.h"

namespace {

using Json = nlohmann::json;

struct FakeServer {
    // Batches by number, each with its stream and lines.
    std::map<long long, std::pair<std::string, std::vector<std::string>>> stored;
    std::vector<long long> attempts;
    bool down = false;
    bool loseAnswer = false;  // stores the batch, but the answer never arrives
    long refuseWith = 0;

    HttpClient::Response Receive(const std::string& body) {
        const Json j = Json::parse(body);
        EXPECT_LE(j["lines"].size(), 100u);
        EXPECT_LT(body.size(), 256u * 1024);
        attempts.push_back(j["batch"]);
        if (down) return {0, ""};
        if (refuseWith) return {refuseWith, "{\"error\":\"no\"}"};
        stored.emplace(
            j["batch"].get<long long>(),
            std::make_pair(j["stream"].get<std::string>(), j["lines"].get<std::vector<std::string>>()));
        if (loseAnswer) return {0, ""};
        return {200, "{\"stored\":true}"};
    }
    std::vector<std::string> Lines(const std::string& stream) const {
        std::vector<std::string> lines;
        for (const auto& [number, batch] : stored)
            if (batch.first == stream) lines.insert(lines.end(), batch.second.begin(), batch.second.end());
        return lines;
    }
};

class EventUploaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("klondike-uploader-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A new uploader on the data folder, as at a start of the game.
    std::unique_ptr<EventUploader> Start(long long backlog = EventUploader::kMaxBacklog) {
        return std::make_unique<EventUploader>(
            dir_, InstallId::Load(dir_), [this](const std::string& body) { return server_.Receive(body); },
            [this](engine::LogLevel, const std::string& text) { log_.push_back(text); }, backlog);
    }
    void Append(const std::string& file, const std::string& text) {
        std::ofstream(dir_ / file, std::ios::app | std::ios::binary) << text;
    }
    std::vector<std::string> AppendEvents(int count, int from = 0) {
        std::vector<std::string> lines;
        std::string text;
        for (int i = from; i < from + count; ++i) {
            lines.push_back("{\"name\":\"e\",\"params\":{\"n\":" + std::to_string(i) + "}}");
            text += lines.back() + "\n";
        }
        Append("analytics.jsonl", text);
        return lines;
    }
    static void Drain(EventUploader& uploader) {
        for (int i = 0; i < 10000 && uploader.Step() != EventUploader::Outcome::Idle; ++i) {
        }
    }

    std::filesystem::path dir_;
    FakeServer server_;
    std::vector<std::string> log_;
};

TEST_F(EventUploaderTest, EveryCompleteLineGoesInOrderAndAPartLineWaitsForItsEnd) {
    std::vector<std::string> expected = AppendEvents(250);
    Append("analytics.jsonl", "{\"name\":\"half");
    Append("crash.log", "2026-01-01 10:00:00 one\n2026-01-01 10:00:01 two\n");
    auto uploader = Start();
    Drain(*uploader);
    EXPECT_EQ(server_.Lines("analytics"), expected);
    EXPECT_EQ(server_.Lines("crash"),
              (std::vector<std::string>{"2026-01-01 10:00:00 one", "2026-01-01 10:00:01 two"}));
    EXPECT_EQ(server_.stored.size(), 4u) << "100 + 100 + 50 analytics lines, and the crash lines";
    EXPECT_EQ(uploader->GetCounts().queued, 0);
    EXPECT_EQ(uploader->GetCounts().sent, 252);

    // The line ends; a later start goes on from where the server acknowledged.
    Append("analytics.jsonl", "\"}\n");
    expected.push_back("{\"name\":\"half\"}");
    const std::vector<std::string> more = AppendEvents(3, 250);
    expected.insert(expected.end(), more.begin(), more.end());
    uploader = Start();
    Drain(*uploader);
    EXPECT_EQ(server_.Lines("analytics"), expected);
    EXPECT_EQ(uploader->GetCounts().sent, 4);
}

TEST_F(EventUploaderTest, ABatchWhoseAnswerIsLostIsSentAgainUnderItsNumber) {
    std::vector<std::string> expected = AppendEvents(50);
    // The server stores the first batch but its answer is lost; then the game is killed, and
    // more lines are written at the next start before the upload runs.
    server_.loseAnswer = true;
    auto uploader = Start();
    EXPECT_EQ(uploader->Step(), EventUploader::Outcome::Failed);
    EXPECT_EQ(uploader->GetCounts().failures, 1);
    uploader.reset();
    const std::vector<std::string> more = AppendEvents(30, 50);
    expected.insert(expected.end(), more.begin(), more.end());
    // The written-down batch goes first, under its number and with its lines alone.
    server_.loseAnswer = false;
    uploader = Start();
    Drain(*uploader);
    ASSERT_EQ(server_.attempts.size(), 3u);
    EXPECT_EQ(server_.attempts[0], server_.attempts[1]);
    EXPECT_EQ(server_.attempts[2], server_.attempts[1] + 1);
    EXPECT_EQ(server_.Lines("analytics"), expected) << "each line once";
}

TEST_F(EventUploaderTest, FailuresBackOffUpToAMinuteAndASuccessEndsTheBackOff) {
    const std::vector<std::pair<int, double>> waits = {{0, 0},  {1, 1},  {2, 2},  {3, 4},   {4, 8},
                                                       {6, 32}, {7, 60}, {8, 60}, {100, 60}};
    for (const auto& [failures, seconds] : waits)
        EXPECT_EQ(EventUploader::BackoffSeconds(failures), seconds) << failures;

    AppendEvents(5);
    server_.down = true;
    auto uploader = Start();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(uploader->Step(), EventUploader::Outcome::Failed);
        EXPECT_EQ(uploader->GetCounts().failures, i);
    }
    EXPECT_TRUE(uploader->GetCounts().pending);
    server_.down = false;
    EXPECT_EQ(uploader->Step(), EventUploader::Outcome::Sent);
    EXPECT_EQ(uploader->GetCounts().failures, 0);
    EXPECT_EQ(server_.stored.size(), 1u) << "the same batch throughout";
}

TEST_F(EventUploaderTest, TheBacklogKeepsTheNewestFiftyThousandLinesAndSaysHowManyWent) {
    const std::vector<std::string> lines = AppendEvents(50120);
    auto uploader = Start();
    Drain(*uploader);
    const std::vector<std::string> got = server_.Lines("analytics");
    ASSERT_EQ(got.size(), 50000u);
    EXPECT_EQ(got.front(), lines[120]);
    EXPECT_EQ(got.back(), lines.back());
    EXPECT_EQ(uploader->GetCounts().dropped, 120);
    ASSERT_FALSE(log_.empty());
    EXPECT_NE(log_[0].find("skipped the oldest 120"), std::string::npos) << log_[0];
}

TEST_F(EventUploaderTest, ARefusedBatchIsPassedOverAndTheNextGoes) {
    AppendEvents(120);
    server_.refuseWith = 400;
    auto uploader = Start();
    EXPECT_EQ(uploader->Step(), EventUploader::Outcome::Refused);
    EXPECT_EQ(uploader->GetCounts().refused, 100);
    server_.refuseWith = 0;
    Drain(*uploader);
    EXPECT_EQ(server_.Lines("analytics").size(), 20u);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("refused"), std::string::npos);
}

TEST_F(EventUploaderTest, LinesLeaveAsTextWithoutTheHomeFolder) {
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ASSERT_GT(home.size(), 1u);
    Append("crash.log", "2026-01-01 10:00:00 data in " + home + "/.local/share/klondike\n" +
                            std::string("bad \xff byte, a \0 NUL, a CR\r\n", 27) + std::string(20000, 'x') +
                            "\n\nlast\n");
    auto uploader = Start();
    Drain(*uploader);
    EXPECT_EQ(server_.Lines("crash"),
              (std::vector<std::string>{"2026-01-01 10:00:00 data in ~/.local/share/klondike",
                                        "bad ? byte, a  NUL, a CR", "last"}));
    EXPECT_EQ(uploader->GetCounts().dropped, 1) << "the line over 16 KiB";
}

TEST_F(EventUploaderTest, TheInstallIdIsRandomAndKept) {
    const std::string id = InstallId::Load(dir_);
    EXPECT_TRUE(InstallId::IsValid(id)) << id;
    EXPECT_EQ(InstallId::Load(dir_), id);
    const auto other = dir_ / "other";
    std::filesystem::create_directories(other);
    EXPECT_NE(InstallId::Load(other), id);
}

}  // namespace
