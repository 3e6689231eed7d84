// Where each play mode's deal comes from: a shuffle for the random and Vegas modes, a prepared
// winning deal from the folder the win-rate target names, the daily file of the chosen day (the
// fixed deal when that file is missing), the level's file, and for a replay the order recorded
// when the last deal started. Every prepared deal that cannot be read or whose card numbers are
// not each of 0 to 51 once falls back to a shuffle, logged and reported. Owned by the dealer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "flow/DataJsonLoadingManager.h"
#include "flow/DealInfo.h"
#include "flow/DeveloperDeal.h"
#include "flow/SaveSession.h"

class CardBehaviour;

class DealSources {
public:
    DataJsonLoadingManager loader;
    SaveSession session;
    // Where the deal last chosen came from.
    DealInfo info;
    // The deal-count list, read when the first winning deal needs it.
    std::optional<std::vector<DealCount>> dealcounts;

    // The developer panel's deal fields as they read now: the panel writes them here whenever one
    // changes and clears them when it goes (empty without a panel).
    static inline std::optional<DeveloperDeal> developerDeal;

    // The deal order of the mode for cards given in pool order (card number order); replay takes
    // the recorded order (the level mode reads its file again).
    std::vector<CardBehaviour*> ChooseMode(Enums::ModePlay mode, Enums::DificultMode draw,
                                           const std::vector<CardBehaviour*>& cards, bool replay);

    // A recorded deal order rebuilt from cardList: each entry's card (same rank and suit) turned
    // face up or down as recorded, in play, shown and without outline.
    static std::vector<CardBehaviour*> ConvertListCardGet(const std::vector<CardBehaviour*>& cardList,
                                                          const std::vector<DataSaveProperties>& cardOder);
    // The deal of a deal file's text; nullopt (logged and reported) when it has no good "DeskCode".
    static std::optional<std::vector<CardBehaviour*>> ProcessWinMode(
        const std::optional<std::string>& textAsest, const std::vector<CardBehaviour*>& cards);
    // A winning deal's text, unless the developer panel names a deal: then its deal text and the
    // file its deal id names (which, when found, is the one dealt).
    std::optional<std::vector<CardBehaviour*>> LoadTextAndConvert(const std::string& b,
                                                                  const std::vector<CardBehaviour*>& cards);

    // The name "lastDealWin" takes for a winning deal: "onecard_85_17", "threecard_3_2".
    static std::string WinningDealName(Enums::DificultMode draw, int folder, int file);
    // The folder a target names: clamped to 0..100.
    static int FolderFor(int target);
    // Level L's deal file: folder 100 - L / 10, file L mod 10.
    static int LevelFolder(int level) { return 100 - level / 10; }
    static int LevelFile(int level) { return level % 10; }
    static std::string WinningPath(int folder, int file);

private:
    std::vector<CardBehaviour*> Shuffle(const std::vector<CardBehaviour*>& cards,
                                        const std::string& failed = "");
    std::vector<CardBehaviour*> WinningDeal(Enums::DificultMode draw,
                                            const std::vector<CardBehaviour*>& cards);
    std::vector<CardBehaviour*> DailyDeal(const std::vector<CardBehaviour*>& cards);
    std::vector<CardBehaviour*> LevelDeal(const std::vector<CardBehaviour*>& cards);
    std::vector<CardBehaviour*> Replay(const std::vector<CardBehaviour*>& cards);
};
