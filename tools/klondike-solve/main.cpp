// klondike-solve: tells whether a deal can be won, and how. Reads a deal file, a list of 52 card
// numbers, or a seed of our own shuffle; prints the verdict and the winning moves, or one JSON
// object per deal. Run with --help for the options.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "klondike-solve/DealFile.h"
#include "solver/DealShuffle.h"
#include "solver/Replay.h"
#include "solver/Solver.h"
#include "solver/WinMove.h"

namespace {

// Turns command-line options and deals into solver runs and prints the results. main fills one
// Options, then takes either the batch path, with a JSON line for each non-blank input line, or
// the single path, with one deal from a seed, a file or standard input. Both paths solve through
// SolveChecked, which replays a win before it is reported. ResultJson formats the outcome, or
// PrintText for a single deal without --json. Option and input errors go to standard error, and
// unreadable batch lines also leave a JSON line in the output.
constexpr const char* kHelp = R"(usage: klondike-solve [options] [DEAL]

DEAL is a deal file (a JSON record with "DeskCode", or a JSON array), or a plain list of 52
card numbers separated by spaces, commas or newlines. Without DEAL, or with "-", the deal is
read from standard input. Card n is rank n/4+1 (ace 1 .. king 13) of suit n%4 (clubs, hearts,
diamonds, spades); positions 0..27 deal the piles left to right, bottom to top; 28..51 are the
stock, 28 turned first.

  --seed N            solve the deal of our shuffle with seed N instead of reading one
  --draw 1|3          cards per stock turn (default 1)
  --passes N          passes through the stock allowed (N-1 recycles, N up to 256); default
                      unlimited
  --vegas             Vegas limits: draw 3 with 4 passes, draw 1 with 1
  --budget-states N   give up (undecided) after N distinct positions (default 25000000)
  --budget-seconds S  give up (undecided) after S seconds, up to 1000000 (default 10; 0 for none)
  --no-shorten        keep the search's first win as found (by default detours are left out)
  --json              print one JSON object: verdict, figures, solution texts and "WinMove"
  --batch             read one deal per line (JSON object, JSON array or numbers) from DEAL or
                      standard input and print one JSON result per line
  --help              this text

Exit status: 0 when every deal was read (whatever the verdict), 2 on bad input or options.
)";

// The recycles used are counted in a byte by the search, so at most 255 of them: 256 passes.
constexpr uint64_t kMaxPasses = 256;
// Far past any useful search, and well inside what the clock's deadline arithmetic can hold.
constexpr double kMaxSeconds = 1e6;

// Filled by main's option loop and read-only afterwards. json matters for a single deal only,
// since batch output is JSON either way.
struct Options {
    solver::SolveOptions solve;
    bool vegas = false;
    bool json = false;
    bool batch = false;
    // A flag of its own, because 0 is a valid seed and cannot mean "not given".
    bool haveSeed = false;
    uint64_t seed = 0;
    std::string input;
};

// ordered_json keeps insertion order, so the order of the assignments below is the key order in
// the output.
nlohmann::ordered_json ResultJson(const solver::DeskCode& deal, const solver::SolveResult& r,
                                  const Options& options) {
    nlohmann::ordered_json j;
    j["verdict"] = solver::VerdictName(r.verdict);
    if (!r.error.empty()) j["error"] = r.error;
    j["draw"] = options.solve.rules.draw;
    // maxRecycles is one less than the number of passes: --passes 3 is stored as 2 and printed as
    // 3 again. -1 stands for unlimited.
    j["passes"] = options.solve.rules.Unlimited() ? -1 : options.solve.rules.maxRecycles + 1;
    j["length"] = r.moves.size();
    j["states"] = r.states;
    // Cuts the time to whole microseconds, then shows it as milliseconds with up to three
    // decimals: 0.0123456 s gives 12345, then 12.345.
    j["ms"] = static_cast<double>(static_cast<long long>(r.seconds * 1e6)) / 1000.0;
    nlohmann::ordered_json code = nlohmann::ordered_json::array();
    for (uint8_t card : deal) code.push_back(static_cast<int>(card));
    j["DeskCode"] = code;
    // The solution keys exist for a win only, so a reader of the JSON has to look at the verdict
    // first.
    if (r.verdict == solver::Verdict::Solvable) {
        nlohmann::ordered_json texts = nlohmann::ordered_json::array();
        for (const auto& move : r.moves) texts.push_back(solver::DescribeMove(move));
        j["solution"] = texts;
        auto winMove =
            solver::WinMove::FromMoves(solver::Position::FromDeal(deal), options.solve.rules, r.moves);
        // Parsed back from the library writer's own text, so the shape of "WinMove" is defined in
        // one place. If the conversion gives nothing, the key is left out and "solution" still
        // stands.
        if (winMove) j["WinMove"] = nlohmann::ordered_json::parse(dealfile::WriteWinMove(*winMove));
    }
    return j;
}

