// Every image path the game loads is in the generated tree, at every scale, at its documented size.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "resources/ResourceFiles.h"

namespace resources_test {
namespace {

// Checks one table of images against two sources: the PNG files in the tree and the list that
// artgen prints. ExpectedImages builds the table anew on each call, with one row per image however
// many scales it has. The first test expands the rows into files and reads each header through
// ReadPngSize; the second puts the rows and artgen's lines into the same text form and compares
// them as sets. A new image therefore needs a row here, a new total in the first test and a
// matching line from artgen. The last test looks for the fonts.
struct Expected {
    std::string path;   // without extension or scale suffix
    int width, height;  // at 1x
    bool scaled;        // also written at @2x and @3x
};

std::vector<Expected> ExpectedImages() {
    std::vector<Expected> e;
    // The 52 faces and one default back make 53 rows per set, 212 for the four sets.
    for (int set = 0; set < 4; ++set) {
        for (const std::string& name : FaceSpriteNames()) {
            e.push_back({"Skin/theme_" + std::to_string(set) + "/card/" + name, 120, 168, true});
        }
        e.push_back({"Skin/theme_" + std::to_string(set) + "/default_back", 120, 168, true});
    }
    // Seven of each, numbered 0 to 6, the same count ThemeItemsTest asks of the card back and
    // background lists.
    for (int i = 0; i <= 6; ++i) {
        e.push_back({"Skin/CardBack/back_" + std::to_string(i), 120, 168, true});
        // This is the one row with scaled false, so each background adds one file to the total
        // where its two neighbours add three.
        e.push_back({"Skin/BG/BG_" + std::to_string(i), 1920, 1920, false});
        e.push_back({"UI/Theme/bg_" + std::to_string(i), 120, 120, true});
    }
    for (const char* tone : {"green", "blue", "orange", "red", "grey"}) {
        e.push_back({std::string("UI/Control/button_round_") + tone, 64, 64, true});
        e.push_back({std::string("UI/Control/button_pill_") + tone, 160, 56, true});
    }
    // These 35 rows are the 35 * 3 term of the total below; a row added or removed here changes
    // that factor.
    const std::vector<Expected> controls = {
        {"UI/Control/panel_dialog", 128, 128, true},
        {"UI/Control/panel_header", 128, 48, true},
        {"UI/Control/panel_item", 96, 96, true},
        {"UI/Control/panel_hud", 64, 64, true},
        {"UI/Control/toggle_on", 72, 40, true},
        {"UI/Control/toggle_off", 72, 40, true},
        {"UI/Control/bar_track", 64, 20, true},
        {"UI/Control/bar_fill_green", 64, 20, true},
        {"UI/Control/bar_fill_gold", 64, 20, true},
        {"UI/Control/bar_fill_blue", 64, 20, true},
        {"UI/Control/loading_track", 256, 28, true},
        {"UI/Control/loading_fill", 256, 28, true},
        {"UI/Control/slider_knob", 32, 32, true},
        {"UI/Control/notice_dot", 24, 24, true},
        {"UI/Control/tab_on", 120, 44, true},
        {"UI/Control/tab_off", 120, 44, true},
        {"UI/Badge/star_filled", 48, 48, true},
        {"UI/Badge/star_empty", 48, 48, true},
        {"UI/Badge/trophy_bronze", 96, 96, true},
        {"UI/Badge/trophy_silver", 96, 96, true},
        {"UI/Badge/trophy_gold", 96, 96, true},
        {"UI/Badge/lock", 48, 48, true},
        {"UI/LevelMap/slot_locked", 72, 72, true},
        {"UI/LevelMap/slot_played", 72, 72, true},
        {"UI/LevelMap/slot_current", 72, 72, true},
        {"UI/LevelMap/path_dot", 16, 16, true},
        {"UI/Badge/medal_1", 96, 96, true},
        {"UI/Badge/medal_2", 96, 96, true},
        {"UI/Badge/medal_3", 96, 96, true},
        {"UI/Badge/avatar", 64, 64, true},
        {"UI/Calendar/cell_normal", 56, 56, true},
        {"UI/Calendar/cell_solved", 56, 56, true},
        {"UI/Calendar/cell_today", 56, 56, true},
        {"UI/Calendar/cell_selected", 56, 56, true},
        {"UI/Logo/logo", 480, 240, true},
    };
    e.insert(e.end(), controls.begin(), controls.end());
    for (const char* icon :
         {"play",         "hint",  "undo", "settings", "themes",     "leaderboard", "levelmap",  "missions",
          "autocomplete", "close", "back", "calendar", "statistics", "sound_on",    "sound_off", "music_on",
          "music_off",    "check", "info", "new_deal", "trophy",     "question",    "star"}) {
        e.push_back({std::string("UI/Icon/") + icon, 48, 48, true});
    }
    for (const char* medal : {"first_win", "win_streak", "speed", "few_moves", "vegas", "daily", "level",
                              "collector", "master"}) {
        e.push_back({std::string("UI/Badge/achievement_") + medal, 96, 96, true});
    }
    for (const char* place : {"tableau", "foundation", "foundation_Clubs", "foundation_Hearts",
                              "foundation_Diamonds", "foundation_Spade", "stock_recycle", "stock_vegas"}) {
        e.push_back({std::string("UI/Place/") + place, 120, 168, true});
    }
    // Eight packs and four faces together form the 12 * 3 term of the total.
    for (int i = 0; i <= 7; ++i) e.push_back({"UI/Theme/pack_" + std::to_string(i), 160, 120, true});
    for (int i = 0; i < 4; ++i) e.push_back({"UI/Theme/face_" + std::to_string(i), 160, 120, true});
    for (const char* suit : {"Clubs", "Hearts", "Diamonds", "Spade"}) {
        e.push_back({std::string("UI/Effect/suit_") + suit, 64, 64, true});
    }
    // The ten digits, the four suits above and the first six rows of effects form the 20 * 3 term.
    for (int d = 0; d <= 9; ++d) e.push_back({"UI/Effect/digit_" + std::to_string(d), 32, 44, true});
    // card_outline and card_shadow are 132 x 180, which is 12 pixels more in each direction than
    // the 120 x 168 card.
    const std::vector<Expected> effects = {
        {"UI/Effect/digit_plus", 32, 44, true},     {"UI/Effect/sparkle", 32, 32, true},
        {"UI/Effect/ripple", 96, 96, true},         {"UI/Effect/glow", 128, 128, true},
        {"UI/Effect/card_outline", 132, 180, true}, {"UI/Effect/card_shadow", 132, 180, true},
        {"UI/Daily/cell_future", 56, 56, true},     {"UI/Daily/arrow_left", 64, 64, true},
        {"UI/Daily/arrow_right", 64, 64, true},     {"UI/Daily/star", 128, 128, true},
        {"UI/Daily/rays", 256, 256, true},
    };
    e.insert(e.end(), effects.begin(), effects.end());
    return e;
}

TEST(ResourceTree, EveryImageExistsAtEveryScaleWithItsSize) {
    int checked = 0;
    for (const Expected& image : ExpectedImages()) {
        for (int scale = 1; scale <= (image.scaled ? 3 : 1); ++scale) {
            const std::string file =
                image.path + (scale == 1 ? "" : "@" + std::to_string(scale) + "x") + ".png";
            const std::optional<PngSize> size = ReadPngSize(file);
            // The first absent file ends the test, since the lines below read the optional's
            // value; a wrong size is only recorded and the loop goes on.
            ASSERT_TRUE(size.has_value()) << file << " is missing or not a PNG";
            EXPECT_EQ(size->width, image.width * scale) << file;
            EXPECT_EQ(size->height, image.height * scale) << file;
            ++checked;
        }
    }
    // The sum is 1051 files: 348 scaled images at three sizes and 7 backgrounds at one. It is
    // written out apart from the table, so a row lost or repeated there shows up here.
    EXPECT_EQ(checked,
              4 * 53 * 3 + 7 * (3 + 1 + 3) + 10 * 3 + 35 * 3 + 23 * 3 + 9 * 3 + 8 * 3 + 12 * 3 + 20 * 3 +
                  5 * 3);  // the daily calendar's own five
}

// The generator's own list of what it draws is exactly the list above: no image goes undocumented
// and none the game expects is dropped.
TEST(ResourceTree, GeneratorDrawsExactlyTheExpectedImages) {
    const std::string command = std::string(KLONDIKE_BINARY_DIR) + "/artgen --list";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> listed;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        char path[400];
        double w = 0, h = 0;
        char scales[16];
        // The widths 399 and 15 leave room for the terminating zero in path and scales. A line
        // that does not yield all four fields is skipped.
        if (std::sscanf(line, "%399s %lf %lf %15s", path, &w, &h, scales) == 4) {
            // Both sides use this text form, so "UI/Logo/logo 480 240 1,2,3" becomes "UI/Logo/logo
            // 480x240 scaled". A scale list other than exactly 1,2,3 gets no suffix and then fails
            // to match a scaled row.
            listed.insert(std::string(path) + " " + std::to_string(static_cast<int>(w)) + "x" +
                          std::to_string(static_cast<int>(h)) +
                          (std::string(scales) == "1,2,3" ? " scaled" : ""));
        }
    }
    // The exit status is known only once the pipe is closed. A failed run stops the test here,
    // before a partial list is reported as many missing images.
    ASSERT_EQ(pclose(pipe), 0);
    std::set<std::string> expected;
    for (const Expected& e : ExpectedImages()) {
        expected.insert(e.path + " " + std::to_string(e.width) + "x" + std::to_string(e.height) +
                        (e.scaled ? " scaled" : ""));
    }
    // Each direction finds what the other cannot: this loop the images artgen leaves out, the next
    // one those the table lacks. A changed size or scale list shows up in both, as two different
    // strings.
    for (const std::string& e : expected) EXPECT_TRUE(listed.count(e)) << "not drawn: " << e;
    for (const std::string& l : listed) EXPECT_TRUE(expected.count(l)) << "drawn but not expected: " << l;
}

TEST(ResourceTree, GameFontsAreInTheTree) {
    for (const char* font :
         {"Fonts/DejaVuSans.ttf", "Fonts/DejaVuSans-Bold.ttf", "Fonts/DejaVuSansCondensed-Bold.ttf"}) {
        // Only presence as a regular file is checked; the font's contents are not read.
        EXPECT_TRUE(Exists(font)) << font;
    }
}

}  // namespace
}  // namespace resources_test
