// The two stores answer alike: users by token hash, records replaced per player, rankings ordered
// by each member from either end, boards and rankings kept apart.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "StoreFixture.h"
#include "server/StoreFactory.h"

namespace klondike_server::testing {
namespace {

// Puts both stores through the same checks on the Store interface, without HTTP in between. Each
// test opens the fixture's empty url_, writes users or records, and compares what comes back with
// records rebuilt by Rec. The last test needs no fixture, as it covers only URLs that OpenStore
// must refuse.
class StoreTest : public StoreFixture {};

UserRecord Rec(const std::string& uid, long long score, double time, long long moves) {
    // Quotes, backslashes, commas and braces: the bulk write passes names as array literals.
    return UserRecord{uid, "n\"a\\m,{e} " + uid, score, time, moves};
}

std::vector<std::string> Ids(const std::vector<UserRecord>& records) {
    std::vector<std::string> ids;
    for (const auto& r : records) ids.push_back(r.uID);
    return ids;
}

TEST_P(StoreTest, UsersAreFoundByTheirTokenHashOnly) {
    auto store = OpenStore(url_);
    store->CreateUser("alice", "hash-a");
    store->CreateUser("bob", "hash-b");
    EXPECT_EQ(store->UserForToken("hash-a"), "alice");
    EXPECT_EQ(store->UserForToken("hash-b"), "bob");
    // A user id is not accepted where a token hash is expected.
    EXPECT_EQ(store->UserForToken("alice"), std::nullopt);
    EXPECT_THROW(store->CreateUser("carol", "hash-a"), StoreError) << "two users with one token hash";
}

// Eight threads write 25 players each through one store object. One of the 200 CreateUser calls
// breaks the rule of unique hashes, and its error must reach that caller without undoing or
// failing the writes that go on around it.
TEST_P(StoreTest, ConcurrentWritesLandAndOnlyTheFailingOneFails) {
    auto store = OpenStore(url_);
    store->CreateUser("taken", "hash-taken");
    constexpr int kThreads = 8, kEach = 25;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                const std::string uid = "u" + std::to_string(t) + "_" + std::to_string(i);
                // Written before the user, so the record of u0_10 must exist even though creating
                // that user fails.
                store->PutRecord(Ranking::BestTime, "3_3_2024", Rec(uid, i, 10.0 + t, 100 + i));
                try {
                    // Thread 0's tenth user reuses a token hash: that write alone must fail.
                    store->CreateUser(uid, t == 0 && i == 10 ? "hash-taken" : "hash-" + uid);
                } catch (const StoreError&) {
                    ++failures;
                }
            }
        });
    for (auto& thread : threads) thread.join();
    // Exactly one: more would mean that the bad write took others down with it, none that the
    // duplicate hash got in.
    EXPECT_EQ(failures, 1);
    // The limit of 300 is above the 8 * 25 = 200 expected, so surplus records would show as well
    // as lost ones.
    EXPECT_EQ(store->Query({Ranking::BestTime, "3_3_2024", OrderKey::time, false, 300}).size(),
              static_cast<size_t>(kThreads * kEach));
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kEach; ++i) {
            const std::string uid = "u" + std::to_string(t) + "_" + std::to_string(i);
            if (!(t == 0 && i == 10)) EXPECT_EQ(store->UserForToken("hash-" + uid), uid);
            // Each record can be rebuilt from its indexes: u3_7 has score 7, time 13 and 107
            // moves, so values mixed up between threads are noticed.
            EXPECT_EQ(store->GetRecord(Ranking::BestTime, "3_3_2024", uid), Rec(uid, i, 10.0 + t, 100 + i));
        }
}

