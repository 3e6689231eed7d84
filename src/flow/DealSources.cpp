// The deal sources of the five play modes and the replay.
#include "flow/DealSources.h"

#include <algorithm>

#include "core/CardBehaviour.h"
#include "core/TableEvents.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "flow/Helper.h"
#include "progress/Contains.h"

namespace {

// Arranges the table's existing card objects in the order they are to be dealt, and records in
// info where that order came from. ChooseMode clears info and hands over to one source: a recorded
// deal, a winning file, a daily file, a level file or a shuffle. File-based sources get checked
// card numbers from DataJsonLoadingManager and turn them into cards with DealOf. When a source has
// no usable deal, it falls back to Shuffle with the name of what failed, so ChooseMode does not
// have to handle errors.
constexpr int kLastFolder = DataJsonLoadingManager::kFolders - 1;

// Uses each number as an index into cards, so cards must be in card-number order: the order 2, 0,
// 1 gives the third, first and second card. Numbers outside the list are skipped, which makes the
// result shorter.
std::vector<CardBehaviour*> DealOf(const std::vector<CardBehaviour*>& cards, const std::vector<int>& order) {
    std::vector<CardBehaviour*> result;
    result.reserve(order.size());
    for (int k : order)
        if (k >= 0 && k < static_cast<int>(cards.size())) result.push_back(cards[static_cast<size_t>(k)]);
    return result;
}

}  // namespace

// Three-card play with folder 40 and file 7 gives "threecard_40_7". This is a name to remember the
// deal by, not the path it is loaded from.
std::string DealSources::WinningDealName(Enums::DificultMode draw, int folder, int file) {
    return std::string(draw == Enums::DificultMode::Hard ? "threecard_" : "onecard_") +
           std::to_string(folder) + "_" + std::to_string(file);
}

// Keeps a shifted win rate within the folders: -1 becomes 0 and 102 becomes 100.
int DealSources::FolderFor(int target) {
    return std::clamp(target, 0, kLastFolder);
}

std::string DealSources::WinningPath(int folder, int file) {
    return std::string(DataJsonLoadingManager::kWinningFolder) + std::to_string(folder) + "/" +
           std::to_string(file);
}

std::vector<CardBehaviour*> DealSources::ChooseMode(Enums::ModePlay mode, Enums::DificultMode draw,
                                                    const std::vector<CardBehaviour*>& cards, bool replay) {
    // Some sources set only part of these fields, so without the reset a folder, file or failed
    // path of the previous deal would remain.
    info = DealInfo{};
    // A level replay goes on to LevelDeal, which reads the chosen level's file again instead of
    // using the recorded cards.
    if (replay && mode != Enums::ModePlay::Level) return Replay(cards);
    switch (mode) {
        case Enums::ModePlay::WiningMode:
            return WinningDeal(draw, cards);
        case Enums::ModePlay::Daily:
            return DailyDeal(cards);
        case Enums::ModePlay::Level:
            return LevelDeal(cards);
        default:
            return Shuffle(cards);
    }
}

std::vector<CardBehaviour*> DealSources::Shuffle(const std::vector<CardBehaviour*>& cards,
                                                 const std::string& failed) {
    info.source = "shuffle";
    // Empty when a shuffle was what the mode asked for; otherwise it names the deal that could not
    // be used.
    info.failed = failed;
    return Helper::SortRandom(cards);
}

std::vector<CardBehaviour*> DealSources::Replay(const std::vector<CardBehaviour*>& cards) {
    // A record that would deal a card twice (or none at all, before any deal) is never dealt.
    if (!SaveSession::CardNumbers(session.dataSave.cardGetSave)) {
        DataJsonLoadingManager::ReportFailure(
            "[Deal] the recorded deal does not name each card once; "
            "the replay is a shuffle");
        return Shuffle(cards, "SaveState");
    }
    info.source = "replay";
    return ConvertListCardGet(cards, session.dataSave.cardGetSave);
}

