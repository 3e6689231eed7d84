// Board names, deal codes and shown values of the leaderboards.
#include "services/LeaderboardText.h"

#include <charconv>
#include <cstdio>

namespace {

// Turns dates, deal names, seconds and player names into the texts of the leaderboards. A deal
// name loses its card words through Remove, and Number then accepts a part only when the whole of
// it is one integer in range. A deal that does not parse gives an empty code, not an error.
std::string Remove(std::string text, const std::string& what) {
    // The search starts over after each cut, so a match formed by the two joined sides goes too.
    // what must not be empty, since an empty text is found every time.
    for (size_t at; (at = text.find(what)) != std::string::npos;) text.erase(at, what.size());
    return text;
}

bool Number(const std::string& text, long long& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::string LeaderboardText::DailyBoard(const engine::DateTime& date) {
    return std::to_string(date.Day()) + "_" + std::to_string(date.Month()) + "_" +
           std::to_string(date.Year());
}

std::string LeaderboardText::DailyTitle(const engine::DateTime& date) {
    return "Daily " + std::to_string(date.Month()) + "/" + std::to_string(date.Day()) + "/" +
           std::to_string(date.Year());
}

std::string LeaderboardText::StripData(std::string board) {
    return Remove(std::move(board), ".data");
}

std::string LeaderboardText::DealCode(const std::string& deal) {
    const std::string text = Remove(Remove(deal, "threecard"), "onecard");
    const size_t last = text.rfind('_');
    // With the last underscore at 0 there is no folder part, and last - 1 below would wrap around.
    if (text.size() < 2 || last == std::string::npos || last < 1) return "";
    long long p = 0, f = 0;
    if (!Number(text.substr(1, last - 1), p) || !Number(text.substr(last + 1), f)) return "";
    // For "_57_12" p is 57 and f is 12, so 2, 57, 105 mod 9 = 6, 12 and 117 mod 9 = 0 join to
    // "2576120".
    return std::to_string(f % 10) + std::to_string(p) + std::to_string((p + 4 * f) % 9) + std::to_string(f) +
           std::to_string((p + 5 * f) % 9);
}

std::string LeaderboardText::WinningTitle(const std::string& deal) {
    const bool three = deal.find("threecard") != std::string::npos;
    return std::string("Winning deal - ") + (three ? "3 card" : "1 card") + " #" + DealCode(deal);
}

std::string LeaderboardText::Time(long long seconds) {
    if (seconds < 0) seconds = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (seconds / 60) % 60, seconds % 60);
    return text;
}

std::string LeaderboardText::CutName(const std::string& name) {
    size_t at = 0, count = 0;
    while (at < name.size() && count < kNameLength) {
        const unsigned char c = static_cast<unsigned char>(name[at]);
        // The lead byte gives the character's length, and a stray continuation byte counts as one
        // character. A sequence cut short at the end can carry at past the size, hence the min
        // below.
        at += c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        ++count;
    }
    return name.substr(0, std::min(at, name.size()));
}
