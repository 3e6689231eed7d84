// The deal sources on a whole table, dealing from a small deal library written for each test:
// the file-order layout, the winning folder the target names (clamped at 0 and 100, file 1 when
// a folder counts 2), the level-to-file mapping, the daily file and its fallbacks, the missing or
// over-promising count list, deal files whose card numbers are not each of 0..51 once, the replay
// of every mode, and "lastDealWin" written by the winning mode alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ScratchDir.h"
#include "flow/DataJsonLoadingManager.h"
#include "flow/DealSources.h"
#include "flow/FlowTable.h"
#include "flow/SaveSession.h"

namespace {

// The deck in card-number order, 0 to 51. Every test deck is derived from this one, so each starts
// as a valid deal holding each card once.
std::vector<int> Ascending() {
    std::vector<int> code(52);
    std::iota(code.begin(), code.end(), 0);
    return code;
}

// Ascending card numbers turned by k places: a deal that tells its file apart by its first card.
std::vector<int> Rotated(int k) {
    // The modulo keeps the turning point inside the deck, so a day or folder number can be passed
    // as it is: Rotated(64) starts with card 12 and Rotated(359) with card 47. Two values of k
    // that lie 52 apart give the same deal and cannot be told apart.
    std::vector<int> code = Ascending();
    std::rotate(code.begin(), code.begin() + (k % 52), code.end());
    return code;
}

// Writes the deal as the JSON a deal file holds. The order of the numbers is the dealing order, so
// the first number becomes the only card of the first pile.
std::string DealText(const std::vector<int>& code) {
    std::string text = "{\"DeskCode\":[";
    for (size_t i = 0; i < code.size(); ++i) text += (i ? "," : "") + std::to_string(code[i]);
    return text + "],\"WinRate\":50}";
}

// Builds the count list with one entry for each folder from 0 to 100, all alike. A count is one
// more than the highest file that may be picked, and file 0 is left out: a count of 2 leaves file
// 1, a count of 3 leaves files 1 and 2.
std::string Counts(int maxdeal1Card, int maxdeal3Card) {
    std::string text = "[";
    for (int i = 0; i < 101; ++i)
        text += (i ? "," : "") + std::string("{\"maxdeal1Card\":") + std::to_string(maxdeal1Card) +
                ",\"maxdeal3Card\":" + std::to_string(maxdeal3Card) + "}";
    return text + "]";
}

// Each test writes the deal files it needs into its own library, deals through the real game
// controller and then reads two things: what the sources recorded about the deal, and which cards
// really lie on the table.
class DealSourcesTest : public FlowTable {
protected:
    void SetUp() override {
        // The base set-up already plays the first deal, before the library becomes the resource
        // root and before the listener is in place. Error lines of that first deal therefore do
        // not reach the reports.
        FlowTable::SetUp();
        engine::Resources::SetRoot(library.path());
        // A deal that cannot be dealt is reported as an error line.
        engine::Log::SetListener([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) reports.push_back(text);
        });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, and the root and the clock override are
        // global as well. All three are put back before the table is taken down, so that the next
        // test does not inherit them.
        engine::Log::SetListener(nullptr);
        engine::Resources::SetRoot({});
        engine::DateTime::SetNowOverride(std::nullopt);
        FlowTable::TearDown();
    }

    // Adds the extension, so tests can pass the same path without an ending that the deal info
    // reports. Writing to a ScratchDir directly needs the ending spelled out.
    void Write(const std::string& path, const std::string& text) { library.Write(path + ".json", text); }

    // Starts a new deal the way the game does and waits until it lies still. The state is set to
    // ReStart first because UntilPlaying returns at once while the state is still Playing from the
    // deal before.
    void Deal(Enums::ModePlay mode, bool replay = false) {
        manager->ModeGamePlay = mode;
        play->isReplay = replay;
        manager->stateGame = Enums::StateGame::ReStart;
        play->RetartAllgame();
        // A fatal check inside a helper leaves only the helper: the test is marked as failed and
        // the slides are not waited for, but the calling test runs on.
        ASSERT_TRUE(UntilPlaying());
        Settle();
    }

    // Returns a reference to the live record, so what it shows changes with the next deal. Copy a
    // value that has to be compared across two deals.
    const DealInfo& Info() { return play->dealer.sources.info; }
    // The first pile gets a single card, the first number of the deal. With rotated decks this one
    // card is enough to tell which file was dealt.
    int Pile0() {
        return GamePlay::CardNumber(tableau->GetCardHolder(Enums::CardPlayingEnums::holderOne).at(0));
    }

