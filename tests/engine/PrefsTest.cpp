// Preference store: durability across a killed process, damaged files moved aside, the type
// rules, key removal, awkward keys and texts, and the static facade.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Prefs.h"
#include "engine/ScratchDir.h"

namespace engine {
namespace {

// An empty list gives false, and an empty part matches any line, so callers must pass real text.
bool AnyLineContains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

TEST(PreferenceStoreTest, ValuesWrittenByAKilledProcessAreThereAfterRestart) {
    ScratchDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit on every path. Returning, or failing a gtest assertion
    // here, would carry on with the test run in a second process.
    if (child == 0) {
        // The child writes and dies without closing the database or running destructors.
        PreferenceStore store;
        // Exit code 2 lets the parent tell a store that did not open from a finished run, which
        // exits with 0.
        if (!store.Open(dir.path())) _exit(2);
        store.SetInt("CurentLevel", 7);
        store.SetFloat("CurrentWinrate", 0.35f);
        store.SetString("TimeChoose", "2026-03-01");
        // A second write to the same key: the parent must read 8, not the earlier 7, and not its
        // default of 1, which would mean that nothing was stored.
        store.SetInt("CurentLevel", 8);
        _exit(0);
    }
    int status = 0;
    // Waiting first makes sure that the child has finished writing and has let go of the database
    // before the parent opens it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_EQ(store.GetInt("CurentLevel", 1), 8);
    EXPECT_FLOAT_EQ(store.GetFloat("CurrentWinrate", 0.0f), 0.35f);
    EXPECT_EQ(store.GetString("TimeChoose"), "2026-03-01");
}

// Makes a valid store with enough rows to span several pages, then damages one of them.
void WriteDamagedDatabase(const ScratchDir& dir) {
    {
        PreferenceStore store;
        // ASSERT_TRUE in a void helper returns from the helper only. The calling test goes on, so
        // it checks for itself that the file exists.
        ASSERT_TRUE(store.Open(dir.path()));
        // The values alone take 400 * 40 = 16000 bytes, more than three 4096-byte pages, so there
        // is a page after the first one to damage.
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
    const std::filesystem::path file = dir.path() / PreferenceStore::kFileName;
    {
        // Fold the WAL into the main file first, so the damage is not masked by newer pages.
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path()));
    }
    // Opening for both in and out keeps the existing bytes; out alone would truncate the database
    // to nothing.
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    // With 4096-byte pages, offset 4112 lies just inside the second page and the 3000 bytes end at
    // 7112, before the third page starts at 8192. The first page, with the database header, stays
    // intact, so the damage cannot be seen from the header alone.
    io.seekp(4096 + 16);
    const std::string junk(3000, '\x5a');
    io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

struct DamageCase {
    const char* name;
    std::string content;  // empty: a database with a damaged page, unless emptyFile
    // Needed as a separate flag because empty content already selects the damaged page case.
    bool emptyFile = false;
    // The default repeats the text that the test looks for in each case, so only a case that sets
    // its own text adds a further check.
    const char* logged = "corrupt-1";  // a part of the log's warning
};

// gtest finds this overload through the namespace of DamageCase. It shows a failing case by its
// name instead of dumping the struct with its thousands of content bytes.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedPreferenceFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPreferenceFileTest, IsMovedAsideWithAWarningAndAFreshStoreIsUsed) {
    ScratchDir dir;
    const std::filesystem::path file = dir.path() / PreferenceStore::kFileName;
    if (GetParam().emptyFile) {
        dir.Write(PreferenceStore::kFileName, "");
    } else if (GetParam().content.empty()) {
        WriteDamagedDatabase(dir);
    } else {
        dir.Write(PreferenceStore::kFileName, GetParam().content);
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    // The size has to be taken before Open, which moves this file away and puts a new one under
    // the same name.
    const std::uintmax_t damagedSize = std::filesystem::file_size(file);
    // Drops the lines logged so far, including those from the stores that built the damaged file,
    // so that the lines taken later come from the Open under test.
    Log::TakeLines();

    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_TRUE(store.IsPersistent());
        // In the damaged page case key1 was really written, so its absence shows that the new
        // store starts empty and takes over no rows from the old file.
        EXPECT_FALSE(store.HasKey("key1"));
        store.SetInt("fresh", 1);
    }
    const auto lines = Log::TakeLines();
    EXPECT_TRUE(AnyLineContains(lines, "corrupt-1"));
    EXPECT_TRUE(AnyLineContains(lines, GetParam().logged));
    const std::filesystem::path aside = dir.path() / "prefs.sqlite3.corrupt-1";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(std::filesystem::file_size(aside), damagedSize);  // kept as it was, not wiped

