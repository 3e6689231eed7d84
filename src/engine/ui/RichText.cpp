// Rich-text tag parsing: a single left-to-right scan with a bold depth and a colour stack.
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine::ui {
namespace {

// Turns marked-up text into styled runs or plain text. Scan does the walking for both Parse and
// StripTags, so the two agree on which tags count and which stay literal. At each '<' it asks
// ReadTag for a tag, hands over the text before it in the style still in force, and only then
// changes the bold depth or colour stack. Parse collects those pieces in a RunBuilder, while
// StripTags joins them without their style. ReadTag relies on ParseColor to accept or refuse a
// colour tag.
struct NamedColor {
    const char* name;
    unsigned rgb;
};
// The colour names message texts may use (the usual rich-text set).
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

// Gives -1 for a character that is not a hex digit, which ParseColor tests for to refuse the whole
// value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class TagKind { None = 0, BoldOpen = 1, BoldClose = 2, ColorOpen = 3, ColorClose = 4 };

// The length counts both angle brackets, so Scan can jump straight past the tag. The colour has
// meaning only for ColorOpen.
struct Tag {
    TagKind kind = TagKind::None;
    Color color;
    size_t length = 0;
};

// Recognises a tag starting at markup[pos] == '<'.
Tag ReadTag(std::string_view markup, size_t pos) {
    size_t close = markup.find('>', pos);
    if (close == std::string_view::npos) return {};
    std::string_view body = markup.substr(pos + 1, close - pos - 1);
    Tag tag;
    tag.length = close - pos + 1;
    // Tag names must match exactly, so "<B>" or "<b >" stays literal; only the colour name inside
    // a colour tag ignores case.
    if (body == "b") {
        tag.kind = TagKind::BoldOpen;
    } else if (body == "/b") {
        tag.kind = TagKind::BoldClose;
    } else if (body == "/color") {
        tag.kind = TagKind::ColorClose;
    } else if (body.substr(0, 6) == "color=") {
        std::string_view value = body.substr(6);
        // The size check stops a lone quote character from serving as both its opening and closing
        // quote.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        auto color = RichText::ParseColor(value);
        // A colour that cannot be read makes the whole tag literal text, so a typing mistake shows
        // up in the message.
        if (!color) return {};
        tag.kind = TagKind::ColorOpen;
        tag.color = *color;
    } else {
        return {};
    }
    return tag;
}

// Joins neighbouring pieces of equal style, so "<b>a</b><b>b</b>" ends up as one bold run "ab".
class RunBuilder {
public:
    void Append(std::string_view text, bool bold, const std::optional<Color>& color) {
        if (text.empty()) return;
        if (!runs_.empty() && runs_.back().bold == bold && runs_.back().color == color) {
            runs_.back().text.append(text);
            return;
        }
        runs_.push_back(TextRun{std::string(text), bold, color});
    }
    // Moves the runs out, so call it once, after the last Append.
    std::vector<TextRun> Take() { return std::move(runs_); }

private:
    std::vector<TextRun> runs_;
};

// Walks the markup and reports literal text with its style and whether each tag was taken.
template <class OnText>
void Scan(std::string_view markup, OnText onText) {
    // A count rather than a flag: in "<b><b>x</b>y</b>" the y is still bold.
    int boldDepth = 0;
    std::vector<Color> colors;
    // Start of the text not yet reported. It moves only when a tag is taken, so refused tags stay
    // inside the surrounding text.
    size_t literalStart = 0;
    auto style = [&]() {
        return colors.empty() ? std::optional<Color>() : std::optional<Color>(colors.back());
    };
    // Reads the style at the moment of the call, so it must run before the depth or the stack
    // changes; otherwise text before a tag would get the style after it.
    auto flush = [&](size_t end) {
        if (end > literalStart)
            onText(markup.substr(literalStart, end - literalStart), boldDepth > 0, style());
    };
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') {
            ++i;
            continue;
        }
        Tag tag = ReadTag(markup, i);
        bool taken = true;
        switch (tag.kind) {
            case TagKind::BoldOpen:
                flush(i);
                ++boldDepth;
                break;
            case TagKind::BoldClose:
                if (boldDepth == 0)
                    taken = false;
                else {
                    flush(i);
                    --boldDepth;
                }
                break;
            case TagKind::ColorOpen:
                flush(i);
                colors.push_back(tag.color);
                break;
            case TagKind::ColorClose:
                if (colors.empty())
                    taken = false;
                else {
                    flush(i);
                    colors.pop_back();
                }
                break;
            case TagKind::None:
                taken = false;
                break;
        }
        if (taken) {
            i += tag.length;
            literalStart = i;
        } else {
            // Moving one character rather than past the '>' lets a real tag further on be found:
            // in "a < b <b>x</b>" the first '<' is refused, yet "<b>" still works.
            ++i;  // the '<' is literal text
        }
    }
    // Reports the tail, including text under tags that were never closed.
    flush(markup.size());
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    RunBuilder builder;
    Scan(markup, [&](std::string_view text, bool bold, const std::optional<Color>& color) {
        builder.Append(text, bold, color);
    });
    return builder.Take();
}

std::string RichText::StripTags(std::string_view markup) {
    std::string out;
    Scan(markup, [&](std::string_view text, bool, const std::optional<Color>&) { out.append(text); });
    return out;
}

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 255, so six digits give an opaque colour. "#ff800080" fills all four as
        // 255, 128, 0, 128, an alpha of about 0.5.
        unsigned channels[4] = {0, 0, 0, 255};
        for (size_t c = 0; c < hex.size() / 2; ++c) {
            int hi = HexDigit(hex[c * 2]), lo = HexDigit(hex[c * 2 + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[c] = static_cast<unsigned>(hi * 16 + lo);
        }
        return Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f);
    }
    std::string lower;
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes beyond ASCII can have as plain char.
    for (char c : value) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const auto& named : kNamedColors) {
        if (lower == named.name) return Color::Hex(named.rgb);
    }
    return std::nullopt;
}

}  // namespace engine::ui
