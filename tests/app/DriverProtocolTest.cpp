// The driver's line protocol and command registry, in process with a counting frame hook in place
// of the game: answers, failures for every kind of bad input, id echo, and exact time stepping.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverState.h"
#include "app/HeadlessDriver.h"

using app::DriverCommands;
using app::HeadlessDriver;
using nlohmann::json;

namespace {

class DriverProtocolTest : public ::testing::Test {
protected:
    DriverProtocolTest()
        : driver_(HeadlessDriver::Hooks{[this] { ++steps_; }, nullptr, nullptr, 1.0 / 60.0}) {}

    json Answer(const std::string& line) {
        auto a = driver_.HandleLine(line);
        EXPECT_TRUE(a.has_value()) << line;
        return a.value_or(json());
    }

    // Runs the driver's line loop on in; the answers, one per output line.
    std::vector<json> RunAll(std::istream& in) {
        std::ostringstream out;
        EXPECT_EQ(driver_.Run(in, out), 0);
        std::istringstream lines(out.str());
        std::vector<json> answers;
        for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
        return answers;
    }

    int steps_ = 0;
    HeadlessDriver driver_;
};

TEST_F(DriverProtocolTest, BadInputIsAnsweredAndTheDriverGoesOn) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    const Case cases[] = {
        {"{\"cmd\":", "malformed"},
        {"not json at all", "malformed"},
        {"[1,2]", "object"},
        {"42", "object"},
        {"{\"seconds\":1}", "cmd"},
        {"{\"cmd\":5}", "cmd"},
        {"{\"cmd\":\"nosuchcommand\"}", "nosuchcommand"},
        {"{\"cmd\":\"wait\"}", "seconds"},
        {"{\"cmd\":\"wait\",\"seconds\":\"two\"}", "seconds"},
        {"{\"cmd\":\"wait\",\"seconds\":-1}", "seconds"},
        {"{\"cmd\":\"wait\",\"seconds\":1e12}", "seconds"},
        {"{\"cmd\":\"resize\",\"width\":5,\"height\":5}", "width"},
        {"{\"cmd\":\"pointer\",\"type\":\"hover\",\"x\":1,\"y\":1}", "type"},
        {"{\"cmd\":\"key\",\"key\":\"hyper\"}", "hyper"},
        {"{\"cmd\":\"until\",\"state\":\"Flying\"}", "Flying"},
        {"{\"cmd\":\"setprefs\",\"values\":[1]}", "values"},
    };
    for (const auto& c : cases) {
        json a = Answer(c.line);
        EXPECT_EQ(a["ok"], false) << c.line;
        ASSERT_TRUE(a["error"].is_string()) << c.line;
        EXPECT_NE(a["error"].get<std::string>().find(c.mentions), std::string::npos) << a.dump();
    }
    EXPECT_EQ(steps_, 0);
    EXPECT_EQ(Answer("{\"cmd\":\"wait\",\"seconds\":0.5}")["ok"], true);
}

TEST_F(DriverProtocolTest, WaitStepsWholeFramesOfTheFixedStep) {
    struct Case {
        double seconds;
        int frames;
    };
    const Case cases[] = {{0.5, 30}, {1.0, 60}, {0.0, 0}, {1.0 / 60.0, 1}, {0.01, 1}, {2.5, 150}};
    for (const auto& c : cases) {
        const int before = steps_;
        json a = Answer(json{{"cmd", "wait"}, {"seconds", c.seconds}}.dump());
        EXPECT_EQ(a["ok"], true);
        EXPECT_EQ(steps_ - before, c.frames) << c.seconds;
    }
    EXPECT_NEAR(Answer("{\"cmd\":\"wait\",\"seconds\":0}")["time"].get<double>(), 4.0 + 1.0 / 30.0, 1e-9);
}