    // Every card number on the table: the piles bottom to top, then the stock from its first card
    // turned; face-up cards marked.
    std::string Table() {
        // The text covers order as well as facing, so two equal strings mean the same deal card
        // for card. Replays are compared this way.
        std::string out;
        for (int p = 0; p < 7; ++p) {
            for (const CardBehaviour* card : tableau->GetCardHolder(PlayingCardsManager::PileAt(p)))
                out += std::to_string(GamePlay::CardNumber(card)) + (card->IsUnlocked() ? "^ " : " ");
            out += "| ";
        }
        // The stock is turned from the back of its list, so it is read backwards here to give the
        // cards in the order the player meets them.
        for (auto it = stock->cardsUsingLock.rbegin(); it != stock->cardsUsingLock.rend(); ++it)
            out += std::to_string(GamePlay::CardNumber(*it)) + " ";
        return out;
    }

    ScratchDir library;
    std::vector<std::string> reports;
};

// An ascending deck makes the layout readable: the seven piles take 1 to 7 cards, 28 in all, so
// the numbers 0 to 27 fill them one pile after the other and 28 to 51 are left for the stock.
TEST_F(DealSourcesTest, AscendingFileOrderLaysPilesOutBottomToTopAndTurnsTheStockInOrder) {
    Write("TextData/winning/100/1", DealText(Ascending()));
    Contains::SetLevelChoose(1);
    Deal(Enums::ModePlay::Level);
    EXPECT_EQ(
        Table(),
        "0^ | 1 2^ | 3 4 5^ | 6 7 8 9^ | 10 11 12 13 14^ | 15 16 17 18 19 20^ | 21 22 23 24 25 26 27^ | "
        "28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 ");
    EXPECT_EQ(Info().source, "level");
}

// The ids count pile by pile from the bottom, while the positions fit a deal laid row by row. Id 2
// is the upper card of the second pile, the first card of the second row, and so position 7; id 21
// is the bottom card of the seventh pile and so position 6. Zero is also the proper answer for id
// 0, so the result alone does not show that an id was out of range.
TEST(SwapDataTest, MapsTableauIdsAndGivesZeroOutsideThem) {
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {28, 0}, {-1, 0}, {27, 27}, {1, 1},
                                                    {2, 7}, {3, 2},  {21, 6}, {51, 0}};
    for (const auto& [id, position] : cases) EXPECT_EQ(DataJsonLoadingManager::SwapData(id), position) << id;
}

// Folders 0, 1, 98, 99 and 100 each hold files 0 to 2; the counts say 2, so file 1 is dealt.
TEST_F(DealSourcesTest, WinningDealComesFromTheTargetsFolderClampedAndFileOneOfACountOfTwo) {
    Write("TextData/DealDataCount", Counts(2, 2));
    // Files 0 and 2 are written too, although neither may be picked. Each starts with a different
    // card than file 1 of its folder, so a wrong pick shows on the table and not only in the
    // recorded file number.
    for (int folder : {0, 1, 98, 99, 100})
        for (int file = 0; file < 3; ++file)
            Write(DealSources::WinningPath(folder, file), DealText(Rotated(folder + file)));
    struct Case {
        int target;
        std::set<int> folders;
    };
    // The folder is drawn near the target and then clamped. Target 100 may give 98, 99 or 100 and
    // target 0 may give 0 or 1, while 150 and -5 lie so far outside that only the end folder is
    // left.
    const std::vector<Case> cases = {{150, {100}}, {100, {98, 99, 100}}, {0, {0, 1}}, {-5, {0}}};
    for (const Case& c : cases) {
        Contains::SetCurrentWinrate(c.target);
        // The draw is random, so several deals are made for each target. Every one must land in
        // the allowed set, but the test does not demand that each folder of the set turns up.
        for (int deal = 0; deal < 12; ++deal) {
            Deal(Enums::ModePlay::WiningMode);
            ASSERT_EQ(Info().source, "winning") << c.target;
            // The folder is optional, so it is tested for a value before it is read, and a failure
            // here ends the test before the lines below read it.
            ASSERT_TRUE(Info().folder && c.folders.count(*Info().folder))
                << c.target << " dealt " << Info().path;
            EXPECT_EQ(Info().file, 1);
            // File 1 of a folder was rotated by the folder number plus one, so folder 100 must
            // start with card 101 % 52 = 49.
            EXPECT_EQ(Pile0(), (*Info().folder + 1) % 52);
            EXPECT_EQ(Contains::lastDealWin(), "onecard_" + std::to_string(*Info().folder) + "_1");
        }
    }
    // The target is still -5 from the last case. Only the draw mode changes, and with it the
    // prefix of the recorded deal.
    SetDrawThree(true);
    Deal(Enums::ModePlay::WiningMode);
    EXPECT_EQ(Contains::lastDealWin(), "threecard_" + std::to_string(*Info().folder) + "_1");
}