std::vector<CardBehaviour*> DealSources::WinningDeal(Enums::DificultMode draw,
                                                     const std::vector<CardBehaviour*>& cards) {
    // Read at the first winning deal and then kept. A failed read leaves it unset, so the next
    // winning deal tries again.
    if (!dealcounts) dealcounts = DataJsonLoadingManager::LoadDealCounts();
    // Varies the folder a little around the win rate for the level: a rate of 1 with a shift of -2
    // gives -1, which FolderFor turns into folder 0.
    const int target = Helper::GetCurrentWinrate(Contains::Level()) + engine::Random::Range(-2, 2);
    const int folder = FolderFor(target);
    // The list may hold fewer entries than there are folders, so its size is checked before it is
    // indexed.
    if (!dealcounts || folder >= static_cast<int>(dealcounts->size())) {
        DataJsonLoadingManager::ReportFailure("[Deal] no deal count for winning folder " +
                                              std::to_string(folder) + "; the winning deal is a shuffle");
        return Shuffle(cards, DataJsonLoadingManager::kDealCountPath);
    }
    const DealCount& count = (*dealcounts)[static_cast<size_t>(folder)];
    // The draw mode selects only the count here. The path below is built from folder and file
    // alone, so both kinds of play read from the same folders.
    const int m = draw == Enums::DificultMode::Hard ? count.maxdeal3Card : count.maxdeal1Card;
    // File 0 of a folder is never picked here (the level map uses it).
    const int file = engine::Random::Range(1, m);
    const std::string path = WinningPath(folder, file);
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    // A file that is missing or would deal a card twice is never named as the winning deal.
    if (!text || DataJsonLoadingManager::GetDeal(text).DeskCode.empty()) {
        DataJsonLoadingManager::ReportFailure("[Deal] winning deal " + path +
                                              " is missing or not a deal; the winning deal is a shuffle");
        return Shuffle(cards, path);
    }
    Contains::SetlastDealWin(WinningDealName(draw, folder, file));
    info.source = "winning";
    info.path = path;
    info.folder = folder;
    info.file = file;
    // info must be filled before this call, because a developer deal replaces the path and clears
    // the folder and file numbers. If no deal results, the shuffle below reports whichever path
    // info then holds.
    std::optional<std::vector<CardBehaviour*>> deal = LoadTextAndConvert(*text, cards);
    if (!deal) return Shuffle(cards, info.path);
    return *deal;
}

// Without a developer deal, or with both its fields empty, this simply converts b. Otherwise b is
// not used: the file named by the id comes first, and the developer's own text serves when that
// file is missing or bad.
std::optional<std::vector<CardBehaviour*>> DealSources::LoadTextAndConvert(
    const std::string& b, const std::vector<CardBehaviour*>& cards) {
    const std::optional<DeveloperDeal>& fields = developerDeal;
    if (!fields || (fields->id.empty() && fields->text.empty())) return ProcessWinMode(b, cards);

    std::optional<std::vector<CardBehaviour*>> result;
    if (!fields->text.empty()) {
        const DesRandom record = DataJsonLoadingManager::GetDeal(fields->text);
        if (!record.DeskCode.empty())
            result = DealOf(cards, record.DeskCode);
        else
            DataJsonLoadingManager::ReportFailure("[Deal] the developer deal text is not a deal");
    }
    Contains::SetlastDealWin(fields->id);
    const size_t slash = fields->id.find('/');
    // The id "40/7" splits into folder "40" and file "7". Without a slash the whole id is the
    // folder and the file part is empty.
    const std::string folder = fields->id.substr(0, slash);
    const std::string file = slash == std::string::npos ? std::string() : fields->id.substr(slash + 1);
    const std::string path = DataJsonLoadingManager::kWinningFolder + folder + "/" + file;
    engine::Log::Info("[Deal] developer deal " + path);
    // The id is free text, so the path built from it is checked before anything is loaded.
    const std::optional<std::string> asset =
        engine::Resources::IsValidPath(path) ? engine::Resources::LoadText(path) : std::nullopt;
    info.path = path;
    // The developer's folder and file are text, not numbers, so the numbers of the randomly picked
    // deal are cleared and only the path identifies this one.
    info.folder.reset();
    info.file.reset();
    if (asset) {
        // result is replaced only by a good deal, so cards already taken from the developer's text
        // survive a bad file.
        if (std::optional<std::vector<CardBehaviour*>> deal = ProcessWinMode(asset, cards))
            result = std::move(deal);
    } else if (fields->text.empty()) {
        // Shown only when there is no text to fall back on; result is still empty then, and
        // WinningDeal shuffles.
        TableEvents::Raise(&TableEvents::messageRequested, 0, std::string("Notice!"),
                           "Can't find deal " + fields->id, std::string("Close"), true);
    }
    return result;
}

