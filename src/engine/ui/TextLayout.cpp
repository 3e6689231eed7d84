// Greedy word wrapping over styled runs. Text is cut into tokens (words, runs of spaces, line
// breaks) that keep their style; tokens fill lines left to right; a line break drops the spaces
// at the break; a word wider than the whole box is cut between characters.
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine::ui {
namespace {

enum class TokenKind { Word = 0, Space = 1, Newline = 2 };

// A piece of text with a single style. Newline tokens carry an empty string.
struct Token {
    TokenKind kind;
    std::string text;
    size_t run;  // index into the request's runs, for the style
};

// Gives the byte count of a UTF-8 character from its lead byte. A stray continuation or invalid
// byte counts as 1, so the result is never 0 and the cutting loop in PlaceWord keeps advancing.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1;
}

// Tokens never cross a run boundary. A word whose style changes midway, such as foo followed by
// bold bar, becomes two Word tokens with no Space between them, which is how PlaceWord knows to
// keep them together.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (c == '\n') {
                tokens.push_back({TokenKind::Newline, "", r});
                ++i;
                continue;
            }
            // Carriage returns are dropped, so a CR LF pair makes one line break.
            if (c == '\r') {
                ++i;
                continue;
            }
            bool space = c == ' ' || c == '\t';
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && s[j] != '\r' && ((s[j] == ' ' || s[j] == '\t') == space))
                ++j;
            std::string text = s.substr(i, j - i);
            // Each tab becomes a single space, for measuring as well as drawing.
            if (space) std::replace(text.begin(), text.end(), '\t', ' ');
            tokens.push_back({space ? TokenKind::Space : TokenKind::Word, std::move(text), r});
            i = j;
        }
    }
    return tokens;
}

struct LineItem {
    std::string text;
    size_t run;
    float width;
};

struct Line {
    std::vector<LineItem> items;
    float width = 0;
};

// Fills lines at one fixed pixel size. It keeps references to the request and the measurer, so
// both must outlive it. Spaces wait in pendingSpaces_ until the next word decides whether they are
// placed or dropped.
class Wrapper {
public:
    Wrapper(const TextLayoutRequest& request, ITextMeasurer& measurer, int pixelSize)
        : request_(request), measurer_(measurer), pixelSize_(pixelSize) {}

    float Measure(const std::string& text, size_t run) {
        FontSpec font{request_.fontName, pixelSize_, request_.runs[run].bold};
        return measurer_.MeasureText(font, text);
    }

    std::vector<Line> Wrap(const std::vector<Token>& tokens) {
        // Without wrapping the limit is so large that only explicit line breaks start a new line.
        const float maxWidth = request_.wrap ? request_.boxSize.x : 1e30f;
        // Starts with one empty line, so empty text still yields a line count of 1 and the height
        // of one line.
        lines_.assign(1, Line{});
        for (const Token& token : tokens) {
            switch (token.kind) {
                case TokenKind::Newline:
                    BreakLine();
                    break;
                case TokenKind::Space:
                    pendingSpaces_.push_back(token);
                    break;
                case TokenKind::Word:
                    PlaceWord(token, maxWidth);
                    break;
            }
        }
        return std::move(lines_);
    }

private:
    void BreakLine() {
        pendingSpaces_.clear();
        lines_.push_back(Line{});
    }

    void Add(const std::string& text, size_t run, float width) {
        lines_.back().items.push_back({text, run, width});
        lines_.back().width += width;
    }

    void PlaceWord(const Token& word, float maxWidth) {
        float wordWidth = Measure(word.text, word.run);
        float spaceWidth = 0;
        for (const Token& s : pendingSpaces_) spaceWidth += Measure(s.text, s.run);
        // This reference points into lines_ and must not be used after BreakLine, whose push_back
        // may move the lines in memory.
        const Line& line = lines_.back();
        // A word glued to the previous one (no space between, as across a style change) stays
        // with it rather than starting a line with its tail.
        bool glued = pendingSpaces_.empty() && !line.items.empty();
        // In a box 100 wide, a line of 60 plus a space of 10 takes a word of 30, since exactly 100
        // is not over. A word of 40 would reach 110, so it moves to a new line and the space is
        // dropped.
        if (!line.items.empty() && !glued && line.width + spaceWidth + wordWidth > maxWidth) {
            BreakLine();
        } else {
            for (const Token& s : pendingSpaces_) Add(s.text, s.run, Measure(s.text, s.run));
        }
        pendingSpaces_.clear();
        if (!lines_.back().items.empty() || wordWidth <= maxWidth) {
            Add(word.text, word.run, wordWidth);
            return;
        }
        // Wider than the box on a line of its own: cut between characters.
        std::string part;
        size_t i = 0;
        // Grows part one character at a time until the next would pass the limit. With a width of
        // 25 and characters 10 wide, abcde becomes ab, cd and e; the last piece's line stays open
        // for the words that follow.
        while (i < word.text.size()) {
            size_t n = Utf8Length(static_cast<unsigned char>(word.text[i]));
            std::string next = part + word.text.substr(i, n);
            // The test for an empty part lets each line take at least one character, so a box
            // narrower than a single glyph cannot stall the loop. After a break the same character
            // is tried again, because i has not moved.
            if (!part.empty() && Measure(next, word.run) > maxWidth) {
                Add(part, word.run, Measure(part, word.run));
                BreakLine();
                part.clear();
                continue;
            }
            part = std::move(next);
            i += n;
        }
        if (!part.empty()) Add(part, word.run, Measure(part, word.run));
    }

