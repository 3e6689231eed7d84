// JSON records: member order, enums as integers, float formatting, lenient reading (missing,
// extra and mistyped members), nested lists and maps, and invalid text.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace jsontest {

// The values have gaps, so writing an enumerator's position (1 or 2) instead of its value (2 or 7)
// would show up in the tests.
enum class Mode { None = 0, Vegas = 2, Daily = 7 };

struct Counts {
    int maxdeal1Card = 0;
    int maxdeal3Card = 0;
    // Compares member by member, which lets the tests check a whole record in one EXPECT_EQ.
    friend bool operator==(const Counts&, const Counts&) = default;
};
// The member names listed here are also the JSON keys, so renaming a field changes the text that
// is written and read. A new field has to be added to the list too.
KLONDIKE_JSON_RECORD(Counts, maxdeal1Card, maxdeal3Card)

// Field order deliberately not alphabetical.
struct Record {
    std::string zeta = "z";
    // Defaults such as 5 differ from a zero value, so a test can tell a member that kept its
    // default from one that was reset.
    int alpha = 5;
    Mode mode = Mode::Vegas;
    float rate = 1.0f;
    double exact = 0.25;
    bool on = true;
    std::vector<int> cards;
    std::vector<Counts> counts;
    std::map<std::string, Counts> byName;
    std::map<std::string, std::vector<float>> series;
    std::optional<int> maybe;
    friend bool operator==(const Record&, const Record&) = default;
};
// Listed in the same order as the fields above, which is the order the first test expects in the
// text.
KLONDIKE_JSON_RECORD(Record, zeta, alpha, mode, rate, exact, on, cards, counts, byName, series, maybe)

}  // namespace jsontest

namespace engine {
namespace {

using jsontest::Counts;
using jsontest::Mode;
using jsontest::Record;

TEST(JsonTest, MembersFollowDeclarationOrderWithEnumsAsIntegersAndFloatsWithAPoint) {
    // Empty lists, empty maps and the unset optional are all written out, the last as null, so the
    // text names every member.
    EXPECT_EQ(ToJsonText(Record{}),
              R"({"zeta":"z","alpha":5,"mode":2,"rate":1.0,"exact":0.25,"on":true,"cards":[],"counts":[],)"
              R"("byName":{},"series":{},"maybe":null})");
}

TEST(JsonTest, FloatsAreWrittenInTheirShortestForm) {
    // Whole numbers keep a ".0", and very small or large values use an exponent. 0.1f must print
    // as 0.1, not as the longer digits it has once widened to double.
    const std::pair<float, const char*> cases[] = {
        {1.0f, "1.0"},     {0.1f, "0.1"},    {0.7f, "0.7"},
        {-52.0f, "-52.0"}, {1e-5f, "1e-05"}, {3.4028235e38f, "3.4028235e+38"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ToJsonText(value), text) << value;
    EXPECT_EQ(ToJsonText(std::vector<float>{0.2f, 2.0f}), "[0.2,2.0]");
}

TEST(JsonTest, NestedListsAndMapsRoundTrip) {
    // Every member except exact is moved off its default, so one lost on the way would come back
    // as the default and fail the comparison.
    Record r;
    r.zeta = "Xin chào ♠";
    r.alpha = -3;
    r.mode = Mode::Daily;
    r.rate = 0.35f;
    r.on = false;
    r.cards = {0, 51, 3};
    r.counts = {{1, 2}, {3, 4}};
    // Inserted as b then a, but std::map keeps its keys sorted, so insertion order cannot affect
    // the text.
    r.byName = {{"b", {5, 6}}, {"a", {7, 8}}};
    r.series = {{"x", {0.5f, 1.5f}}};
    r.maybe = 9;
    const std::string text = ToJsonText(r);
    const std::optional<Record> back = FromJsonText<Record>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, r);
    // Writing the record that was read back must reproduce the same text, not merely an equal
    // record.
    EXPECT_EQ(ToJsonText(*back), text);
    // Top-level lists of records (the deal-count table is one).
    EXPECT_EQ(FromJsonText<std::vector<Counts>>(R"([{"maxdeal1Card":1},{"maxdeal3Card":2}])"),
              (std::vector<Counts>{{1, 0}, {0, 2}}));
}

TEST(JsonTest, ReadingKeepsDefaultsForMissingAndMistypedMembersAndIgnoresExtras) {
    // The text is valid JSON with an object at the top, so each unsuitable member costs only
    // itself and the read as a whole still succeeds.
    const std::optional<Record> r = FromJsonText<Record>(
        R"({"alpha":"seven","extra":{"deep":[1,2]},"mode":7,"rate":2,"on":1,"cards":[1,"x",3],)"
        R"("counts":{"not":"a list"},"byName":{"k":{"maxdeal1Card":4.0,"maxdeal3Card":4.5}},"maybe":"no"})");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->zeta, "z");                           // missing
    EXPECT_EQ(r->alpha, 5);                            // text for an int
    EXPECT_EQ(r->mode, Mode::Daily);                   // enum from its integer
    EXPECT_EQ(r->rate, 2.0f);                          // an integer is a fine float
    EXPECT_TRUE(r->on);                                // a number is not a bool
    EXPECT_EQ(r->cards, (std::vector<int>{1, 0, 3}));  // a bad element reads as a default element
    EXPECT_TRUE(r->counts.empty());                    // an object for a list
    EXPECT_EQ(r->byName.at("k"), (Counts{4, 0}));      // 4.0 is an int, 4.5 is not
    EXPECT_FALSE(r->maybe.has_value());
}

TEST(JsonTest, OutOfRangeIntegersKeepTheDefault) {
    // 4294967296 is 2^32, beyond the int maximum of 2147483647, while -2147483648 is the lowest
    // int and must still be accepted.
    const std::optional<Counts> c =
        FromJsonText<Counts>(R"({"maxdeal1Card":4294967296,"maxdeal3Card":-2147483648})");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->maxdeal1Card, 0);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(c->maxdeal3Card, -2147483647 - 1);
}

