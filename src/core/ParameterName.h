// The parameter names of the analytics events: the settings switches' single parameters, and the
// enums whose value names are the parameter names of the deal events (GamePlay, DealData) and the
// theme events (Themes).
#pragma once

class ParameterName {
public:
    ParameterName() = delete;

    // The one integer parameter of a settings event: a switch (0 or 1), the notifications and
    // touch-effect switches (0 or 1), the orientation option's number.
    static constexpr const char* kSwitchStatus = "id_switch_status";
    static constexpr const char* kNotiStatus = "id_Noti_status";
    static constexpr const char* kOrientationOpt = "id_orientation_opt";

    enum class GamePlay {
        mode_name = 0,
        id_deal = 1,
        win_rate_deal = 2,
        three_card_opt = 3,
        timer_mode_opt = 4,
        vegas_cumul_opt = 5,
        id_bg = 6,
        id_card_face = 7,
        id_card_back = 8,
        start_game_btn = 9,
        game_result = 10,
        three_card = 11,
        timer_mode = 12,
        vegas_cumul = 13,
        no_move_count = 14,
        undo_count = 15,
        hint_count = 16,
        time = 17,
        scores = 18,
        moves = 19
    };
    enum class DealData {
        mode_name = 0,
        orientation_mode = 1,
        id_deal = 2,
        win_rate_deal = 3,
        game_result = 4,
        three_card = 5,
        timer_mode = 6,
        vegas_cumul = 7,
        id_bg = 8,
        id_card_face = 9,
        id_card_back = 10,
        start_game_btn = 11,
        no_move_count = 12,
        undo_count = 13,
        hint_count = 14,
        time = 15,
        scores = 16,
        moves = 17,
        vegas_cumul_scores = 18,
        vegas_cumul_streak = 19,
        quit_game = 20,
        stock_card = 21
    };
    enum class Themes {
        id_set_themes_btn = 0,
        id_bg_btn = 1,
        id_card_face_btn = 2,
        id_card_back_btn = 3,
        user_level = 4
    };

    // The parameter's name as sent; "" for a value outside its enum.
    static const char* Name(GamePlay p);
    static const char* Name(DealData p);
    static const char* Name(Themes p);
};