    // The first store has gone out of scope by now, so "fresh" can only come from the file on
    // disk.
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(dir.path()));
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    // The replacement file must be accepted as good. If this second Open had judged it damaged
    // too, it would have been moved aside under number 2.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite3.corrupt-2"));
}

// In the TruncatedHeader case the explicit length 23 (15 characters, the zero byte, 7 characters)
// keeps the text behind the zero byte, where a plain C string would stop at 15. The last argument
// turns each case's name into the test name, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedPreferenceFileTest,
    ::testing::Values(DamageCase{"Text", "this is not a database, just some words\n"},
                      DamageCase{"Zeros", std::string(8192, '\0')},
                      DamageCase{"TruncatedHeader",
                                 std::string("SQLite format 3\0garbage", 23) + std::string(5000, 'x')},
                      DamageCase{"DamagedPage", ""},
                      // An empty file would open as a new database without a word.
                      DamageCase{"Empty", "", true, "is empty (0 bytes)"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(PreferenceStoreTest, EachDamagedFileGetsItsOwnNumber) {
    ScratchDir dir;
    for (int round = 1; round <= 2; ++round) {
        // In round 2 this replaces the good database left by round 1, whose store was destroyed at
        // the end of the loop body.
        dir.Write(PreferenceStore::kFileName, "garbage " + std::to_string(round));
        PreferenceStore store;
        EXPECT_TRUE(store.Open(dir.path()));
    }
    // Comparing contents, not just existence, shows that round 2 did not overwrite the file that
    // round 1 had set aside.
    EXPECT_EQ(dir.Read("prefs.sqlite3.corrupt-1"), "garbage 1");
    EXPECT_EQ(dir.Read("prefs.sqlite3.corrupt-2"), "garbage 2");
}

TEST(PreferenceStoreTest, AKeyHasOneTypeAndOtherTypesReadAsTheDefault) {
    ScratchDir dir;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    store.SetInt("i", 3);
    // The values 1.0f and "12" are ones that a lenient store could convert to the ints 1 and 12.
    // The reads below must give the default instead.
    store.SetFloat("f", 1.0f);
    store.SetString("s", "12");

    // Each pass ends with Close and Open, so pass 1 reads what came back from disk, and the checks
    // after the loop also run on an open store.
    for (int pass = 0; pass < 2; ++pass) {  // before and after reopening
        EXPECT_EQ(store.GetInt("i", -1), 3);
        EXPECT_FLOAT_EQ(store.GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(store.GetString("i", "d"), "d");
        EXPECT_EQ(store.GetInt("f", -1), -1);
        EXPECT_FLOAT_EQ(store.GetFloat("f", -1.0f), 1.0f);
        EXPECT_EQ(store.GetInt("s", -1), -1);
        EXPECT_FLOAT_EQ(store.GetFloat("s", -1.0f), -1.0f);
        EXPECT_EQ(store.GetString("s"), "12");
        EXPECT_EQ(store.GetInt("absent", 42), 42);
        store.Close();
        ASSERT_TRUE(store.Open(dir.path()));
    }

    EXPECT_EQ(store.TypeOf("i"), PrefType::Int);
    EXPECT_EQ(store.TypeOf("f"), PrefType::Float);
    EXPECT_EQ(store.TypeOf("s"), PrefType::String);
    EXPECT_EQ(store.TypeOf("absent"), std::nullopt);
    // The keys come back sorted, not in the order i, f, s in which they were written, and reading
    // "absent" has not created it.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"f", "i", "s"}));

    // Writing another type replaces the key's type.
    store.SetString("i", "now text");
    EXPECT_EQ(store.TypeOf("i"), PrefType::String);
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "now text");
}

TEST(PreferenceStoreTest, ExtremeNumbersSurviveReopening) {
    ScratchDir dir;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        // Both ends of the int range must be kept as integers. Passed through a float, 2147483647
        // would come back as 2147483648.
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("tenth", 0.1f);
        store.SetFloat("negative", -52.5f);
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetFloat("tenth"), 0.1f);  // exact: floats are stored as doubles
    EXPECT_EQ(store.GetFloat("negative"), -52.5f);
}

TEST(PreferenceStoreTest, DeletedKeysStayDeletedAfterReopening) {
    ScratchDir dir;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        EXPECT_TRUE(store.HasKey("drop"));
        store.DeleteKey("drop");
        // Deleting a key that does not exist must do no harm: "keep" is still there in the next
        // block.
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("drop"));
    }
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_TRUE(store.HasKey("keep"));
        EXPECT_FALSE(store.HasKey("drop"));
        // "keep" was written by an earlier store, so DeleteAll has to reach the rows on disk. The
        // third store below confirms that it did.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("keep"));
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_FALSE(store.HasKey("keep"));
}

