// The command line: every option parses into the options record, and every kind of mistake is
// refused with a message that names the option.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommandLine.h"

using app::CommandLine;

// Each value is the separate argument after its name, so an option that takes too few or too many
// arguments also upsets the ones after it.
TEST(CommandLineTest, ParsesEveryOption) {
    auto r = CommandLine::Parse({"--headless", "--script", "s.txt", "--data-dir", "/tmp/d", "--seed", "42",
                                 "--landscape", "--size", "1080x1920", "--resources", "/r", "--log-level",
                                 "debug", "--server", "http://127.0.0.1:8080"});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    // The seed is optional and reading an empty optional is undefined, so the test stops here if
    // none was parsed.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.orientation, CommandLine::Orientation::Landscape);
    // An explicit --size beats --landscape: the record keeps Landscape, yet the size stays 1080 by
    // 1920 and is not turned round.
    EXPECT_EQ(o.ResolvedWidth(), 1080);
    EXPECT_EQ(o.ResolvedHeight(), 1920);
    EXPECT_EQ(o.resourcesDir, "/r");
    EXPECT_EQ(o.logLevel, engine::LogLevel::Debug);
    EXPECT_EQ(o.serverUrl, "http://127.0.0.1:8080");
}

TEST(CommandLineTest, EqualsFormAndDefaults) {
    auto r = CommandLine::Parse({"--seed=7", "--data-dir=/x"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(*r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "/x");
    EXPECT_FALSE(r.options.headless);
    // Without --size the orientation picks the phone shape.
    EXPECT_EQ(r.options.ResolvedWidth(), 540);
    EXPECT_EQ(r.options.ResolvedHeight(), 960);
    auto land = CommandLine::Parse({"--landscape"});
    EXPECT_EQ(land.options.ResolvedWidth(), 960);
    EXPECT_EQ(land.options.ResolvedHeight(), 540);
}

TEST(CommandLineTest, RefusesMistakes) {
    struct Case {
        std::vector<std::string> args;
        // The text the error must contain; a stray word has no option to name, so the word itself
        // is looked for.
        std::string mentions;
    };
    // "12abc" must be refused whole, not read as 12. "10x10" has the right form, so its numbers
    // are what is refused, while "540" and "540x" lack a height. --headless takes no value, and a
    // server address needs its http scheme.
    const Case cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"stray"}, "stray"},
        {{"--seed"}, "--seed"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--size", "540"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--size", "540x"}, "--size"},
        {{"--log-level", "loud"}, "--log-level"},
        {{"--script"}, "--script"},
        {{"--data-dir="}, "--data-dir"},
        {{"--headless=yes"}, "--headless"},
        {{"--server"}, "--server"},
        {{"--server", "127.0.0.1:8080"}, "--server"},
        {{"--server", "ftp://host"}, "--server"},
    };
    for (const auto& c : cases) {
        auto r = CommandLine::Parse(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

TEST(CommandLineTest, HelpListsEveryOption) {
    const std::string help = CommandLine::HelpText();
    // The list is kept by hand, so a new option is checked here once its name is added.
    for (const char* option :
         {"--help", "--version", "--headless", "--script", "--data-dir", "--seed", "--landscape",
          "--portrait", "--size", "--resources", "--log-level", "--server", "--editor"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

// The README quotes --help; the two drift apart silently unless checked.
TEST(CommandLineTest, ReadmeQuotesTheHelpText) {
    std::ifstream in(std::string(KLONDIKE_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::stringstream readme;
    readme << in.rdbuf();
    // The help text must stand in the README as one run, spaces and line breaks included.
    EXPECT_NE(readme.str().find(CommandLine::HelpText()), std::string::npos)
        << "README.md's command-line block differs from klondike --help";
}
