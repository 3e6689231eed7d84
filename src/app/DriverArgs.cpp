// Typed field access for driver commands.
#include "app/DriverArgs.h"

#include <cmath>

#include "app/DriverError.h"

namespace app {
namespace {

const nlohmann::json* Find(const nlohmann::json& cmd, const std::string& field) {
    if (!cmd.is_object()) return nullptr;
    auto it = cmd.find(field);
    if (it == cmd.end() || it->is_null()) return nullptr;
    return &*it;
}

[[noreturn]] void Missing(const std::string& field, const char* kind) {
    throw DriverError("missing field '" + field + "' (" + kind + ")");
}

[[noreturn]] void Mistyped(const std::string& field, const char* kind, const nlohmann::json& v) {
    throw DriverError("field '" + field + "' must be " + kind + ", not " + v.type_name());
}

double ToNumber(const std::string& field, const nlohmann::json& v) {
    if (!v.is_number()) Mistyped(field, "a number", v);
    const double d = v.get<double>();
    if (!std::isfinite(d)) throw DriverError("field '" + field + "' must be a finite number");
    return d;
}

}  // namespace

double DriverArgs::Number(const nlohmann::json& cmd, const std::string& field) {
    const auto* v = Find(cmd, field);
    if (!v) Missing(field, "a number");
    return ToNumber(field, *v);
}

double DriverArgs::Number(const nlohmann::json& cmd, const std::string& field, double fallback) {
    const auto* v = Find(cmd, field);
    return v ? ToNumber(field, *v) : fallback;
}

std::string DriverArgs::String(const nlohmann::json& cmd, const std::string& field) {
    const auto* v = Find(cmd, field);
    if (!v) Missing(field, "a string");
    if (!v->is_string()) Mistyped(field, "a string", *v);
    return v->get<std::string>();
}

std::string DriverArgs::String(const nlohmann::json& cmd, const std::string& field,
                               const std::string& fallback) {
    const auto* v = Find(cmd, field);
    if (!v) return fallback;
    if (!v->is_string()) Mistyped(field, "a string", *v);
    return v->get<std::string>();
}

bool DriverArgs::Bool(const nlohmann::json& cmd, const std::string& field, bool fallback) {
    const auto* v = Find(cmd, field);
    if (!v) return fallback;
    if (!v->is_boolean()) Mistyped(field, "true or false", *v);
    return v->get<bool>();
}

const nlohmann::json& DriverArgs::Object(const nlohmann::json& cmd, const std::string& field) {
    const auto* v = Find(cmd, field);
    if (!v) Missing(field, "an object");
    if (!v->is_object()) Mistyped(field, "an object", *v);
    return *v;
}

const nlohmann::json& DriverArgs::Array(const nlohmann::json& cmd, const std::string& field) {
    const auto* v = Find(cmd, field);
    if (!v) Missing(field, "an array");
    if (!v->is_array()) Mistyped(field, "an array", *v);
    return *v;
}

}  // namespace app
