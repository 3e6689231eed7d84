// Typed field access for driver commands.
#include "app/DriverArgs.h"

#include <cmath>

#include "app/DriverError.h"

namespace app {
namespace {

// Turns loosely typed JSON fields into checked C++ values for command handlers. Each reader looks
// its field up through Find, which gives one null pointer for a command that is not an object, an
// absent field and an explicit null. Readers with a fallback return it in that case and the others
// throw through Missing; a value of the wrong type throws even where a fallback exists. Whole
// numbers share IntegerValue and the other numbers share ToNumber, so their checks stay the same
// across the overloads.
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
    // NaN must be refused here: it compares false with both bounds, so the range check in Number
    // would let it pass.
    if (!std::isfinite(d)) throw DriverError("field '" + field + "' must be a finite number");
    return d;
}

std::string Range(double min, double max) {
    auto text = [](double v) {
        std::string s = std::to_string(v);
        // to_string writes six decimals, so trailing zeros go first and then a bare point: 0.5
        // turns from "0.500000" into "0.5", and 10 from "10.000000" into "10." and then "10".
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return text(min) + " to " + text(max);
}

}  // namespace

int64_t DriverArgs::IntegerValue(const nlohmann::json& v, const std::string& what, int64_t min, int64_t max) {
    auto outOfRange = [&]() -> DriverError {
        return DriverError(what + " must be a whole number from " + std::to_string(min) + " to " +
                           std::to_string(max));
    };
    if (!v.is_number()) throw DriverError(what + " must be a whole number, not " + v.type_name());
    // Tested before is_number_integer, which is also true for unsigned values; reading one above
    // the int64_t maximum as signed would wrap it to a negative number.
    if (v.is_number_unsigned()) {
        const auto n = v.get<uint64_t>();
        // A negative max is ruled out first, because cast to uint64_t it would become a huge
        // limit. Once n is known to be at most max it fits int64_t, so the cast for the comparison
        // with min is exact.
        if (max < 0 || n > static_cast<uint64_t>(max) || static_cast<int64_t>(n) < min) throw outOfRange();
        return static_cast<int64_t>(n);
    }
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        if (n < min || n > max) throw outOfRange();
        return n;
    }
    // A float: whole and in range before it is converted (a cast of 1e10 to int is undefined).
    const double d = v.get<double>();
    // The 9.2e18 limit is needed besides max: the largest int64_t rounds up to 2^63 as a double,
    // so a value of 2^63 would pass the max test and then overflow the cast. 3.0 passes as 3, and
    // 2.5 fails the floor test.
    if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(min) ||
        d > static_cast<double>(max) || std::fabs(d) >= 9.2e18)
        throw outOfRange();
    return static_cast<int64_t>(d);
}

int64_t DriverArgs::Integer(const nlohmann::json& cmd, const std::string& field, int64_t min, int64_t max) {
    const auto* v = Find(cmd, field);
    if (!v) Missing(field, "a whole number");
    return IntegerValue(*v, "field '" + field + "'", min, max);
}

int64_t DriverArgs::Integer(const nlohmann::json& cmd, const std::string& field, int64_t min, int64_t max,
                            int64_t fallback) {
    const auto* v = Find(cmd, field);
    // The fallback is returned as given, without a check against min and max.
    return v ? IntegerValue(*v, "field '" + field + "'", min, max) : fallback;
}

double DriverArgs::Number(const nlohmann::json& cmd, const std::string& field, double min, double max) {
    const double d = Number(cmd, field);
    if (d < min || d > max)
        throw DriverError("field '" + field + "' must be a number from " + Range(min, max));
    return d;
}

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

// The reference points into cmd, so it must not outlive the command object. An empty object is
// accepted.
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
