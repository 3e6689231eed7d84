// The API over HTTP on both stores, the service in this process on a stepped clock: sign-in,
// reads in each order, writes, and every refusal (another player's path, bad boards, wrong
// types, huge bodies, floods, forged results).
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <thread>

#include "ProofFixture.h"
#include "StoreFixture.h"
#include "server/LeaderboardService.h"
#include "server/RecordCheck.h"
#include "server/StoreFactory.h"

namespace klondike_server::testing {
namespace {

using Json = nlohmann::json;

// Drives the leaderboard service through a real HTTP client, with the server listening on a second
// thread of the test process. Each test opens a store in SetUp, calls StartService with the limits
// it wants, signs players in, and then checks status codes, bodies and, where it matters, the
// store itself. The service reads its time from now_, so rate limits move only when a test
// advances it. TearDown stops the service before the store's folder is removed. This board is the
// one that the New Year proof fits.
const char* const kBoard = "1_1_2024";

struct Player {
    std::string uid;
    std::string token;
};

class ServiceTest : public StoreFixture {
protected:
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // checked here; url_ would still be empty and there would be no store to open.
    void SetUp() override {
        StoreFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        store_ = OpenStore(url_);
    }
    // The service goes first, so no request is being handled while the base class removes the
    // folder. StopService does nothing when the test was skipped or never started one.
    void TearDown() override {
        StopService();
        StoreFixture::TearDown();
    }

