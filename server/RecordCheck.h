// Reading a written record from the request body: exactly the record's members ("uID",
// "username", "score", "time", "moves") and "proof", each of its type and within its range.
// Anything else is refused with a message naming the member.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "server/ResultCheck.h"
#include "server/Store.h"

namespace klondike_server {

struct SubmittedRecord {
    UserRecord record;
    WinProof proof;
};

constexpr int kMaxNameCharacters = 11;
constexpr long long kMaxRecordScore = 99999 + 700000;
constexpr double kMaxRecordTime = 360000;  // 100 hours
constexpr long long kMaxRecordMoves = 100000;
constexpr size_t kMaxProofSteps = 5000;

// The record, or the reason it is refused.
std::variant<SubmittedRecord, std::string> ReadSubmittedRecord(const std::string& body);

// The record as the boards show it: the game's members in the game's order.
nlohmann::ordered_json RecordJson(const UserRecord& record);

// Whether the text is valid UTF-8 without control characters, of at most `maxCharacters` characters.
bool IsCleanText(const std::string& text, int maxCharacters);

}  // namespace klondike_server