TEST(PreferenceStoreTest, AwkwardKeysAndTextsRoundTrip) {
    // The quotes in keys and values would break a statement built by pasting text together, and
    // the length 3 keeps the zero byte inside "a\0b". The empty key is a valid key like the
    // others.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"unicode", "Xin chào ♠♥♦♣ 🂡 日本語"},
        {"x'); DROP TABLE prefs;--", "quote ' and \" and ; and %"},
        {"", "empty key"},
        {"empty value", ""},
        {"nul", std::string("a\0b", 3)},
        {"json", R"({"maxdeal1Card":12,"list":[1,2,3]})"},
        {"long", std::string(100000, 'L')},
    };
    ScratchDir dir;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        for (const auto& [key, value] : cases) store.SetString(key, value);
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    // The default "missing" differs from each stored value, so a lost "empty value" entry cannot
    // pass for the empty text it should hold.
    for (const auto& [key, value] : cases) EXPECT_EQ(store.GetString(key, "missing"), value) << key;
}

TEST(PreferenceStoreTest, AnUnopenableLocationFallsBackToMemory) {
    ScratchDir dir;
    // A plain file stands where Open expects a directory, so no database can be created below it.
    dir.Write("not-a-dir", "file in the way");
    PreferenceStore store;
    EXPECT_FALSE(store.Open(dir.path() / "not-a-dir"));
    EXPECT_FALSE(store.IsPersistent());
    // A failed Open leaves the store usable: values can still be set and read, but they live in
    // memory only.
    store.SetInt("k", 5);
    EXPECT_EQ(store.GetInt("k"), 5);
}

TEST(PreferenceStoreTest, ReopeningElsewhereCarriesOnlyValuesWrittenWhileClosed) {
    ScratchDir first;
    ScratchDir second;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(first.path()));
    store.SetInt("CurentLevel", 5);
    store.Close();
    EXPECT_EQ(store.GetInt("CurentLevel"), 5);  // still readable
    // Close keeps the loaded values readable, but only a write made after it counts as pending for
    // the next Open. So "written" moves to the second directory, while "CurentLevel" does not.
    store.SetString("written", "while closed");

    ASSERT_TRUE(store.Open(second.path()));
    EXPECT_FALSE(store.HasKey("CurentLevel"));  // another player's data stays in its own file
    EXPECT_EQ(store.GetString("written"), "while closed");
    store.Close();
    ASSERT_TRUE(store.Open(first.path()));
    EXPECT_EQ(store.GetInt("CurentLevel"), 5);
    // The pending write was handed to the second directory once and must not turn up again in the
    // first.
    EXPECT_FALSE(store.HasKey("written"));
}

TEST(PrefsTest, FacadeWorksInMemoryBeforeOpenAndPersistsAfter) {
    ScratchDir dir;
    // The facade is static and shared by the whole test process. Closing first means that
    // DeleteAll clears the values in memory and not a database that is still open.
    Prefs::Close();
    Prefs::DeleteAll();
    Prefs::SetString("early", "before open");
    EXPECT_EQ(Prefs::GetString("early"), "before open");

    ASSERT_TRUE(Prefs::Open(dir.path()));
    Prefs::SetInt("IsSoundOn", 0);
    Prefs::SetFloat("volume", 0.7f);
    // Closing releases the file before a separate store reads it back.
    Prefs::Close();

    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_EQ(store.GetString("early"), "before open");
    // The default is 1, so a result of 0 shows that a stored zero is not mistaken for a missing
    // key.
    EXPECT_EQ(store.GetInt("IsSoundOn", 1), 0);
    EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.7f);
    // Leaves no values behind in the shared facade for tests that run later in the same process.
    Prefs::DeleteAll();
}

}  // namespace
}  // namespace engine
