// The headless driver: reads one JSON command per line (standard input or a script file),
// answers each with one JSON line on the output, and advances the game only when a command asks
// for it, on the fixed frame step. Log lines never go to the output (they go to standard error).
// The commands themselves live in the DriverCommands registry; the driver gives them its frame
// stepping through Current().
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace app {

class HeadlessDriver {
public:
    struct Hooks {
        std::function<void()> step;        // runs one whole frame of the game
        std::function<double()> time;      // game time in seconds
        std::function<bool()> quitting;    // the game asked to quit (optional)
        double frameSeconds = 1.0 / 60.0;  // the fixed step the clock advances per frame
    };

    // The longest a single wait, until or step may run, so a typo cannot hang a script.
    static constexpr double kMaxAdvanceSeconds = 3600.0;
    // The longest input line read; the rest of a longer line is skipped unread into memory and
    // the line answered with an error. The largest real command (a deal) is about 300 bytes.
    static constexpr size_t kMaxLineBytes = 1 << 20;

    explicit HeadlessDriver(Hooks hooks);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // The driver that is running, for command handlers; nullptr when there is none.
    static HeadlessDriver* Current();

    // Answers every command of in on out until the input ends or a command quits.
    // Returns the exit status.
    int Run(std::istream& in, std::ostream& out);
    // The answer to one input line; nullopt for blank lines and comment lines ("#" or "//").
    std::optional<nlohmann::json> HandleLine(const std::string& line);
    // Reads one line of at most maxBytes into line (without the newline); the rest of a longer
    // line is consumed and dropped, and tooLong set. False at the end of the input.
    static bool ReadLine(std::istream& in, std::string& line, size_t maxBytes, bool& tooLong);
    static nlohmann::json TooLongAnswer();
    static std::string Serialise(const nlohmann::json& answer);

    void StepFrames(int64_t frames);
    // Steps whole frames until at least seconds of game time have passed (a multiple of the
    // step advances by exactly that much); returns the frames run.
    int64_t AdvanceSeconds(double seconds);
    // Steps frames until done() is true (checked before each frame) or timeoutSeconds passed.
    bool AdvanceUntil(const std::function<bool()>& done, double timeoutSeconds);

    double Time() const;
    int64_t Frame() const { return frames_; }
    double FrameSeconds() const { return hooks_.frameSeconds; }

    void RequestQuit(int exitCode = 0);
    bool QuitRequested() const;

private:
    Hooks hooks_;
    int64_t frames_ = 0;
    bool quit_ = false;
    int exitCode_ = 0;
};

}  // namespace app