    // Binds on the calling thread, so the port is known before the client is made, and then
    // listens on another thread. It returns once the health check answers or 1000 tries have
    // passed. The clock lambda holds this, so the service must not outlive the fixture.
    void StartService(ServiceLimits limits = Generous()) {
        service_ =
            std::make_unique<LeaderboardService>(*store_, TestDeals(), limits, [this] { return now_; });
        port_ = service_->Bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { service_->Listen(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        // Listen() may not have begun; the health answer says it has.
        for (int i = 0; i < 1000 && !client_->Get("/health"); ++i) std::this_thread::yield();
    }
    // Stop makes Listen return, the join waits for that, and only then is the service destroyed;
    // destroying it earlier would pull it from under the listening thread. A second call finds
    // service_ empty and returns.
    void StopService() {
        if (!service_) return;
        service_->Stop();
        if (thread_.joinable()) thread_.join();
        service_.reset();
    }
    // High enough that tests about other matters do not run into the address limits, though all
    // their requests come from 127.0.0.1.
    static ServiceLimits Generous() {
        ServiceLimits limits;
        limits.perAddress = 1000;
        limits.signInsPerAddress = 1000;
        limits.threads = 8;
        return limits;
    }

    Player SignIn() {
        auto res = client_->Post("/auth/anonymous");
        EXPECT_TRUE(res);
        // EXPECT_TRUE does not leave the function, so a missing answer has to be caught before it
        // is dereferenced. The caller then gets a player with empty strings.
        if (!res) return {};
        EXPECT_EQ(res->status, 201) << res->body;
        const Json j = Json::parse(res->body);
        return {j["uid"], j["token"]};
    }
    httplib::Result Put(const std::string& path, const std::string& body, const std::string& token) {
        httplib::Headers headers;
        // An empty token means no Authorization header at all, which is how the "no token" case is
        // made.
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return client_->Put(path.c_str(), headers, body, "application/json");
    }
    static std::string RecordPath(const std::string& ranking, const std::string& board,
                                  const std::string& uid) {
        return "/db/" + ranking + "/" + board + "/users/" + uid;
    }
    // Writes a proven record of 1 January for the player.
    int Write(const Player& p, const std::string& ranking, long long score, double time, long long moves,
              const std::string& name = "Ann") {
        auto res = Put(RecordPath(ranking, kBoard, p.uid),
                       RecordBody(p.uid, score, time, moves, NewYearProof(), name).dump(), p.token);
        // -1 stands for no answer at all, so a lost connection shows up as a status mismatch in
        // the caller instead of a crash.
        return res ? res->status : -1;
    }
    // Returns the usernames in the order the server sent them, which is what the ordering tests
    // compare. The status must be 200, even for a ranking without records.
    std::vector<std::string> Names(const std::string& query) {
        auto res = client_->Get(query.c_str());
        EXPECT_TRUE(res);
        if (!res) return {};
        EXPECT_EQ(res->status, 200) << query << ": " << res->body;
        std::vector<std::string> names;
        for (const Json& r : Json::parse(res->body)) names.push_back(r["username"]);
        return names;
    }

    // Declared before service_, so it is destroyed after the service built on it.
    std::unique_ptr<Store> store_;
    std::unique_ptr<LeaderboardService> service_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
    int port_ = 0;
    // In seconds: the flood test adds 1 and expects one second's worth of refill.
    double now_ = 0;
};

// The length of the proof's winning move list, which the tests use as the base for the move counts
// they claim.
long long Moves() {
    return static_cast<long long>(NewYearProof().winMove.list.size());
}

TEST_P(ServiceTest, SignInGivesAFreshIdAndTokenAndKeepsOnlyTheHash) {
    StartService();
    const Player a = SignIn();
    const Player b = SignIn();
    EXPECT_EQ(a.uid.size(), 28u);
    EXPECT_EQ(a.token.size(), 64u);
    EXPECT_NE(a.uid, b.uid);
    EXPECT_NE(a.token, b.token);
    // Looking up the raw token must find nobody, although the same token is accepted over HTTP.
    EXPECT_EQ(store_->UserForToken(a.token), std::nullopt) << "the token itself is not stored";
    auto health = client_->Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(Json::parse(health->body)["store"], GetParam() == StoreKind::Sqlite ? "sqlite" : "postgresql");
}

// Each member puts the three players in a different order, so sorting by the wrong one shows. By
// moves they are Bob n+10, Ann n+30, Cat n+50; by time Cat 200, Bob 300, Ann 400.
TEST_P(ServiceTest, WritesReplaceAndReadsOrderEachWay) {
    StartService();
    const long long n = Moves();
    // Ann: high score, slow; Bob: middling; Cat: fast with many moves.
    const Player ann = SignIn(), bob = SignIn(), cat = SignIn();
    ASSERT_EQ(Write(ann, "HeighScore", 300, 400, n + 30, "Ann"), 200);
    ASSERT_EQ(Write(bob, "HeighScore", 200, 300, n + 10, "Bob"), 200);
    ASSERT_EQ(Write(cat, "HeighScore", 100, 200, n + 50, "Cat"), 200);
    const std::string base = std::string("/db/HeighScore/") + kBoard + "/users";
    EXPECT_EQ(Names(base), (std::vector<std::string>{"Cat", "Bob", "Ann"}))
        << "the highest scores, ascending";
    // limitToLast takes the end of the ascending list and keeps it ascending: from 100, 200, 300
    // the last two are Bob's 200 and Ann's 300, not the reverse.
    EXPECT_EQ(Names(base + "?orderBy=score&limitToLast=2"), (std::vector<std::string>{"Bob", "Ann"}));
    EXPECT_EQ(Names(base + "?orderBy=score&limitToFirst=1"), (std::vector<std::string>{"Cat"}));
    EXPECT_EQ(Names(base + "?orderBy=moves&limitToFirst=2"), (std::vector<std::string>{"Bob", "Ann"}));
    EXPECT_EQ(Names(base + "?orderBy=time&limitToFirst=3"), (std::vector<std::string>{"Cat", "Bob", "Ann"}));
    EXPECT_EQ(Names(base + "?orderBy=time&limitToLast=1"), (std::vector<std::string>{"Ann"}));

    // Bob's better result replaces his record; the other rankings are untouched.
    ASSERT_EQ(Write(bob, "HeighScore", 350, 250, n + 5, "Bobby"), 200);
    // Still three names, since the second write took the place of the first. Bob's score went from
    // 200 to 350, which moves him past Ann's 300 to the end.
    EXPECT_EQ(Names(base), (std::vector<std::string>{"Cat", "Ann", "Bobby"}));
    EXPECT_EQ(Names(std::string("/db/BestTime/") + kBoard + "/users"), std::vector<std::string>{});
    auto one = client_->Get(RecordPath("HeighScore", kBoard, bob.uid).c_str());
    ASSERT_TRUE(one);
    // Compares the text and not the parsed JSON, so a change in the order of the members fails
    // too.
    EXPECT_EQ(one->body, RecordJson({bob.uid, "Bobby", 350, 250, n + 5}).dump())
        << "the game's record, in order";
    auto none = client_->Get(RecordPath("FewestMove", kBoard, bob.uid).c_str());
    ASSERT_TRUE(none);
    // A single missing record is a 404, while a ranking with no records is a 200 with an empty
    // list.
    EXPECT_EQ(none->status, 404);
}

TEST_P(ServiceTest, OnlyTheTokensOwnerWritesItsPath) {
    StartService();
    const Player ann = SignIn(), bob = SignIn();
    // This body is valid for Bob, as the last write of the test shows, so each refusal before it
    // comes from the token or the path alone.
    const std::string body = RecordBody(bob.uid, 100, 300, Moves(), NewYearProof()).dump();
    const std::string bobsPath = RecordPath("HeighScore", kBoard, bob.uid);
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        std::string token;
        int status;
    };
    // The statuses tell the reasons apart: 401 when the token belongs to nobody, 403 when it
    // belongs to another player, 400 when token and path agree but the uID in the body does not.
    const Case cases[] = {
        {"Ann's token on Bob's path", bobsPath, body, ann.token, 403},
        {"no token", bobsPath, body, "", 401},
        {"a made-up token", bobsPath, body, std::string(64, 'a'), 401},
        {"a short token", bobsPath, body, "abc", 401},
        {"Ann's path, Bob's uID inside", RecordPath("HeighScore", kBoard, ann.uid), body, ann.token, 400},
    };
    for (const Case& c : cases) {
        auto res = Put(c.path, c.body, c.token);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        EXPECT_TRUE(Json::parse(res->body).contains("error")) << c.what;
    }
    // A refusal must also leave no trace, under either player's id.
    EXPECT_EQ(store_->GetRecord(Ranking::HeighScore, kBoard, bob.uid), std::nullopt);
    EXPECT_EQ(store_->GetRecord(Ranking::HeighScore, kBoard, ann.uid), std::nullopt);
    EXPECT_EQ(Put(bobsPath, body, bob.token)->status, 200);
}

TEST_P(ServiceTest, BadPathsTypesAndBodiesAreRefused) {
    StartService();
    const Player ann = SignIn();
    const std::string good = RecordBody(ann.uid, 100, 300, Moves(), NewYearProof()).dump();
    struct Case {
        const char* what;
        std::string method;
        std::string path;
        std::string body;
        int status;
    };
    const std::string users = "/users/" + ann.uid;
    Json wrongType = Json::parse(good);
    wrongType["score"] = "100";
    Json forged = Json::parse(good);
    // One point above the highest score for a time of 300, the time that the good body claims. The
    // type is right and only the value is impossible, so the answer is 422 and not 400.
    forged["score"] = NewYearHighest(300) + 1;
    // Most rows change one thing in a request that would otherwise do. The huge body is 300 * 1024
    // = 307200 spaces before valid JSON, which a parser would accept, so its size alone earns the
    // 413. A board of 3000 characters is a bad name (400), while 9000 take the path over 8192
    // bytes (414). In the last row the proof is sound but belongs to another day's board.
    const Case cases[] = {
        {"a path trick", "PUT", "/db/HeighScore/1_1_2024/../x/users/" + ann.uid, good, 404},
        {"an escaped slash", "PUT", "/db/HeighScore/1_1_2024%2F..%2Fx" + users, good, 404},
        {"a dot-dot board", "GET", "/db/HeighScore/../users", "", 400},
        {"a very long board", "GET", "/db/HeighScore/" + std::string(3000, '1') + "/users", "", 400},
        {"a path over 8 KiB", "GET", "/db/HeighScore/" + std::string(9000, '1') + "/users", "", 414},
        {"a non-ASCII board", "GET", "/db/HeighScore/1%C2%B9_1_2024/users", "", 400},
        {"the default board name", "GET", "/db/HeighScore/winning_1/users", "", 400},
        {"a board with .data", "PUT", "/db/HeighScore/onecard_85_17.data" + users, good, 400},
        {"an unknown ranking", "GET", "/db/Secrets/1_1_2024/users", "", 404},
        {"a write to a whole ranking", "PUT", "/db/HeighScore/1_1_2024/users", good, 405},
        {"a bad user id", "PUT", "/db/HeighScore/1_1_2024/users/a'b", good, 400},
        {"an unknown order", "GET", "/db/HeighScore/1_1_2024/users?orderBy=uID", "", 400},
        {"a limit of zero", "GET", "/db/HeighScore/1_1_2024/users?limitToFirst=0", "", 400},
        {"a limit too large", "GET", "/db/HeighScore/1_1_2024/users?limitToLast=101", "", 400},
        {"both limits", "GET", "/db/HeighScore/1_1_2024/users?limitToFirst=1&limitToLast=1", "", 400},
        {"an unknown parameter", "GET", "/db/HeighScore/1_1_2024/users?shallow=true", "", 400},
        {"a wrong type", "PUT", "/db/HeighScore/1_1_2024" + users, wrongType.dump(), 400},
        {"not JSON", "PUT", "/db/HeighScore/1_1_2024" + users, "{\"uID\":", 400},
        {"a huge body", "PUT", "/db/HeighScore/1_1_2024" + users, std::string(300 * 1024, ' ') + good, 413},
        {"a forged score", "PUT", "/db/HeighScore/1_1_2024" + users, forged.dump(), 422},
        {"another board's deal", "PUT", "/db/HeighScore/2_1_2024" + users, good, 422},
    };
    for (const Case& c : cases) {
        httplib::Headers headers{{"Authorization", "Bearer " + ann.token}};
        auto res = c.method == "GET" ? client_->Get(c.path.c_str())
                                     : client_->Put(c.path.c_str(), headers, c.body, "application/json");
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        // Parsing without exceptions turns a body that is not JSON into a discarded value, so the
        // next check fails with the case's name instead of the test ending in a throw.
        const Json answer = Json::parse(res->body, nullptr, false);
        EXPECT_TRUE(answer.is_object() && answer.contains("error")) << c.what << ": " << res->body;
    }
    // None of the refused writes may have reached the good board.
    EXPECT_EQ(store_->Query({Ranking::HeighScore, kBoard, OrderKey::score, true, 10}).size(), 0u);
}

TEST_P(ServiceTest, FloodsAreRefusedUntilTheBucketsRefill) {
    ServiceLimits limits;
    limits.perAddress = 4;  // bursts of 20
    limits.perToken = 1;    // bursts of 5
    limits.signInsPerAddress = 0.1;
    limits.threads = 8;
    StartService(limits);
    const Player ann = SignIn();
    int written = 0, refused = 0;
    // The clock stands still during the loop, so nothing refills: five writes use up the token's
    // burst and the other three are refused. The conditional picks which counter to increment.
    for (int i = 0; i < 8; ++i) (Write(ann, "BestTime", 100, 300, Moves()) == 200 ? written : refused)++;
    EXPECT_EQ(written, 5) << "a token's burst of writes";
    EXPECT_EQ(refused, 3);
    // One second at perToken = 1 gives back exactly one write.
    now_ += 1;
    EXPECT_EQ(Write(ann, "BestTime", 100, 300, Moves()), 200) << "one more a second";
    // The address has spent 1 sign-in, the health check and 9 writes of its 20 (and 4 back).
    int answered = 0;
    // By that count 20 - 11 + 4 = 13 requests are left, fewer than the 40 sent. The checks ask
    // only that some pass and that the rest get 429.
    for (int i = 0; i < 40; ++i) {
        auto res = client_->Get("/db/BestTime/1_1_2024/users");
        ASSERT_TRUE(res);
        if (res->status == 200)
            ++answered;
        else
            EXPECT_EQ(res->status, 429);
    }
    EXPECT_LT(answered, 40);
    EXPECT_GT(answered, 0);
    // Long enough to refill the address's bucket, so a refusal does not last.
    now_ += 1000;
    auto res = client_->Get("/db/BestTime/1_1_2024/users");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

KLONDIKE_BOTH_STORES(ServiceTest);

}  // namespace
}  // namespace klondike_server::testing
