// The driver's line loop and frame stepping.
#include "app/HeadlessDriver.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "app/DriverCommands.h"
#include "engine/Log.h"

namespace app {
namespace {
// Input lines become commands and commands become frames: Run reads a line, HandleLine filters it
// and passes it to DriverCommands, and a handler reaches back through Current() to step the game.
// AdvanceSeconds and AdvanceUntil both go through StepFrames, so frames_ counts their steps too
// and a quit is noticed between frames. Current() hands out the plain pointer kept here, which the
// constructor sets and the destructor clears.
HeadlessDriver* g_current = nullptr;

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}
}  // namespace

HeadlessDriver::HeadlessDriver(Hooks hooks) : hooks_(std::move(hooks)) {
    // Negated so that NaN falls back as well as zero and negative steps; the advance methods
    // divide by this value.
    if (!(hooks_.frameSeconds > 0)) hooks_.frameSeconds = 1.0 / 60.0;
    g_current = this;
}

HeadlessDriver::~HeadlessDriver() {
    // A driver built later may have taken over as the current one, and its pointer must stay.
    if (g_current == this) g_current = nullptr;
}

HeadlessDriver* HeadlessDriver::Current() {
    return g_current;
}

std::string HeadlessDriver::Serialise(const nlohmann::json& answer) {
    // Log lines and names may carry bytes that are not UTF-8; replace them rather than fail.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool HeadlessDriver::ReadLine(std::istream& in, std::string& line, size_t maxBytes, bool& tooLong) {
    line.clear();
    tooLong = false;
    // Reading the buffer directly bypasses the stream's own state, so the end has to be recorded
    // by hand below for the next call to see it.
    std::streambuf* buffer = in.rdbuf();
    if (!in.good() || buffer == nullptr) return false;
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline still counts: "abc" at the end returns true, and the
            // next call returns false.
            return any;
        }
        any = true;
        if (c == '\n') return true;
        if (line.size() < maxBytes) {
            line.push_back(static_cast<char>(c));
        } else {
            // Reading goes on to the newline so the next call starts on a fresh line. With
            // maxBytes 4, "abcd" fits, while "abcde" leaves "abcd" and sets the flag.
            tooLong = true;
        }
    }
}

nlohmann::json HeadlessDriver::TooLongAnswer() {
    return DriverCommands::Failure("line too long: a command line may hold at most " +
                                   std::to_string(kMaxLineBytes) + " bytes");
}

std::optional<nlohmann::json> HeadlessDriver::HandleLine(const std::string& line) {
    if (line.size() > kMaxLineBytes) return TooLongAnswer();
    const std::string text = Trim(line);
    if (text.empty() || text[0] == '#' || text.rfind("//", 0) == 0) return std::nullopt;
    return DriverCommands::DispatchLine(text);
}

int HeadlessDriver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    bool tooLong = false;
    while (!QuitRequested() && ReadLine(in, line, kMaxLineBytes, tooLong)) {
        // A cut line is answered with the error and never dispatched, since its kept part could
        // parse as something else.
        auto answer = tooLong ? std::optional<nlohmann::json>(TooLongAnswer()) : HandleLine(line);
        if (!answer) continue;
        out << Serialise(*answer) << '\n';
        // A program that waits for each answer before sending its next command would stall on a
        // buffered one.
        out.flush();
    }
    return exitCode_;
}

void HeadlessDriver::StepFrames(int64_t frames) {
    for (int64_t i = 0; i < frames && !QuitRequested(); ++i) {
        if (hooks_.step) hooks_.step();
        ++frames_;
    }
}

int64_t HeadlessDriver::AdvanceSeconds(double seconds) {
    if (!(seconds > 0)) return 0;
    // The small allowance keeps 0.5 s at 30 frames despite the step's rounding.
    const auto frames = static_cast<int64_t>(std::ceil(seconds / hooks_.frameSeconds - 1e-6));
    const int64_t before = frames_;
    StepFrames(frames);
    // Counted rather than assumed, as a quit can end the stepping early.
    return frames_ - before;
}

bool HeadlessDriver::AdvanceUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const auto limit =
        static_cast<int64_t>(std::ceil(std::max(0.0, timeoutSeconds) / hooks_.frameSeconds - 1e-6));
    for (int64_t i = 0;; ++i) {
        // Tested before the limit, so success on the last frame counts: a limit of 3 gives up to
        // four tests and three frames. A zero or negative timeout still tests once.
        if (done()) return true;
        if (i >= limit || QuitRequested()) return false;
        StepFrames(1);
    }
}

double HeadlessDriver::Time() const {
    if (hooks_.time) return hooks_.time();
    return static_cast<double>(frames_) * hooks_.frameSeconds;
}

void HeadlessDriver::RequestQuit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

bool HeadlessDriver::QuitRequested() const {
    return quit_ || (hooks_.quitting && hooks_.quitting());
}

}  // namespace app
