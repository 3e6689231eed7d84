// The event upload on both stores: a batch is stored once however often (and however
// concurrently) it is sent, its lines kept in order with their bytes; over HTTP every malformed
// body is refused, the per-install rate and the body limit hold, and only the operator's token
// reads the counts.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <thread>

#include "ProofFixture.h"
#include "ServerProcess.h"
#include "StoreFixture.h"
#include "server/EventService.h"
#include "server/LeaderboardService.h"
#include "server/StoreFactory.h"

namespace klondike_server::testing {
namespace {

using Json = nlohmann::json;

// Tests event batches at two levels: direct calls on a store, with threads racing to store the
// same batch, and HTTP requests to a running service. The HTTP fixture puts the event routes on
// the leaderboard service's server, shares its address limiter, and feeds both from one hand-moved
// clock, so rate limits are tested without sleeping. Batches are told apart by install and number,
// which is why two installs appear throughout.
const std::string kInstall = "0123456789abcdef0123456789abcdef";
const std::string kOther = "fedcba9876543210fedcba9876543210";
const std::string kAdmin = "operator-token-for-the-tests";

// Quotes, backslashes, braces, commas and non-ASCII text: PostgreSQL takes the lines as an array
// literal.
std::vector<std::string> Lines(long long batch, int count) {
    // The same batch and count give the same lines again, so a test can rebuild what it expects
    // instead of keeping what it sent.
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back("{\"name\":\"e\\\\v,{" + std::to_string(batch) + "}\",\"n\":" + std::to_string(i) +
                        ",\"t\":\"été ♠\"}");
    return lines;
}

// Adds nothing to the fixture; it gives the tests that call the store directly a suite apart from
// the HTTP ones.
class EventStoreTest : public StoreFixture {};

TEST_P(EventStoreTest, ABatchIsStoredOnceEvenWhenSentTwiceAtOnce) {
    auto store = OpenStore(url_);
    constexpr int kBatches = 20;
    // Two senders of every batch at the same moment (a retry racing a slow first attempt).
    std::atomic<int> stored{0};
    // Four threads: in each of the two copies, one sends batches 0, 2, ... 18 and the other 1, 3,
    // ... 19. That makes 40 calls for 20 batches, so exactly half may report a batch as stored.
    std::vector<std::thread> senders;
    for (int copy = 0; copy < 2; ++copy)
        for (int part = 0; part < 2; ++part)
            senders.emplace_back([&, part] {
                for (long long b = part; b < kBatches; b += 2)
                    if (store->PutEvents({kInstall, b, "analytics", Lines(b, 3)})) ++stored;
            });
    for (auto& s : senders) s.join();
    EXPECT_EQ(stored, kBatches);
    // Other lines under a used number are dropped: the number decides, not the content. These
    // seven lines would otherwise raise the count of 60 below.
    EXPECT_FALSE(store->PutEvents({kInstall, 4, "analytics", Lines(99, 7)})) << "a stored number is ignored";
    // Number 4 is taken for kInstall but still free for kOther.
    ASSERT_TRUE(store->PutEvents({kOther, 4, "crash", {"2026-01-01 10:00:00 exception: x"}}));

    EXPECT_EQ(store->CountEvents(kInstall), (EventCount{kBatches, kBatches * 3}));
    // An empty install counts all installs: 20 + 1 batches and 60 + 1 lines.
    EXPECT_EQ(store->CountEvents(""), (EventCount{kBatches + 1, kBatches * 3 + 1}));
    // The threads finish in no fixed order, yet the lines must come back by batch number and,
    // within a batch, in the order sent.
    std::vector<std::string> expected;
    for (long long b = 0; b < kBatches; ++b)
        for (const std::string& line : Lines(b, 3)) expected.push_back(line);
    EXPECT_EQ(store->EventLines(kInstall, "analytics", 1000), expected);
    EXPECT_TRUE(store->EventLines(kInstall, "crash", 1000).empty());
    // The last argument caps the lines returned, here in the middle of the second batch of three.
    EXPECT_EQ(store->EventLines(kInstall, "analytics", 5).size(), 5u);
}

KLONDIKE_BOTH_STORES(EventStoreTest);

class EventServiceTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // checked here before the store is opened.
        if (IsSkipped() || HasFatalFailure()) return;
        store_ = OpenStore(url_);
        ServiceLimits limits;
        limits.perAddress = 1000;
        limits.threads = 4;
        service_ =
            std::make_unique<LeaderboardService>(*store_, TestDeals(), limits, [this] { return now_; });
        EventLimits events;
        // Two a second over five seconds makes a burst of ten, the number the rate test counts on.
        events.perInstall = 2;
        events.burstSeconds = 5;
        events.adminToken = kAdmin;
        // Needs service_ to exist already, for its limiter and its HTTP server; the routes are
        // added before the server starts listening.
        events_ = std::make_unique<EventService>(*store_, service_->AddressLimiter(), events,
                                                 [this] { return now_; });
        events_->Register(service_->Http());
        // Port 0 lets the system choose a free port, and Bind returns the one in use.
        const int port = service_->Bind("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        thread_ = std::thread([this] { service_->Listen(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
        for (int i = 0; i < 1000 && !client_->Get("/health"); ++i) std::this_thread::yield();
    }
    void TearDown() override {
        // SetUp may have stopped early, leaving no service and no running thread. Otherwise Stop
        // comes before join, which waits for Listen to return, and the base cleans up last.
        if (service_) service_->Stop();
        if (thread_.joinable()) thread_.join();
        StoreFixture::TearDown();
    }
    // Returns -1 when no response arrives, which matches no expected status. An answer that isn't
    // JSON becomes a discarded value instead of an exception.
    int Post(const std::string& body, Json* answer = nullptr) {
        auto res = client_->Post("/v1/events", body, "application/json");
        if (!res) return -1;
        if (answer) *answer = Json::parse(res->body, nullptr, false);
        return res->status;
    }
    static Json Batch(long long batch, Json lines) {
        return {
            {"install", kInstall}, {"batch", batch}, {"stream", "analytics"}, {"lines", std::move(lines)}};
    }
    int Read(const std::string& query, const std::string& token, Json* answer = nullptr) {
        auto res = client_->Get(("/v1/events" + query).c_str(), {{"Authorization", "Bearer " + token}});
        if (!res) return -1;
        if (answer) *answer = Json::parse(res->body, nullptr, false);
        return res->status;
    }

