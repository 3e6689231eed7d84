// Deal record JSON through nlohmann::json; ordered_json keeps the keys in our order.
#include "klondike-solve/DealFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace dealfile {

namespace {

using Json = nlohmann::ordered_json;

// Writes the same four keys that ReadPlace requires, so a key changed here must change there too.
Json PlaceJson(const solver::WinPlace& place) {
    Json j;
    j["ID"] = place.ID;
    j["status"] = place.status;
    j["LocationCode"] = place.LocationCode;
    j["index"] = place.index;
    return j;
}

Json WinMoveJson(const solver::WinMove& winMove) {
    // Starts as an explicit array so that a solution without steps is written as [] and not null,
    // which ParseDeal would refuse as "_list".
    Json list = Json::array();
    for (const auto& step : winMove.list) {
        Json j;
        j["from"] = PlaceJson(step.from);
        j["to"] = PlaceJson(step.to);
        list.push_back(j);
    }
    Json j;
    j["_list"] = list;
    j["SplitChoice"] = winMove.SplitChoice;
    return j;
}

// As in the other readers here, an empty result means success and a string is the error message.
// out is left alone on failure. The key is looked up first because reading a missing key from a
// const Json is undefined. A value such as 3.0 is refused, being stored as a float.
std::optional<std::string> ReadInt(const Json& j, const char* key, int& out) {
    if (!j.contains(key)) return std::string("missing \"") + key + "\"";
    if (!j[key].is_number_integer()) return std::string("\"") + key + "\" is not an integer";
    out = j[key].get<int>();
    return std::nullopt;
}

// Stops at the first bad field, leaving those before it already set; ParseDeal adds a step only
// once both its places were read.
std::optional<std::string> ReadPlace(const Json& j, solver::WinPlace& place) {
    if (!j.is_object()) return std::string("a place is not an object");
    if (auto e = ReadInt(j, "ID", place.ID)) return e;
    if (auto e = ReadInt(j, "status", place.status)) return e;
    if (auto e = ReadInt(j, "LocationCode", place.LocationCode)) return e;
    if (auto e = ReadInt(j, "index", place.index)) return e;
    return std::nullopt;
}

std::optional<std::string> ReadNumbers(const Json& j, solver::DeskCode& deskCode) {
    if (!j.is_array()) return std::string("\"DeskCode\" is not an array");
    std::vector<int> numbers;
    for (const auto& v : j) {
        if (!v.is_number_integer()) return std::string("the deal holds something other than whole numbers");
        numbers.push_back(v.get<int>());
    }
    // The check runs on the full ints, before they are narrowed to bytes: 300 would otherwise
    // become 44. The copy below has no bounds test of its own and relies on this check for the
    // number of cards.
    if (auto problem = solver::CheckDeskCode(numbers)) return problem;
    for (size_t i = 0; i < numbers.size(); ++i) deskCode[i] = static_cast<uint8_t>(numbers[i]);
    return std::nullopt;
}

}  // namespace

