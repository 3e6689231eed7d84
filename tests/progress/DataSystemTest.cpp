// The statistics store: scripted series of deals per mode give exact records and streaks, the
// reset erases only the mode's record (and its chart), the chart keeps the last 30 results, and
// damaged stored text of each kind reads as fresh records without being overwritten early.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progress/Contains.h"
#include "progress/DataSystem.h"

namespace {

// Records, charts and current streaks all pass through the shared preference store, so each test
// starts and ends with it empty. Tests then drive a DataSystem and check it twice: in memory, and
// through a second instance that loads what the first one stored.
class DataSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::DeleteAll();
        engine::Log::TakeLines();
    }
    void TearDown() override { engine::Prefs::DeleteAll(); }

    // Each call drains the log, match or not. A second call therefore sees only lines written
    // since the first, and two parts of one message cannot be looked for in two calls.
    static bool Logged(const std::string& part) {
        for (const std::string& line : engine::Log::TakeLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // The records as a fresh start of the game reads them back from the store.
    static std::vector<UserStaticInfor> Reloaded() {
        // A new instance shares no memory with the one under test, so a result that was counted
        // but never stored shows up here.
        DataSystem again;
        again.LoadUserInfor();
        return again.listInfor;
    }
};

// D: a new deal is dealt; T: its first tap on the empty stock; W: a win; L: the no-move dialog.
struct Step {
    char op;
    // The order follows the arguments of Finish1Round: {'W', 1200, 214, 118} is score 1200, time
    // 214, moves 118. Other steps leave them at 0.
    int score = 0, time = 0, moves = 0;
};

struct Series {
    const char* name;
    int type;
    int storedStreak;  // the mode's current streak before the series
    std::vector<Step> steps;
    UserStaticInfor expected;
    // Kept apart from the record because the running streak is stored under its own key, while the
    // record's winstreak holds the best one.
    int current;
};

// Replays a script as the calls the game would make. A letter outside the four is skipped without
// a failure, so a typo in a script shows only as a wrong record.
void Play(DataSystem& data, int type, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        switch (s.op) {
            case 'D':
                data.OnNewDeal();
                break;
            case 'T':
                data.AddNewDeal(type);
                break;
            case 'W':
                data.Finish1Round(type, s.score, s.time, s.moves);
                break;
            case 'L':
                data.LooseRound(type);
                break;
        }
    }
}

TEST_F(DataSystemTest, ScriptedSeriesGiveTheExactRecordOfTheirMode) {
    // Fields: gameplay, wintRate, fastestTime, fewestMoves, heighScore, winCount, winstreak.
    const std::vector<Series> cases = {
        {"one-card: wins, a loss, an abandoned deal, an untapped win, a replay with no time or moves",
         0,
         0,
         {{'D'},
          {'T'},
          {'W', 1200, 214, 118},  // played 1, won 1
          {'D'},
          {'T'},
          {'L'},  // played 2, the streak breaks
          {'D'},  // abandoned before the stock was tapped: nothing
          {'D'},
          {'W', 300, 100, 90},  // won without the tap: played when won
          {'D'},
          {'T'},
          {'W', 5000, 0, 0}},  // time 0 and moves 0 keep the best ones
         {4, 75, 100, 90, 5000, 3, 2},
         2},
        {"three-card: three wins from a best of 1 and a current of 0, then a loss",
         1,
         0,
         {{'D'},
          {'T'},
          {'W', 900, 300, 120},
          {'D'},
          {'T'},
          {'W', 800, 320, 110},
          {'D'},
          {'T'},
          {'W', 700, 280, 130},
          {'D'},
          {'T'},
          {'L'}},
         {4, 75, 280, 110, 900, 3, 3},
         0},
        {"Vegas: a first negative score is the high score, a higher one replaces it, a lower does not",
         2,
         0,
         {{'D'},
          {'T'},
          {'W', -52, 300, 150},
          {'D'},
          {'W', -10, 400, 160},
          {'D'},
          {'T'},
          {'W', -60, 200, 100}},
         {3, 100, 200, 100, -10, 3, 3},
         3},
        {"a current streak already running raises the best streak one win at a time",
         0,
         5,
         {{'D'}, {'T'}, {'W', 100, 50, 80}, {'D'}, {'T'}, {'W', 100, 60, 90}},
         {2, 100, 50, 80, 100, 2, 2},
         7},
        {"an abandoned deal neither counts nor breaks the streak; a second tap report counts again",
         0,
         2,
         {{'D'}, {'D'}, {'T'}, {'T'}, {'D'}},
         {2, 0, 0, 0, 0, 0, 0},
         2},
    };
    // The one-card series traced: taps count deals 1, 2 and 4, and the untapped win counts itself
    // as deal 3, giving 4 played and 3 won, 3 * 100 / 4 = 75. The abandoned deal adds nothing. The
    // streak goes 1, 0, 1, 2, so best and current both end at 2.
    for (const Series& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each series clears the store itself.
        engine::Prefs::DeleteAll();
        // With 5 stored and an empty record, two wins bring the current streak to 7 but the best
        // only to 2: the best grows by one per win and does not jump to the current value.
        Contains::SetWinStreak(c.type, c.storedStreak);
        DataSystem data;
        data.LoadUserInfor();
        Play(data, c.type, c.steps);
        // Compared as JSON text so that a failure prints the named fields; the stored copy below
        // is compared with ==.
        EXPECT_EQ(engine::ToJsonText(data.Record(c.type)), engine::ToJsonText(c.expected));
        EXPECT_EQ(DataSystem::CurrentStreak(c.type), c.current);
        const std::vector<UserStaticInfor> stored = Reloaded();
        EXPECT_EQ(stored[c.type], c.expected);
        // The modes share one stored array, so a wrong index would show up as a nonzero record in
        // another mode.
        for (int other = 0; other < DataSystem::kModes; ++other)
            if (other != c.type) EXPECT_EQ(stored[other], UserStaticInfor{}) << "mode " << other;
    }
}