TEST_P(StoreTest, RankingsOrderByEachMemberFromEitherEnd) {
    auto store = OpenStore(url_);
    // score, time, moves chosen so that each member orders the players differently; c and d tie on
    // score and are ordered by user id.
    store->PutRecords(Ranking::HeighScore, "1_1_2024",
                      {Rec("a", 500, 90.5, 120), Rec("b", 900, 300, 99), Rec("c", 700, 45.25, 150),
                       Rec("d", 700, 200, 101), Rec("e", 100, 60, 200)});
    struct Case {
        OrderKey key;
        bool last;
        int limit;
        std::vector<std::string> ids;
    };
    // By score the order is e 100, a 500, c 700, d 700, b 900, so the last three are c, d, b,
    // still ascending. By time it is c 45.25, e 60, a 90.5, d 200, b 300, and the last four leave
    // out c.
    const Case cases[] = {
        {OrderKey::score, true, 3, {"c", "d", "b"}},  {OrderKey::score, false, 2, {"e", "a"}},
        {OrderKey::moves, false, 3, {"b", "d", "a"}}, {OrderKey::moves, true, 1, {"e"}},
        {OrderKey::time, false, 2, {"c", "e"}},       {OrderKey::time, true, 4, {"e", "a", "d", "b"}},
    };
    for (const Case& c : cases) {
        RankingQuery q{Ranking::HeighScore, "1_1_2024", c.key, c.last, c.limit};
        EXPECT_EQ(Ids(store->Query(q)), c.ids)
            << OrderKeyName(c.key) << (c.last ? " last " : " first ") << c.limit;
    }
    const auto all = store->Query({Ranking::HeighScore, "1_1_2024", OrderKey::score, false, 100});
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0], Rec("e", 100, 60, 200));
    EXPECT_EQ(all[1], Rec("a", 500, 90.5, 120));
}

// The same player has a record in two rankings and on two boards; only the pair written twice may
// change.
TEST_P(StoreTest, AWriteReplacesThePlayersRecordInThatRankingAlone) {
    auto store = OpenStore(url_);
    store->PutRecord(Ranking::HeighScore, "onecard_85_17", Rec("a", 500, 90.5, 120));
    store->PutRecord(Ranking::BestTime, "onecard_85_17", Rec("a", 400, 80, 130));
    store->PutRecord(Ranking::HeighScore, "threecard_85_17", Rec("a", 300, 70, 140));
    store->PutRecord(Ranking::HeighScore, "onecard_85_17", Rec("a", 650, 88.125, 118));

    EXPECT_EQ(store->GetRecord(Ranking::HeighScore, "onecard_85_17", "a"), Rec("a", 650, 88.125, 118));
    EXPECT_EQ(store->GetRecord(Ranking::BestTime, "onecard_85_17", "a"), Rec("a", 400, 80, 130));
    EXPECT_EQ(store->GetRecord(Ranking::HeighScore, "threecard_85_17", "a"), Rec("a", 300, 70, 140));
    EXPECT_EQ(store->GetRecord(Ranking::FewestMove, "onecard_85_17", "a"), std::nullopt);
    // The second write must replace the row; an added one would make this 2.
    EXPECT_EQ(store->Query({Ranking::HeighScore, "onecard_85_17", OrderKey::score, true, 10}).size(), 1u);
}

// Each OpenStore result is a temporary destroyed at the end of its statement, so the second one
// has to read what the first left in the database.
TEST_P(StoreTest, RecordsOutliveTheStoreObject) {
    OpenStore(url_)->PutRecord(Ranking::FewestMove, "2_2_2025", Rec("z", 1, 0.5, 2));
    EXPECT_EQ(OpenStore(url_)->GetRecord(Ranking::FewestMove, "2_2_2025", "z"), Rec("z", 1, 0.5, 2));
}

KLONDIKE_BOTH_STORES(StoreTest);

// Covers an unknown scheme, a missing path and a folder that does not exist; each must throw
// StoreError when opened, not at first use.
TEST(StoreFactoryTest, RefusesUnknownOrEmptyUrls) {
    EXPECT_THROW(OpenStore("mysql://x"), StoreError);
    EXPECT_THROW(OpenStore("sqlite:"), StoreError);
    EXPECT_THROW(OpenStore("sqlite:/no/such/folder/x.db"), StoreError);
}

}  // namespace
}  // namespace klondike_server::testing