TEST(JsonTest, InvalidTextOrWrongTopLevelShapeGivesNothing) {
    // Two kinds of failure: text that does not parse, such as "{", and valid JSON that is not an
    // object, such as 42 or null. Neither yields a default record, unlike a mistyped member.
    for (const char* text : {"", "{", "{\"maxdeal1Card\":}", "not json", "[1,2,3]", "42", "null"}) {
        EXPECT_FALSE(FromJsonText<Counts>(text).has_value()) << text;
    }
    EXPECT_FALSE(ParseJson("{'single':1}").has_value());
    // Whitespace around the value is accepted, and a list may mix types.
    EXPECT_TRUE(ParseJson("  {\"a\": [1, 2.5, \"x\"]} ").has_value());
}

TEST(JsonTest, OverwriteKeepsFieldsTheTextDoesNotName) {
    // Neither value is the default 0, so the 10 that survives shows that the existing object is
    // updated, not rebuilt from defaults.
    Counts c{10, 20};
    EXPECT_TRUE(OverwriteFromJsonText(R"({"maxdeal3Card":30})", c));
    EXPECT_EQ(c, (Counts{10, 30}));
    EXPECT_FALSE(OverwriteFromJsonText("garbage", c));
    // Text that fails to parse leaves the target as it was, including the 30 from the earlier
    // successful call.
    EXPECT_EQ(c, (Counts{10, 30}));
}

TEST(JsonTest, NlohmannConversionsUseTheRecordForm) {
    // Goes through the library's own conversions instead of ToJsonText and FromJsonText, so a
    // record can be assigned to a Json value and taken back with get.
    const Json j = Counts{1, 2};
    EXPECT_EQ(j.dump(), R"({"maxdeal1Card":1,"maxdeal3Card":2})");
    EXPECT_EQ(j.get<Counts>(), (Counts{1, 2}));
}

}  // namespace
}  // namespace engine
