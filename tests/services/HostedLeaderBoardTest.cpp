// The leaderboards over the in-process store: the personal-best and top-ten rules of a win's
// records, the time mode's switch, a day's board read back in ranking order, and a failed
// sign-in retried at the next win.
#include <gtest/gtest.h>

#include <memory>

#include "core/FrameTest.h"
#include "engine/Prefs.h"
#include "progress/Contains.h"
#include "services/AuthenUser.h"
#include "services/HostedLeaderBoard.h"
#include "services/LocalBoardStore.h"

namespace {

// A store that counts writes per ranking and can refuse sign-in, over a real local store.
class CountingStore : public LocalBoardStore {
public:
    CountingStore() : LocalBoardStore(":memory:") {}
    // The attempt is counted before the refusal is looked at, so refused sign-ins count too. A
    // refusal answers with nullopt inside the call itself and does not reach the real store.
    void SignIn(SignInDone done) override {
        ++signIns;
        if (refuseSignIn) {
            done(std::nullopt);
            return;
        }
        LocalBoardStore::SignIn(std::move(done));
    }
    // Counts the call, then hands it on, so the tally is of writes asked for, whether or not the
    // real store keeps the record.
    void Write(Ranking ranking, const std::string& board, const Account& account, const User& record,
               const nlohmann::json& proof, WriteDone done) override {
        ++writes[static_cast<int>(ranking)];
        LocalBoardStore::Write(ranking, board, account, record, proof, std::move(done));
    }
    // Indexed by the numeric value of Ranking, so this size and order must follow that enum.
    int writes[3] = {0, 0, 0};  // score, moves, time
    int signIns = 0;
    bool refuseSignIn = false;
};

class HostedLeaderBoardTest : public FrameTest {
protected:
    // The store has to be in place before the components that use it are created. Ownership goes
    // to HostedLeaderBoard, so the raw pointer is taken before the move empties `owned`. The
    // chosen date 2024-03-15 gives the daily board key 15_3_2024, which is kDay. The two frames at
    // the end let the sign-in finish, so a test starts with a user.
    void SetUp() override {
        FrameTest::SetUp();
        auto owned = std::make_unique<CountingStore>();
        store = owned.get();
        HostedLeaderBoard::UseStore(std::move(owned), "");
        Contains::SetTimeChoose("2024-03-15");
        board = engine::GameObject::Create("HostedLeaderBoard")->AddComponent<HostedLeaderBoard>();
        auth = engine::GameObject::Create("AuthenUser")->AddComponent<AuthenUser>();
        Step(2);
    }
    // The base teardown runs first, while the store is still installed; taking the store away
    // earlier would leave it missing during that teardown.
    void TearDown() override {
        FrameTest::TearDown();
        HostedLeaderBoard::UseStore(nullptr, "");
    }
    std::string Uid() const { return auth->user ? auth->user->uid : ""; }
    // Another player's record on the day's three rankings.
    void Seed(const std::string& uid, long long score, double time, long long moves) {
        // Time comes before moves in Seed, but SettleWin takes moves before time, so mixing up the
        // two orders swaps the figures without a compile error.
        const BoardStore::Account other{uid, ""};
        const User record{uid, uid, score, time, moves};
        // The qualified call goes past the counting override, so seeded records do not show up in
        // `writes` and the tests can expect exact counts for the player's own wins.
        for (auto r : {BoardStore::Ranking::Score, BoardStore::Ranking::Moves, BoardStore::Ranking::Time})
            store->LocalBoardStore::Write(r, kDay, other, record, {}, nullptr);
        Step();
    }
    void Load() {
        // "daily" resolves to the date chosen in SetUp, so this reads the kDay board. The frame
        // after it lets the lists arrive before a test looks at them.
        board->LoadLeaderBoard("daily");
        Step();
    }