    // Members are destroyed in reverse order, so the two services built on *store_ go before the
    // store does.
    std::unique_ptr<Store> store_;
    std::unique_ptr<LeaderboardService> service_;
    std::unique_ptr<EventService> events_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
    double now_ = 0;
};

TEST_P(EventServiceTest, MalformedBatchesAreRefusedAndNothingIsStored) {
    Json extra = Batch(1, {"x"});
    extra["user"] = "Ann";
    // The NUL case passes its length explicitly, because a plain literal would end at the NUL and
    // arrive as a valid "a".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "{\"install\":"},
        {"a list", "[1]"},
        {"no install", Json{{"batch", 1}, {"stream", "analytics"}, {"lines", {"x"}}}.dump()},
        {"upper-case install", Json{{"install", "A123456789abcdef0123456789abcdef"},
                                    {"batch", 1},
                                    {"stream", "crash"},
                                    {"lines", {"x"}}}
                                   .dump()},
        {"short install",
         Json{{"install", "abc"}, {"batch", 1}, {"stream", "crash"}, {"lines", {"x"}}}.dump()},
        {"negative batch", Batch(-1, {"x"}).dump()},
        {"fractional batch",
         Json{{"install", kInstall}, {"batch", 1.5}, {"stream", "crash"}, {"lines", {"x"}}}.dump()},
        {"unknown stream",
         Json{{"install", kInstall}, {"batch", 1}, {"stream", "ads"}, {"lines", {"x"}}}.dump()},
        {"no lines", Batch(1, Json::array()).dump()},
        {"101 lines", Batch(1, Json(std::vector<std::string>(101, "x"))).dump()},
        {"a number line", Batch(1, {1}).dump()},
        {"an empty line", Batch(1, {""}).dump()},
        {"a line break", Batch(1, {"a\nb"}).dump()},
        {"a NUL", Batch(1, {std::string("a\0b", 3)}).dump()},
        {"a long line", Batch(1, {std::string(16 * 1024 + 1, 'x')}).dump()},
        {"an unknown member", extra.dump()},
    };
    // Eleven of these bodies carry kInstall while the clock stands still and the burst is ten.
    // Getting 400 for the last one too means that malformed batches don't use up the install's
    // allowance.
    for (const auto& [what, body] : cases) EXPECT_EQ(Post(body), 400) << what;
    // 20 lines of 16384 bytes make 327680 bytes of text, and the answer must be 413, not the 400
    // of a malformed batch.
    EXPECT_EQ(Post(Batch(2, Json(std::vector<std::string>(20, std::string(16 * 1024, 'y')))).dump()), 413)
        << "over the body limit";
    EXPECT_EQ(store_->CountEvents(""), (EventCount{0, 0}));
}

