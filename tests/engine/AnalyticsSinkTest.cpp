// Local analytics and crash-log sinks: JSON lines in order with typed parameters, events kept for
// the driver, and a sink that cannot write still keeps them in memory.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/AnalyticsSink.h"
#include "engine/CrashLogFile.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/ScratchDir.h"

namespace engine {
namespace {

// Logs events and crash lines into a scratch directory, then reads the files back and compares
// them with what was logged. The sinks live in inner scopes because their destruction completes
// the writing, so a file is read in full only after the scope ends or after TakeEvents has pushed
// the pending events out. Tests that check timestamps pin the clock first and release it
// afterwards, since the override outlives the sink. Splitting the text into lines here lets a
// count of lines stand for a count of events.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsSinkTest, EventsAreAppendedAsJsonLinesWithParametersInOrder) {
    ScratchDir dir;
    DateTime::SetNowOverride(DateTime::Make(2026, 12, 23, 9, 15, 0));
    {
        AnalyticsSink sink;
        ASSERT_TRUE(sink.Open(dir.path()));
        sink.Log("game_start");
        // The parameters are not in alphabetical order, so the exact text compared below also
        // fixes that they keep the order given.
        sink.Log("deal_end", {{"zmode", std::string("Vegas")}, {"score", int64_t{-52}}, {"rate", 0.5}});
    }
    {
        AnalyticsSink sink;  // a later run appends
        ASSERT_TRUE(sink.Open(dir.path()));
        // The newline inside the value must be written escaped; a raw one would split the record
        // and make the line count four instead of three.
        sink.Log("level_up", {{"level", int64_t{3}}, {"text", std::string("Xin chào \"ok\"\n")}});
    }
    DateTime::SetNowOverride(std::nullopt);

    const std::vector<std::string> lines = Lines(dir.Read(AnalyticsSink::kFileName));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"time":"2026-12-23 09:15:00","name":"game_start","params":{}})");
    EXPECT_EQ(
        lines[1],
        R"({"time":"2026-12-23 09:15:00","name":"deal_end","params":{"zmode":"Vegas","score":-52,"rate":0.5}})");
    // This line is parsed rather than compared as text, so the test fixes the value that comes
    // back and not how its characters were escaped.
    const std::optional<Json> third = ParseJson(lines[2]);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ((*third)["params"]["text"], "Xin chào \"ok\"\n");
}

TEST(AnalyticsSinkTest, TakeEventsHandsOverEachEventOnce) {
    AnalyticsSink sink;  // never opened: memory only
    sink.Log("a");
    sink.Log(AnalyticsEvent{"b", {{"n", int64_t{1}}}});
    const std::vector<AnalyticsEvent> events = sink.TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "a");
    EXPECT_EQ(events[1], (AnalyticsEvent{"b", {{"n", int64_t{1}}}}));
    EXPECT_TRUE(sink.TakeEvents().empty());
}

TEST(AnalyticsSinkTest, AnUnwritableDirectoryKeepsEventsInMemory) {
    ScratchDir dir;
    AnalyticsSink sink;
    // Open does not create the missing parent directories; it returns false, and logging may go on
    // regardless.
    EXPECT_FALSE(sink.Open(dir.path() / "missing" / "deeper"));
    sink.Log("still_counted");
    EXPECT_EQ(sink.TakeEvents().size(), 1u);
}

TEST(AnalyticsSinkTest, TheWriterThreadAppendsEveryEventWholeAndInOrderByTheClose) {
    ScratchDir dir;
    constexpr int kEvents = 3000;  // several of the writer's batches
    {
        AnalyticsSink sink;
        AnalyticsSink attribution;  // a second sink of the same kind, its own file
        ASSERT_TRUE(sink.Open(dir.path()));
        ASSERT_TRUE(attribution.Open(dir.path(), AnalyticsSink::kAttributionFileName));
        for (int i = 0; i < kEvents; ++i) {
            sink.Log("tick", {{"i", int64_t{i}}});
            attribution.Log("tick");
        }
        // The driver's take writes first: what it hands out is on disk.
        EXPECT_EQ(sink.TakeEvents().size(), static_cast<size_t>(kEvents));
        // Read while the sink is still open, so these 3000 lines owe nothing to the close.
        EXPECT_EQ(Lines(dir.Read(AnalyticsSink::kFileName)).size(), static_cast<size_t>(kEvents));
        sink.Log("last");
    }
    const std::vector<std::string> lines = Lines(dir.Read(AnalyticsSink::kFileName));
    ASSERT_EQ(lines.size(), static_cast<size_t>(kEvents + 1));
    for (int i = 0; i < kEvents; ++i) {
        const std::optional<Json> line = ParseJson(lines[static_cast<size_t>(i)]);
        ASSERT_TRUE(line.has_value()) << lines[static_cast<size_t>(i)];
        ASSERT_EQ((*line)["params"]["i"], i);
    }
    EXPECT_EQ(ParseJson(lines.back()).value()["name"], "last");
    // This sink's events were never taken, so closing alone wrote all 3000, and none of them
    // strayed into the other file.
    EXPECT_EQ(Lines(dir.Read(AnalyticsSink::kAttributionFileName)).size(), static_cast<size_t>(kEvents));
}

TEST(CrashLogFileTest, LinesAndExceptionsBecomeOneTimestampedLineEach) {
    ScratchDir dir;
    DateTime::SetNowOverride(DateTime::Make(2026, 1, 2, 3, 4, 5));
    {
        CrashLogFile log(dir.path());
        ICrashLog& crash = log;
        crash.LogLine("loading deal failed");
        // The line break in the message becomes a space in the file, which keeps one entry to one
        // line, and the entry gains an "exception: " prefix.
        crash.RecordException("bad json\nat line 2");
        EXPECT_EQ(log.TakeLines().size(), 2u);
    }
    DateTime::SetNowOverride(std::nullopt);
    EXPECT_EQ(dir.Read(CrashLogFile::kFileName),
              "2026-01-02 03:04:05 loading deal failed\n2026-01-02 03:04:05 exception: bad json at line 2\n");
}

}  // namespace
}  // namespace engine
