// JSON for plain records, on nlohmann::ordered_json. A record declared with
//   struct DealCount { int maxdeal1Card = 0; int maxdeal3Card = 0; };
//   KLONDIKE_JSON_RECORD(DealCount, maxdeal1Card, maxdeal3Card)   // at namespace scope, after the type
// is written with member names equal to its field names in declaration order, enums as their
// integers and floats always with a decimal point in their shortest form (1.0, 0.1). Reading goes
// by field name: a missing field keeps its initial value, an extra member is ignored, and a member
// of the wrong type (a text where a number belongs, 2.5 for an int) leaves the field as it was.
// Fields may be numbers, bools, texts, enums, other records, std::vector, std::optional and
// std::map<std::string, ...> of these.
//   std::string text = ToJsonText(counts);                 // {"maxdeal1Card":12,"maxdeal3Card":9}
//   std::optional<DealCount> c = FromJsonText<DealCount>(text);   // nullopt (logged) if not JSON
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace json_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsStringMap : std::false_type {};
template <typename V, typename C, typename A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Records get KlondikeJsonWrite/KlondikeJsonRead from KLONDIKE_JSON_RECORD, found by argument
// dependent lookup in the record's namespace.
template <typename T, typename = void>
struct IsRecord : std::false_type {};
template <typename T>
struct IsRecord<T, std::void_t<decltype(KlondikeJsonRead(std::declval<const Json&>(), std::declval<T&>()))>>
    : std::true_type {};

// The double whose shortest decimal form is the float's shortest decimal form, so 0.1f is written
// as 0.1 and not 0.10000000149011612. (Uses the "C" numeric locale, which the game never changes.)
inline double FloatToDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}

template <typename T>
Json Write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(FloatToDouble(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(Write<typename T::value_type>(element));
        return array;
    } else if constexpr (IsStringMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, element] : value) object[key] = Write(element);
        return object;
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (IsRecord<T>::value) {
        Json object = Json::object();
        KlondikeJsonWrite(object, value);
        return object;
    } else {
        return Json(value);
    }
}

template <typename T>
bool ReadInteger(const Json& json, T& out) {
    constexpr auto kMin = std::numeric_limits<T>::min();
    constexpr auto kMax = std::numeric_limits<T>::max();
    if (json.is_number_unsigned()) {
        const uint64_t u = json.get<uint64_t>();
        if (u > static_cast<uint64_t>(kMax)) return false;
        out = static_cast<T>(u);
        return true;
    }
    if (json.is_number_integer()) {
        const int64_t s = json.get<int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (s < static_cast<int64_t>(kMin) || s > static_cast<int64_t>(kMax)) return false;
        } else {
            if (s < 0 || static_cast<uint64_t>(s) > static_cast<uint64_t>(kMax)) return false;
        }
        out = static_cast<T>(s);
        return true;
    }
    if (json.is_number_float()) {
        const double d = json.get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d) return false;
        if (d < static_cast<double>(kMin) || d > static_cast<double>(kMax)) return false;
        out = static_cast<T>(d);
        return true;
    }
    return false;
}

