// Field readers for driver command handlers: each returns the field of the command object in
// the wanted type or throws DriverError with a message that names the field, so every handler
// reports missing and mistyped fields the same way.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace app {

class DriverArgs {
public:
    static double Number(const nlohmann::json& cmd, const std::string& field);
    static double Number(const nlohmann::json& cmd, const std::string& field, double fallback);
    // A number within [min, max], checked before any conversion so a huge value is refused
    // rather than cut or overflowed.
    static double Number(const nlohmann::json& cmd, const std::string& field, double min, double max);
    // A whole number within [min, max] (3 and 3.0 alike; 1e10 or 2.5 refused). Every integer
    // field of every command goes through this, before it is narrowed to its type.
    static int64_t Integer(const nlohmann::json& cmd, const std::string& field, int64_t min, int64_t max);
    static int64_t Integer(const nlohmann::json& cmd, const std::string& field, int64_t min, int64_t max,
                           int64_t fallback);
    // The same check on a value that is not a named field (an array element); what names it in
    // the error.
    static int64_t IntegerValue(const nlohmann::json& value, const std::string& what, int64_t min,
                                int64_t max);
    static std::string String(const nlohmann::json& cmd, const std::string& field);
    static std::string String(const nlohmann::json& cmd, const std::string& field,
                              const std::string& fallback);
    static bool Bool(const nlohmann::json& cmd, const std::string& field, bool fallback);
    // A field that must be an object or an array.
    static const nlohmann::json& Object(const nlohmann::json& cmd, const std::string& field);
    static const nlohmann::json& Array(const nlohmann::json& cmd, const std::string& field);
};

}  // namespace app