    const TextLayoutRequest& request_;
    ITextMeasurer& measurer_;
    int pixelSize_;
    std::vector<Line> lines_;
    std::vector<Token> pendingSpaces_;
};

// Wraps the tokens at one size, then positions each line by the alignment. Best fit calls it
// repeatedly with the same tokens and different sizes.
TextLayoutResult LayoutAt(const TextLayoutRequest& request, const std::vector<Token>& tokens,
                          ITextMeasurer& measurer, int pixelSize) {
    TextLayoutResult result;
    result.pixelSize = pixelSize;
    Wrapper wrapper(request, measurer, pixelSize);
    std::vector<Line> lines = wrapper.Wrap(tokens);
    // Trailing spaces do not count towards alignment.
    for (Line& line : lines) {
        while (!line.items.empty() && line.items.back().text.find_first_not_of(' ') == std::string::npos) {
            line.width -= line.items.back().width;
            line.items.pop_back();
        }
    }
    // Line metrics come from the regular weight, so bold runs do not change the line spacing.
    FontMetrics metrics = measurer.GetFontMetrics(FontSpec{request.fontName, pixelSize, false});
    float lineHeight = std::max(1.0f, metrics.lineSkip) * request.lineSpacing;
    float fontHeight = metrics.ascent + metrics.descent;
    if (fontHeight <= 0) fontHeight = lineHeight;
    int count = static_cast<int>(lines.size());
    // The last line counts its font height, not a full line step: three lines with a step of 30
    // and a font height of 24 come to 84.
    float totalHeight = count > 0 ? lineHeight * static_cast<float>(count - 1) + fontHeight : 0;
    float maxWidth = 0;
    for (const Line& line : lines) maxWidth = std::max(maxWidth, line.width);

    int anchor = static_cast<int>(request.alignment);
    // Relies on the TextAnchor values running row by row: MiddleRight is 5, which gives column 2
    // and row 1.
    int column = anchor % 3, row = anchor / 3;
    float top = 0;
    // Text taller than the box gets a negative top and spills evenly above and below: a height of
    // 140 in a box of 100 starts at -20.
    if (row == 1) top = (request.boxSize.y - totalHeight) / 2;
    if (row == 2) top = request.boxSize.y - totalHeight;

    for (int l = 0; l < count; ++l) {
        const Line& line = lines[static_cast<size_t>(l)];
        float x = 0;
        if (column == 1) x = (request.boxSize.x - line.width) / 2;
        if (column == 2) x = request.boxSize.x - line.width;
        float y = top + lineHeight * static_cast<float>(l);
        for (const LineItem& item : line.items) {
            const TextRun& run = request.runs[item.run];
            // Neighbouring items of one style become one piece (one texture when drawn).
            if (!result.pieces.empty()) {
                LaidOutPiece& last = result.pieces.back();
                // The exact float comparison is only there to merge. If rounding makes the edges
                // differ, the item becomes a separate piece at the correct position.
                if (last.position.y == y && last.bold == run.bold && last.color == run.color &&
                    last.position.x + last.width == x) {
                    last.text += item.text;
                    last.width += item.width;
                    x += item.width;
                    continue;
                }
            }
            result.pieces.push_back({item.text, run.bold, run.color, {x, y}, item.width});
            x += item.width;
        }
    }
    // This is the extent of the text itself, not of the box, which is what Fits and the preferred
    // size depend on.
    result.size = {maxWidth, totalHeight};
    result.lineCount = count;
    return result;
}

bool Fits(const TextLayoutResult& r, const TextLayoutRequest& request) {
    // Half a pixel of tolerance, so a width of 200.4 still fits a box of 200.
    const float slack = 0.5f;
    if (r.size.y > request.boxSize.y + slack) return false;
    return r.size.x <= request.boxSize.x + slack;
}

}  // namespace

TextLayoutResult TextLayout::Layout(const TextLayoutRequest& request, ITextMeasurer& measurer) {
    // Tokens do not depend on the pixel size, so the text is cut once and shared by every attempt.
    std::vector<Token> tokens = Tokenize(request.runs);
    int size = std::max(1, request.pixelSize);
    TextLayoutResult best = LayoutAt(request, tokens, measurer, size);
    if (!request.bestFit || Fits(best, request)) return best;
    // Largest size in [min, size) that fits; the minimum when none does.
    int lo = std::max(1, std::min(request.minPixelSize, size)), hi = size - 1;
    TextLayoutResult found = LayoutAt(request, tokens, measurer, lo);
    if (!Fits(found, request)) return found;
    // Throughout the loop lo is a size that fits and found is its layout. From 10 to 39 the first
    // try is 25; a fit moves lo to 25, a miss moves hi to 24.
    while (lo < hi) {
        // Rounds up so that the range always shrinks: with lo 10 and hi 11, rounding down would
        // try 10 again and never finish.
        int mid = (lo + hi + 1) / 2;
        TextLayoutResult attempt = LayoutAt(request, tokens, measurer, mid);
        if (Fits(attempt, request)) {
            lo = mid;
            found = std::move(attempt);
        } else {
            hi = mid - 1;
        }
    }
    return found;
}

}  // namespace engine::ui
