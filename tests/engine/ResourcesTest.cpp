// Resource lookup: extension order, image scale variants, refused paths, one log line per missing
// asset, folder listing and the choice of root.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ScratchDir.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"Skin/theme_0/card/1_Spade.png", "Skin/theme_0/card/1_Spade@2x.png",
                                 "Skin/theme_0/card/1_Spade@3x.png", "Skin/theme_0/card/2_Spade.png",
                                 "Skin/theme_0/card/3_Spade@2x.png", "Sounds/press.wav", "Sounds/music.ogg",
                                 "Sounds/both.wav", "Sounds/both.ogg", "Fonts/Main.ttf"}) {
            // The content does not matter for images, sounds and fonts here, since these tests
            // look files up by name and never decode them.
            root_.Write(file, "data");
        }
        root_.Write("TextData/winning/57/12.json", R"({"DeskCode":"1,2,3"})");
        root_.Write("TextData/winning/57/3.json", "{}");
        root_.Write("TextData/winning/58/0.json", "{}");
        root_.Write("TextData/both.json", "json");
        root_.Write("TextData/both.txt", "txt");
        root_.Write("TextData/note.txt", "a note");
        root_.Write("TextData/exact.data", "exact");
        Resources::SetRoot(root_.path());
        // The record of paths already reported is static. Without this reset, a path that an
        // earlier test had missed would not be logged again, and the counts below would be 0.
        Resources::ResetMissingLog();
        Log::TakeLines();
    }
    // Drops the explicit root, so the static setting does not outlive the scratch directory it
    // points to.
    void TearDown() override { Resources::SetRoot(""); }

    std::string Name(const std::optional<std::filesystem::path>& file) {
        return file ? file->lexically_relative(root_.path()).string() : "<none>";
    }

    ScratchDir root_;
};

TEST_F(ResourcesTest, TextPrefersJsonThenTxtThenTheExactName) {
    EXPECT_EQ(Resources::LoadText("TextData/winning/57/12"), R"({"DeskCode":"1,2,3"})");
    EXPECT_EQ(Resources::LoadText("TextData/both"), "json");
    EXPECT_EQ(Resources::LoadText("TextData/note"), "a note");
    // The extensions are tried first, so a name that already has its own extension is found only
    // by the last, exact attempt.
    EXPECT_EQ(Resources::LoadText("TextData/exact.data"), "exact");
    // The exact name does exist here, but as a folder, so existence alone must not count as a
    // match.
    EXPECT_EQ(Resources::LoadText("TextData/winning/57"), std::nullopt);  // a folder is not text
}

TEST_F(ResourcesTest, ImagesPickTheVariantForTheScale) {
    struct Case {
        const char* path;
        float scale;
        const char* expected;
    };
    // The largest variant not above the scale wins, so 2.5 takes @2x and not @3x. Without a plain
    // file, a variant larger than asked for is still better than nothing: 3_Spade at scale 1 gives
    // @2x.
    const Case cases[] = {
        {"Skin/theme_0/card/1_Spade", 1.0f, "Skin/theme_0/card/1_Spade.png"},
        {"Skin/theme_0/card/1_Spade", 2.0f, "Skin/theme_0/card/1_Spade@2x.png"},
        {"Skin/theme_0/card/1_Spade", 2.5f, "Skin/theme_0/card/1_Spade@2x.png"},
        {"Skin/theme_0/card/1_Spade", 3.0f, "Skin/theme_0/card/1_Spade@3x.png"},
        {"Skin/theme_0/card/2_Spade", 3.0f, "Skin/theme_0/card/2_Spade.png"},     // no variants
        {"Skin/theme_0/card/3_Spade", 1.0f, "Skin/theme_0/card/3_Spade@2x.png"},  // only a variant
        {"Skin/theme_0/card/3_Spade", 3.0f, "Skin/theme_0/card/3_Spade@2x.png"},
        {"Skin/theme_0/card/4_Spade", 1.0f, "<none>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Name(Resources::ImageFile(c.path, c.scale)), c.expected) << c.path << " @" << c.scale;
    }
}

TEST_F(ResourcesTest, SoundsAndFontsByName) {
    EXPECT_EQ(Name(Resources::AudioFile("Sounds/press")), "Sounds/press.wav");
    EXPECT_EQ(Name(Resources::AudioFile("Sounds/music")), "Sounds/music.ogg");
    // Both formats exist, which pins the order: wav comes before ogg.
    EXPECT_EQ(Name(Resources::AudioFile("Sounds/both")), "Sounds/both.wav");
    EXPECT_EQ(Name(Resources::FontFile("Main")), "Fonts/Main.ttf");
    EXPECT_EQ(Name(Resources::FontFile("../Fonts/Main")), "<none>");
    EXPECT_TRUE(Resources::Exists("Sounds/press"));
    // This card has only an @2x file, so Exists has to look at variants too.
    EXPECT_TRUE(Resources::Exists("Skin/theme_0/card/3_Spade"));
    EXPECT_TRUE(Resources::Exists("TextData/winning/57"));
    EXPECT_FALSE(Resources::Exists("Sounds/none"));
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
    root_.Write("secret.txt", "outside");
    // With the root moved down one level, secret.txt lies directly above it. "../secret" would
    // find a real file if the path were followed, so the checks cannot pass just because nothing
    // is there.
    Resources::SetRoot(root_.path() / "TextData");
    // Not each path here leaves the root: "./note" would lead to an existing note. It is refused
    // for its form, as are backslashes and absolute paths.
    for (const char* path :
         {"../secret", "winning/../../secret", "/etc/passwd", "winning\\57\\12", "./note", ".."}) {
        EXPECT_FALSE(Resources::IsValidPath(path)) << path;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_FALSE(Resources::Exists(path)) << path;
    }
    EXPECT_TRUE(Resources::List("..").empty());
    const std::vector<std::string> lines = Log::TakeLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("refused") != std::string::npos; }));
    EXPECT_TRUE(Resources::IsValidPath("winning/57/12"));
    // Dots are refused only when they make up a whole path segment; names that merely begin with
    // or contain two dots are fine.
    EXPECT_TRUE(Resources::IsValidPath("..hidden/name..x"));
}