    static constexpr const char* kDay = "15_3_2024";
    CountingStore* store = nullptr;
    HostedLeaderBoard* board = nullptr;
    AuthenUser* auth = nullptr;
};

TEST_F(HostedLeaderBoardTest, ALowerDailyScoreKeepsTheStoredBestButMovesAndTimeCountOnTheirOwn) {
    ASSERT_FALSE(Uid().empty());
    engine::Prefs::SetInt(std::string("HeighScore/") + kDay, 5000);
    engine::Prefs::SetInt(std::string("FewestMove/") + kDay, 200);
    engine::Prefs::SetInt(std::string("BestTime/") + kDay, 400);
    // Only moves improve here: 4200 is below the stored 5000, 150 beats 200, and 500.5 seconds is
    // slower than 400. The counts are read without a Step, so the write has to be issued within
    // SettleWin.
    HostedLeaderBoard::SettleWin(Enums::ModePlay::Daily, 4200, 150, 500.5);
    EXPECT_EQ(engine::Prefs::GetInt(std::string("HeighScore/") + kDay), 5000);
    EXPECT_EQ(engine::Prefs::GetInt(std::string("FewestMove/") + kDay), 150);
    EXPECT_EQ(engine::Prefs::GetInt(std::string("BestTime/") + kDay), 400);
    EXPECT_EQ(store->writes[0], 0);
    EXPECT_EQ(store->writes[1], 1);
    EXPECT_EQ(store->writes[2], 0);
}

TEST_F(HostedLeaderBoardTest, WithTheTimeModeOffAWinWritesNothing) {
    Contains::SetIsTimeMode(false);
    HostedLeaderBoard::SettleWin(Enums::ModePlay::Daily, 4200, 150, 500);
    HostedLeaderBoard::SettleWin(Enums::ModePlay::WiningMode, 4200, 150, 500);
    EXPECT_EQ(store->writes[0] + store->writes[1] + store->writes[2], 0);
    EXPECT_FALSE(engine::Prefs::HasKey(std::string("HeighScore/") + kDay));
}

TEST_F(HostedLeaderBoardTest, OnlyDailyAndWinningDealWinsAreRecorded) {
    // Set before the excluded modes run, so a deal name is at hand and the mode alone is what
    // keeps them from being recorded. The same name is later the tail of the preference key.
    Contains::SetlastDealWin("onecard_57_12");
    for (auto mode : {Enums::ModePlay::RandomMode, Enums::ModePlay::VegasMode, Enums::ModePlay::Level})
        HostedLeaderBoard::SettleWin(mode, 4200, 150, 500);
    EXPECT_EQ(store->writes[0], 0);
    HostedLeaderBoard::SettleWin(Enums::ModePlay::WiningMode, 4200, 150, 500);
    EXPECT_EQ(store->writes[0], 1);
    EXPECT_EQ(engine::Prefs::GetInt("HeighScore/onecard_57_12"), 4200);
}

TEST_F(HostedLeaderBoardTest, WithSevenRecordsAnyPersonalBestIsWrittenButAFullTopTenMustBeBeaten) {
    // Scores run from 9000 to 9006, times and moves from 100 to 106. The win below is worse than
    // all of them in each ranking, yet it is written, because it is the player's first best and
    // the board is not full.
    for (int i = 0; i < 7; ++i) Seed("p" + std::to_string(i), 9000 + i, 100 + i, 100 + i);
    Load();
    ASSERT_EQ(board->scoreList.size(), 7u);
    HostedLeaderBoard::SettleWin(Enums::ModePlay::Daily, 10, 900, 3000);
    EXPECT_EQ(store->writes[0], 1);
    EXPECT_EQ(store->writes[1], 1);
    EXPECT_EQ(store->writes[2], 1);

    // Ten better records: a new personal best that does not enter the top ten is kept locally only.
    for (int i = 7; i < 10; ++i) Seed("p" + std::to_string(i), 9000 + i, 100 + i, 100 + i);
    // The store now holds eleven scores, the ten seeded ones and the player's 10, but the loaded
    // list stops at ten. Its last place is 9000 points, and 109 for time and moves.
    Load();
    ASSERT_EQ(board->scoreList.size(), 10u);
    // Better than the player's own 10 points, 900 moves and 3000 seconds, but behind the tenth
    // place in each ranking, so the counts stay at 1 while the local best moves to 20.
    HostedLeaderBoard::SettleWin(Enums::ModePlay::Daily, 20, 800, 2000);
    EXPECT_EQ(store->writes[0], 1);
    EXPECT_EQ(engine::Prefs::GetInt(std::string("HeighScore/") + kDay), 20);
    // Beating the tenth enters.
    HostedLeaderBoard::SettleWin(Enums::ModePlay::Daily, 9500, 99, 99);
    EXPECT_EQ(store->writes[0], 2);
    EXPECT_EQ(store->writes[1], 2);
    EXPECT_EQ(store->writes[2], 2);
}

TEST_F(HostedLeaderBoardTest, ABoardLoadsInRankingOrderAndRefreshesOncePerRead) {
    // The figures give each ranking a different order: score falls b, c, a; time rises c, b, a;
    // moves rise c, a, b. A list filled from the wrong ranking or sorted the wrong way therefore
    // shows up.
    Seed("a", 3000, 300, 130);
    Seed("b", 5000, 200, 150);
    Seed("c", 4000, 100, 120);
    int refreshed = 0;
    engine::Connection c = board->rankingsRefreshed.Connect([&] { ++refreshed; });
    Load();
    // One signal for each of the three rankings, not one for the whole load.
    EXPECT_EQ(refreshed, 3);
    auto ids = [](const std::vector<LeaderboardEntry>& list) {
        std::string s;
        for (const auto& e : list) s += e.uID;
        return s;
    };
    EXPECT_EQ(ids(board->scoreList), "bca");
    EXPECT_EQ(ids(board->timeList), "cba");
    EXPECT_EQ(ids(board->moveList), "cab");
    EXPECT_EQ(board->LoadedBoard(), kDay);
}

TEST_F(HostedLeaderBoardTest, ARecordCarriesTheStoredNameCutToElevenCharacters) {
    engine::Prefs::SetString("PlayerName", "ABCDEFGHIJKLMNO");
    HostedLeaderBoard::SettleWin(Enums::ModePlay::Daily, 4200, 150, 500);
    Load();
    ASSERT_FALSE(board->scoreList.empty());
    EXPECT_EQ(board->scoreList[0].username, "ABCDEFGHIJK");
    engine::Prefs::DeleteKey("PlayerName");
    // With no stored name the record falls back to the user's id, cut to the same eleven
    // characters.
    EXPECT_EQ(HostedLeaderBoard::RecordName(Uid()), Uid().substr(0, 11));
}

TEST_F(HostedLeaderBoardTest, AWinWithoutAUserWritesNothingAndTheNextWinSignsInAgain) {
    // SetUp has already signed in, so the user is dropped by hand, and the refusal is switched on
    // before the retry can reach the store.
    auth->user.reset();
    store->refuseSignIn = true;
    HostedLeaderBoard::SignInIfNeeded();
    HostedLeaderBoard::SettleWin(Enums::ModePlay::Daily, 4200, 150, 500);
    Step();
    EXPECT_FALSE(auth->user);
    EXPECT_EQ(store->writes[0], 0);
    // Earlier sign-ins, SetUp's among them, are already in the count, so the retry is checked as a
    // rise over this value and not against a fixed number.
    const int tried = store->signIns;
    store->refuseSignIn = false;
    HostedLeaderBoard::SignInIfNeeded();
    Step();
    EXPECT_GT(store->signIns, tried);
    ASSERT_TRUE(auth->user);
    // The same figures as the win without a user. They are written now, so that earlier win must
    // leave nothing behind that would hold this one back.
    HostedLeaderBoard::SettleWin(Enums::ModePlay::Daily, 4200, 150, 500);
    EXPECT_EQ(store->writes[0], 1);
}

}  // namespace
