// The settings store: keys and defaults as stored, the 1/0 rule for bools, and the streak record
// in its JSON text, including text that is not a record.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progress/Contains.h"

namespace {

// Settings live in a process-wide store, so both hooks wipe it: a key left by one test would be
// read by the next as a stored value where a default is expected.
class ContainsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::DeleteAll();
        // Taking the lines also empties the log, so a later search finds only what the test itself
        // caused.
        engine::Log::TakeLines();
    }
    void TearDown() override { engine::Prefs::DeleteAll(); }
};

// One row ties a stored key to its accessors. The key is spelled out here instead of taken from
// the code under test, so a changed spelling fails instead of quietly orphaning values players
// have already stored.
struct BoolSetting {
    const char* key;
    bool defaultValue;
    std::function<bool()> get;
    std::function<void(bool)> set;
};

// Key and accessor names do not always match: "TimeMode" is read by IsTimeMode and "canUndo" by
// IsUndo. The key column is the one that must stay as it is.
std::vector<BoolSetting> BoolSettings() {
    return {
        {"IsSoundOn", true, Contains::IsSoundOn, Contains::SetIsSoundOn},
        {"IsMusicOn", true, Contains::IsMusicOn, Contains::SetIsMusicOn},
        {"IsNoti", true, Contains::IsNoti, Contains::SetIsNoti},
        {"IsTouchEffect", true, Contains::IsTouchEffect, Contains::SetIsTouchEffect},
        {"TimeMode", true, Contains::IsTimeMode, Contains::SetIsTimeMode},
        {"IsvegasCumulative", false, Contains::IsvegasCumulative, Contains::SetIsvegasCumulative},
        {"RightHanded", true, Contains::IsRightHanded, Contains::SetIsRightHanded},
        {"canUndo", true, Contains::IsUndo, Contains::SetIsUndo},
        {"IscanHint", true, Contains::IscanHint, Contains::SetIscanHint},
        {"IscanOneTouch", true, Contains::IscanOneTouch, Contains::SetIscanOneTouch},
        {"Is3Card", false, Contains::Is3Card, Contains::SetIs3Card},
        {"IsNomoveAlert", true, Contains::IsNomoveAlert, Contains::SetIsNomoveAlert},
        {"IsAutoComplete", true, Contains::IsAutoComplete, Contains::SetIsAutoComplete},
        {"IsWinAnimation", true, Contains::IsWinAnimation, Contains::SetIsWinAnimation},
        {"IsCardSport", true, Contains::IsCardSport, Contains::SetIsCardSport},
        {"IsReduceAnimation", false, Contains::IsReduceAnimation, Contains::SetIsReduceAnimation},
        {"IsForgivingDrop", false, Contains::IsForgivingDrop, Contains::SetIsForgivingDrop},
    };
}

struct IntSetting {
    const char* key;
    int defaultValue;
    std::function<int()> get;
    std::function<void(int)> set;
};

// "CurentLevel" is the stored spelling behind Level and SetLevel; correcting it would make saved
// levels read as the default 1.
std::vector<IntSetting> IntSettings() {
    return {
        {"Orient", 0, Contains::Orient, Contains::SetOrient},
        {"CardFaceID", 0, Contains::CardFaceID, Contains::SetCardFaceID},
        {"CardBackID", 0, Contains::CardBackID, Contains::SetCardBackID},
        {"ThemeID", 0, Contains::ThemeID, Contains::SetThemeID},
        {"CurentLevel", 1, Contains::Level, Contains::SetLevel},
        {"CurrentExp", 1, Contains::CurrentExp, Contains::SetCurrentExp},
        {"CurrentMap", 1, Contains::CurrentMap, Contains::SetCurrentMap},
        {"GamePlayTime", 0, Contains::GamePlayTime, Contains::SetGamePlayTime},
        {"LevelChoose", 1, Contains::LevelChoose, Contains::SetLevelChoose},
    };
}

TEST_F(ContainsTest, BoolSettingsHaveTheirDefaultsKeysAndTheOneZeroRule) {
    for (const BoolSetting& s : BoolSettings()) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(s.get(), s.defaultValue);

        // Writing the opposite of the default proves the value comes from the store. IsSoundOn
        // defaults to true, so false is written and 0 must be stored; the fallback -1 tells a
        // stored 0 from a missing key.
        s.set(!s.defaultValue);
        EXPECT_EQ(engine::Prefs::GetInt(s.key, -1), s.defaultValue ? 0 : 1);
        EXPECT_EQ(s.get(), !s.defaultValue);
        s.set(true);
        EXPECT_EQ(engine::Prefs::GetInt(s.key, -1), 1);

        // Only exactly 1 is true.
        for (int stored : {2, -1, 0}) {
            // A plain int-to-bool conversion would turn 2 and -1 into true, so the getter has to
            // compare with 1.
            engine::Prefs::SetInt(s.key, stored);
            EXPECT_FALSE(s.get()) << stored;
        }
        // A value of another type under the key counts as absent.
        engine::Prefs::SetString(s.key, "1");
        // The text "1" is not converted: IsSoundOn reads true and Is3Card reads false, each from
        // its default.
        EXPECT_EQ(s.get(), s.defaultValue);
    }
}

