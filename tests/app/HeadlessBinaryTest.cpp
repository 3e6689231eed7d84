// The klondike executable itself, run as a user runs it: `klondike --headless` answering a
// script, the command line's exit statuses, help on standard output and nothing but answers on
// standard output in a driver run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/PngCheck.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kBinary = fs::path(KLONDIKE_BINARY_DIR) / "klondike";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class HeadlessBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kBinary)) << "build the klondike target first: " << kBinary;
        dir_ = fs::temp_directory_path() /
               ("klondike-binary-" + std::to_string(::getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the binary with args (and the script when given); returns the exit status.
    int Exec(const std::string& args, const std::string& script = "") {
        std::string command =
            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + kBinary.string() + "' " + args;
        if (!script.empty()) {
            std::ofstream(dir_ / "script.jsonl") << script;
            command += " --script '" + (dir_ / "script.jsonl").string() + "'";
        }
        command += " > '" + (dir_ / "out").string() + "' 2> '" + (dir_ / "err").string() + "' < /dev/null";
        const int raw = std::system(command.c_str());
        out_ = ReadFile(dir_ / "out");
        err_ = ReadFile(dir_ / "err");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::vector<json> Answers() const {
        std::vector<json> answers;
        std::istringstream lines(out_);
        for (std::string line; std::getline(lines, line);) {
            json parsed = json::parse(line, nullptr, false);
            EXPECT_FALSE(parsed.is_discarded())
                << "standard output holds a line that is not an answer: " << line;
            answers.push_back(parsed);
        }
        return answers;
    }

    std::string Headless() const {
        return "--headless --data-dir '" + (dir_ / "data").string() + "' --seed 3";
    }

    fs::path dir_;
    std::string out_, err_;
};

TEST_F(HeadlessBinaryTest, ReachesTheTableAndAnswersEveryLine) {
    const std::string png = (dir_ / "shots" / "table.png").string();
    const int status = Exec(Headless(),
                            "{\"cmd\":\"until\",\"state\":\"Start\",\"timeout\":5}\n"
                            "{\"cmd\":\"state\"}\n"
                            "this is not json\n"
                            "{\"cmd\":\"frobnicate\"}\n"
                            "{\"cmd\":\"wait\",\"seconds\":0.25}\n"
                            "{\"cmd\":\"screenshot\",\"path\":\"" +
                                png +
                                "\"}\n"
                                "{\"cmd\":\"log\"}\n"
                                "{\"cmd\":\"quit\"}\n"
                                "{\"cmd\":\"wait\",\"seconds\":100}\n");
    EXPECT_EQ(status, 0) << err_;
    const auto a = Answers();
    ASSERT_EQ(a.size(), 8u) << out_;
    EXPECT_EQ(a[0]["ok"], true) << a[0].dump();
    EXPECT_EQ(a[1]["scene"], "GamePlay");
    // Start, or a later state of the first deal when it follows within the same frame.
    EXPECT_THAT(a[1]["state"].get<std::string>(), ::testing::AnyOf("Start", "Waiting", "Playing"))
        << a[1].dump();
    EXPECT_EQ(a[2]["ok"], false);
    EXPECT_EQ(a[3]["ok"], false);
    EXPECT_EQ(a[4]["ok"], true);
    EXPECT_NEAR(a[4]["time"].get<double>() - a[1]["time"].get<double>(), 0.25, 1e-6);
    EXPECT_EQ(a[5]["ok"], true) << a[5].dump();
    // A PNG file starts with its eight-byte signature.
    EXPECT_EQ(ReadFile(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_TRUE(a[6]["lines"].is_array());
    EXPECT_EQ(a[7]["quit"], true);
}

// The PNG writer does not notice a write that fails or falls short, so these used to answer
// ok:true: a device that swallows the bytes, a kernel file, a full disk's truncated file.
TEST_F(HeadlessBinaryTest, AScreenshotThatWasNotWrittenWholeIsAFailure) {
    const std::string good = (dir_ / "good.png").string();
    struct Case {
        std::string path;
        const char* mentions;
    };
    const Case cases[] = {
        {"/dev/full", "not a regular file"},
        {"/dev/null", "not a regular file"},
        {"/proc/version", "does not hold the PNG"},
        {(dir_ / "data" / "prefs.sqlite3" / "in-a-file.png").string(), "in-a-file.png"},
    };
    std::string script =
        "{\"cmd\":\"until\",\"state\":\"Start\",\"timeout\":5}\n"
        "{\"cmd\":\"screenshot\",\"path\":\"" +
        good + "\"}\n";
    for (const auto& c : cases) script += "{\"cmd\":\"screenshot\",\"path\":\"" + c.path + "\"}\n";
    ASSERT_EQ(Exec(Headless(), script), 0) << err_;
    const auto a = Answers();
    ASSERT_EQ(a.size(), 2 + std::size(cases)) << out_;
    EXPECT_EQ(a[1]["ok"], true) << a[1].dump();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(a[2 + i]["ok"], false) << cases[i].path << ": " << a[2 + i].dump();
        EXPECT_NE(a[2 + i].value("error", "").find(cases[i].mentions), std::string::npos) << a[2 + i].dump();
    }

    // What a full disk leaves: the file cut short.
    EXPECT_EQ(app::PngCheck::Problem(good), "");
    const std::string whole = ReadFile(good);
    for (const size_t keep : {size_t{0}, size_t{5}, size_t{8}, whole.size() / 2, whole.size() - 1}) {
        const fs::path cut = dir_ / "cut.png";
        std::ofstream(cut, std::ios::binary) << whole.substr(0, keep);
        EXPECT_NE(app::PngCheck::Problem(cut.string()).find("incomplete"), std::string::npos) << keep;
    }
}

TEST_F(HeadlessBinaryTest, CommandLineStatuses) {
    struct Case {
        std::string args;
        int status;
        const char* mentions;  // in standard output for 0, standard error otherwise
    };
    const Case cases[] = {
        {"--help", 0, "--headless"},
        {"--version", 0, "klondike"},
        {"--bogus", 2, "--bogus"},
        {"--seed x", 2, "--seed"},
        {"--script " + (dir_ / "none.jsonl").string(), 2, "--headless"},
        {Headless() + " --script " + (dir_ / "none.jsonl").string(), 1, "none.jsonl"},
        // A directory is no script: it used to run nothing and end with status 0.
        {Headless() + " --script " + dir_.string(), 1, "is a directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Exec(c.args), c.status) << c.args << "\n" << err_;
        const std::string& text = c.status == 0 ? out_ : err_;
        EXPECT_NE(text.find(c.mentions), std::string::npos) << c.args << ": " << text;
    }
}

}  // namespace