TEST_F(ResourcesTest, AMissingAssetIsLoggedOncePerPath) {
    // Five rounds stand for lookups repeated on each frame. Both lookups fail every time, but each
    // path may add only one line to the log.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(Resources::LoadText("TextData/winning/99/1"), std::nullopt);
        EXPECT_EQ(Resources::ImageFile("Skin/BG/BG_9"), std::nullopt);
    }
    const std::vector<std::string> lines = Log::TakeLines();
    const auto count = [&](const std::string& part) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("TextData/winning/99/1"), 1);
    EXPECT_EQ(count("Skin/BG/BG_9"), 1);
}

TEST_F(ResourcesTest, ListGivesSortedNamesWithoutExtensionsOrVariants) {
    // 1_Spade has three files and 3_Spade only an @2x file, yet each name is listed once, without
    // the suffix.
    EXPECT_EQ(Resources::List("Skin/theme_0/card"),
              (std::vector<std::string>{"1_Spade", "2_Spade", "3_Spade"}));
    // Names are sorted as text, so "12" comes before "3". Code that wants numeric order has to
    // sort for itself.
    EXPECT_EQ(Resources::List("TextData/winning/57"), (std::vector<std::string>{"12", "3"}));
    // Subfolders are listed like files, and a slash at the end of the path makes no difference.
    EXPECT_EQ(Resources::List("TextData/winning/"), (std::vector<std::string>{"57", "58"}));
    EXPECT_TRUE(Resources::List("TextData/absent").empty());
}

TEST(ResourcesRootTest, ExplicitRootBeatsTheEnvironment) {
    ScratchDir a;
    ScratchDir b;
    const char* previous = std::getenv("KLONDIKE_RESOURCES");
    // The value is copied because the setenv call below may invalidate the pointer that getenv
    // returned.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("KLONDIKE_RESOURCES", b.path().c_str(), 1);
    Resources::SetRoot(a.path());
    EXPECT_EQ(Resources::Root(), a.path());
    // An empty root clears the explicit choice, and the lookup falls back to the environment
    // variable.
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), b.path());
    // Unset and empty are different states, so a variable that was not set before is removed again
    // instead of being left empty.
    if (previous != nullptr) {
        setenv("KLONDIKE_RESOURCES", saved.c_str(), 1);
    } else {
        unsetenv("KLONDIKE_RESOURCES");
    }
}

// Where a program finds its tree from its own path: in the build folder, in an installed prefix
// (moved anywhere), and never in the build's tree once it lies outside the build.
TEST(ResourcesRootTest, TheTreeIsFoundFromTheExecutablesOwnPlace) {
    struct Case {
        const char* what;
        std::vector<std::string> folders;  // below a scratch directory
        const char* exe;
        const char* expected;  // "" for none
    };
    // The last case has a folder name that begins with "build" but is not inside it, so paths must
    // be compared by whole components and not as plain text. The case before it shows that an
    // installed program finds nothing rather than using the build's tree.
    const std::vector<Case> cases = {
        {"beside the program in the build",
         {"build/resources", "build/share/klondike"},
         "build/klondike",
         "build/resources"},
        {"an installed prefix",
         {"opt/k/share/klondike", "build/resources"},
         "opt/k/bin/klondike",
         "opt/k/share/klondike"},
        {"a test below the build", {"build/resources"}, "build/tests/engine_tests", "build/resources"},
        {"an installed copy without its tree", {"build/resources", "opt/k/bin"}, "opt/k/bin/klondike", ""},
        {"a folder that starts like the build's",
         {"build/resources", "build-asan/tests"},
         "build-asan/tests/engine_tests",
         ""},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        // Only the folders are created. The program file itself does not exist, so the search has
        // to work from its path alone.
        for (const std::string& folder : c.folders) std::filesystem::create_directories(dir.path() / folder);
        const std::filesystem::path found =
            Resources::FindFromExecutable(dir.path() / c.exe, dir.path() / "build" / "resources");
        // Joining an empty string to the scratch directory would give that directory and not an
        // empty path, so "none" needs its own branch.
        const std::filesystem::path expected =
            *c.expected == '\0' ? std::filesystem::path() : dir.path() / c.expected;
        // Both sides are normalised, so a different spelling of the same path, such as one with
        // ".." in it, does not fail the test.
        EXPECT_EQ(found.lexically_normal(), expected.lexically_normal()) << c.what;
    }
}

}  // namespace
}  // namespace engine
