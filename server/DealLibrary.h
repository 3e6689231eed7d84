// The committed deal library (data/deals/, the files the game ships), read by the server to replay
// submitted wins. Deals are named by their resource path without ".json"
// ("TextData/winning/85/17", "JsonData/Daily/desk1_10075"); each file is read once and kept.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "solver/Position.h"

namespace klondike_server {

class DealLibrary {
public:
    explicit DealLibrary(std::string root);

    // The deal's 52 card numbers in file order, or nothing when the file is missing or unreadable.
    std::optional<solver::DeskCode> Deal(const std::string& name);

    const std::string& Root() const { return root_; }

private:
    std::string root_;
    std::mutex mutex_;
    std::map<std::string, std::optional<solver::DeskCode>> cache_;
};

}  // namespace klondike_server