TEST_F(DealSourcesTest, LevelNumberPicksItsFolderAndFile) {
    struct Case {
        int level, folder, file;
    };
    // The folder falls by one for every ten levels and the last digit is the file: level 19 gives
    // 100 - 1 = 99 and file 9, level 500 gives 100 - 50 = 50 and file 0. Levels 9, 10, 19 and 20
    // stand on both sides of a change of folder.
    const std::vector<Case> cases = {{1, 100, 1}, {9, 100, 9}, {10, 99, 0},
                                     {19, 99, 9}, {20, 98, 0}, {500, 50, 0}};
    for (const Case& c : cases) Write(DealSources::WinningPath(c.folder, c.file), DealText(Rotated(c.level)));
    for (const Case& c : cases) {
        Contains::SetLevelChoose(c.level);
        Deal(Enums::ModePlay::Level);
        EXPECT_EQ(Info().path, DealSources::WinningPath(c.folder, c.file)) << c.level;
        EXPECT_EQ(Pile0(), c.level % 52) << c.level;
    }
}

TEST_F(DealSourcesTest, DailyDealIsTheChosenDaysFileOrTodaysThenTheFixedDealThenAShuffle) {
    // The clock is fixed so that an empty chosen day has a known answer. 5 March is day 64 of 2026
    // and 25 December is day 359, which lead to the files ending in 10064 and 10359.
    engine::DateTime::SetNowOverride(engine::DateTime::Make(2026, 12, 25));  // day 359
    struct Case {
        const char* timeChoose;
        bool dailyFile, fixedFile;
        const char* source;
        int pile0;  // -1: a shuffle
    };
    const std::vector<Case> cases = {
        {"2026-03-05", true, true, "daily", 64},
        {"", true, true, "daily", 359},
        {"2026-03-05", false, true, "fallback", 7},
        {"2026-03-05", false, false, "shuffle", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.timeChoose) + (c.dailyFile ? " daily" : "") +
                     (c.fixedFile ? " fixed" : ""));
        // Each case gets a folder of its own as the resource root, so a file written for an
        // earlier case cannot hide that it is missing in this one.
        ScratchDir dir;
        engine::Resources::SetRoot(dir.path());
        if (c.dailyFile) {
            dir.Write("JsonData/Daily/desk1_10064.json", DealText(Rotated(64)));
            dir.Write("JsonData/Daily/desk1_10359.json", DealText(Rotated(359)));
        }
        if (c.fixedFile) dir.Write("JsonData/Desk/desk1_13_100.json", DealText(Rotated(7)));
        play->dealer.sources.loader = DataJsonLoadingManager{};  // no deal record read before
        Contains::SetTimeChoose(c.timeChoose);
        Deal(Enums::ModePlay::Daily);
        EXPECT_EQ(Info().source, c.source);
        // A shuffle has no first card to expect, so only its source is checked.
        if (c.pile0 >= 0) {
            EXPECT_EQ(Pile0(), c.pile0 % 52);
        }
    }
}

TEST_F(DealSourcesTest, MissingOrOverPromisingCountListFallsBackToAShuffle) {
    Contains::SetCurrentWinrate(150);  // folder 100
    Contains::SetlastDealWin("before");
    // There is no count list in the library yet. The deal must still come about, as a shuffle that
    // names the list as the failed file, reports an error and leaves the recorded winning deal
    // alone.
    Deal(Enums::ModePlay::WiningMode);
    EXPECT_EQ(Info().source, "shuffle");
    EXPECT_EQ(Info().failed, "TextData/DealDataCount");
    EXPECT_EQ(Contains::lastDealWin(), "before");
    EXPECT_FALSE(reports.empty());

    // The list promises files 1 and 2 of folder 100; only file 1 is there.
    play->dealer.sources.dealcounts.reset();
    Write("TextData/DealDataCount", Counts(3, 3));
    Write(DealSources::WinningPath(100, 1), DealText(Rotated(5)));
    std::set<std::string> seen;
    // Target 150 leaves only folder 100, and the file is drawn between 1 and 2. The sixteen deals
    // give both a chance to come up, since the set below must contain both outcomes: a missing
    // file 2 leads to a shuffle, not to a second try with file 1.
    for (int deal = 0; deal < 16; ++deal) {
        Deal(Enums::ModePlay::WiningMode);
        seen.insert(Info().source + ":" + (Info().source == "winning" ? Info().path : Info().failed));
        if (Info().source == "winning") {
            EXPECT_EQ(Pile0(), 5);
        }
    }
    EXPECT_EQ(seen,
              (std::set<std::string>{"winning:TextData/winning/100/1", "shuffle:TextData/winning/100/2"}));
}

