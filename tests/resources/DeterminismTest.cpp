// Running the generators again gives byte-for-byte the files of the tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "resources/ResourceFiles.h"

namespace resources_test {
namespace {

namespace fs = std::filesystem;

// Compares every file below `fresh` with the file of the same relative path in the tree.
int CompareWithTree(const fs::path& fresh) {
    // The count goes back to the caller because an empty output folder would pass the loop without
    // a single comparison.
    int compared = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fresh)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), fresh);
        const fs::path inTree = fs::path(ResourcesDir()) / relative;
        // ReadBytes returns an empty vector for a file it cannot open, so a non-empty generated
        // file that the tree lacks counts as a difference. Files found only in the tree are not
        // visited.
        EXPECT_TRUE(ReadBytes(entry.path().string()) == ReadBytes(inTree.string())) << relative << " differs";
        ++compared;
    }
    return compared;
}

class Generators : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("klondike_resources_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(Generators, ArtIsTheSameOnEveryRun) {
    const std::string command = std::string(KLONDIKE_BINARY_DIR) + "/artgen --scale 1 --threads 3 --out " +
                                dir_.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // At least 209 files must have been compared, more than the 52 faces of four sets.
    EXPECT_GT(CompareWithTree(dir_), 4 * 52);
}

TEST_F(Generators, SoundIsTheSameOnEveryRun) {
    const std::string command =
        std::string(KLONDIKE_BINARY_DIR) + "/soundgen --threads 2 --out " + dir_.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_GT(CompareWithTree(dir_), 35);
}

}  // namespace
}  // namespace resources_test
