// Board names: plain decimal numbers (no sign, no leading zero, bounded length) joined by "_".
#include "server/BoardName.h"

#include <vector>

namespace klondike_server {

namespace {

// Takes a name apart at its underscores and accepts it only as exactly three pieces. The first
// piece picks the form: a draw word leads to a winning deal, and anything else has to read as a
// day. PlainNumber allows each number a single spelling, so one board cannot turn up under two
// different keys.
constexpr size_t kMaxNameLength = 40;

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table, so it must be 1 to 12; ParseBoardName checks that before it asks.
int DaysIn(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// A plain number of at most 4 digits: "0", or digits without a leading zero.
std::optional<int> PlainNumber(const std::string& text) {
    // Four digits at most keep the value within 9999, so the sum below cannot overflow.
    if (text.empty() || text.size() > 4) return std::nullopt;
    if (text.size() > 1 && text[0] == '0') return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    // Starting with one empty piece means an empty text gives one piece, not none.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

int DailyBoard::DayOfYear() const {
    // For 15_3_2024 this is 15 + 31 + 29 = 75.
    int d = day;
    for (int m = 1; m < month; ++m) d += DaysIn(m, year);
    return d;
}

std::optional<Board> ParseBoardName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength) return std::nullopt;
    const std::vector<std::string> parts = SplitAt(name, '_');
    if (parts.size() != 3) return std::nullopt;
    if (parts[0] == "onecard" || parts[0] == "threecard") {
        const auto folder = PlainNumber(parts[1]);
        const auto file = PlainNumber(parts[2]);
        if (!folder || !file || *folder > 100 || *file > 99) return std::nullopt;
        return WinningBoard{parts[0] == "onecard" ? 1 : 3, *folder, *file};
    }
    const auto day = PlainNumber(parts[0]);
    const auto month = PlainNumber(parts[1]);
    const auto year = PlainNumber(parts[2]);
    if (!day || !month || !year) return std::nullopt;
    if (*year < 2000 || *year > 2999 || *month < 1 || *month > 12) return std::nullopt;
    // Runs after the range checks because DaysIn needs a valid month; 29_2_2023 is refused here.
    if (*day < 1 || *day > DaysIn(*month, *year)) return std::nullopt;
    return DailyBoard{*day, *month, *year};
}

}  // namespace klondike_server
