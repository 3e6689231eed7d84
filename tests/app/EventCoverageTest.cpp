// Every analytics event of the game's table has a call site: the game's sources are searched for
// each event's name as the code logs it (EventName::EVName::name), and an event that nothing logs
// fails the test, except the few that no code path logs. Grouped by where they are logged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/EventName.h"

namespace {

// The label only reaches failure messages, so moving an event from one group to another changes no
// result, just where a failing name is said to belong.
struct Group {
    const char* where;
    // Each string has to equal both the enumerator as the sources spell it and the text
    // EventName::Name returns, since the test compares it with both, case included.
    std::vector<const char*> events;
};

const Group kLogged[] = {
    {"logo scene",
     {"display_first_open_app", "display_first_logo_scrn", "display_open_app", "display_logo_scrn"}},
    {"loading scene", {"display_first_loading_scrn", "display_loading_scrn"}},
    {"table scene", {"display_first_main_scrn", "display_main_scrn"}},
    {"game buttons",
     {"tap_first_setting_btn", "tap_first_themes_btn", "tap_first_play_btn", "tap_first_hint_btn",
      "tap_first_undo_btn", "tap_first_leaderboard_btn", "tap_setting_btn", "tap_themes_btn",
      "tap_play_main_btn", "tap_leaderboard_main_btn", "tap_maplevel_btn", "tap_mission_btn"}},
    {"settings screen",
     {"display_setting_scrn",
      "tap_setting_music",
      "tap_setting_sound",
      "tap_setting_three_card",
      "tap_setting_timer_mode",
      "tap_setting_vegas_cumulative",
      "tap_setting_orientation",
      "tap_setting_right_handed",
      "tap_setting_one_touch",
      "tap_setting_auto_hint",
      "tap_setting_no_move",
      "tap_setting_auto_complete",
      "tap_setting_win_animation",
      "tap_setting_card_spots",
      "tap_setting_reduce_animation",
      "tap_setting_how_to_play",
      "tap_setting_contact_us",
      "tap_setting_privacy_policy",
      "tap_setting_quit_game",
      "tap_setting_undo",
      "tap_setting_notifications",
      "tap_touch_effect",
      "statistic_btn",
      "rate_us_btn",
      "rate_btn"}},
    {"rating dialog, calendar", {"rate_us_srcn", "display_daily_scrn"}},
    {"end-of-deal and mode dialogs",
     {"display_mode_scrn", "tap_random_btn", "tap_winning_btn", "tap_vegas_btn", "tap_replay_mode_btn",
      "tap_daily_btn", "display_nomove_scrn", "display_win_anim_scrn", "tap_newdeal_win_btn",
      "tap_mode_win_btn", "tap_leaderboard_win_btn"}},
    {"update prompt", {"update_Yes"}},
    {"calendar", {"tap_play_daily_btn", "tap_redeal_daily_btn", "tap_leaderboard_daily_btn"}},
    {"leaderboard", {"display_leaderboard_scrn"}},
    {"theme dialog",
     {"display_themes_scrn", "tap_cust_btn", "tap_set_themes_btn", "tap_card_back_btn", "tap_card_face_btn",
      "tap_background_btn"}},
    {"level display", {"display_recevie_exp_scrn", "display_up_level_scrn", "display_levelup_scrn"}},
    {"statistics reset", {"reset_draw1_scrn", "reset_draw2_scrn", "reset_vegas_scrn"}},
    {"game controller",
     {"tap_first_card", "tap_first_move_card", "tap_game_card", "prepare_init_game_finish",
      "distribute_the_cards", "display_start_game_scrn", "display_end_game_scrn",
      "display_first_end_game_scrn", "display_firstgame_end_game_scrn", "display_auto_scrn",
      "tap_auto_button"}},
    {"stock",
     {"tap_firstdevice_10cards", "tap_firstgame_10cards", "tap_game_10cards", "tap_firstdevice_re_flip",
      "tap_firstgame_re_flip", "tap_game_re_flip"}},
};

// Named in the table, but no code path logs them.
const std::vector<const char*> kNeverLogged = {
    "tap_first_tap_main",     "tap_nomove_btn",     "exit_cancel_btn",   "exit_out_scrn",
    "display_auto_anim_scrn", "tap_game_control",   "tap_visualization", "tap_setting_result_screen",
    "tap_setting_statistics", "tap_setting_rate_us"};

// The event names the game's sources log, outside the name table itself.
std::set<std::string> LoggedInSources() {
    // KLONDIKE_SOURCE_DIR has to be defined when this test is compiled. If the src folder below it
    // does not exist, the directory iterator throws and the test fails rather than finding
    // nothing.
    const std::filesystem::path src = std::filesystem::path(KLONDIKE_SOURCE_DIR) / "src";
    // The greedy \w+ takes the whole identifier, so EVName::tap_setting_undo yields
    // tap_setting_undo and not a shorter name. The search is purely textual: a mention in a
    // comment counts too, while an event reached without the EVName:: prefix does not.
    const std::regex use(R"(EVName::(\w+))");
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::filesystem::path& path = entry.path();
        // Other extensions are passed over, so an event logged only from, say, a .cc or .hpp file
        // would be reported as logged nowhere.
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
        // The stem drops the extension, which skips header and source of the table alike; a
        // qualified name in either would otherwise pass for a call site.
        if (path.stem() == "EventName") continue;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        // The match iterators point into this string, so it needs a name and must outlive the
        // loop; iterating over a temporary would leave them dangling.
        const std::string body = text.str();
        for (std::sregex_iterator it(body.begin(), body.end(), use), end; it != end; ++it)
            found.insert((*it)[1]);
    }
    return found;
}

TEST(EventCoverageTest, EveryEventOfTheTableHasACallSiteExceptThoseNoPathLogs) {
    const std::set<std::string> logged = LoggedInSources();
    std::set<std::string> listed;
    for (const Group& group : kLogged)
        for (const char* event : group.events) {
            listed.insert(event);
            // EXPECT rather than ASSERT lets the loop go on, so one run reports every event that
            // lacks a call site.
            EXPECT_TRUE(logged.count(event)) << event << " (" << group.where << ") is logged nowhere";
        }
    for (const char* event : kNeverLogged) {
        listed.insert(event);
        // Keeps the exceptions current: once a source file names one of these events, the test
        // fails until the name moves to a group in kLogged.
        EXPECT_FALSE(logged.count(event)) << event << " is logged, though no path should log it";
    }
    // The list above is the whole table: each name once, nothing missing, nothing extra.
    EXPECT_EQ(listed.size(), static_cast<size_t>(EventName::kCount));
    // The size check alone would pass if one name were missing and a stray one took its place.
    // With kCount distinct table names all found in a set of kCount entries, no room is left for a
    // stray. An event newly added to the table leaves the set one short, and this loop prints
    // which one.
    for (int i = 0; i < EventName::kCount; ++i)
        EXPECT_TRUE(listed.count(EventName::Name(static_cast<EventName::EVName>(i))))
            << EventName::Name(static_cast<EventName::EVName>(i));
}

}  // namespace