TEST_F(DriverProtocolTest, HandlerAnswersAreCompletedAndFailuresContained) {
    DriverCommands::Register("test_plain", [](const json&) { return json{{"value", 3}}; });
    DriverCommands::Register("test_refuse", [](const json& cmd) -> json {
        app::DriverArgs::String(cmd, "name");
        return {};
    });
    DriverCommands::Register("test_throws", [](const json&) -> json { throw std::out_of_range("boom"); });
    DriverCommands::Register("test_json_type", [](const json& cmd) -> json {
        return {{"n", cmd.at("x").get<int>()}};
    });

    json plain = Answer("{\"cmd\":\"test_plain\",\"id\":17}");
    EXPECT_EQ(plain["ok"], true);
    EXPECT_EQ(plain["value"], 3);
    EXPECT_EQ(plain["id"], 17);

    json refused = Answer("{\"cmd\":\"test_refuse\",\"id\":\"a\"}");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_EQ(refused["error"], "missing field 'name' (a string)");
    EXPECT_EQ(refused["id"], "a");

    EXPECT_EQ(Answer("{\"cmd\":\"test_throws\"}")["ok"], false);
    EXPECT_EQ(Answer("{\"cmd\":\"test_json_type\",\"x\":\"q\"}")["ok"], false);
    EXPECT_EQ(Answer("{\"cmd\":\"test_json_type\"}")["ok"], false);
    for (const char* name : {"test_plain", "test_refuse", "test_throws", "test_json_type"})
        DriverCommands::Unregister(name);
}

TEST_F(DriverProtocolTest, RunAnswersOneLinePerCommandUntilQuit) {
    std::istringstream in(
        "# a comment line\n"
        "\n"
        "{\"cmd\":\"wait\",\"seconds\":1}\r\n"
        "garbage\n"
        "{\"cmd\":\"quit\"}\n"
        "{\"cmd\":\"wait\",\"seconds\":1}\n");
    const std::vector<json> answers = RunAll(in);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[1]["ok"], false);
    EXPECT_EQ(answers[2]["ok"], true);
    EXPECT_EQ(steps_, 60);  // nothing after quit ran
}

// Each number is checked as a number in its field's range before it is converted: a cast of
// 1e10 to int or of 1e300 to float is undefined, and a cut to int turns 2^32 into 0.
TEST_F(DriverProtocolTest, NumbersAreCheckedInRangeBeforeTheyAreConverted) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"cmd":"step","frames":1e10})", "frames"},
        {R"({"cmd":"step","frames":4294967296})", "frames"},
        {R"({"cmd":"step","frames":2.5})", "whole number"},
        {R"({"cmd":"step","frames":-1})", "frames"},
        {R"({"cmd":"step","frames":"3"})", "frames"},
        {R"({"cmd":"resize","width":1e10,"height":500})", "width"},
        {R"({"cmd":"resize","width":500.5,"height":500})", "width"},
        {R"({"cmd":"pointer","type":"down","x":1e300,"y":1})", "'x'"},
        {R"({"cmd":"tap","x":1,"y":-1e300})", "'y'"},
        // Key names are parsed without exceptions: no "key failed: stoi".
        {R"({"cmd":"key","key":"f99999999999999999999"})", "unknown key"},
        {R"({"cmd":"key","key":"f0"})", "unknown key"},
        {R"({"cmd":"key","key":"f13"})", "unknown key"},
        // A float is stored as a float: 1e300 would become infinity and read back as null.
        {R"({"cmd":"setprefs","values":{"Volume":1e300}})", "does not fit a float"},
        {R"({"cmd":"setprefs","values":{"Volume":-1e39}})", "does not fit a float"},
        {R"({"cmd":"setprefs","values":{"n":4294967296}})", "32-bit"},
        // The C file calls would write to the name before the NUL.
        {"{\"cmd\":\"screenshot\",\"path\":\"/tmp/shot\\u0000.png\"}", "NUL"},
    };
    for (const auto& c : cases) {
        json a = Answer(c.line);
        EXPECT_EQ(a["ok"], false) << c.line;
        ASSERT_TRUE(a["error"].is_string()) << c.line;
        EXPECT_NE(a["error"].get<std::string>().find(c.mentions), std::string::npos)
            << c.line << " -> " << a.dump();
    }
    EXPECT_EQ(steps_, 0);
    // Whole numbers written as floats are still whole numbers.
    EXPECT_EQ(Answer(R"({"cmd":"step","frames":3.0})")["ok"], true);
    EXPECT_EQ(steps_, 3);
}

