// Missions and achievements: wins counted per mode, the daily reset at the day boundary (also
// with a clock set back), each tier's threshold and reward, the level-mirroring achievement after
// a level-up, collecting twice, a collect that reaches the file in one transaction, and damaged
// stored records read as a fresh set without losing the other record or the stored text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ScratchDir.h"
#include "progress/Contains.h"
#include "progress/MissionManager.h"

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid date and time in the
// form "2026-03-15 12:00:00".
engine::DateTime At(const char* text) {
    return *engine::DateTime::Parse(text);
}

// Progress and the collected flag keep their defaults, so a new mission starts uncounted and
// unpaid.
Mission M(int id, int require, int reward = 10) {
    Mission m;
    m.id = id;
    m.require = require;
    m.reward = reward;
    m.descriptions = "Win " + std::to_string(require);
    return m;
}

// The tiers must be six rising targets. {0} in the text is where Describe puts the target of the
// current tier.
Archievement A(int id, std::vector<int> tiers, int reward = 100) {
    Archievement a;
    a.id = id;
    a.reward = reward;
    a.requres = std::move(tiers);
    a.descriptions = "Reach {0}";
    return a;
}

// Pays into the collecting batch the way the panel does, without the level rule.
void PayExp(engine::PreferenceStore::Batch& batch, int reward) {
    // The sum is queued in the batch that also carries the collected mark, so both are written
    // together. Writing it directly to the preferences would separate the payment from the mark.
    batch.SetInt("CurrentExp", Contains::CurrentExp() + reward);
}

// Holds one manager with small hand-made sets, a fixed clock and a list that catches its banners.
// Tests either call the counting methods or set fields directly, then look at the manager, the
// banners and the stored text.
class MissionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::DeleteAll();
        engine::Log::TakeLines();
        // The clock is pinned before GetMission, because that call records the current day as
        // seen; the real date would make results depend on when the tests run.
        engine::LocalClock::Pin(At("2026-03-15 12:00:00"));
        missions.showNoti = [this](const std::string& text) { banners.push_back(text); };
        // Ids equal positions, since the manager is addressed by row. A target of 2 leaves room
        // for both an unfinished and a finished state.
        for (int id = 0; id <= 4; ++id) missions.todaymisson.mission.push_back(M(id, 2));
        for (int id = 0; id <= 4; ++id)
            missions.archievementData.achievements.push_back(A(id, {2, 4, 6, 8, 10, 12}));
        // Marks the pinned day as seen. Without it the first counted win would find a new day and
        // reset the missions, wiping progress a test had set by hand.
        missions.GetMission();
    }
    void TearDown() override {
        // The pinned time is shared by the process and would otherwise carry over into later
        // tests.
        engine::LocalClock::Reset();
        engine::Prefs::DeleteAll();
    }
    static bool Logged(const std::string& part) {
        for (const std::string& line : engine::Log::TakeLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Returning the whole row lets a test notice a win counted for the wrong mode as well as one
    // not counted.
    std::vector<int> Currents() const {
        std::vector<int> c;
        for (const Mission& m : missions.todaymisson.mission) c.push_back(m.current);
        return c;
    }
    std::vector<int> Progresses() const {
        std::vector<int> p;
        for (const Archievement& a : missions.archievementData.achievements) p.push_back(a.progress);
        return p;
    }

    MissionManager missions;
    std::vector<std::string> banners;
};

TEST_F(MissionManagerTest, EachModesWinCountsItsOwnMissionAndAchievement) {
    struct Case {
        Enums::ModePlay mode;
        std::vector<int> currents, progresses;
    };
    const Case cases[] = {
        {Enums::ModePlay::RandomMode, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
        {Enums::ModePlay::WiningMode, {0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}},
        {Enums::ModePlay::VegasMode, {0, 0, 1, 0, 0}, {0, 0, 1, 0, 0}},
        // The daily challenge and the level mode have missions but no achievement of their own.
        {Enums::ModePlay::Daily, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 0}},
        {Enums::ModePlay::Level, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}},
        {Enums::ModePlay::None, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Achievements have no daily reset, so ResetMission clears only the missions and the next
        // line zeroes the achievements by hand.
        missions.todaymisson.ResetMission();
        for (Archievement& a : missions.archievementData.achievements) a.progress = 0;
        missions.CountWin(c.mode);
        EXPECT_EQ(Currents(), c.currents);
        EXPECT_EQ(Progresses(), c.progresses);
        // Both lists are stored after every count.
        const auto stored = MissionManager::ParseMissions(engine::Prefs::GetString("TodayMission"));
        // An assert, since the parse result is dereferenced next and is empty when the text cannot
        // be read.
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->mission[0].current, c.currents[0]);
    }
}

