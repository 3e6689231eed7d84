// The deal record reader and writer: what it accepts, what it refuses, and that a written
// record reads back the same.
#include <gtest/gtest.h>

#include "klondike-solve/DealFile.h"
#include "solver/DealShuffle.h"
#include "solver/Solver.h"

namespace dealfile {
namespace {

// Joins 0 to count - 1 with commas and no trailing one. The default replaceAt of -1 matches no
// index, so nothing is replaced. Numbers(52, 5, 7) puts 7 in place 5: still 52 numbers, but 7
// appears twice and 5 is missing.
std::string Numbers(int count, int replaceAt = -1, int replaceWith = 0) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(i == replaceAt ? replaceWith : i) + (i + 1 < count ? "," : "");
    return text;
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
std::string Wrap(const char* before, const std::string& inner, const char* after) {
    std::string text = before;
    text += inner;
    text += after;
    return text;
}

TEST(DealFile, RefusesMalformedDeals) {
    // The bad entries are built to keep the count at 52 where they can, so that the count is not
    // what gets them refused. The fraction follows 51 good numbers, and the out-of-range case
    // swaps 0 for 52 without making a duplicate.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"51 numbers", Wrap("[", Numbers(51), "]")},
        {"53 numbers", Wrap("[", Numbers(52), ",52]")},
        {"a duplicate", Wrap("[", Numbers(52, 5, 7), "]")},
        {"52 is out of range", Wrap("[", Numbers(52, 0, 52), "]")},
        {"negative", Numbers(52, 3, -1)},
        {"a word among numbers", Wrap("", Numbers(51), ",x")},
        {"a fraction", Wrap("[", Numbers(51), ",51.5]")},
        {"broken JSON", "{\"DeskCode\": [1, 2"},
        {"no DeskCode", "{\"WinRate\": 3}"},
        {"DeskCode not an array", "{\"DeskCode\": \"0,1,2\"}"},
        {"WinMove without a list", Wrap("{\"DeskCode\": [", Numbers(52), "], \"WinMove\": {}}")},
        {"a JSON string", "\"hello\""},
        {"a byte-order mark alone", "\xEF\xBB\xBF"},
        {"a byte-order mark not at the start", Wrap("0 \xEF\xBB\xBF", Numbers(52), "")},
    };
    for (const auto& c : cases) {
        DealRecord record;
        // ParseDeal returns nullopt on success and an error otherwise, so any value at all means
        // the text was refused.
        EXPECT_NE(ParseDeal(c.text, record), std::nullopt) << c.name;
    }
}

TEST(DealFile, ReadsEveryDealForm) {
    const std::string forms[] = {
        Wrap("[", Numbers(52), "]"),
        Wrap("{\"DeskCode\":[", Numbers(52), "],\"SeeChallengeStep\":\"\",\"FoundationOrder\":[]}"),
        Numbers(52),
        "  0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25\n"
        "26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51\n",
        // A file saved with a UTF-8 byte-order mark, in each form.
        Wrap("\xEF\xBB\xBF", Numbers(52), ""),
        Wrap("\xEF\xBB\xBF[", Numbers(52), "]"),
        Wrap("\xEF\xBB\xBF{\"DeskCode\":[", Numbers(52), "]}"),
    };
    for (const auto& text : forms) {
        // A new record for each form, so cards read from the previous text cannot make a failed
        // read look right. Every form lists the cards in order, which is why place i must hold i.
        DealRecord record;
        ASSERT_EQ(ParseDeal(text, record), std::nullopt) << text;
        for (int i = 0; i < 52; ++i) EXPECT_EQ(record.deskCode[i], i);
    }
}

TEST(DealFile, WrittenRecordReadsBackTheSame) {
    DealRecord record;
    record.deskCode = solver::DealShuffle::Deal(9);
    solver::SolveOptions options;
    solver::SolveResult r = solver::Solver::SolveDeal(record.deskCode, options);
    // The solution below is built from r.moves, so the test stops here unless the solver found a
    // win for this deal.
    ASSERT_EQ(r.verdict, solver::Verdict::Solvable);
    // The stored solution is derived by following the moves from the dealt position, so it needs
    // the same deal and the same rules the solver was given.
    record.winMove =
        solver::WinMove::FromMoves(solver::Position::FromDeal(record.deskCode), options.rules, r.moves);
    record.stats = DealStats{100, 42, 90, 120, 160, 42, 5, 1};
    const std::string text = WriteDeal(record);
    DealRecord back;
    ASSERT_EQ(ParseDeal(text, back), std::nullopt);
    EXPECT_EQ(back.deskCode, record.deskCode);
    // Stops the test before the optional is dereferenced; the stats get the same guard.
    ASSERT_TRUE(back.winMove.has_value());
    EXPECT_EQ(*back.winMove, *record.winMove);
    ASSERT_TRUE(back.stats.has_value());
    EXPECT_EQ(back.stats->WinRate, 42);
    EXPECT_EQ(back.stats->MoveFromFoudation, 1);
    // Also covers the stats not compared one by one: a written value that was misread would change
    // the text the second time.
    EXPECT_EQ(WriteDeal(back), text);  // stable bytes
    // The field names the game reads.
    for (const char* key :
         {"\"DeskCode\"", "\"WinMove\"", "\"_list\"", "\"from\"", "\"to\"", "\"ID\"", "\"status\"",
          "\"LocationCode\"", "\"index\"", "\"SplitChoice\"", "\"MoveFromFoudation\""})
        EXPECT_NE(text.find(key), std::string::npos) << key;
}

}  // namespace
}  // namespace dealfile
