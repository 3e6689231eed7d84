// Preference store on a disk that refuses writes: a full disk, a read-only folder, a disk that
// fills up in the middle of a record. Nothing written may be reported as stored when it was not,
// the session keeps its changes in memory, and they reach the file once the disk takes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/FaultyVfs.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/ScratchDir.h"

namespace engine {
namespace {

int CountLines(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    }));
}

// What a fresh process would find in the folder.
int StoredInt(const ScratchDir& dir, const std::string& key, int fallback = -1) {
    PreferenceStore reader;
    reader.Open(dir.path());
    return reader.GetInt(key, fallback);
}

// A connection keeps the file layer it was opened with, so the faulty layer is installed first.
TEST(PreferenceStoreFaultTest, AWriteToAFullDiskIsReportedKeptAndRetriedUntilStored) {
    ScratchDir dir;
    FaultyVfs disk;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        ASSERT_TRUE(store.SetInt("CurentLevel", 1));
        Log::TakeLines();
        disk.Set(FaultyVfs::Fault::DiskFull);
        EXPECT_FALSE(store.SetInt("CurentLevel", 2));
        EXPECT_NE(store.LastError().find("full"), std::string::npos) << store.LastError();
        EXPECT_FALSE(store.SetString("TimeChoose", "2026-03-01"));
        EXPECT_EQ(store.GetInt("CurentLevel"), 2);  // the game goes on with the new value
        EXPECT_TRUE(store.HasPendingWrites());
        // Timed retries back off and do not log again while the disk stays full.
        for (double t = 0; t < 100; t += 0.5) store.Tick(t);
        const auto lines = Log::TakeLines();
        EXPECT_EQ(CountLines(lines, "failed"), 1);

        disk.Set(FaultyVfs::Fault::None);  // space came back
        store.Tick(100.0);                 // the next retry is not due yet
        EXPECT_TRUE(store.HasPendingWrites());
        store.Tick(100.0 + PreferenceStore::kMaxRetrySeconds);
        EXPECT_FALSE(store.HasPendingWrites());
    }
    EXPECT_EQ(CountLines(Log::TakeLines(), "at last"), 1);
    EXPECT_EQ(StoredInt(dir, "CurentLevel"), 2);
    PreferenceStore reader;
    reader.Open(dir.path());
    EXPECT_EQ(reader.GetString("TimeChoose"), "2026-03-01");
}

TEST(PreferenceStoreFaultTest, TheNextWriteAndTheCloseRetryWhatTheFullDiskRefused) {
    ScratchDir dir;
    FaultyVfs disk;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        disk.Set(FaultyVfs::Fault::DiskFull);
        EXPECT_FALSE(store.SetInt("a", 1));
        EXPECT_FALSE(store.DeleteKey("never"));
        disk.Set(FaultyVfs::Fault::None);
        EXPECT_TRUE(store.SetInt("b", 2));  // carries "a" with it
        EXPECT_FALSE(store.HasPendingWrites());
        disk.Set(FaultyVfs::Fault::DiskFull);
        EXPECT_FALSE(store.SetInt("c", 3));
        disk.Set(FaultyVfs::Fault::None);
    }  // closed with "c" pending: the close writes it
    EXPECT_EQ(StoredInt(dir, "a"), 1);
    EXPECT_EQ(StoredInt(dir, "b"), 2);
    EXPECT_EQ(StoredInt(dir, "c"), 3);
}

TEST(PreferenceStoreFaultTest, ABatchIsStoredWholeOrNotAtAllWhenTheDiskFillsMidway) {
    ScratchDir dir;
    FaultyVfs disk;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    ASSERT_TRUE(store.SetInt("warm", 0));
    // How many writes one stored key takes; the disk fills after that many.
    const int before = FaultyVfs::Writes();
    ASSERT_TRUE(store.SetInt("warm", 1));
    const int perKey = FaultyVfs::Writes() - before;
    ASSERT_GT(perKey, 0);
    // Key by key, the first key would be stored and the disk full for the rest.
    disk.FillAfterWrites(perKey);
    const bool stored = store.Apply(
        PreferenceStore::Batch().SetInt("wins", 5).SetInt("played", 9).SetString("streak", "{\"n\":2}"));
    disk.Set(FaultyVfs::Fault::None);
    {
        // Another process (the next start) sees the whole record or none of it, never a part.
        PreferenceStore reader;
        reader.Open(dir.path());
        EXPECT_EQ(reader.HasKey("wins"), stored);
        EXPECT_EQ(reader.HasKey("played"), stored);
        EXPECT_EQ(reader.HasKey("streak"), stored);
    }
    EXPECT_TRUE(store.SetInt("warm", 2));
    EXPECT_EQ(StoredInt(dir, "wins"), 5);
    EXPECT_EQ(StoredInt(dir, "played"), 9);
}

class UnwritableStartTest : public ::testing::TestWithParam<FaultyVfs::Fault> {};

TEST_P(UnwritableStartTest, SavedSettingsAreReadAndChangesWaitInMemory) {
    ScratchDir dir;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        store.SetInt("CurentLevel", 7);
        store.SetString("Name", "Ann");
    }
    Log::TakeLines();
    FaultyVfs disk(GetParam());
    PreferenceStore store;
    store.Open(dir.path());
    EXPECT_EQ(store.GetInt("CurentLevel"), 7);  // the player keeps their settings
    EXPECT_EQ(store.GetString("Name"), "Ann");
    if (GetParam() == FaultyVfs::Fault::ReadOnlyFolder) {
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_GE(CountLines(Log::TakeLines(), "cannot be written"), 1);
    }
    EXPECT_FALSE(store.SetInt("CurentLevel", 8));
    EXPECT_EQ(store.GetInt("CurentLevel"), 8);
    store.Tick(0);
    store.Tick(5);
    EXPECT_TRUE(store.HasPendingWrites());

    disk.Set(FaultyVfs::Fault::None);
    for (double t = 5; t < 5 + 2 * PreferenceStore::kMaxRetrySeconds && store.HasPendingWrites();
         t += 1.0 / 60)
        store.Tick(t);
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(StoredInt(dir, "CurentLevel"), 8);
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableStartTest,
                         ::testing::Values(FaultyVfs::Fault::ReadOnlyFolder, FaultyVfs::Fault::DiskFull),
                         [](const ::testing::TestParamInfo<FaultyVfs::Fault>& info) {
                             return std::string(info.param == FaultyVfs::Fault::DiskFull ? "DiskFull"
                                                                                         : "ReadOnlyFolder");
                         });

TEST(PreferenceStoreFaultTest, AReadOnlyFolderWithNoStoreYetWorksInMemory) {
    ScratchDir dir;
    FaultyVfs disk(FaultyVfs::Fault::ReadOnlyFolder);
    PreferenceStore store;
    EXPECT_FALSE(store.Open(dir.path()));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_FALSE(store.SetInt("k", 1));
    EXPECT_EQ(store.GetInt("k"), 1);
}

}  // namespace
}  // namespace engine