TEST_F(DataSystemTest, RecordsAreStoredAsOneArrayOfSevenMembersInOrder) {
    DataSystem data;
    data.LoadUserInfor();
    // Nothing was stored before, so loading itself writes the three zero records. With damaged
    // text present, loading leaves the store alone.
    EXPECT_EQ(
        engine::Prefs::GetString("UserStatictic"),
        "[{\"gameplay\":0,\"wintRate\":0,\"fastestTime\":0,\"fewestMoves\":0,\"heighScore\":0,\"winCount\":0,"
        "\"winstreak\":0},{\"gameplay\":0,\"wintRate\":0,\"fastestTime\":0,\"fewestMoves\":0,\"heighScore\":"
        "0,"
        "\"winCount\":0,\"winstreak\":0},{\"gameplay\":0,\"wintRate\":0,\"fastestTime\":0,\"fewestMoves\":0,"
        "\"heighScore\":0,\"winCount\":0,\"winstreak\":0}]");
    data.AddNewDeal(1);
    // The deal was already counted by AddNewDeal, so the win must leave gameplay at 1, which makes
    // the rate 1 of 1, or 100.
    data.Finish1Round(1, 4350, 214, 118);
    EXPECT_EQ(engine::Prefs::GetInt("winstreak_1"), 1);
    EXPECT_NE(engine::Prefs::GetString("UserStatictic")
                  .find("{\"gameplay\":1,\"wintRate\":100,\"fastestTime\":214,\"fewestMoves\":118,"
                        "\"heighScore\":4350,\"winCount\":1,\"winstreak\":1}"),
              std::string::npos);
}