// Replays a claimed win from the starting position under the same rules. If Verify reports a
// problem, the verdict turns to Invalid, which hides the solution in both output forms and makes a
// single run exit with 2. The moves stay in the result, so "length" can be above zero without a
// solution.
solver::SolveResult SolveChecked(const solver::DeskCode& deal, const Options& options) {
    solver::SolveResult r = solver::Solver::SolveDeal(deal, options.solve);
    if (r.verdict == solver::Verdict::Solvable) {
        if (auto problem = solver::Verify(solver::Position::FromDeal(deal), options.solve.rules, r.moves)) {
            r.verdict = solver::Verdict::Invalid;
            r.error = "internal error, the solution does not replay: " + *problem;
        }
    }
    return r;
}

void PrintText(const solver::SolveResult& r) {
    std::printf("verdict: %s\n", solver::VerdictName(r.verdict));
    if (!r.error.empty()) std::printf("error: %s\n", r.error.c_str());
    if (r.verdict == solver::Verdict::Solvable) {
        for (size_t i = 0; i < r.moves.size(); ++i)
            std::printf("%4zu. %s\n", i + 1, solver::DescribeMove(r.moves[i]).c_str());
        std::printf("length: %zu moves\n", r.moves.size());
    }
    // The cast matches %llu exactly; a 64-bit count may be a different integer type on some
    // platforms.
    std::printf("states: %llu\ntime: %.3f ms\n", static_cast<unsigned long long>(r.states),
                r.seconds * 1000.0);
}

// Returns the exit status, so main can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "klondike-solve: %s\n", message.c_str());
    return 2;
}

// An empty result means success and a string is the problem, the reverse of dealfile::ReadFile.
// text is set only on success.
std::optional<std::string> ReadInput(const std::string& path, std::string& text) {
    if (path.empty() || path == "-") {
        std::ostringstream all;
        all << std::cin.rdbuf();
        text = all.str();
        return std::nullopt;
    }
    std::error_code error;
    // The error_code overload does not throw. A missing path counts as "not a directory" and falls
    // through to the read below, which reports it.
    if (std::filesystem::is_directory(path, error)) return path + " is a directory, not a deal file";
    auto contents = dealfile::ReadFile(path);
    if (!contents) return "cannot read " + path;
    text = *contents;
    return std::nullopt;
}