// Each bad kind, as a level file (a shuffle), a daily file (the fixed deal) and read directly.
TEST_F(DealSourcesTest, ADeskCodeThatIsNotEachCardOnceIsNeverDealt) {
    std::vector<int> duplicate = Ascending();
    // The deck keeps 52 numbers, all in range, but card 4 is there twice and card 5 is gone, so
    // neither a check of the length nor one of the range would catch it.
    duplicate[5] = 4;
    std::vector<int> short51 = Ascending();
    short51.pop_back();
    std::vector<int> outOfRange = Ascending();
    outOfRange[0] = 52;
    std::string notNumbers = DealText(Ascending());
    // Only the first entry becomes a string. The text stays valid JSON, so the deal has to be
    // refused for its contents and not for a parse error.
    notNumbers.replace(notNumbers.find("[0,"), 3, "[\"a\",");
    const std::vector<std::pair<const char*, std::string>> cases = {{"duplicate", DealText(duplicate)},
                                                                    {"51 numbers", DealText(short51)},
                                                                    {"out of range", DealText(outOfRange)},
                                                                    {"not numbers", notNumbers}};
    // The fixed deal is a good one, so a bad daily file ends there with card 7 in the first pile.
    // A level has no such second file and goes straight to a shuffle.
    Write("JsonData/Desk/desk1_13_100", DealText(Rotated(7)));
    Contains::SetTimeChoose("2026-03-05");
    Contains::SetLevelChoose(3);
    for (const auto& [kind, text] : cases) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(DataJsonLoadingManager::GetDeal(text).DeskCode.empty());
        Write("TextData/winning/100/3", text);
        reports.clear();
        Deal(Enums::ModePlay::Level);
        EXPECT_EQ(Info().source, "shuffle");
        EXPECT_FALSE(reports.empty());
        Write("JsonData/Daily/desk1_10064", text);
        Deal(Enums::ModePlay::Daily);
        EXPECT_EQ(Info().source, "fallback");
        EXPECT_EQ(Pile0(), 7);
    }
}

TEST_F(DealSourcesTest, ReplayOfEveryModeRepeatsTheDealAndABadRecordIsNeverDealt) {
    Write("TextData/DealDataCount", Counts(3, 3));
    // Target 90 can draw folders 88 to 91, and a count of 3 allows files 1 and 2. All eight files
    // exist, so no winning deal here turns into a shuffle.
    for (int folder = 88; folder < 92; ++folder)
        for (int file = 1; file < 3; ++file)
            Write(DealSources::WinningPath(folder, file), DealText(Rotated(file)));
    Write("JsonData/Daily/desk1_10064", DealText(Rotated(64)));
    Write("TextData/winning/100/4", DealText(Rotated(4)));
    Contains::SetCurrentWinrate(90);
    Contains::SetTimeChoose("2026-03-05");
    Contains::SetLevelChoose(4);
    for (Enums::ModePlay mode :
         {Enums::ModePlay::RandomMode, Enums::ModePlay::VegasMode, Enums::ModePlay::WiningMode,
          Enums::ModePlay::Daily, Enums::ModePlay::Level}) {
        SCOPED_TRACE(Enums::Name(mode));
        Deal(mode);
        const std::string first = Table();
        // This is a reference into the session, not a copy. It is read before the replay below,
        // while it describes the first deal.
        const SaveSystem& record = play->dealer.sources.session.dataSave;
        EXPECT_EQ(record.cardGetSave.size(), 52u);
        // The 45 locked cards are the 24 of the stock and the 21 covered ones in the piles (0 + 1
        // + ... + 6). The other 7 are the open top cards.
        EXPECT_EQ(record.cardLocked.size(), 45u);
        EXPECT_EQ(std::count_if(record.cardGetSave.begin(), record.cardGetSave.end(),
                                [](const DataSaveProperties& e) { return e.IsCardUnlocked; }),
                  7);
        EXPECT_EQ(Contains::SaveState(), engine::ToJsonText(record));
        Deal(mode, true);
        EXPECT_EQ(Table(), first);
        if (mode == Enums::ModePlay::VegasMode) {
            // The replay must stand at -52 again. A score carried over from an earlier deal would
            // show as another number.
            EXPECT_EQ(Contains::Score, -52);
        }
        // A replayed level is read from its own file again, which gives the same cards. The other
        // modes are dealt from the saved record.
        EXPECT_EQ(Info().source, mode == Enums::ModePlay::Level ? "level" : "replay");
    }
    // One entry is copied over its neighbour, so the record still has 52 entries but one card
    // twice and another not at all. The replay must refuse it, name SaveState as the cause and
    // shuffle.
    play->dealer.sources.session.dataSave.cardGetSave[1] =
        play->dealer.sources.session.dataSave.cardGetSave[0];
    Deal(Enums::ModePlay::RandomMode, true);
    EXPECT_EQ(Info().source, "shuffle");
    EXPECT_EQ(Info().failed, "SaveState");
}