std::optional<std::vector<CardBehaviour*>> DealSources::ProcessWinMode(
    const std::optional<std::string>& textAsest, const std::vector<CardBehaviour*>& cards) {
    const DesRandom record = DataJsonLoadingManager::GetDeal(textAsest);
    // GetDeal returns an empty DeskCode for absent text as well as for a bad record, so this one
    // test covers both.
    if (record.DeskCode.empty()) {
        DataJsonLoadingManager::ReportFailure("[Deal] the deal file is missing or has no good DeskCode");
        return std::nullopt;
    }
    return DealOf(cards, record.DeskCode);
}

std::vector<CardBehaviour*> DealSources::DailyDeal(const std::vector<CardBehaviour*>& cards) {
    // No chosen day means today, as the HUD title and the leaderboard take it.
    const std::string chosen = Contains::TimeChoose();
    // A date that cannot be parsed leaves day empty, just as no choice does, so both end up with
    // today's deal; only the bad date is logged.
    std::optional<engine::DateTime> day = chosen.empty() ? std::nullopt : engine::DateTime::Parse(chosen);
    if (!chosen.empty() && !day)
        engine::Log::Warning("[Deal] TimeChoose '" + chosen + "' is not a date; today's deal");
    const engine::DateTime date = day ? *day : engine::DateTime::Now();
    // Day 32 of the year gives "JsonData/Daily/desk1_10032". The year is not part of the name, so
    // the same day number leads to the same file in each year.
    const std::string path = DataJsonLoadingManager::kDailyPrefix + std::to_string(date.DayOfYear() + 10000);
    // The loader tries the fixed fallback deal by itself when this file is missing or bad, so the
    // source has to be worked out afterwards from desrandomPath.
    loader.GetListCardByPath(path);
    if (!loader.desrandom) {
        DataJsonLoadingManager::ReportFailure("[Deal] no daily deal for " + path +
                                              " and no fixed deal; a shuffle");
        return Shuffle(cards, path);
    }
    info.source = loader.desrandomPath == path ? "daily" : "fallback";
    info.path = loader.desrandomPath;
    if (info.source == "fallback") info.failed = path;
    return DealOf(cards, loader.desrandom->DeskCode);
}

std::vector<CardBehaviour*> DealSources::LevelDeal(const std::vector<CardBehaviour*>& cards) {
    const int level = Contains::LevelChoose();
    const int folder = LevelFolder(level), file = LevelFile(level);
    const std::string path = WinningPath(folder, file);
    const std::optional<std::string> text =
        engine::Resources::IsValidPath(path) ? engine::Resources::LoadText(path) : std::nullopt;
    // Missing text and text that is not a deal both leave deal empty, so a single branch handles
    // them.
    std::optional<std::vector<CardBehaviour*>> deal = text ? ProcessWinMode(text, cards) : std::nullopt;
    if (!deal) {
        DataJsonLoadingManager::ReportFailure("[Deal] level " + std::to_string(level) + ": " + path +
                                              " is missing or not a deal; a shuffle");
        return Shuffle(cards, path);
    }
    // Filled in only once the deal is known to be good, so a failed level leaves no folder or file
    // number beside the shuffle.
    info.source = "level";
    info.path = path;
    info.folder = folder;
    info.file = file;
    return *deal;
}

// Rebuilds a recorded deal by looking up each entry's type and value among the cards, so cardList
// may be in a different order from the record. The result follows the order of the record.
std::vector<CardBehaviour*> DealSources::ConvertListCardGet(const std::vector<CardBehaviour*>& cardList,
                                                            const std::vector<DataSaveProperties>& cardOder) {
    std::vector<CardBehaviour*> result;
    result.reserve(cardOder.size());
    for (const DataSaveProperties& entry : cardOder) {
        auto it = std::find_if(cardList.begin(), cardList.end(), [&entry](const CardBehaviour* card) {
            // Null cards and cards without data never match, so they are passed over.
            const CardDataProperties* data = card ? card->GetDataCard() : nullptr;
            return data && data->GetCardType() == entry.cardType &&
                   data->GetCardValue() == static_cast<int>(entry.cardValue);
        });
        // An entry without a matching card is dropped and the result is one card shorter; the
        // others keep their order.
        if (it == cardList.end()) continue;
        CardBehaviour* card = *it;
        // These are the objects passed in, not new ones, so the lock state is taken from the
        // record, and the board state, visibility and outline are set again whatever they were
        // before.
        card->UnlockCard(entry.IsCardUnlocked);
        card->UpdateStateCard(Enums::CardBoard::CardUse);
        card->gameObject()->SetActive(true);
        card->DisableOutline();
        result.push_back(card);
    }
    return result;
}