TEST_F(ContainsTest, IntSettingsHaveTheirDefaultsAndKeys) {
    for (const IntSetting& s : IntSettings()) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(s.get(), s.defaultValue);
        // 37 is neither a default in the table nor the fallback -1, so a match can only come from
        // the write.
        s.set(37);
        EXPECT_EQ(engine::Prefs::GetInt(s.key, -1), 37);
        EXPECT_EQ(s.get(), 37);
    }
    // Reads are not cached: a write by anyone else is seen at once.
    engine::Prefs::SetInt("CurentLevel", 12);
    // The write goes around SetLevel. A cached getter would still answer the 37 left by the loop.
    EXPECT_EQ(Contains::Level(), 12);
}

TEST_F(ContainsTest, DealTextsAreEmptyWhenAbsentAndStoredUnderTheirKeys) {
    struct TextSetting {
        const char* key;
        std::function<std::string()> get;
        std::function<void(const std::string&)> set;
    };
    const std::vector<TextSetting> settings = {
        {"TimeChoose", Contains::TimeChoose, Contains::SetTimeChoose},
        {"lastDealWin", Contains::lastDealWin, Contains::SetlastDealWin},
        {"SaveState", Contains::SaveState, Contains::SetSaveState}};
    for (const TextSetting& s : settings) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(s.get(), "");
        s.set("onecard_85_17");
        EXPECT_EQ(engine::Prefs::GetString(s.key, ""), "onecard_85_17");
    }
}

// 0 is a target like any other; only an absent one (or one of another type) falls to the default.
TEST_F(ContainsTest, CurrentWinrateIsNoneOnlyWhenNothingIntegerIsStored) {
    EXPECT_EQ(Contains::CurrentWinrate(), std::nullopt);
    Contains::SetCurrentWinrate(0);
    // An empty optional never equals 0, so this also proves that a stored 0 counts as present.
    EXPECT_EQ(Contains::CurrentWinrate(), 0);
    Contains::SetCurrentWinrate(-10);
    EXPECT_EQ(Contains::CurrentWinrate(), -10);
    // The float takes over the key that held -10. It must read as none, not be truncated to a
    // target of 0.
    engine::Prefs::SetFloat("CurrentWinrate", 0.35f);
    EXPECT_EQ(Contains::CurrentWinrate(), std::nullopt);
}

TEST_F(ContainsTest, StreakIsZerosWhenAbsentOrEmptyAndRoundTripsAsItsJsonText) {
    EXPECT_EQ(Contains::UserStreak(), Streak{});
    // An empty text under the key is handled like a missing key, not like damaged JSON.
    engine::Prefs::SetString("StreakData", "");
    EXPECT_EQ(Contains::UserStreak(), Streak{});

    Streak s;
    s.winstreak = 2;
    Contains::SetUserStreak(s);
    // The exact text fixes the member order, the zeros being written out, and the uneven spelling:
    // "winstreak" in lower case beside "loseStreak" and "drawStreak".
    EXPECT_EQ(engine::Prefs::GetString("StreakData"), R"({"winstreak":2,"loseStreak":0,"drawStreak":0})");
    EXPECT_EQ(Contains::UserStreak(), s);

    // Each read is a fresh record: changing one stores nothing.
    Streak changed = Contains::UserStreak();
    // The copy now has 4 losses while the store still says 0, so the two must differ until
    // SetUserStreak is called.
    changed.loseStreak = 4;
    EXPECT_NE(Contains::UserStreak(), changed);
    EXPECT_EQ(Contains::UserStreak(), s);

    // Missing members stay 0, extra ones are ignored.
    engine::Prefs::SetString("StreakData", R"({"drawStreak":3,"other":9})");
    const Streak partial = Contains::UserStreak();
    EXPECT_EQ(partial.drawStreak, 3);
    EXPECT_EQ(partial.winstreak, 0);
    EXPECT_EQ(partial.loseStreak, 0);
}

TEST_F(ContainsTest, StreakTextThatIsNotARecordReadsZerosLogsAndStaysStored) {
    // The first two texts fail to parse; the last two are valid JSON but not objects, so parsing
    // alone is not a sufficient check.
    for (const std::string bad : {"{\"winstreak\":5", "not json", "[1,2,3]", "7"}) {
        SCOPED_TRACE(bad);
        engine::Prefs::SetString("StreakData", bad);
        // Emptied just before the read, so a matching line can only come from UserStreak.
        engine::Log::TakeLines();
        EXPECT_EQ(Contains::UserStreak(), Streak{});
        const std::vector<std::string> lines = engine::Log::TakeLines();
        // Only the key has to appear in the line, which leaves the wording of the message free to
        // change.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("StreakData") != std::string::npos;
        }));
        // A failed read must not write zeros back, or the damaged text would be lost merely by
        // looking at it.
        EXPECT_EQ(engine::Prefs::GetString("StreakData"), bad);
    }
}

TEST_F(ContainsTest, RunTimeValuesStartAsTheGameExpects) {
    // These are variables read directly, not settings behind a key, so the test holds only if
    // nothing earlier in the same process has changed them.
    EXPECT_EQ(Contains::Score, 0);
    EXPECT_EQ(Contains::Moves, 0);
    EXPECT_FALSE(Contains::isShowmesageChangemode);
    EXPECT_FALSE(Contains::isCheat);
    EXPECT_TRUE(Contains::isWriteHosted);
    EXPECT_FLOAT_EQ(Contains::DurationMoving, 0.2f);
    // GamePlayScene is compared by its characters; == on two C strings would compare their
    // addresses.
    EXPECT_STREQ(Contains::GamePlayScene, "GamePlay");
}

}  // namespace
