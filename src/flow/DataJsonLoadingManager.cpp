// Reading and checking the prepared deal files and the deal-count list.
#include "flow/DataJsonLoadingManager.h"

#include <algorithm>

#include "core/HostedAnalytic.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Turns the text of a prepared deal into a record whose card numbers are checked and in deal
// order. Both ways in, GetDeal for text already loaded and ReadDealFile for a path, go through
// ParseDeal, which checks the numbers with ReadDeskCode and then reorders them with ConverVerti.
// GetDeal answers failure with an empty DeskCode, ReadDealFile with nullopt. Only
// GetListCardByPath and InitCardRandom store a record, and only after a successful read, so
// desrandom and desrandomPath change together.
constexpr int kCards = 52;
constexpr int kTableauCards = 28;
// File positions 1..27 (pile by pile) in the order the deal hands cards out (row by row).
constexpr int kSwapData[kTableauCards] = {0,  1, 7,  2,  8,  13, 3,  9, 14, 18, 4,  10, 15, 19,
                                          22, 5, 11, 16, 20, 23, 25, 6, 12, 17, 21, 24, 26, 27};

// The record in text, its "DeskCode" checked and put in deal order; nullopt and why otherwise.
std::optional<DesRandom> ParseDeal(const std::string& text, std::string& why) {
    const std::optional<engine::Json> json = engine::ParseJson(text);
    if (!json || !json->is_object()) {
        why = "not a deal record";
        return std::nullopt;
    }
    // The numbers are checked in the raw JSON before the record is converted, so why can name the
    // exact entry that is wrong.
    const std::optional<std::vector<int>> code = DataJsonLoadingManager::ReadDeskCode(*json, &why);
    if (!code) return std::nullopt;
    std::optional<DesRandom> record = engine::FromJson<DesRandom>(*json);
    if (!record) {
        why = "not a deal record";
        return std::nullopt;
    }
    // Replaces the file order with the deal order; running ConverVerti on this record again would
    // scramble it.
    record->DeskCode = DataJsonLoadingManager::ConverVerti(*code);
    return record;
}

}  // namespace

// File position 2, the second card of the second pile, goes to 7, the first place of the second
// row, because the first row takes places 0 to 6.
int DataJsonLoadingManager::SwapData(int id) {
    if (id < 1 || id >= kTableauCards) return 0;
    return kSwapData[id];
}

std::vector<int> DataJsonLoadingManager::ConverVerti(const std::vector<int>& ListOder) {
    std::vector<int> order = ListOder;
    // Reads from the original and writes to the copy, so no number is overwritten before it has
    // been moved. Numbers from position 28 on keep their places until the reversal.
    for (int id = 0; id < kTableauCards && id < static_cast<int>(ListOder.size()); ++id)
        order[static_cast<size_t>(SwapData(id))] = ListOder[static_cast<size_t>(id)];
    // The deal takes cards from the end, so the first card must be last: in a list of 52, file
    // position 0 ends at index 51, and file position 2 goes to 7 and then to index 44.
    std::reverse(order.begin(), order.end());
    return order;
}

// With exactly 52 numbers, all in range and none repeated, each card must be present, so no
// separate search for absent cards is needed.
bool DataJsonLoadingManager::IsDeskCode(const std::vector<int>& deskCode) {
    if (deskCode.size() != kCards) return false;
    std::vector<bool> seen(kCards, false);
    for (int n : deskCode) {
        if (n < 0 || n >= kCards || seen[static_cast<size_t>(n)]) return false;
        seen[static_cast<size_t>(n)] = true;
    }
    return true;
}

std::optional<std::vector<int>> DataJsonLoadingManager::ReadDeskCode(const engine::Json& record,
                                                                     std::string* why) {
    auto fail = [why](const std::string& reason) -> std::optional<std::vector<int>> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (!record.is_object() || !record.contains("DeskCode")) return fail("no DeskCode");
    const engine::Json& code = record["DeskCode"];
    if (!code.is_array()) return fail("DeskCode is not a list");
    if (code.size() != kCards)
        return fail("DeskCode holds " + std::to_string(code.size()) + " numbers, not 52");
    std::vector<int> numbers;
    numbers.reserve(kCards);
    for (const engine::Json& n : code) {
        if (!n.is_number_integer()) return fail("DeskCode holds " + n.dump() + ", not a card number");
        const int64_t value = n.get<int64_t>();
        // The range is checked on the 64-bit value, before the cast: 4294967301 would otherwise
        // shrink to 5 and pass as a card.
        if (value < 0 || value >= kCards)
            return fail("DeskCode holds " + std::to_string(value) + ", outside 0 to 51");
        numbers.push_back(static_cast<int>(value));
    }
    // Length and range have already been checked above, so a repeated number is the only reason
    // left for failing here.
    if (!IsDeskCode(numbers)) return fail("DeskCode names a card twice");
    return numbers;
}

// Callers recognise a failure by the empty DeskCode, since a good record holds 52 numbers.
DesRandom DataJsonLoadingManager::GetDeal(const std::optional<std::string>& textAssest) {
    if (!textAssest) return DesRandom{};
    std::string why;
    std::optional<DesRandom> record = ParseDeal(*textAssest, why);
    if (!record) {
        engine::Log::Warning("[Deal] " + why);
        return DesRandom{};
    }
    return *record;
}

std::optional<DesRandom> DataJsonLoadingManager::ReadDealFile(const std::string& path) {
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    // A missing resource returns without a report from this method; only text that is present but
    // not a deal reaches ReportFailure.
    if (!text) return std::nullopt;
    std::string why;
    std::optional<DesRandom> record = ParseDeal(*text, why);
    if (!record) ReportFailure("[Deal] " + path + ": " + why + "; read as a missing file");
    return record;
}

void DataJsonLoadingManager::GetListCardByPath(const std::string& path) {
    std::optional<DesRandom> record = ReadDealFile(path);
    if (!record) {
        InitCardRandom();
        return;
    }
    desrandom = std::move(record);
    // DailyDeal compares this path with the one it asked for to tell a daily deal from the
    // fallback.
    desrandomPath = path;
}

void DataJsonLoadingManager::InitCardRandom() {
    std::optional<DesRandom> record = ReadDealFile(kFallbackPath);
    if (!record) {
        engine::Log::Warning(kMissingText);
        return;
    }
    desrandom = std::move(record);
    desrandomPath = kFallbackPath;
}

std::optional<std::vector<DealCount>> DataJsonLoadingManager::LoadDealCounts() {
    const std::optional<std::string> text = engine::Resources::LoadText(kDealCountPath);
    std::optional<std::vector<DealCount>> counts;
    if (text) counts = engine::FromJsonText<std::vector<DealCount>>(*text);
    if (!counts) engine::Log::Warning(kMissingText);
    return counts;
}

void DataJsonLoadingManager::ReportFailure(const std::string& text) {
    engine::Log::Error(text);
    HostedAnalytic::CrashLine(text);
}
