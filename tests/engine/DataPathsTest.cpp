// Data directory: the override, then $XDG_DATA_HOME (absolute only), then ~/.local/share; created
// on demand.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/DataPaths.h"
#include "engine/ScratchDir.h"

namespace engine {
namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string before the change, because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Borrowed, so the name must outlive this object; the tests pass literals.
    const char* name_;
    // Stays empty when the variable was unset, so the destructor removes it again instead of
    // leaving an empty value.
    std::optional<std::string> old_;
};

TEST(DataPathsTest, OverrideThenXdgThenHome) {
    ScratchDir dir;
    const std::string xdg = (dir.path() / "xdg").string();
    const std::string home = (dir.path() / "home").string();
    // Points the fallback into the scratch directory for the whole test, away from the user's real
    // data.
    EnvVar homeVar("HOME", home);
    {
        // Scoped to the block, so the old value is back before the next case sets its own.
        EnvVar xdgVar("XDG_DATA_HOME", xdg);
        EXPECT_EQ(DataPaths::Resolve(), dir.path() / "xdg" / "klondike");
        DataPaths::SetOverride(dir.path() / "chosen");
        // The override is used as given, while the environment paths get "klondike" appended.
        EXPECT_EQ(DataPaths::Resolve(), dir.path() / "chosen");
        DataPaths::SetOverride("");
    }
    {
        EnvVar xdgVar("XDG_DATA_HOME", std::string("relative/dir"));  // must be ignored
        EXPECT_EQ(DataPaths::Resolve(), dir.path() / "home" / ".local" / "share" / "klondike");
    }
    EnvVar xdgVar("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(DataPaths::Resolve(), dir.path() / "home" / ".local" / "share" / "klondike");
}

TEST(DataPathsTest, TheDirectoryIsCreatedOnDemand) {
    ScratchDir dir;
    DataPaths::SetOverride(dir.path() / "a" / "b");
    // Setting the override or resolving a path creates nothing by itself; asking for a file
    // creates the missing parents too.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a"));
    EXPECT_EQ(DataPaths::File("prefs.sqlite3"), dir.path() / "a" / "b" / "prefs.sqlite3");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "a" / "b"));
    DataPaths::SetOverride("");
}

}  // namespace
}  // namespace engine
