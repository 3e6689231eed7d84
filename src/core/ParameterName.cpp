// The parameter-name tables, each in its enum's order.
#include "core/ParameterName.h"

#include <cstddef>

namespace {
// Turns the parameter enums into the names sent with events. Each Name overload picks its enum's
// table and Lookup uses the enum value as an index, so a new enum value needs its string at the
// same position.
constexpr const char* kGamePlay[] = {
    "mode_name",       "id_deal",    "win_rate_deal", "three_card_opt", "timer_mode_opt",
    "vegas_cumul_opt", "id_bg",      "id_card_face",  "id_card_back",   "start_game_btn",
    "game_result",     "three_card", "timer_mode",    "vegas_cumul",    "no_move_count",
    "undo_count",      "hint_count", "time",          "scores",         "moves"};
// Shares many names with kGamePlay but at other positions: time is 15 here and 17 there, so the
// tables cannot stand in for each other.
constexpr const char* kDealData[] = {"mode_name",
                                     "orientation_mode",
                                     "id_deal",
                                     "win_rate_deal",
                                     "game_result",
                                     "three_card",
                                     "timer_mode",
                                     "vegas_cumul",
                                     "id_bg",
                                     "id_card_face",
                                     "id_card_back",
                                     "start_game_btn",
                                     "no_move_count",
                                     "undo_count",
                                     "hint_count",
                                     "time",
                                     "scores",
                                     "moves",
                                     "vegas_cumul_scores",
                                     "vegas_cumul_streak",
                                     "quit_game",
                                     "stock_card"};
constexpr const char* kThemes[] = {"id_set_themes_btn", "id_bg_btn", "id_card_face_btn", "id_card_back_btn",
                                   "user_level"};

// The table's length N is deduced from the array, so the bound follows the table when entries are
// added.
template <class E, std::size_t N>
const char* Lookup(const char* const (&table)[N], E value) {
    // A negative value becomes a huge unsigned one, so the single comparison below rejects both
    // ends. For kThemes, 4 gives user_level and 5 gives the empty string.
    const auto i = static_cast<std::size_t>(value);
    return i < N ? table[i] : "";
}
}  // namespace

const char* ParameterName::Name(GamePlay p) {
    return Lookup(kGamePlay, p);
}
const char* ParameterName::Name(DealData p) {
    return Lookup(kDealData, p);
}
const char* ParameterName::Name(Themes p) {
    return Lookup(kThemes, p);
}