// A whole number of 0 to 2^64 - 1 in plain digits: no sign, no spaces, nothing past 64 bits (which
// strtoull would turn into its largest value).
bool ParseCount(const char* text, uint64_t& out) {
    // Null comes from an option that is the last argument. The empty string needs its own test, as
    // strtoull would turn it into 0 without an error.
    if (!text || !*text) return false;
    for (const char* c = text; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    // strtoull sets errno on overflow but never clears it, so an older error would otherwise
    // reject a good number.
    errno = 0;
    out = std::strtoull(text, nullptr, 10);
    return errno == 0;
}

// A JSON line that holds whatever bytes the input had: those that are not UTF-8 are replaced.
std::string DumpLine(const nlohmann::ordered_json& j) {
    // -1 keeps the object on one line. The default error handler throws on bytes that are not
    // UTF-8, which would end a batch at one bad line.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.solve.maxSeconds = 10.0;
    options.solve.shorten = true;
    // -1 means --passes was not given; the value is applied after the loop.
    long passes = -1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Steps i past the value it returns, so call it once per option. A following option is
        // taken as the value too: "--seed --json" hands "--json" to ParseCount, which refuses it.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        uint64_t number = 0;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg == "--draw") {
            const char* v = value();
            if (!v || (std::string(v) != "1" && std::string(v) != "3")) return Fail("--draw takes 1 or 3");
            options.solve.rules.draw = std::atoi(v);
        } else if (arg == "--passes") {
            if (!ParseCount(value(), number) || number == 0 || number > kMaxPasses)
                return Fail("--passes takes a number from 1 to " + std::to_string(kMaxPasses) +
                            " (leave it out for unlimited passes)");
            passes = static_cast<long>(number);
        } else if (arg == "--vegas") {
            options.vegas = true;
        } else if (arg == "--budget-states") {
            if (!ParseCount(value(), number) || number == 0)
                return Fail("--budget-states takes a whole number from 1 to 18446744073709551615");
            options.solve.maxStates = number;
        } else if (arg == "--budget-seconds") {
            const char* v = value();
            char* end = nullptr;
            double seconds = v ? std::strtod(v, &end) : -1;
            // v is tested first because end stays null when there is no value. strtod accepts
            // "inf" and "nan", hence isfinite, and for "10s" it leaves end at the "s".
            if (!v || !*v || *end != '\0' || !std::isfinite(seconds) || seconds < 0 || seconds > kMaxSeconds)
                return Fail("--budget-seconds takes a number of seconds from 0 to 1000000");
            options.solve.maxSeconds = seconds;
        } else if (arg == "--seed") {
            if (!ParseCount(value(), number))
                return Fail("--seed takes a whole number from 0 to 18446744073709551615");
            options.haveSeed = true;
            options.seed = number;
        } else if (arg == "--no-shorten") {
            options.solve.shorten = false;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--batch") {
            options.batch = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not get here: the size test passes it on as the input name, where it
            // means standard input.
            return Fail("unknown option " + arg + " (see --help)");
        } else if (options.input.empty()) {
            options.input = arg;
        } else {
            return Fail("only one deal file can be given");
        }
    }
    // Applied after the loop so the order of options does not matter. Vegas replaces the whole
    // rule set using the final draw count, then an explicit --passes overrides its recycles:
    // --vegas --passes 2 --draw 3 ends with draw 3 and one recycle.
    if (options.vegas) options.solve.rules = solver::Rules::Vegas(options.solve.rules.draw);
    if (passes > 0) options.solve.rules.maxRecycles = static_cast<int>(passes - 1);

    if (options.batch) {
        std::string text;
        if (auto problem = ReadInput(options.input, text)) return Fail(*problem);
        std::istringstream lines(text);
        std::string line;
        int lineNumber = 0, bad = 0;
        while (std::getline(lines, line)) {
            ++lineNumber;
            // Blank lines are skipped after being counted, so reported numbers match the input.
            // "\r" covers lines with Windows endings.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            dealfile::DealRecord record;
            if (auto problem = dealfile::ParseDeal(line, record)) {
                // A bad line still gets its JSON line in the output, in its place among the
                // results, and the batch goes on.
                ++bad;
                nlohmann::ordered_json j;
                j["line"] = lineNumber;
                j["error"] = *problem;
                std::printf("%s\n", DumpLine(j).c_str());
                std::fprintf(stderr, "klondike-solve: line %d: %s\n", lineNumber, problem->c_str());
                continue;
            }
            std::printf("%s\n",
                        DumpLine(ResultJson(record.deskCode, SolveChecked(record.deskCode, options), options))
                            .c_str());
            // Piped output is normally block-buffered; the flush hands over each result as soon as
            // it is solved.
            std::fflush(stdout);
        }
        return bad == 0 ? 0 : 2;
    }

    solver::DeskCode deal{};
    if (options.haveSeed) {
        if (!options.input.empty()) return Fail("give either --seed or a deal, not both");
        deal = solver::DealShuffle::Deal(options.seed);
    } else {
        std::string text;
        if (auto problem = ReadInput(options.input, text)) return Fail(*problem);
        dealfile::DealRecord record;
        if (auto problem = dealfile::ParseDeal(text, record))
            return Fail((options.input.empty() ? std::string("standard input") : options.input) + ": " +
                        *problem);
        deal = record.deskCode;
    }
    solver::SolveResult r = SolveChecked(deal, options);
    if (options.json)
        std::printf("%s\n", ResultJson(deal, r, options).dump().c_str());
    else
        PrintText(r);
    // Only Invalid gives 2. Other verdicts, a lost or undecided deal included, exit with 0, so
    // scripts must read the verdict.
    return r.verdict == solver::Verdict::Invalid ? 2 : 0;
}
