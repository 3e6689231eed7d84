// Version texts as numbers: two to four dot-separated integers ("1.1", "1.1.0", "2.0.3.7"),
// compared part by part, a missing part counting below 0 (1.1 is below 1.1.0).
#pragma once

#include <optional>
#include <string>
#include <vector>

class VersionNumber {
public:
    VersionNumber() = delete;

    // The parts of a dotted version, or none for any other text (one part, five parts, blanks,
    // signs, empty parts, a number too large for an int).
    static std::optional<std::vector<int>> Parse(const std::string& text);
    // Whether `version` is below `target`; false when either is not a version number, so a bad
    // text never asks for an update.
    static bool IsBelow(const std::string& version, const std::string& target);
};