TEST_P(EventServiceTest, ABatchSentAgainIsAcknowledgedAndCountedOnce) {
    Json answer;
    ASSERT_EQ(Post(Batch(7, {"a", "b"}).dump(), &answer), 200);
    EXPECT_EQ(answer["stored"], true);
    // A repeat is a success with "stored" false, so a client that lost the first answer can stop
    // resending.
    ASSERT_EQ(Post(Batch(7, {"a", "b"}).dump(), &answer), 200);
    EXPECT_EQ(answer["stored"], false);
    ASSERT_EQ(Read("?install=" + kInstall + "&stream=analytics", kAdmin, &answer), 200);
    EXPECT_EQ(answer["batches"], 1);
    EXPECT_EQ(answer["events"], 2);
    EXPECT_EQ(answer["lines"], (Json{"a", "b"}));
}

TEST_P(EventServiceTest, EachInstallHasItsRateAndOnlyTheOperatorReads) {
    // Two a second in bursts of ten.
    for (int b = 0; b < 10; ++b) ASSERT_EQ(Post(Batch(b, {"x"}).dump()), 200) << b;
    // The eleventh batch at the same clock reading finds the allowance empty.
    EXPECT_EQ(Post(Batch(10, {"x"}).dump()), 429);
    Json other = Batch(0, {"x"});
    other["install"] = kOther;
    EXPECT_EQ(Post(other.dump()), 200) << "another install has its own allowance";
    // Half a second at two a second gives back one batch, enough for number 10, which was refused
    // above and so is still new.
    now_ += 0.5;
    EXPECT_EQ(Post(Batch(10, {"x"}).dump()), 200);

    EXPECT_EQ(Read("", "wrong-token-of-the-same-length!!"), 401);
    EXPECT_EQ(Read("", ""), 401);
    EXPECT_EQ(Read("?install=nothex", kAdmin), 400);
    // A stream without an install is refused.
    EXPECT_EQ(Read("?stream=analytics", kAdmin), 400);
    Json answer;
    ASSERT_EQ(Read("", kAdmin, &answer), 200);
    // Ten from the burst, one from the other install and one after the clock moved.
    EXPECT_EQ(answer["batches"], 12);
    EXPECT_FALSE(answer.contains("lines"));
}

KLONDIKE_BOTH_STORES(EventServiceTest);

TEST_P(EventStoreTest, TheProgramRefusesAMissingOrShortOperatorToken) {
    // The short file holds a three-character token and the other is never created; both must end
    // the program with exit code 2.
    std::ofstream(dir_ + "/short") << "abc\n";
    for (const std::string& file : {dir_ + "/none", dir_ + "/short"})
        EXPECT_EQ(RunServerProgram({"--store", url_, "--port", "0", "--admin-token-file", file}).second, 2)
            << file;
}

}  // namespace
}  // namespace klondike_server::testing