TEST_F(MissionManagerTest, AMissionStopsAtItsTargetAndAfterCollecting) {
    missions.todaymisson.mission[0] = M(0, 3, 25);
    // Four wins against a target of 3: the third completes the mission and shows the banner, the
    // fourth changes neither.
    for (int win = 1; win <= 4; ++win) missions.ProcessMission(0);
    EXPECT_EQ(missions.todaymisson.mission[0].current, 3);
    EXPECT_EQ(banners, std::vector<std::string>{MissionManager::kMissionDone});
    EXPECT_TRUE(missions.CanClaim(0));
    EXPECT_EQ(missions.ClaimMission(0, PayExp), 25);
    EXPECT_FALSE(missions.CanClaim(0));
    // Collecting again pays nothing and says why.
    EXPECT_EQ(missions.ClaimMission(0, PayExp), 0);
    EXPECT_TRUE(Logged("you received reward already"));
    // Experience starts at its default of 1, so one payment of 25 gives 26.
    EXPECT_EQ(Contains::CurrentExp(), 1 + 25);
    missions.ProcessMission(0);
    EXPECT_EQ(missions.todaymisson.mission[0].current, 3);
    EXPECT_EQ(banners.size(), 1u);
}

TEST_F(MissionManagerTest, TheDailyResetComesOnceOnEachNewDay) {
    // What decides is whether the day's key exists, not whether the date moved forward. Going back
    // from the 15th to the 14th keeps progress if the 14th was seen, while a jump to the 13th,
    // never seen, resets.
    struct Case {
        const char* name;
        std::vector<const char*> days;  // the clock's moments, the first the day counted on
        bool reset;                     // after the last
    };
    const Case cases[] = {
        {"a minute before midnight, the same day", {"2026-03-15 00:01:00", "2026-03-15 23:59:00"}, false},
        {"across midnight", {"2026-03-15 23:59:00", "2026-03-16 00:01:00"}, true},
        {"across the year's end", {"2026-12-31 23:59:00", "2027-01-01 00:01:00"}, true},
        {"back a day already seen",
         {"2026-03-14 10:00:00", "2026-03-15 10:00:00", "2026-03-14 10:00:00"},
         false},
        {"back to a day never seen", {"2026-03-15 10:00:00", "2026-03-13 10:00:00"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This removes the day keys too, so the first GetMission of each case starts a new day and
        // clears the win left in mission 0 by the previous case.
        engine::Prefs::DeleteAll();
        // Visits each moment but the last, so those days are marked as seen before progress is
        // set.
        for (size_t i = 0; i + 1 < c.days.size(); ++i) {
            engine::LocalClock::Pin(At(c.days[i]));
            missions.GetMission();
        }
        // Mission 1 is the witness for the reset: finished and collected here, and not touched by
        // the win counted below for mission 0.
        missions.todaymisson.mission[1].current = 2;
        missions.todaymisson.mission[1].isRerawd = true;
        missions.UpdateMission();
        engine::LocalClock::Pin(At(c.days.back()));
        // A win is counted toward the clock's day: the check comes first.
        missions.ProcessMission(0);
        EXPECT_EQ(missions.todaymisson.mission[1].current, c.reset ? 0 : 2);
        EXPECT_EQ(missions.todaymisson.mission[1].isRerawd, !c.reset);
        // One in either case: after a reset the new win is the first of the day, and without one
        // mission 0 had no progress yet. Counting before the check would let the reset wipe the
        // win and leave 0.
        EXPECT_EQ(missions.todaymisson.mission[0].current, 1);
        EXPECT_TRUE(engine::Prefs::HasKey(MissionManager::DayKey(At(c.days.back()))));
    }
    // The key is day, month, year without zero padding. Changing the form would make a day already
    // seen look new and reset its missions.
    EXPECT_EQ(MissionManager::DayKey(At("2024-03-15 08:00:00")), "today_15_3_2024");
}

TEST_F(MissionManagerTest, EachTierOpensAtItsTargetAndPaysItsReward) {
    Archievement& a = missions.archievementData.achievements[0];
    // Assigned in place, so the reference stays valid and the manager sees the new tiers.
    a = A(0, {1, 3, 6, 10, 15, 21}, 70);
    for (int tier = 0; tier < Archievement::kTiers; ++tier) {
        SCOPED_TRACE(tier);
        while (a.progress < a.requres[tier] - 1) missions.ProcessArchievement(0);
        // The loop stopped one win short: for the target 3, progress is 2. Collecting here must
        // pay nothing.
        EXPECT_FALSE(missions.CanCollect(0));
        EXPECT_EQ(missions.CollectArchievement(0, PayExp), 0);
        // Cleared so that the single banner expected below belongs to the win that reaches the
        // target.
        banners.clear();
        missions.ProcessArchievement(0);
        EXPECT_EQ(banners, std::vector<std::string>{MissionManager::kArchievementDone});
        EXPECT_TRUE(missions.AnyCollectable());
        // Checked before collecting, because collecting moves the text on to the next tier's
        // target.
        EXPECT_EQ(MissionManager::Describe(a), "Reach " + std::to_string(a.requres[tier]));
        EXPECT_EQ(missions.CollectArchievement(0, PayExp), 70);
        EXPECT_EQ(a.currentArchievement, tier + 1);
    }
    EXPECT_TRUE(a.AllCollected());
    // Six payments of 70 on top of the starting 1 make 421, so the failed attempts in between paid
    // nothing.
    EXPECT_EQ(Contains::CurrentExp(), 1 + 6 * 70);
    // Wins still count, the text stays at the last tier, and nothing more is paid.
    missions.ProcessArchievement(0);
    // Progress is not capped at the last target of 21. Describe must still stay on the last tier,
    // as currentArchievement is now 6, one past the last index.
    EXPECT_EQ(a.progress, 22);
    EXPECT_EQ(MissionManager::Describe(a), "Reach 21");
    EXPECT_EQ(missions.CollectArchievement(0, PayExp), 0);
    EXPECT_TRUE(Logged("you received reward already"));
}

TEST_F(MissionManagerTest, AnUncollectedTierShowsNoSecondBanner) {
    // The target is 2: the second win shows the banner, and the third adds progress while the tier
    // is still waiting to be collected.
    for (int win = 0; win < 3; ++win) missions.ProcessArchievement(1);
    EXPECT_EQ(banners.size(), 1u);
    EXPECT_TRUE(missions.CanCollect(1));
}

// Rows 3 and 4 do not count wins; they take their progress from the player's level and map in the
// settings store.
TEST_F(MissionManagerTest, TheLevelAndMapAchievementsFollowThePlayersRecord) {
    struct Case {
        size_t row;
        void (*set)(int);
        int value;
        bool collectable;
    };
    const Case cases[] = {
        {3, &Contains::SetLevel, 1, false},
        {3, &Contains::SetLevel, 2, true},
        {4, &Contains::SetCurrentMap, 1, false},
        {4, &Contains::SetCurrentMap, 5, true},
    };
    for (const Case& c : cases) {
        // Puts row and value in one number: row 3 with value 2 traces as 302.
        SCOPED_TRACE(c.row * 100 + c.value);
        missions.archievementData.achievements[c.row] = A(static_cast<int>(c.row), {2, 4, 6, 8, 10, 12});
        // 99 is beyond the first target of 2, so a check that relied on the stored progress would
        // wrongly allow collecting at level 1.
        missions.archievementData.achievements[c.row].progress = 99;  // stored, but not what counts
        c.set(c.value);
        // Asked before RefreshMirrors, so CanCollect has to look at the live value by itself.
        EXPECT_EQ(missions.CanCollect(c.row), c.collectable);
        missions.RefreshMirrors();
        // The refresh overwrites the 99 in both directions of the comparison, so the displayed
        // progress can also go down.
        EXPECT_EQ(missions.archievementData.achievements[c.row].progress, c.value);
    }
    // A level-up from 1 to 2 opens the level achievement's first tier: collected, the next
    // waits for level 4.
    Contains::SetLevel(2);
    // The loop left row 3 with no tier collected, so level 2 meets the first target and pays the
    // row's 100.
    EXPECT_EQ(missions.CollectArchievement(3, PayExp), 100);
    // The next target is 4 and the level is still 2. Collecting moves the tier, not the level.
    EXPECT_FALSE(missions.CanCollect(3));
    Contains::SetLevel(4);
    EXPECT_TRUE(missions.CanCollect(3));
}

TEST_F(MissionManagerTest, ACollectReachesTheFileWithItsExperienceInOneWrite) {
    ScratchDir dir;
    // From here the preferences are backed by a file in the scratch directory, which the restart
    // below needs.
    ASSERT_TRUE(engine::Prefs::Open(dir.path()));
    missions.todaymisson.mission[2].current = 2;
    missions.UpdateMission();
    ASSERT_EQ(missions.ClaimMission(2, PayExp), 10);
    // A restart reads both from the file: collected, and the experience added once.
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(dir.path()));
    MissionManager again;
    again.Load();
    EXPECT_TRUE(again.todaymisson.mission[2].isRerawd);
    EXPECT_FALSE(again.CanClaim(2));
    EXPECT_EQ(again.ClaimMission(2, PayExp), 0);
    // The starting 1 plus one reward of 10. The refused second claim must not have added another
    // 10.
    EXPECT_EQ(Contains::CurrentExp(), 11);
    engine::Prefs::DeleteAll();
    engine::Prefs::Close();
}

TEST_F(MissionManagerTest, ADamagedRecordStartsFreshAloneAndIsKeptUntilTheNextWrite) {
    // A count of 1 in each record tells it from a fresh one, which starts at 0.
    missions.todaymisson.mission[0].current = 1;
    missions.archievementData.achievements[0].progress = 1;
    missions.UpdateMission();
    missions.UpdateArchievement();
    const std::string goodMissions = engine::Prefs::GetString("TodayMission");
    const std::string goodAchievements = engine::Prefs::GetString("ArchievementData");
    // A row needs exactly six targets, so five make the achievements record unreadable.
    const std::string fiveTiers = R"({"achievements":[{"id":0,"requres":[1,2,3,4,5]}]})";
    // With six tiers, currentArchievement may be at most 6, meaning all collected; 9 would index
    // past the end of the targets.
    const std::string tierPastEnd =
        R"({"achievements":[{"id":0,"requres":[1,2,3,4,5,6],"currentArchievement":9}]})";
    struct Case {
        const char* name;
        std::string missionsText, achievementsText;
        bool missionsFresh, achievementsFresh;
    };
    // The two records are stored under separate keys and judged separately: damage in one must
    // leave the count of 1 in the other. The first row checks that good text is not rejected.
    const Case cases[] = {
        {"both readable", goodMissions, goodAchievements, false, false},
        {"missions not JSON", "{\"mission\":[", goodAchievements, true, false},
        {"missions not a list", R"({"mission":7})", goodAchievements, true, false},
        {"missions a bare list", "[1,2]", goodAchievements, true, false},
        {"a mission not a record", R"({"mission":[5]})", goodAchievements, true, false},
        {"achievements not JSON", goodMissions, "garbage", false, true},
        {"an achievement with five tiers", goodMissions, fiveTiers, false, true},
        {"an achievement past its last tier", goodMissions, tierPastEnd, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::SetString("TodayMission", c.missionsText);
        engine::Prefs::SetString("ArchievementData", c.achievementsText);
        engine::Log::TakeLines();
        // Starts without lists of its own, so whatever it holds after Load came from the stored
        // text or the game's built-in set.
        MissionManager again;
        again.Load();
        // The game's own set is what a fresh record starts from: nothing counted.
        ASSERT_FALSE(again.todaymisson.mission.empty());
        ASSERT_FALSE(again.archievementData.achievements.empty());
        EXPECT_EQ(again.todaymisson.mission[0].current, c.missionsFresh ? 0 : 1);
        EXPECT_EQ(again.archievementData.achievements[0].progress, c.achievementsFresh ? 0 : 1);
        // Both directions count: damage must be logged, and two readable records must log nothing.
        EXPECT_EQ(Logged("cannot be read"), c.missionsFresh || c.achievementsFresh);
        // Load may fall back in memory but must not store the fresh set, so the damaged text
        // survives until something is next counted or collected.
        EXPECT_EQ(engine::Prefs::GetString("TodayMission"), c.missionsText);
        EXPECT_EQ(engine::Prefs::GetString("ArchievementData"), c.achievementsText);
    }
}

// Runs without the fixture, so it clears the store itself; with nothing stored, Load must supply
// the built-in set.
TEST(MissionDataTest, TheGamesSetHasAMissionPerModeAndSixRisingTiersEach) {
    engine::Prefs::DeleteAll();
    MissionManager fresh;
    fresh.Load();
    ASSERT_EQ(fresh.todaymisson.mission.size(), 5u);
    for (int id = 0; id <= 4; ++id) {
        const Mission& m = fresh.todaymisson.mission[id];
        EXPECT_EQ(m.id, id);
        // The id doubles as the value of EnumMission, so reordering either the missions or the
        // enum breaks this match.
        EXPECT_EQ(m.type, Enums::Name(static_cast<Enums::EnumMission>(id)));
        EXPECT_GT(m.reward, 0);
        // A daily set is a few deals: no mission asks for more than two wins.
        EXPECT_LE(m.require, 2);
    }
    ASSERT_EQ(fresh.archievementData.achievements.size(), 5u);
    for (const Archievement& a : fresh.archievementData.achievements) {
        // An assert, because the loop below indexes up to the sixth target.
        ASSERT_EQ(a.requres.size(), 6u);
        // Strictly rising targets keep tiers apart: with two equal ones, a single win would
        // satisfy both.
        for (int t = 1; t < 6; ++t) EXPECT_LT(a.requres[t - 1], a.requres[t]);
        // Without the marker Describe would have no place for the target, and the text would be
        // the same for each tier.
        EXPECT_NE(a.descriptions.find("{0}"), std::string::npos);
    }
}

}  // namespace
