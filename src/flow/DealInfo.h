// Where the deal in progress came from, for the driver's state answer and the developer panel:
// the source ("shuffle", "winning", "daily", "level", "fallback", "replay", or "given" for a deal
// handed in by its card numbers), the deal file's path, its winning folder and file number, and
// the path that failed to load when a prepared deal fell back to a shuffle.
#pragma once

#include <optional>
#include <string>

struct DealInfo {
    std::string source = "shuffle";
    std::string path;
    std::optional<int> folder;
    std::optional<int> file;
    std::string failed;
};
