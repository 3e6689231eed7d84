// A whole session through the driver (start, a won deal, a lost deal, a few settings changed,
// quit) writes exactly the expected events to analytics.jsonl, in order, each on one JSON line,
// and the same names to attribution.jsonl.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverScript.h"

namespace {

using driverscript::Blocked;
using driverscript::CardName;
using driverscript::LowTableau;
using nlohmann::json;

std::vector<json> ReadLines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line, nullptr, false));
    return lines;
}

class AnalyticsSessionTest : public driverscript::DriverScript {};

TEST_F(AnalyticsSessionTest, AScriptedSessionWritesExactlyTheExpectedEvents) {
    const json stock = {{"cmd", "press"}, {"button", "stock"}};
    std::vector<json> c = {{{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}},
                           {{"cmd", "deal"}, {"deskcode", LowTableau()}, {"mode", "RandomMode"}, {"draw", 1}},
                           stock};
    // A won deal: every tableau card home, the rest by autocomplete, the win dialog's new deal.
    for (int n = 0; n < 28; ++n) c.push_back({{"cmd", "tap"}, {"card", CardName(n)}});
    c.push_back({{"cmd", "hud"}, {"press", "autocomplete"}});
    c.push_back({{"cmd", "until"}, {"state", "GameOver"}, {"timeout", 2}});
    c.push_back({{"cmd", "wait"}, {"seconds", 15}});
    c.push_back({{"cmd", "press"}, {"button", "dialog:NEW DEAL"}});
    c.push_back({{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}});
    // A lost deal: the stock turned through until no move is left, then a new deal from the notice.
    c.push_back({{"cmd", "deal"}, {"deskcode", Blocked()}, {"mode", "RandomMode"}, {"draw", 1}});
    for (int t = 0; t < 24; ++t) c.push_back(stock);
    c.push_back({{"cmd", "wait"}, {"seconds", 1}});
    c.push_back({{"cmd", "press"}, {"button", "dialog:NEW DEAL"}});
    c.push_back({{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}});
    // A few settings.
    c.push_back({{"cmd", "settings"}, {"show", true}, {"set", {{"music", false}, {"drawThree", true}}}});
    c.push_back({{"cmd", "settings"}, {"orient", 1}});
    c.push_back({{"cmd", "settings"}, {"show", false}});
    c.push_back({{"cmd", "wait"}, {"seconds", 1}});
    c.push_back({{"cmd", "quit"}});
    const auto a = Run(c);
    for (const json& answer : a) EXPECT_TRUE(answer.value("ok", false)) << answer.dump();

    const std::vector<json> lines = ReadLines(DataDir() / "analytics.jsonl");
    std::vector<std::string> names;
    for (const json& line : lines) {
        ASSERT_TRUE(line.is_object());
        EXPECT_TRUE(line["time"].is_string());
        EXPECT_TRUE(line["params"].is_object());
        names.push_back(line["name"]);
    }
    const std::vector<std::string> expected = {
        // The logo, loading and table scenes of a first start.
        "display_first_open_app", "display_first_logo_scrn", "display_open_app", "display_logo_scrn",
        "display_first_loading_scrn", "display_loading_scrn", "display_first_main_scrn", "display_main_scrn",
        // The first deal, left for the driver's deal before its start hooks ran: the first end event of
        // the run and of the device.
        "display_start_game_scrn", "distribute_the_cards", "display_end_game_scrn",
        "display_firstgame_end_game_scrn", "display_first_end_game_scrn",
        // The won deal: the first card touched, the autocomplete button (hidden and shown again at each
        // check), the stock's tenth card as the autocomplete collects it, the level display, the win.
        "display_start_game_scrn", "distribute_the_cards", "prepare_init_game_finish", "tap_game_card",
        "tap_first_card", "tap_first_move_card", "display_auto_scrn", "display_auto_scrn",
        "display_auto_scrn", "display_auto_scrn", "tap_auto_button", "tap_game_10cards",
        "tap_firstgame_10cards", "tap_firstdevice_10cards", "display_recevie_exp_scrn",
        "display_up_level_scrn", "display_levelup_scrn", "display_win_anim_scrn", "tap_newdeal_win_btn",
        "display_end_game_scrn",
        // The win dialog's new deal, left at once for the driver's blocked deal.
        "display_start_game_scrn", "distribute_the_cards", "display_end_game_scrn",
        // The lost deal: ten stock taps, the no-move notice, its new deal.
        "display_start_game_scrn", "distribute_the_cards", "prepare_init_game_finish", "tap_game_10cards",
        "display_nomove_scrn", "display_end_game_scrn",
        // The last deal, with the settings screen opened over it while it starts.
        "display_start_game_scrn", "distribute_the_cards", "tap_first_setting_btn", "tap_setting_btn",
        "display_setting_scrn", "prepare_init_game_finish", "tap_setting_three_card", "tap_setting_music",
        "tap_setting_orientation",
        // The quit.
        "display_end_game_scrn"};
    ASSERT_EQ(names, expected) << json(names).dump();
    // The outcomes of the deals left: the won one, the lost one, the one the quit left.
    EXPECT_EQ(lines[32]["params"]["game_result"], "win");
    EXPECT_EQ(lines[41]["params"]["game_result"], "lose");
    EXPECT_EQ(lines[41]["params"]["no_move_count"], 1);
    EXPECT_EQ(lines[51]["params"]["quit_game"], 1);
    EXPECT_EQ(lines[49]["params"], json({{"id_switch_status", 0}}));
    EXPECT_EQ(lines[50]["params"], json({{"id_orientation_opt", 1}}));

    std::vector<std::string> attribution;
    for (const json& line : ReadLines(DataDir() / "attribution.jsonl")) {
        EXPECT_TRUE(line["params"].empty());
        attribution.push_back(line["name"]);
    }
    EXPECT_EQ(attribution, names);
}

}  // namespace