// Reads json into out; on a type mismatch returns false and leaves out as it was (a record may
// have taken the fields that did match).
template <typename T>
bool Read(const Json& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return false;
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(json, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return false;
        out = static_cast<T>(json.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return false;
        out = json.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return false;
        T result;
        result.reserve(json.size());
        for (const auto& element : json) {
            typename T::value_type item{};
            Read(element, item);
            result.push_back(std::move(item));
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!json.is_object()) return false;
        T result;
        for (auto it = json.begin(); it != json.end(); ++it) {
            typename T::mapped_type item{};
            Read(it.value(), item);
            result[it.key()] = std::move(item);
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type item{};
        if (!Read(json, item)) return false;
        out = std::move(item);
        return true;
    } else if constexpr (IsRecord<T>::value) {
        if (!json.is_object()) return false;
        KlondikeJsonRead(json, out);
        return true;
    } else {
        try {
            T item = json.get<T>();
            out = std::move(item);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
}

template <typename T>
void ReadField(const Json& object, const char* name, T& field) {
    const auto it = object.find(name);
    if (it != object.end()) Read(*it, field);
}

}  // namespace json_detail

// Any supported value as a JSON tree.
template <typename T>
Json ToJson(const T& value) {
    return json_detail::Write(value);
}

// Compact JSON text; invalid UTF-8 in texts is replaced rather than failing.
template <typename T>
std::string ToJsonText(const T& value) {
    return ToJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// nullopt, with a warning in the log, when the text is not JSON.
inline std::optional<Json> ParseJson(const std::string& text) {
    try {
        Json json = Json::parse(text, nullptr, false);
        if (!json.is_discarded()) return json;
    } catch (const std::exception&) {
    }
    Log::Warning("json: not valid JSON: " + text.substr(0, 80));
    return std::nullopt;
}

// nullopt when the tree does not have T's shape at the top (an array for a record, ...).
template <typename T>
std::optional<T> FromJson(const Json& json) {
    T value{};
    if (!json_detail::Read(json, value)) return std::nullopt;
    return value;
}

template <typename T>
std::optional<T> FromJsonText(const std::string& text) {
    const std::optional<Json> json = ParseJson(text);
    if (!json) return std::nullopt;
    std::optional<T> value = FromJson<T>(*json);
    if (!value) Log::Warning("json: unexpected shape: " + text.substr(0, 80));
    return value;
}

// Overwrites the members of an existing value that the text provides; false when it could not.
template <typename T>
bool OverwriteFromJsonText(const std::string& text, T& value) {
    const std::optional<Json> json = ParseJson(text);
    return json && json_detail::Read(*json, value);
}

}  // namespace engine

// Applies macro(field) to every field name (up to 256), one after the other.
#define KLONDIKE_JSON_PARENS ()
#define KLONDIKE_JSON_EXPAND(...) \
    KLONDIKE_JSON_EXPAND4(KLONDIKE_JSON_EXPAND4(KLONDIKE_JSON_EXPAND4(__VA_ARGS__)))
#define KLONDIKE_JSON_EXPAND4(...) \
    KLONDIKE_JSON_EXPAND3(KLONDIKE_JSON_EXPAND3(KLONDIKE_JSON_EXPAND3(__VA_ARGS__)))
#define KLONDIKE_JSON_EXPAND3(...) \
    KLONDIKE_JSON_EXPAND2(KLONDIKE_JSON_EXPAND2(KLONDIKE_JSON_EXPAND2(__VA_ARGS__)))
#define KLONDIKE_JSON_EXPAND2(...) \
    KLONDIKE_JSON_EXPAND1(KLONDIKE_JSON_EXPAND1(KLONDIKE_JSON_EXPAND1(__VA_ARGS__)))
#define KLONDIKE_JSON_EXPAND1(...) __VA_ARGS__
#define KLONDIKE_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(KLONDIKE_JSON_EXPAND(KLONDIKE_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define KLONDIKE_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(KLONDIKE_JSON_FOR_EACH_AGAIN KLONDIKE_JSON_PARENS(macro, __VA_ARGS__))
#define KLONDIKE_JSON_FOR_EACH_AGAIN() KLONDIKE_JSON_FOR_EACH_STEP

#define KLONDIKE_JSON_WRITE_FIELD(field) json[#field] = ::engine::json_detail::Write(value.field);
#define KLONDIKE_JSON_READ_FIELD(field) ::engine::json_detail::ReadField(json, #field, value.field);

// Declares the JSON form of a plain record; place it at namespace scope in the record's namespace.
// It also supplies nlohmann's to_json/from_json, so j.get<Type>() and Json(value) work too.
#define KLONDIKE_JSON_RECORD(Type, ...)                                                       \
    [[maybe_unused]] inline void KlondikeJsonWrite(::engine::Json& json, const Type& value) { \
        KLONDIKE_JSON_FOR_EACH(KLONDIKE_JSON_WRITE_FIELD, __VA_ARGS__)                        \
    }                                                                                         \
    [[maybe_unused]] inline void KlondikeJsonRead(const ::engine::Json& json, Type& value) {  \
        KLONDIKE_JSON_FOR_EACH(KLONDIKE_JSON_READ_FIELD, __VA_ARGS__)                         \
    }                                                                                         \
    [[maybe_unused]] inline void to_json(::engine::Json& json, const Type& value) {           \
        json = ::engine::json_detail::Write(value);                                           \
    }                                                                                         \
    [[maybe_unused]] inline void from_json(const ::engine::Json& json, Type& value) {         \
        ::engine::json_detail::Read(json, value);                                             \
    }
