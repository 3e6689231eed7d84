// Command-line parsing for the game executable.
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace app {
namespace {

// Accepts plain decimal digits filling the whole text. "12a" fails because parsing stops before
// the end, "-1" and " 5" fail at the first character, and a number beyond 64 bits fails with a
// range error. Use out only after true: "12a" has already stored 12 in it.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first x of either case, so "1080x1920" gives 1080 and 1920, while "100x200x300"
// fails because "200x300" is not a number. width and height are written only at the end, so a
// refused size leaves the options as they were.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    uint64_t w = 0, h = 0;
    if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
    // Below this nothing is legible; above it SDL surfaces get unreasonably large.
    constexpr uint64_t kMin = 64, kMax = 8192;
    // Compared as 64-bit values before the casts, so a huge number cannot wrap into the allowed
    // range. Both limits are themselves valid: 64x64 and 8192x8192 pass.
    if (w < kMin || h < kMin || w > kMax || h > kMax) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

// A width from --size wins over the orientation. Without one, Auto counts as portrait and gives
// 540; only Landscape gives 960.
int CommandLine::Options::ResolvedWidth() const {
    if (width > 0) return width;
    return orientation == Orientation::Landscape ? kDefaultLongSide : kDefaultShortSide;
}

// Mirrors ResolvedWidth with the sides swapped. Parse sets width and height together, so a size
// never mixes a given side with a default one.
int CommandLine::Options::ResolvedHeight() const {
    if (height > 0) return height;
    return orientation == Orientation::Landscape ? kDefaultShortSide : kDefaultLongSide;
}

// Matches exact lower-case names, with "warn" and "none" as second spellings. Parse turns an empty
// result into its --log-level error.
std::optional<engine::LogLevel> CommandLine::ParseLogLevel(const std::string& name) {
    if (name == "debug") return engine::LogLevel::Debug;
    if (name == "info") return engine::LogLevel::Info;
    if (name == "warning" || name == "warn") return engine::LogLevel::Warning;
    if (name == "error") return engine::LogLevel::Error;
    if (name == "silent" || name == "none") return engine::LogLevel::Silent;
    return std::nullopt;
}

// Stops at the first error and returns the options gathered so far, so look at ok() before using
// them. When an option is repeated the last one wins. --help does not end the parsing: a bad
// argument after it still gives an error.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        // A copy, because it is cut down to the bare option name below; args[i] keeps the full
        // text for the last error message.
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Only long options are split, and at the first '=': "--script=a=b" gives "--script" and
        // the value "a=b". "-h=1" stays whole and ends up as an unknown option.
        if (arg.rfind("--", 0) == 0) {
            const auto eq = arg.find('=');
            if (eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        // Fetches the option's value from "--opt=value" or the next argument.
        auto value = [&](std::string& out) -> bool {
            // An inline value leaves the next argument alone. "--script=" counts as having a
            // value, an empty one, which is why the branches for files and directories test for it
            // themselves.
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                result.error = "option " + arg + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option. It is taken
            // as it stands, even with a leading dash: "--script --headless" names a file
            // "--headless".
            out = args[++i];
            return true;
        };
        // Guards the plain switches: "--headless=1" is refused, and so is "--headless=" with
        // nothing after it.
        auto noValue = [&]() -> bool {
            if (!inlineValue) return true;
            result.error = "option " + arg + " takes no value";
            return false;
        };

        std::string v;
        if (arg == "--help" || arg == "-h") {
            if (!noValue()) return result;
            o.help = true;
        } else if (arg == "--version") {
            if (!noValue()) return result;
            o.version = true;
        } else if (arg == "--headless") {
            if (!noValue()) return result;
            o.headless = true;
        } else if (arg == "--editor") {
            if (!noValue()) return result;
            o.editor = true;
        } else if (arg == "--landscape") {
            if (!noValue()) return result;
            // Shares one field with --portrait, so the later of the two wins. Neither changes the
            // dimensions when --size is given.
            o.orientation = Orientation::Landscape;
        } else if (arg == "--portrait") {
            if (!noValue()) return result;
            o.orientation = Orientation::Portrait;
        } else if (arg == "--script") {
            if (!value(v)) return result;
            // An empty string in the options stands for "not given", so an empty value must be
            // refused here rather than stored. The same holds for --data-dir and --resources.
            if (v.empty()) {
                result.error = "option --script needs a file name";
                return result;
            }
            o.scriptFile = v;
        } else if (arg == "--data-dir") {
            if (!value(v)) return result;
            if (v.empty()) {
                result.error = "option --data-dir needs a directory";
                return result;
            }
            o.dataDir = v;
        } else if (arg == "--resources") {
            if (!value(v)) return result;
            if (v.empty()) {
                result.error = "option --resources needs a directory";
                return result;
            }
            o.resourcesDir = v;
        } else if (arg == "--server") {
            if (!value(v)) return result;
            // Tests just the lower-case scheme at the start, not the rest of the address. An empty
            // value fails this test too, so it needs no check of its own.
            if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
                result.error = "option --server needs an http:// or https:// address, not '" + v + "'";
                return result;
            }
            o.serverUrl = v;
        } else if (arg == "--seed") {
            if (!value(v)) return result;
            uint64_t seed = 0;
            if (!ParseUnsigned(v, seed)) {
                result.error = "option --seed needs a non-negative whole number, not '" + v + "'";
                return result;
            }
            // The field is optional, so --seed 0 is a real seed and differs from no seed at all.
            o.seed = seed;
        } else if (arg == "--size") {
            if (!value(v)) return result;
            if (!ParseSize(v, o.width, o.height)) {
                result.error = "option --size needs WIDTHxHEIGHT in pixels (64 to 8192), not '" + v + "'";
                return result;
            }
        } else if (arg == "--log-level") {
            if (!value(v)) return result;
            auto level = ParseLogLevel(v);
            if (!level) {
                result.error =
                    "option --log-level needs debug, info, warning, error or silent, not '" + v + "'";
                return result;
            }
            o.logLevel = *level;
        } else {
            // Shows the argument as typed, including any "=value" part. "-x" is reported as an
            // unknown option, "foo" as an unexpected argument.
            result.error = (arg.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + args[i];
            return result;
        }
    }
    return result;
}

// Written by hand, not built from the parser: a new option in Parse, or a change to the default
// sides, the size limits or kExitUsage, has to be repeated here.
std::string CommandLine::HelpText() {
    return "Usage: klondike [OPTIONS]\n"
           "\n"
           "Klondike solitaire. Without options it opens a phone-shaped window.\n"
           "\n"
           "Options:\n"
           "  -h, --help           show this help and exit\n"
           "      --version        show the version and exit\n"
           "      --headless       run with no window, driven by JSON commands on standard input\n"
           "                       (one per line, one JSON answer per line; see docs/driver.md)\n"
           "      --script FILE    with --headless: read the commands from FILE instead\n"
           "      --data-dir DIR   keep the player's data in DIR (default: $XDG_DATA_HOME/klondike,\n"
           "                       else ~/.local/share/klondike)\n"
           "      --server URL     play the leaderboards on that klondike-server (default: the\n"
           "                       setting ServerUrl; none: boards kept on this device)\n"
           "      --seed N         seed the random source with N for a reproducible run\n"
           "      --portrait       portrait window, 540x960 (the default)\n"
           "      --landscape      landscape window, 960x540\n"
           "      --size WxH       window (or headless surface) size in pixels, e.g. 1080x1920\n"
           "      --resources DIR  load art, sounds and deals from DIR instead of the program's own\n"
           "                       tree (../share/klondike from the program's folder when installed)\n"
           "      --log-level L    debug, info, warning (default), error or silent; the log goes\n"
           "                       to standard error\n"
           "      --editor         run as in the development editor: no analytics or attribution\n"
           "                       event is written (the once-per-device marks still are)\n"
           "\n"
           "In the window: the mouse is the finger, Escape is the back key, F11 turns the window\n"
           "between portrait and landscape, F2 opens the developer panel.\n"
           "Exit status: 0 on a normal end, 1 on a failure to start, 2 on a bad command line.\n";
}

}  // namespace app
