// Text layout over a fixed-advance measurer: every character is 10 px wide (12 px in bold),
// lines are 20 px apart, so positions can be worked out by hand.
#include <gtest/gtest.h>

#include "engine/ui/TextLayout.h"

using engine::FontMetrics;
using engine::FontSpec;
using engine::Vec2;
using engine::ui::RichText;
using engine::ui::TextAnchor;
using engine::ui::TextLayout;
using engine::ui::TextLayoutRequest;
using engine::ui::TextLayoutResult;

namespace {

// Checks line breaking, alignment and size fitting against numbers that need no real font. The
// measurer makes widths a simple product of length and size. Request parses markup into runs and
// fills in a layout request, and Layout returns positioned pieces. Lines joins the pieces back
// into text lines so that tests can compare whole lines.
class FixedMeasurer : public engine::ITextMeasurer {
public:
    // The values grow in proportion to the font size: 16, 4 and 20 at 20 px, and half of that at
    // 10 px.
    FontMetrics GetFontMetrics(const FontSpec& font) override {
        float s = static_cast<float>(font.pixelSize) / 20.0f;
        return {16 * s, 4 * s, 20 * s};
    }
    // Width counts bytes, not characters, so the test texts must stay ASCII for the sums to hold.
    // "abcd" at 20 px is 4 * 10 = 40, or 48 in bold.
    float MeasureText(const FontSpec& font, std::string_view utf8) override {
        float s = static_cast<float>(font.pixelSize) / 20.0f;
        return static_cast<float>(utf8.size()) * (font.bold ? 12.0f : 10.0f) * s;
    }
};

// The wrap setting is left at its default, and the wrapping tests depend on that being on.
TextLayoutRequest Request(const char* markup, Vec2 box, TextAnchor alignment = TextAnchor::UpperLeft) {
    TextLayoutRequest r;
    r.runs = RichText::Parse(markup);
    r.pixelSize = 20;
    r.boxSize = box;
    r.alignment = alignment;
    return r;
}

// A change of y starts a new line, so pieces must arrive line by line and share exactly the same y
// within one. An empty line has no piece and does not show up here.
std::vector<std::string> Lines(const TextLayoutResult& result) {
    std::vector<std::string> lines;
    float lastY = -1;
    for (const auto& piece : result.pieces) {
        if (lines.empty() || piece.position.y != lastY) lines.emplace_back();
        lines.back() += piece.text;
        lastY = piece.position.y;
    }
    return lines;
}

TEST(TextLayout, WrapsAtWordsAndHonoursLineBreaks) {
    FixedMeasurer m;
    // 10 characters per line fit in 100 px.
    TextLayoutResult r = TextLayout::Layout(Request("one two three four\nfive", {100, 200}), m);
    // "one two three" would need 130 px, so the break comes after "two". "three four" is exactly
    // 100 px and still fits, and the newline forces the last break.
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"one two", "three four", "five"}));
    EXPECT_EQ(r.lineCount, 3);
    EXPECT_FLOAT_EQ(r.size.x, 100);          // "three four"
    EXPECT_FLOAT_EQ(r.size.y, 2 * 20 + 20);  // two line steps plus one font height
}

TEST(TextLayout, CutsAWordWiderThanTheBox) {
    FixedMeasurer m;
    TextLayoutResult r = TextLayout::Layout(Request("abcdefghijklmno", {50, 200}), m);
    // Without a space to break at, the word is cut every five letters, as 5 * 10 px fills the box
    // exactly.
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"abcde", "fghij", "klmno"}));
}

TEST(TextLayout, WithoutWrappingLinesRunPastTheBox) {
    FixedMeasurer m;
    TextLayoutRequest request = Request("one two three", {50, 200});
    request.wrap = false;
    TextLayoutResult r = TextLayout::Layout(request, m);
    // The text is 130 px wide in a 50 px box and still stays on one line.
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"one two three"}));
}

// The expected position is the top left corner of the line's single piece, relative to the box.
struct AlignCase {
    TextAnchor anchor;
    Vec2 firstPiece;
};

class TextLayoutAlign : public ::testing::TestWithParam<AlignCase> {};

// The two trailing spaces must not count for alignment. With them the line would be 60 px wide and
// right alignment would give x = 40 instead of 60.
TEST_P(TextLayoutAlign, PlacesTheLineInTheBox) {
    FixedMeasurer m;
    // "abcd" is 40 x 20 in a 100 x 60 box.
    TextLayoutResult r = TextLayout::Layout(Request("abcd  ", {100, 60}, GetParam().anchor), m);
    ASSERT_EQ(r.pieces.size(), 1u);
    EXPECT_EQ(r.pieces[0].position, GetParam().firstPiece);
}

// The free space is 100 - 40 = 60 across and 60 - 20 = 40 down. Left or upper takes none of it,
// centre or middle takes half, right or lower takes it all.
INSTANTIATE_TEST_SUITE_P(Anchors, TextLayoutAlign,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, {0, 0}},
                                           AlignCase{TextAnchor::UpperRight, {60, 0}},
                                           AlignCase{TextAnchor::MiddleCenter, {30, 20}},
                                           AlignCase{TextAnchor::LowerCenter, {30, 40}},
                                           AlignCase{TextAnchor::LowerRight, {60, 40}}));

TEST(TextLayout, StyledRunsFollowEachOtherOnTheLine) {
    FixedMeasurer m;
    TextLayoutResult r = TextLayout::Layout(Request("Reach <b>LEVEL 5</b> now", {1000, 50}), m);
    ASSERT_EQ(r.pieces.size(), 3u);
    EXPECT_EQ(r.pieces[0].text, "Reach ");
    EXPECT_EQ(r.pieces[1].text, "LEVEL 5");
    EXPECT_TRUE(r.pieces[1].bold);
    // "Reach " is six characters including its space, so the bold run starts at 60. Its own seven
    // characters are 12 px wide each, which puts the last run at 144.
    EXPECT_FLOAT_EQ(r.pieces[1].position.x, 60);
    EXPECT_FLOAT_EQ(r.pieces[2].position.x, 60 + 7 * 12);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    FixedMeasurer m;
    TextLayoutRequest request = Request("abcdefghij", {100, 40});
    // With bestFit on, this is the upper limit of the search, not the size that will be used.
    request.pixelSize = 60;
    request.wrap = false;
    request.bestFit = true;
    request.minPixelSize = 5;
    // Width is 10 chars * size/2 px: it fits in 100 px up to size 20.
    EXPECT_EQ(TextLayout::Layout(request, m).pixelSize, 20);
    // At size 30 the text is 10 * 15 = 150 px wide in a 100 px box, so the result may overflow
    // when the minimum is too large.
    request.minPixelSize = 30;  // nothing fits: the minimum is used
    EXPECT_EQ(TextLayout::Layout(request, m).pixelSize, 30);
}

}  // namespace
