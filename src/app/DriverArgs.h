// Field readers for driver command handlers: each returns the field of the command object in
// the wanted type or throws DriverError with a message that names the field, so every handler
// reports missing and mistyped fields the same way.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace app {

class DriverArgs {
public:
    static double Number(const nlohmann::json& cmd, const std::string& field);
    static double Number(const nlohmann::json& cmd, const std::string& field, double fallback);
    static std::string String(const nlohmann::json& cmd, const std::string& field);
    static std::string String(const nlohmann::json& cmd, const std::string& field,
                              const std::string& fallback);
    static bool Bool(const nlohmann::json& cmd, const std::string& field, bool fallback);
    // A field that must be an object or an array.
    static const nlohmann::json& Object(const nlohmann::json& cmd, const std::string& field);
    static const nlohmann::json& Array(const nlohmann::json& cmd, const std::string& field);
};

}  // namespace app