// Accepts plain numbers, a bare JSON array or a JSON object; only the object can carry a solution
// and statistics. The record is reset first, and after an error it may be partly filled, for
// instance with the cards but no solution, so use it only when nothing is returned.
std::optional<std::string> ParseDeal(const std::string& input, DealRecord& record) {
    record = DealRecord{};
    // A file saved with a UTF-8 byte-order mark: the mark is no part of the deal.
    const std::string text = input.rfind("\xEF\xBB\xBF", 0) == 0 ? input.substr(3) : input;
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return std::string("empty input");
    // The first character that is not blank decides: anything but a brace or bracket is read as
    // plain numbers.
    if (text[start] != '{' && text[start] != '[') {
        std::vector<int> numbers;
        std::string token;
        std::istringstream in(text);
        // Splits at white space first and at commas second, so both may be mixed: "5, 12,,7" gives
        // the tokens "5," and "12,,7", and then 5, 12 and 7, with the empty piece skipped.
        while (in >> token) {
            std::string part;
            std::istringstream pieces(token);
            while (std::getline(pieces, part, ',')) {
                if (part.empty()) continue;
                size_t used = 0;
                int value = 0;
                try {
                    value = std::stoi(part, &used);
                } catch (...) {
                    used = 0;
                }
                // stoi stops quietly at the first odd character: "12x" gives 12 with used at 2,
                // but the piece has 3 characters. Text that stoi throws on, including numbers too
                // large for an int, has used set to 0 and so ends here too.
                if (used != part.size()) return "\"" + part + "\" is not a card number";
                numbers.push_back(value);
            }
        }
        if (auto problem = solver::CheckDeskCode(numbers)) return problem;
        for (size_t i = 0; i < numbers.size(); ++i) record.deskCode[i] = static_cast<uint8_t>(numbers[i]);
        return std::nullopt;
    }
    // The false turns exceptions off; bad syntax comes back as a discarded value instead.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::string("not valid JSON");
    if (j.is_array()) return ReadNumbers(j, record.deskCode);
    if (!j.is_object()) return std::string("a deal is a JSON object or array");
    if (!j.contains("DeskCode")) return std::string("the deal record has no \"DeskCode\"");
    if (auto e = ReadNumbers(j["DeskCode"], record.deskCode)) return e;
    // A null "WinMove" counts as absent. One that is present but malformed fails the whole parse,
    // although the cards themselves were fine.
    if (j.contains("WinMove") && !j["WinMove"].is_null()) {
        const Json& w = j["WinMove"];
        if (!w.is_object() || !w.contains("_list") || !w["_list"].is_array())
            return std::string("\"WinMove\" has no \"_list\" array");
        solver::WinMove winMove;
        for (const auto& step : w["_list"]) {
            if (!step.is_object() || !step.contains("from") || !step.contains("to"))
                return std::string("a \"WinMove\" step lacks \"from\" or \"to\"");
            solver::WinStep s;
            if (auto e = ReadPlace(step["from"], s.from)) return "WinMove: " + *e;
            if (auto e = ReadPlace(step["to"], s.to)) return "WinMove: " + *e;
            winMove.list.push_back(s);
        }
        // Optional, unlike the steps: if it is missing or no integer, the default of WinMove
        // stays.
        if (w.contains("SplitChoice") && w["SplitChoice"].is_number_integer())
            winMove.SplitChoice = w["SplitChoice"].get<int>();
        // Set only after every step was read, so a record never holds half a solution.
        record.winMove = winMove;
    }
    // "WinRate" alone decides whether the record has statistics; the other keys without it are
    // ignored.
    if (j.contains("WinRate")) {
        DealStats stats;
        // More lenient than ReadInt: a missing or non-integer value keeps its default and raises
        // no error.
        auto get = [&j](const char* key, int& out) {
            if (j.contains(key) && j[key].is_number_integer()) out = j[key].get<int>();
        };
        get("TestRun", stats.TestRun);
        get("WinCount", stats.WinCount);
        get("MinWinStep", stats.MinWinStep);
        get("AvgWinStep", stats.AvgWinStep);
        get("MaxWinStep", stats.MaxWinStep);
        get("WinRate", stats.WinRate);
        get("AvgChoice", stats.AvgChoice);
        get("MoveFromFoudation", stats.MoveFromFoudation);
        record.stats = stats;
    }
    return std::nullopt;
}

// Keys come out in the order they are added here, so equal records give equal text. Statistics and
// solution are left out when the record has none, and ParseDeal accepts their absence.
std::string WriteDeal(const DealRecord& record) {
    Json j;
    Json code = Json::array();
    for (uint8_t card : record.deskCode) code.push_back(static_cast<int>(card));
    j["DeskCode"] = code;
    if (record.stats) {
        const DealStats& s = *record.stats;
        j["TestRun"] = s.TestRun;
        j["WinCount"] = s.WinCount;
        j["MinWinStep"] = s.MinWinStep;
        j["AvgWinStep"] = s.AvgWinStep;
        j["MaxWinStep"] = s.MaxWinStep;
        j["WinRate"] = s.WinRate;
        j["AvgChoice"] = s.AvgChoice;
        j["MoveFromFoudation"] = s.MoveFromFoudation;
    }
    if (record.winMove) j["WinMove"] = WinMoveJson(*record.winMove);
    // dump without an indent puts the whole record on one line, closed by the newline.
    return j.dump() + "\n";
}

// The solution object alone, without the newline that WriteDeal adds.
std::string WriteWinMove(const solver::WinMove& winMove) {
    return WinMoveJson(winMove).dump();
}

// Returns nothing if the file cannot be opened or a read fails. An empty file is no failure: it
// gives an empty string, which ParseDeal then reports as empty input. Binary mode keeps the bytes
// as stored, including a byte-order mark.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace dealfile
