// Rich-text parsing: the tags message texts use, and what happens with tags that are not.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/RichText.h"

using engine::Color;
using engine::ui::RichText;
using engine::ui::TextRun;

namespace engine::ui {
// Readable failure messages.
void PrintTo(const TextRun& run, std::ostream* os) {
    *os << '"' << run.text << '"' << (run.bold ? " bold" : "");
    // The colour is optional, so a run without one prints no rgba part and a failure shows the
    // difference between no colour and an explicit one.
    if (run.color)
        *os << " rgba(" << run.color->r << "," << run.color->g << "," << run.color->b << "," << run.color->a
            << ")";
}
}  // namespace engine::ui

namespace {

const Color kRed{1, 0, 0, 1};
const Color kYellow{1, 1, 0, 1};

// One row of the table: markup goes in, runs is the exact list Parse must return, and plain is
// what StripTags must return for the same markup.
struct ParseCase {
    const char* name;
    const char* markup;
    std::vector<TextRun> runs;
    const char* plain;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

// Both functions get the same markup, so a tag that Parse consumes but StripTags leaves in place,
// or the reverse, fails the case.
TEST_P(RichTextParse, SplitsIntoStyledRunsAndStripsToPlainText) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(RichText::Parse(c.markup), c.runs);
    EXPECT_EQ(RichText::StripTags(c.markup), c.plain);
}

// The rows cover three outcomes. A recognised tag vanishes from the text and styles what follows,
// a closing tag returns to the enclosing style, and anything unrecognised stays in the text
// literally. In the hex row the last pair, 80, is 128, so alpha is 128 / 255, about 0.502. The
// lambda turns each row's name into the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        ParseCase{"Plain", "You earn 5 exp", {{"You earn 5 exp", false, {}}}, "You earn 5 exp"},
        ParseCase{"BoldInTheMiddle",
                  "You are reached \n<b>Level 7</b>",
                  {{"You are reached \n", false, {}}, {"Level 7", true, {}}},
                  "You are reached \nLevel 7"},
        ParseCase{"ColourByName",
                  "<color=red>Hot</color> cold",
                  {{"Hot", false, kRed}, {" cold", false, {}}},
                  "Hot cold"},
        ParseCase{"ColourByHexWithAlpha",
                  "<color=#FF000080>x</color>",
                  {{"x", false, Color(1, 0, 0, 128 / 255.0f)}},
                  "x"},
        ParseCase{"NestedColourInsideBold",
                  "<b>a<color=#ffff00>b</color>c</b>",
                  {{"a", true, {}}, {"b", true, kYellow}, {"c", true, {}}},
                  "abc"},
        ParseCase{"NestedColoursRestoreTheOuterOne",
                  "<color=red>a<color=yellow>b</color>c</color>",
                  {{"a", false, kRed}, {"b", false, kYellow}, {"c", false, kRed}},
                  "abc"},
        ParseCase{"UnknownTagsStayAsText",
                  "<i>x</i> <size=3>y",
                  {{"<i>x</i> <size=3>y", false, {}}},
                  "<i>x</i> <size=3>y"},
        ParseCase{"BadColourStaysAsText",
                  "<color=#12>x</color>",
                  {{"<color=#12>x</color>", false, {}}},
                  "<color=#12>x</color>"},
        ParseCase{"UnclosedTagStylesToTheEnd", "a<b>bc", {{"a", false, {}}, {"bc", true, {}}}, "abc"},
        ParseCase{"StrayCloseTagStaysAsText", "a</b>b", {{"a</b>b", false, {}}}, "a</b>b"},
        ParseCase{"LoneBracketIsText", "1 < 2 <b>ok", {{"1 < 2 ", false, {}}, {"ok", true, {}}}, "1 < 2 ok"},
        ParseCase{"EmptyTagsLeaveNoRuns", "<b></b>", {}, ""}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Six digits give alpha 1, while with eight the last pair is alpha, so #0000ff00 is blue with
// alpha 0. Names ignore the capital in "Green", which means 0x008000 and not the full green of
// #00FF00. A digit outside hex, a count of five digits and an unknown name give an empty optional.
TEST(RichTextColor, ReadsHexAndNamesAndRefusesTheRest) {
    EXPECT_EQ(RichText::ParseColor("#00FF00"), Color(0, 1, 0, 1));
    EXPECT_EQ(RichText::ParseColor("#0000ff00"), Color(0, 0, 1, 0));
    EXPECT_EQ(RichText::ParseColor("Green"), Color::Hex(0x008000));
    EXPECT_FALSE(RichText::ParseColor("#GG0000").has_value());
    EXPECT_FALSE(RichText::ParseColor("#12345").has_value());
    EXPECT_FALSE(RichText::ParseColor("chartreuse-ish").has_value());
}

}  // namespace
