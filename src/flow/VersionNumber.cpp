// Dotted version numbers and their order.
#include "flow/VersionNumber.h"

#include <climits>

// Reads dotted version texts into lists of integers and orders two of them number by number, so
// 1.9 is below 1.10. IsBelow parses both texts first and compares only when both are valid.
std::optional<std::vector<int>> VersionNumber::Parse(const std::string& text) {
    std::vector<int> parts;
    // -1 means no digit read yet, which is how ".1", "1..2" and "1." are refused.
    long long part = -1;
    for (const char c : text) {
        if (c == '.') {
            if (part < 0) return std::nullopt;
            parts.push_back(static_cast<int>(part));
            part = -1;
        } else if (c >= '0' && c <= '9') {
            part = (part < 0 ? 0 : part * 10) + (c - '0');
            // Tested after each digit, so the long long itself cannot overflow on a long run of
            // digits.
            if (part > INT_MAX) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (part < 0) return std::nullopt;
    parts.push_back(static_cast<int>(part));
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

bool VersionNumber::IsBelow(const std::string& version, const std::string& target) {
    const auto a = Parse(version);
    const auto b = Parse(target);
    if (!a || !b) return false;
    for (size_t i = 0; i < std::max(a->size(), b->size()); ++i) {
        // A missing part is below every present one, 0 included.
        const long long x = i < a->size() ? (*a)[i] : -1;
        const long long y = i < b->size() ? (*b)[i] : -1;
        if (x != y) return x < y;
    }
    return false;
}
