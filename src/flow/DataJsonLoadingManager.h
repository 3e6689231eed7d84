// Reads the prepared deal files (winning folders, daily files, the fixed fallback deal) and the
// deal-count list through Resources, checks every deal's card numbers, turns file order into the
// order the deal takes cards off the stock's end, and keeps the deal record read last. A file
// whose "DeskCode" is not each of 0 to 51 exactly once is handled as a missing file: it is
// logged, reported, and never dealt. Owned by the dealer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "flow/DealCount.h"
#include "flow/DesRandom.h"

class DataJsonLoadingManager {
public:
    static constexpr const char* kWinningFolder = "TextData/winning/";
    static constexpr const char* kDailyPrefix = "JsonData/Daily/desk1_";
    static constexpr const char* kFallbackPath = "JsonData/Desk/desk1_13_100";
    static constexpr const char* kDealCountPath = "TextData/DealDataCount";
    static constexpr const char* kMissingText =
        "<color=yellow>chua load dc load data  text asest null</color>";
    // Folders of the winning library: 0 to 100, by expected win rate in percent.
    static constexpr int kFolders = 101;

    // The deal record read last by GetListCardByPath or InitCardRandom (none until then), and the
    // path it came from.
    std::optional<DesRandom> desrandom;
    std::string desrandomPath;

    // No asset, text that is not a deal record, or a bad "DeskCode": an empty record (no
    // "DeskCode"; the reason logged). Else the record, its "DeskCode" in deal order. Does not
    // change desrandom.
    static DesRandom GetDeal(const std::optional<std::string>& textAssest);
    // Reads the deal at path into desrandom, its "DeskCode" in deal order; a missing or bad file
    // falls back to InitCardRandom().
    void GetListCardByPath(const std::string& path);
    // The same for the fixed fallback deal; when that fails too desrandom is kept as it was.
    void InitCardRandom();

    // File order to deal order: the 28 tableau numbers moved from pile-by-pile to row-by-row
    // order, then the whole list reversed.
    static std::vector<int> ConverVerti(const std::vector<int>& ListOder);
    // Where file position id (0 to 27) goes in row-by-row order; 0 for ids outside 1 to 27.
    static int SwapData(int id);

    // The "DeskCode" of a parsed deal, when it is an array of 52 whole numbers that are each of
    // 0 to 51 once; otherwise nullopt and why.
    static std::optional<std::vector<int>> ReadDeskCode(const engine::Json& record,
                                                        std::string* why = nullptr);
    static bool IsDeskCode(const std::vector<int>& deskCode);

    // The deal-count list (101 entries expected); nullopt, with the missing-asset line logged,
    // when the resource is missing or not a list.
    static std::optional<std::vector<DealCount>> LoadDealCounts();

    // A deal that could not be loaded: an error line in the log and a line in the crash log.
    static void ReportFailure(const std::string& text);

private:
    // The record at path in deal order, or nullopt (the reason logged) when missing or bad.
    static std::optional<DesRandom> ReadDealFile(const std::string& path);
};