// A line nested 50,000 levels deep used to overflow the stack when its "id" was copied into the
// answer and again when the answer was written; a 100 MB line was read whole into memory.
TEST_F(DriverProtocolTest, DeepOrLongLinesAreRefusedAndTheDriverGoesOn) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const int limit = DriverCommands::kMaxDepth;
    // The command object itself is one level.
    json deepest = Answer("{\"cmd\":\"wait\",\"seconds\":0,\"id\":" + nested(limit - 1) + "}");
    EXPECT_EQ(deepest["ok"], true) << deepest.dump().substr(0, 200);
    for (const int depth : {limit, 50000}) {
        json a = Answer("{\"cmd\":\"wait\",\"seconds\":0,\"id\":" + nested(depth) + "}");
        EXPECT_EQ(a["ok"], false);
        EXPECT_NE(a.value("error", "").find("deeper than"), std::string::npos) << a.dump().substr(0, 200);
        EXPECT_FALSE(a.contains("id"));
    }
    // Brackets inside strings are text, not nesting.
    EXPECT_EQ(Answer("{\"cmd\":\"wait\",\"seconds\":0,\"id\":\"" + nested(1000) + "\\\"[\"}")["ok"], true);

    std::istringstream in("{\"cmd\":\"wait\",\"seconds\":0,\"id\":\"" +
                          std::string(HeadlessDriver::kMaxLineBytes + 10, 'x') + "\"}\n" +
                          "{\"cmd\":\"wait\",\"seconds\":0.5}\n");
    const std::vector<json> answers = RunAll(in);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["ok"], false);
    EXPECT_NE(answers[0]["error"].get<std::string>().find("line too long"), std::string::npos);
    EXPECT_EQ(answers[1]["ok"], true);
    EXPECT_EQ(steps_, 30);
}

TEST_F(DriverProtocolTest, UntilStopsAtTheConditionOrTheTimeout) {
    EXPECT_TRUE(driver_.AdvanceUntil([this] { return steps_ >= 10; }, 5));
    EXPECT_EQ(steps_, 10);
    EXPECT_TRUE(driver_.AdvanceUntil([] { return true; }, 5));  // already true: no frame
    EXPECT_EQ(steps_, 10);
    EXPECT_FALSE(driver_.AdvanceUntil([] { return false; }, 0.5));
    EXPECT_EQ(steps_, 40);
}

TEST(DriverStateTest, ProvidersFillTheirFieldsAndFailuresAreLeftOut) {
    app::DriverState::AddProvider("test_field", [] { return json{{"a", 1}}; });
    app::DriverState::AddProvider("test_none", [] { return json(); });
    app::DriverState::AddProvider("test_bad", []() -> json { throw std::runtime_error("x"); });
    json answer{{"ok", true}};
    app::DriverState::Fill(answer);
    EXPECT_EQ(answer["test_field"]["a"], 1);
    EXPECT_FALSE(answer.contains("test_none"));
    EXPECT_FALSE(answer.contains("test_bad"));
    for (const char* name : {"test_field", "test_none", "test_bad"}) app::DriverState::RemoveProvider(name);
}

}  // namespace

// The driver is a public interface: every command and state field this build registers must be
// on its documentation page, so none is added without saying what it does.
TEST(DriverDocsTest, EveryCommandAndStateFieldIsDocumented) {
    std::ifstream in(std::string(KLONDIKE_SOURCE_DIR) + "/docs/driver.md");
    ASSERT_TRUE(in) << "docs/driver.md not found";
    std::stringstream page;
    page << in.rdbuf();
    const std::string doc = page.str();
    for (const auto& name : DriverCommands::Names()) {
        if (name.rfind("test_", 0) == 0) continue;
        EXPECT_NE(doc.find("{\"cmd\":\"" + name + "\""), std::string::npos)
            << "command '" << name << "' is not in docs/driver.md";
    }
    for (const auto& name : app::DriverState::Names()) {
        if (name.rfind("test_", 0) == 0) continue;
        EXPECT_NE(doc.find("| `" + name + "` |"), std::string::npos)
            << "state field '" << name << "' is not in docs/driver.md's table of state fields";
    }
}

// A feature's command replaces the basic version whichever registration runs first.
TEST(DriverCommandsTest, FeatureCommandWinsOverTheDefaultInEitherOrder) {
    for (bool defaultFirst : {true, false}) {
        auto basic = [](const json&) { return json{{"by", "default"}}; };
        auto feature = [](const json&) { return json{{"by", "feature"}}; };
        if (defaultFirst) {
            DriverCommands::RegisterDefault("test_layered", basic);
            DriverCommands::Register("test_layered", feature);
        } else {
            DriverCommands::Register("test_layered", feature);
            DriverCommands::RegisterDefault("test_layered", basic);
        }
        EXPECT_EQ(DriverCommands::Dispatch(json{{"cmd", "test_layered"}})["by"], "feature") << defaultFirst;
        DriverCommands::Unregister("test_layered");
    }
}
