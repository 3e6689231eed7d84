// Member by member checks of a written record.
#include "server/RecordCheck.h"

#include <cmath>
#include <set>

namespace klondike_server {

namespace {

using Json = nlohmann::json;

// Returns the error text, or nothing on success; out is written only when the value passes. A
// number such as 3.0 is refused, because the parser holds it as floating point.
std::optional<std::string> ReadInteger(const Json& j, const char* key, long long low, long long high,
                                       long long& out) {
    const auto it = j.find(key);
    if (it == j.end()) return std::string("\"") + key + "\" is missing";
    if (!it->is_number_integer()) return std::string("\"") + key + "\" must be a whole number";
    // Checked before the signed read, where a value above the long long range would wrap to a
    // negative one. The cast of high requires that it is not negative.
    if (it->is_number_unsigned() && it->get<unsigned long long>() > static_cast<unsigned long long>(high))
        return std::string("\"") + key + "\" is out of range";
    const long long value = it->get<long long>();
    if (value < low || value > high)
        return std::string("\"") + key + "\" must be from " + std::to_string(low) + " to " +
               std::to_string(high);
    out = value;
    return std::nullopt;
}

// A step is eight whole numbers: the place the card leaves (ID, status, LocationCode, index),
// then the place it reaches, as the deal files' stored solutions hold them.
std::optional<std::string> ReadStep(const Json& j, solver::WinStep& step) {
    // Bounds for one place, used for both halves of the step through i % 4: the fifth number, at
    // index 4, is checked against entry 0 again, so it may be from -1 to 51.
    static constexpr long long kLow[4] = {-1, 0, 0, 0};
    static constexpr long long kHigh[4] = {51, 2, 11, 51};
    if (!j.is_array() || j.size() != 8) return "a step of \"steps\" is a list of 8 whole numbers";
    int values[8];
    for (size_t i = 0; i < 8; ++i) {
        if (!j[i].is_number_integer()) return "a step of \"steps\" is a list of 8 whole numbers";
        const long long v = j[i].get<long long>();
        // Catches values that wrapped in the signed read above: 18446744073709551615 turns into
        // -1, which the lower bound of the first number would let through.
        if (j[i].is_number_unsigned() && j[i].get<unsigned long long>() > 1000)
            return "a step's number is out of range";
        if (v < kLow[i % 4] || v > kHigh[i % 4]) return "a step's number is out of range";
        values[i] = static_cast<int>(v);
    }
    step.from = {values[0], values[1], values[2], values[3]};
    step.to = {values[4], values[5], values[6], values[7]};
    return std::nullopt;
}

// Checks the form of the proof only; whether the moves win the deal is not decided here. On an
// error proof may be partly filled, and ReadSubmittedRecord then returns the error in place of the
// record.
std::optional<std::string> ReadProof(const Json& j, WinProof& proof) {
    if (!j.is_object()) return "\"proof\" must be an object";
    for (const auto& [key, value] : j.items())
        if (key != "deal" && key != "draw" && key != "steps")
            return "\"proof\" has an unknown member \"" + key + "\"";
    const auto deal = j.find("deal");
    if (deal == j.end() || !deal->is_string()) return "\"proof\" needs the deal file as \"deal\"";
    proof.deal = deal->get<std::string>();
    if (!IsCleanText(proof.deal, 64)) return "\"deal\" is not a deal file name";
    long long draw = 0;
    if (auto e = ReadInteger(j, "draw", 1, 3, draw)) return e;
    // The range check lets 1 to 3 through, so the 2 in the middle has to be turned away
    // separately.
    if (draw == 2) return std::string("\"draw\" is 1 or 3");
    proof.draw = static_cast<int>(draw);
    const auto steps = j.find("steps");
    if (steps == j.end() || !steps->is_array())
        return "\"proof\" needs the winning moves as a \"steps\" list";
    // Comes before the reserve and the loop, so an overlong list is refused without copying any of
    // it.
    if (steps->size() > kMaxProofSteps) return "\"steps\" holds too many moves";
    proof.winMove.list.reserve(steps->size());
    for (const Json& step : *steps) {
        solver::WinStep s;
        if (auto e = ReadStep(step, s)) return e;
        proof.winMove.list.push_back(s);
    }
    return std::nullopt;
}

}  // namespace

// Decodes the text as strict UTF-8 and counts code points, not bytes, so an accented letter of two
// bytes counts once. Empty text passes; a caller that needs some text must check for it, as the
// username check does.
bool IsCleanText(const std::string& text, int maxCharacters) {
    int characters = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int length = 0;
        unsigned int code = 0;
        if (c < 0x80) {
            length = 1;
            code = c;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            // The lead byte's low bits start the code and each following byte adds six. For C3 A9
            // that is 3, then 3 * 64 + 41 = 233, or E9.
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails here, before the loop below would read
        // past it.
        if (i + length > text.size()) return false;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr unsigned int kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses a character written in more bytes than it needs, so each has one spelling: C0 80
        // decodes to 0 in two bytes, below the 80 hex minimum for that length. Surrogate halves
        // and codes above 10FFFF are not valid UTF-8 either.
        if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        // Control characters, tab and newline among them: those below a space, DEL, and the second
        // block from 80 to 9F hex.
        if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) return false;
        i += length;
        if (++characters > maxCharacters) return false;
    }
    return true;
}