TEST_F(DataSystemTest, ResetErasesOnlyTheModesRecordAndChartAndKeepsItsCurrentStreak) {
    DataSystem data;
    data.LoadUserInfor();
    for (int type = 0; type < DataSystem::kModes; ++type)
        Play(data, type, {{'D'}, {'T'}, {'W', 500, 90, 100}, {'D'}, {'T'}, {'W', 600, 80, 95}});
    // Play left this streak at 2; 5 makes it clear that the reset keeps the stored number instead
    // of rebuilding it from the record.
    Contains::SetWinStreak(1, 5);
    // A copy, so it keeps the numbers from before the reset whatever happens inside data.
    const UserStaticInfor untouched = data.Record(0);
    // A three-card deal is on the table, counted as played, when the reset comes.
    data.OnNewDeal();
    data.AddNewDeal(1);

    // The erased record includes the deal just counted, so the reset must also forget that this
    // deal has been counted.
    data.EraseStatictic(1);
    EXPECT_EQ(data.Record(1), UserStaticInfor{});
    EXPECT_TRUE(data.RecentResults(1).empty());
    EXPECT_EQ(DataSystem::CurrentStreak(1), 5);
    EXPECT_EQ(Reloaded()[1], UserStaticInfor{});
    EXPECT_EQ(data.Record(0), untouched);
    EXPECT_EQ(data.Record(2), untouched);
    EXPECT_EQ(data.RecentResults(0).size(), 2u);

    // The deal on the table when the reset came is counted again when it is won.
    data.Finish1Round(1, 700, 70, 90);
    // One played and one won. Without counting the deal again, the record would hold a win out of
    // zero deals and the rate would have nothing to divide by.
    EXPECT_EQ(engine::ToJsonText(data.Record(1)),
              engine::ToJsonText(UserStaticInfor{1, 100, 70, 90, 700, 1, 1}));
    // The kept 5 becomes 6 while the record's best restarts at 1, so after a reset the current
    // streak may exceed the best.
    EXPECT_EQ(DataSystem::CurrentStreak(1), 6);
}

TEST_F(DataSystemTest, TheChartKeepsTheLastThirtyResultsOfEachMode) {
    DataSystem data;
    data.LoadUserInfor();
    // 34 results against a limit of 30 push out the four oldest. Using i as the time makes each
    // remaining win identifiable.
    for (int i = 1; i <= 34; ++i) {
        data.OnNewDeal();
        if (i % 3 == 0)
            data.LooseRound(0);
        else
            data.Finish1Round(0, 100, i, 50);
    }
    // Bounded as it is kept and as it is stored.
    EXPECT_EQ(data.RecentResults(0).size(), 30u);
    // The stored chart is an array with one list per mode; at(0) is the one-card list. Checking it
    // apart from memory catches trimming done on one side only.
    EXPECT_EQ(engine::ParseJson(engine::Prefs::GetString("RecentResults"))->at(0).size(), 30u);
    DataSystem again;
    again.LoadUserInfor();
    const std::vector<RecentResult>& results = again.RecentResults(0);
    // An assert, because front() and results[1] on a shorter list would be undefined behaviour.
    ASSERT_EQ(results.size(), 30u);
    // Results 5 to 34, oldest first: 5 won in 5 s, 6 lost, ..., 34 won in 34 s.
    EXPECT_EQ(results.front(), (RecentResult{true, 5}));
    // Result 6 is a loss, and a loss is kept with time 0.
    EXPECT_EQ(results[1], (RecentResult{false, 0}));
    EXPECT_EQ(results.back(), (RecentResult{true, 34}));
    EXPECT_TRUE(again.RecentResults(1).empty());
}

// One damaged text and the record each mode must read from it, in mode order.
struct Damage {
    const char* name;
    std::string text;
    std::vector<UserStaticInfor> expected;
};