TEST_F(DealSourcesTest, OnlyTheWinningModeWritesLastDealWin) {
    Write("TextData/DealDataCount", Counts(2, 2));
    Write(DealSources::WinningPath(100, 1), DealText(Rotated(1)));
    Write("TextData/winning/100/1", DealText(Rotated(1)));
    Write("JsonData/Desk/desk1_13_100", DealText(Rotated(7)));
    // A marker that no deal in this test would write, so any write by the other modes shows. Level
    // 1 even deals the same file as the winning deal at the end: the mode decides, not the file.
    Contains::SetlastDealWin("onecard_3_2");
    Contains::SetLevelChoose(1);
    for (Enums::ModePlay mode : {Enums::ModePlay::RandomMode, Enums::ModePlay::VegasMode,
                                 Enums::ModePlay::Daily, Enums::ModePlay::Level}) {
        Deal(mode);
        EXPECT_EQ(Contains::lastDealWin(), "onecard_3_2") << Enums::Name(mode);
    }
    Contains::SetCurrentWinrate(150);
    Deal(Enums::ModePlay::WiningMode);
    EXPECT_EQ(Contains::lastDealWin(), "onecard_100_1");
}

}  // namespace

namespace {

// The developer panel's deal id and deal text take the place of the target's pick.
TEST_F(DealSourcesTest, DeveloperDealIdAndTextOverrideTheWinningPick) {
    Write("TextData/DealDataCount", Counts(2, 2));
    Write(DealSources::WinningPath(100, 1), DealText(Rotated(1)));
    // The normal pick cannot reach this file: target 150 leads to folder 100, and a count of 2
    // allows file 1 only. Dealing it proves that the id goes past both the target and the count
    // list.
    Write(DealSources::WinningPath(57, 12), DealText(Rotated(12)));
    Contains::SetCurrentWinrate(150);
    std::vector<std::string> messages;
    listening += hub->messageRequested.Connect(
        [&messages](int, const std::string& title, const std::string& text, const std::string& button, bool) {
            messages.push_back(title + "|" + text + "|" + button);
        });
    struct Case {
        const char* id;
        std::string text;
        int pile0;  // -1: a shuffle
        const char* message;
    };
    const std::vector<Case> cases = {
        {"", "", 1, ""},                           // no override: the target's pick
        {"57/12", "", 12, ""},                     // the id's file
        {"57/12", DealText(Rotated(30)), 12, ""},  // the id's file wins over the text
        {"57/99", DealText(Rotated(30)), 30, ""},  // no such file: the text
        {"57/99", "", -1, "Notice!|Can't find deal 57/99|Close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.text.substr(0, 20));
        DealSources::developerDeal = DeveloperDeal{c.id, c.text};
        messages.clear();
        Deal(Enums::ModePlay::WiningMode);
        if (c.pile0 >= 0) {
            EXPECT_EQ(Pile0(), c.pile0);
            EXPECT_NE(Info().source, "shuffle");
        } else {
            EXPECT_EQ(Info().source, "shuffle");
        }
        // Whenever an id is given it is recorded as it was typed, even when its file is missing
        // and the text or a shuffle was dealt instead.
        EXPECT_EQ(Contains::lastDealWin(), *c.id ? std::string(c.id) : "onecard_100_1");
        EXPECT_EQ(messages, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
    // The override is static and outlives the fixture. Left in place, it would also decide the
    // winning deals of later tests.
    DealSources::developerDeal.reset();
}

}  // namespace