// Yields the record, or the text of the first check that failed. It does not compare uID with the
// signed-in user, which is left to the caller.
std::variant<SubmittedRecord, std::string> ReadSubmittedRecord(const std::string& body) {
    // With exceptions turned off, a syntax error gives a discarded value that the next line tests.
    const Json j = Json::parse(body, nullptr, false);
    if (j.is_discarded()) return std::string("the body is not valid JSON");
    if (!j.is_object()) return std::string("the body must be a JSON object");
    static const std::set<std::string> kMembers = {"uID", "username", "score", "time", "moves", "proof"};
    for (const auto& [key, value] : j.items())
        if (!kMembers.count(key)) return "unknown member \"" + key + "\"";
    SubmittedRecord submitted;
    UserRecord& r = submitted.record;
    const auto uid = j.find("uID");
    if (uid == j.end() || !uid->is_string()) return std::string("\"uID\" must be a string");
    r.uID = uid->get<std::string>();
    const auto name = j.find("username");
    if (name == j.end() || !name->is_string()) return std::string("\"username\" must be a string");
    r.username = name->get<std::string>();
    if (r.username.empty() || !IsCleanText(r.username, kMaxNameCharacters))
        return "\"username\" must be 1 to " + std::to_string(kMaxNameCharacters) +
               " characters of UTF-8 text without control characters";
    // The helper returns an optional, so the error is unwrapped with *e to become the string side
    // of the variant.
    if (auto e = ReadInteger(j, "score", 1, kMaxRecordScore, r.score)) return *e;
    if (auto e = ReadInteger(j, "moves", 1, kMaxRecordMoves, r.moves)) return *e;
    const auto time = j.find("time");
    // Unlike score and moves, time may be whole or fractional; both are read as a double.
    if (time == j.end() || !time->is_number()) return std::string("\"time\" must be a number");
    r.time = time->get<double>();
    if (!std::isfinite(r.time) || r.time <= 0 || r.time > kMaxRecordTime)
        return "\"time\" must be above 0 and at most " + std::to_string(static_cast<int>(kMaxRecordTime)) +
               " seconds";
    const auto proof = j.find("proof");
    if (proof == j.end()) return std::string("\"proof\" is missing: the deal and its winning moves");
    if (auto e = ReadProof(*proof, submitted.proof)) return *e;
    return submitted;
}

// The ordered type keeps members in the order they are set, where plain nlohmann::json would sort
// them by name. The proof is not part of a UserRecord and so does not appear.
nlohmann::ordered_json RecordJson(const UserRecord& record) {
    nlohmann::ordered_json j;
    j["uID"] = record.uID;
    j["username"] = record.username;
    j["score"] = record.score;
    j["time"] = record.time;
    j["moves"] = record.moves;
    return j;
}

}  // namespace klondike_server
