// The program itself: its command line, its port on the first line, the health answer, and
// records that survive a kill -9 arriving while writes are in flight, on both stores.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "ProofFixture.h"
#include "ServerProcess.h"
#include "StoreFixture.h"

namespace klondike_server::testing {
namespace {

using Json = nlohmann::json;

// Runs the real binary and judges it by exit status, standard output and HTTP answers. The first
// test runs it to its end with good and bad options: a malformed command line must give 2, a store
// that cannot be opened 1. The second signs players in, kills the server while several threads
// write, then starts it again on the same store and looks for every record that was answered with
// 200.
TEST(ServerProgramTest, HelpNamesBothStoresAndBadOptionsFail) {
    const auto [help, status] = RunServerProgram({"--help"});
    EXPECT_EQ(status, 0);
    EXPECT_NE(help.find("sqlite:PATH"), std::string::npos) << help;
    EXPECT_NE(help.find("postgresql://"), std::string::npos) << help;
    EXPECT_NE(help.find("--port"), std::string::npos) << help;
    EXPECT_EQ(RunServerProgram({"--colour", "red"}).second, 2);
    EXPECT_EQ(RunServerProgram({"--port", "70000"}).second, 2);
    EXPECT_EQ(RunServerProgram({"--port"}).second, 2);
    EXPECT_EQ(RunServerProgram({"--store", "mysql://db"}).second, 1);
    EXPECT_EQ(RunServerProgram({"--store", "sqlite:/no/such/folder/x.db", "--port", "0"}).second, 1);
}

class ServerProgramStoreTest : public StoreFixture {
protected:
    std::vector<std::string> Args() const {
        // Both runs pass the same url_, so the second opens what the first left behind. With these
        // rate options, 48 sign-ins in a row from one address must each answer 201.
        return {"--store",        url_, "--deals",      KLONDIKE_DEALS_DIR,
                "--rate-address", "0",  "--rate-token", "0",
                "--rate-signin",  "0",  "--threads",    "16"};
    }
};

TEST_P(ServerProgramStoreTest, AcknowledgedRecordsSurviveAKillDuringWrites) {
    constexpr int kPlayers = 48;
    constexpr int kWriters = 4;
    // Player i's record claims this many moves plus i, so the count read back after the restart
    // shows whose record it is.
    const long long moves = static_cast<long long>(NewYearProof().winMove.list.size());
    std::vector<std::pair<std::string, std::string>> players;  // uid, token
    std::vector<bool> acknowledged(kPlayers, false);
    {
        ServerProcess server(Args());
        ASSERT_GT(server.Port(), 0);
        httplib::Client client("127.0.0.1", server.Port());
        auto health = client.Get("/health");
        ASSERT_TRUE(health);
        EXPECT_EQ(health->status, 200);
        for (int i = 0; i < kPlayers; ++i) {
            auto res = client.Post("/auth/anonymous");
            ASSERT_TRUE(res);
            ASSERT_EQ(res->status, 201);
            const Json j = Json::parse(res->body);
            players.emplace_back(j["uid"], j["token"]);
        }
        // Writers take players in turn; the kill comes once a third of them are acknowledged, with
        // the others' writes still going.
        std::mutex mutex;
        std::condition_variable enough;
        int acks = 0;
        std::atomic<int> next{0};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w)
            writers.emplace_back([&] {
                httplib::Client writer("127.0.0.1", server.Port());
                // The atomic counter hands each index to one writer, so no player is written
                // twice. A writer leaves the loop once it draws 48 or more.
                for (int i = next++; i < kPlayers; i = next++) {
                    const auto& [uid, token] = players[i];
                    auto res = writer.Put(("/db/FewestMove/1_1_2024/users/" + uid).c_str(),
                                          {{"Authorization", "Bearer " + token}},
                                          RecordBody(uid, i + 1, 100 + i, moves + i, NewYearProof()).dump(),
                                          "application/json");
                    if (!res) return;  // the server is gone
                    if (res->status != 200) continue;
                    // The lock guards the counter and also the vector<bool>, whose neighbouring
                    // elements share storage and cannot be written from several threads without
                    // it.
                    std::lock_guard lock(mutex);
                    acknowledged[i] = true;
                    ++acks;
                    enough.notify_all();
                }
            });
        {
            std::unique_lock lock(mutex);
            // Waits for 48 / 3 = 16 acknowledgements, so the kill lands with up to 32 players
            // still to write.
            enough.wait(lock, [&] { return acks >= kPlayers / 3; });
        }
        EXPECT_EQ(server.Stop(SIGKILL), 128 + SIGKILL);
        // An answer already received may still be recorded after the kill, so acknowledged is read
        // only once all writers have ended.
        for (auto& t : writers) t.join();
    }
    ServerProcess again(Args());
    ASSERT_GT(again.Port(), 0);
    httplib::Client client("127.0.0.1", again.Port());
    int kept = 0;
    for (int i = 0; i < kPlayers; ++i) {
        // A write cut off by the kill may or may not have landed, so nothing is asked of it.
        if (!acknowledged[i]) continue;
        auto res = client.Get(("/db/FewestMove/1_1_2024/users/" + players[i].first).c_str());
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << "player " << i << " was acknowledged but is gone";
        const Json j = Json::parse(res->body);
        EXPECT_EQ(j["moves"], moves + i);
        ++kept;
    }
    EXPECT_GE(kept, kPlayers / 3);
    // Their tokens still sign their writes after the restart.
    auto res =
        client.Put(("/db/BestTime/1_1_2024/users/" + players[0].first).c_str(),
                   {{"Authorization", "Bearer " + players[0].second}},
                   RecordBody(players[0].first, 5, 100, moves, NewYearProof()).dump(), "application/json");
    // Player 0 need not have had a write acknowledged; the 201 at sign-in is enough for the token
    // to count.
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(again.Stop(SIGTERM), 0) << "a clean stop on SIGTERM";
}

KLONDIKE_BOTH_STORES(ServerProgramStoreTest);

}  // namespace
}  // namespace klondike_server::testing