TEST_F(DataSystemTest, DamagedRecordsReadFreshWithALogLineAndStayStoredUntilTheNextResult) {
    // The numbers agree with each other, 1 win of 3 played being 33 percent rounded down, so this
    // record passes wherever it is placed.
    const UserStaticInfor good{3, 33, 214, 118, 4350, 1, 1};
    const std::string goodText = engine::ToJsonText(good);
    const UserStaticInfor fresh{};
    const std::vector<Damage> cases = {
        {"not JSON", "[{\"gameplay\":3,", {fresh, fresh, fresh}},
        {"not a list", "{\"gameplay\":3}", {fresh, fresh, fresh}},
        {"a missing field",
         ("[" + goodText + ",{\"gameplay\":3,\"wintRate\":33}," + goodText + "]"),
         {good, fresh, good}},
        {"a wrong type",
         ("[" + goodText + "," + goodText +
          ",{\"gameplay\":\"3\",\"wintRate\":33,\"fastestTime\":1,"
          "\"fewestMoves\":1,\"heighScore\":1,\"winCount\":1,\"winstreak\":1}]"),
         {good, good, fresh}},
        {"a rate above 100",
         ("[{\"gameplay\":3,\"wintRate\":250,\"fastestTime\":1,\"fewestMoves\":1,"
          "\"heighScore\":1,\"winCount\":1,\"winstreak\":1}," +
          goodText + "," + goodText + "]"),
         {fresh, good, good}},
        {"a negative count",
         ("[" + goodText +
          ",{\"gameplay\":-1,\"wintRate\":0,\"fastestTime\":1,\"fewestMoves\":1,"
          "\"heighScore\":1,\"winCount\":1,\"winstreak\":1}," +
          goodText + "]"),
         {good, fresh, good}},
        {"a number beyond 32 bits",
         ("[" + goodText + "," + goodText +
          ",{\"gameplay\":1e12,\"wintRate\":0,"
          "\"fastestTime\":1,\"fewestMoves\":1,\"heighScore\":1,\"winCount\":1,"
          "\"winstreak\":1}]"),
         {good, good, fresh}},
        {"a record not an object", ("[" + goodText + ",7," + goodText + "]"), {good, fresh, good}},
        {"too few records", ("[" + goodText + "]"), {good, fresh, fresh}},
    };
    // Damage is contained as far as possible. Text that is not a JSON list costs the three
    // records; a bad element costs only its own mode, and the neighbours keep their place. A list
    // that is too short is filled up with fresh records.
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        const std::string text = c.text;
        engine::Prefs::SetString("UserStatictic", text);
        engine::Log::TakeLines();
        DataSystem data;
        data.LoadUserInfor();
        // This also drains the log, so the later check that nothing was logged covers only the
        // reload.
        EXPECT_TRUE(Logged("[DataSystem]"));
        for (int i = 0; i < DataSystem::kModes; ++i) EXPECT_EQ(data.Record(i), c.expected[i]) << "mode " << i;
        // Reading and a loss (which does not touch the records) leave the text as it was.
        data.LooseRound(0);
        EXPECT_EQ(engine::Prefs::GetString("UserStatictic"), text);
        // The next counted deal writes a whole valid list over it.
        data.AddNewDeal(0);
        // After one counted deal the stored list must load without complaint.
        const std::vector<UserStaticInfor> stored = Reloaded();
        EXPECT_FALSE(Logged("[DataSystem]"));
        // The count continues from what was read: a good record goes from 3 to 4, a fresh one from
        // 0 to 1.
        EXPECT_EQ(stored[0].gameplay, c.expected[0].gameplay + 1);
        EXPECT_EQ(stored[1], c.expected[1]);
    }
}

TEST_F(DataSystemTest, DamagedChartsAndStreaksReadEmptyWithALogLine) {
    // Apart from the first text these are valid JSON with a wrong shape: an object instead of a
    // list, a number for a bool, a negative time, a missing time, and a mode that is not a list.
    const char* charts[] = {"not json",
                            "{\"won\":true}",
                            "[[{\"won\":1,\"time\":3}]]",
                            "[[{\"won\":true,\"time\":-4}]]",
                            "[[{\"won\":true}]]",
                            "[7]"};
    for (const char* text : charts) {
        SCOPED_TRACE(text);
        engine::Prefs::DeleteAll();
        engine::Prefs::SetString("RecentResults", text);
        engine::Log::TakeLines();
        DataSystem data;
        data.LoadUserInfor();
        EXPECT_TRUE(Logged("[DataSystem]"));
        EXPECT_TRUE(data.RecentResults(0).empty());
        EXPECT_EQ(engine::Prefs::GetString("RecentResults"), text);
        // The first new result replaces the damaged chart. Of score 10, time 20 and moves 30, the
        // chart keeps only the win and its time.
        data.Finish1Round(0, 10, 20, 30);
        DataSystem again;
        again.LoadUserInfor();
        EXPECT_EQ(again.RecentResults(0), (std::vector<RecentResult>{{true, 20}}));
    }

    engine::Prefs::DeleteAll();
    // A streak cannot be negative, so -3 is reported and read as 0.
    engine::Prefs::SetInt("winstreak_2", -3);
    engine::Log::TakeLines();
    EXPECT_EQ(DataSystem::CurrentStreak(2), 0);
    EXPECT_TRUE(Logged("winstreak_2"));
    DataSystem data;
    data.LoadUserInfor();
    data.Finish1Round(2, -52, 100, 100);
    // The win counts on from 0 and gives 1; adding to the stored number would have given -2.
    EXPECT_EQ(DataSystem::CurrentStreak(2), 1);
}

}  // namespace
