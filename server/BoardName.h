// The two forms a board name may take, checked strictly since names come from the network and end
// up in database keys: a daily day "15_3_2024" (day_month_year, plain numbers, a real date) and a
// winning deal "onecard_85_17" / "threecard_85_17" (draw, win-rate folder 0..100, deal file 0..99).
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace klondike_server {

struct DailyBoard {
    int day = 0;
    int month = 0;
    int year = 0;
    int DayOfYear() const;
};

struct WinningBoard {
    int draw = 1;  // "onecard" 1, "threecard" 3
    int folder = 0;
    int file = 0;
};

using Board = std::variant<DailyBoard, WinningBoard>;

// The pieces of the text between separators ("a_b_" gives "a", "b" and "").
std::vector<std::string> SplitAt(const std::string& text, char separator);

// The board, or nothing when the name has neither form.
std::optional<Board> ParseBoardName(const std::string& name);

}  // namespace klondike_server
