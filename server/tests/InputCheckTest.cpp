// What comes from the network is checked before it is used: board names, record bodies, names as
// text, and the rate limits' buckets on a stepped clock.
#include <gtest/gtest.h>

#include "ProofFixture.h"
#include "server/BoardName.h"
#include "server/RateLimiter.h"
#include "server/RecordCheck.h"
#include "server/Tokens.h"

namespace klondike_server::testing {
namespace {

// Feeds good and bad input straight to the parsing, limiting and token functions, with no server
// or store involved. The tables pair each input with its expected outcome; for record bodies,
// every case changes a fresh copy of one valid body, so the refusal can be traced to that change.
// The limiter reads its time from a local variable that the test moves forward.
TEST(BoardNameTest, OnlyTheTwoFormsAreBoards) {
    struct Case {
        std::string name;
        bool board;
    };
    // Several refusals sit right beside an accepted form: 29 February passes in 2024 but not in
    // 2023, and folder 100 passes but not 101. Refusing "15_03_2024" keeps a second spelling from
    // naming the same day. The escaped bytes put a non-ASCII character among the digits, and the
    // 5000 digits fit no integer type.
    const Case cases[] = {
        {"15_3_2024", true},
        {"29_2_2024", true},
        {"31_12_2099", true},
        {"onecard_85_17", true},
        {"threecard_0_0", true},
        {"onecard_100_19", true},
        {"29_2_2023", false},
        {"31_4_2024", false},
        {"0_1_2024", false},
        {"15_13_2024", false},
        {"15_03_2024", false},
        {"15_3_24", false},
        {"+1_3_2024", false},
        {"15_3_2024_", false},
        {"15__3_2024", false},
        {"onecard_101_1", false},
        {"twocard_1_1", false},
        {"onecard_85", false},
        {"onecard_85_17.data", false},
        {"winning_1", false},
        {"..", false},
        {"15_3_2024/../x", false},
        {"15_3_2024\n", false},
        {"", false},
        {"1\xC2\xB9_3_2024", false},
        {"onecard_8\xEF\xBC\x95_1", false},
        {std::string(5000, '1'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseBoardName(c.name).has_value(), c.board) << c.name;
    // In a leap year 31 + 29 + 1 = 61; a year later 31 + 28 + 1 = 60.
    EXPECT_EQ(std::get<DailyBoard>(*ParseBoardName("1_3_2024")).DayOfYear(), 61);
    EXPECT_EQ(std::get<DailyBoard>(*ParseBoardName("1_3_2023")).DayOfYear(), 60);
    // std::get throws if the name was parsed as the other kind of board, so this also checks the
    // kind.
    const auto winning = std::get<WinningBoard>(*ParseBoardName("threecard_57_12"));
    EXPECT_EQ(winning.draw, 3);
    EXPECT_EQ(winning.folder, 57);
    EXPECT_EQ(winning.file, 12);
}

TEST(RecordCheckTest, EachMemberHasItsTypeAndRange) {
    // Must be valid itself, or the cases below would be refused for a reason of their own.
    const nlohmann::json good = RecordBody("u1", 500, 120.5, 140, NewYearProof());
    ASSERT_TRUE(std::holds_alternative<SubmittedRecord>(ReadSubmittedRecord(good.dump())));
    const auto read = std::get<SubmittedRecord>(ReadSubmittedRecord(good.dump()));
    // "Ann" is the default name that RecordBody fills in.
    EXPECT_EQ(read.record, (UserRecord{"u1", "Ann", 500, 120.5, 140}));
    EXPECT_EQ(read.proof.winMove, NewYearProof().winMove);

    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        const char* reason;
    };
    // The reason must appear in the refusal text, so a body refused by an unrelated check doesn't
    // pass. 18446744073709551615 is the largest unsigned 64-bit value and would turn into -1 if
    // squeezed into a signed one. 100 hours are 360000 seconds, so 360001 is one too many. In a
    // step, index 0 is the first card, 3 its index and 6 the target's location; erasing index 7
    // leaves seven numbers.
    const Case cases[] = {
        {"score as text", [](auto& j) { j["score"] = "500"; }, "score"},
        {"score as a fraction", [](auto& j) { j["score"] = 500.5; }, "score"},
        {"score of zero", [](auto& j) { j["score"] = 0; }, "score"},
        {"score past the largest", [](auto& j) { j["score"] = kMaxRecordScore + 1; }, "score"},
        {"score past 64 bits", [](auto& j) { j["score"] = 18446744073709551615ull; }, "score"},
        {"moves negative", [](auto& j) { j["moves"] = -3; }, "moves"},
        {"moves missing", [](auto& j) { j.erase("moves"); }, "moves"},
        {"time as text", [](auto& j) { j["time"] = "12"; }, "time"},
        {"time zero", [](auto& j) { j["time"] = 0; }, "time"},
        {"time past 100 hours", [](auto& j) { j["time"] = 360001; }, "time"},
        {"uID a number", [](auto& j) { j["uID"] = 7; }, "uID"},
        {"username empty", [](auto& j) { j["username"] = ""; }, "username"},
        {"username of 12 characters", [](auto& j) { j["username"] = "abcdefghijkl"; }, "username"},
        {"username with a newline", [](auto& j) { j["username"] = "a\nb"; }, "username"},
        {"username an object", [](auto& j) { j["username"] = nlohmann::json::object(); }, "username"},
        {"an extra member", [](auto& j) { j["admin"] = true; }, "admin"},
        {"no proof", [](auto& j) { j.erase("proof"); }, "proof"},
        {"proof's draw of 2", [](auto& j) { j["proof"]["draw"] = 2; }, "draw"},
        {"proof's deal a number", [](auto& j) { j["proof"]["deal"] = 1; }, "deal"},
        {"proof's moves not a list", [](auto& j) { j["proof"]["steps"] = 3; }, "steps"},
        {"a step's card past 51", [](auto& j) { j["proof"]["steps"][0][0] = 52; }, "out of range"},
        {"a step's place past 11", [](auto& j) { j["proof"]["steps"][0][6] = 12; }, "out of range"},
        {"a step's index as text", [](auto& j) { j["proof"]["steps"][0][3] = "0"; }, "8 whole numbers"},
        {"a step of seven numbers", [](auto& j) { j["proof"]["steps"][0].erase(7); }, "8 whole numbers"},
        {"too many steps", [](auto& j) { j["proof"]["steps"] = std::vector<int>(kMaxProofSteps + 1, 0); },
         "too many"},
        {"an extra member of the proof", [](auto& j) { j["proof"]["score"] = 1; }, "score"},
    };
    for (const Case& c : cases) {
        nlohmann::json body = good;
        c.change(body);
        const auto result = ReadSubmittedRecord(body.dump());
        // Has to stop the test here: std::get below throws when the body was accepted.
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.what;
        EXPECT_NE(std::get<std::string>(result).find(c.reason), std::string::npos)
            << c.what << ": " << std::get<std::string>(result);
    }
    // Valid JSON that isn't an object is refused like broken JSON, and so is a trailing comma.
    for (const char* body : {"", "[]", "{", "\"x\"", "{\"uID\": \"u1\",}"})
        EXPECT_TRUE(std::holds_alternative<std::string>(ReadSubmittedRecord(body))) << body;
}

TEST(RecordCheckTest, NamesAreShortCleanUtf8) {
    // The limit counts characters, not bytes: this name has 10 characters in 12 bytes, and the
    // next one 8 in 24.
    EXPECT_TRUE(IsCleanText("Zoë Łukasz", 11));
    EXPECT_TRUE(IsCleanText("日本語の名前です", 11));
    EXPECT_TRUE(IsCleanText("abcdefghijk", 11));
    EXPECT_FALSE(IsCleanText("abcdefghijkl", 11));
    EXPECT_FALSE(IsCleanText("\xC3", 11)) << "cut in the middle of a character";
    EXPECT_FALSE(IsCleanText("\xC0\xAF", 11)) << "an over-long slash";
    EXPECT_FALSE(IsCleanText("\xED\xA0\x80", 11)) << "a surrogate";
    EXPECT_FALSE(IsCleanText("\xFF", 11));
    // The explicit length keeps the NUL inside the string; without it the check would see just
    // "a".
    EXPECT_FALSE(IsCleanText(std::string("a\0b", 3), 11));
    EXPECT_FALSE(IsCleanText("a\x7F", 11));
}

TEST(RateLimiterTest, ABurstThenTheRefillRate) {
    double now = 0;
    // Two a second with a burst of four; the lambda holds now by reference, so assigning to now is
    // what moves the time.
    RateLimiter limiter(2, 4, [&] { return now; });
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(limiter.Allow("a")) << i;
    EXPECT_FALSE(limiter.Allow("a"));
    EXPECT_TRUE(limiter.Allow("b")) << "keys have buckets of their own";
    now = 0.5;
    EXPECT_TRUE(limiter.Allow("a")) << "one back after half a second at 2 a second";
    EXPECT_FALSE(limiter.Allow("a"));
    // 99.5 seconds would refill 199, but the bucket stops at four, so the fifth call fails.
    now = 100;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(limiter.Allow("a")) << i;
    EXPECT_FALSE(limiter.Allow("a")) << "the bucket holds no more than its burst";
    // A rate of 0 turns the limiter off: 100 calls pass at one instant despite a burst of 1.
    RateLimiter off(0, 1, [&] { return now; });
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(off.Allow("a"));
}

TEST(TokensTest, IdsAndTokensAreFreshAndTokensStoredHashed) {
    const std::string id = NewUserId();
    EXPECT_EQ(id.size(), 28u);
    EXPECT_NE(id, NewUserId());
    // 32 random bytes, written as two hex digits each.
    const std::string token = RandomHex(32);
    EXPECT_EQ(token.size(), 64u);
    EXPECT_NE(token, RandomHex(32));
    // The well-known SHA-256 digest of "abc" in lower-case hex. It pins the hash as plain and
    // unsalted, so the same token gives the same stored value every time.
    EXPECT_EQ(TokenHash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_NE(TokenHash(token), token);
}

}  // namespace
}  // namespace klondike_server::testing
