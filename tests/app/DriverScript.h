// A fixture that runs the whole game in process on a script of driver commands, as
// `klondike --headless` runs it: every test gets its own data folder, the answers come back one
// parsed object per command. The host draws nothing unless a test asks for the software renderer
// (for screenshots). Plus the card names and numbers the scripts use.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "engine/DataPaths.h"
#include "engine/PlatformHost.h"
#include "engine/sdl/SdlHeadlessHost.h"

namespace driverscript {

// "7_Hearts" for card number 25: rank-major, suits in the order clubs, hearts, diamonds, spades.
inline std::string CardName(int n) {
    static const char* kRanks[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* kSuits[] = {"Clubs", "Hearts", "Diamonds", "Spade"};
    return std::string(kRanks[n / 4]) + "_" + kSuits[n % 4];
}
inline int Number(int rank, int suit) {
    return (rank - 1) * 4 + suit;
}
// Deal-file order: the cards 27 down to 0 dealt pile by pile, so ranks ace to seven fall in the
// tableau (the lowest card always on top), then the eights to kings in the stock in the order they
// go up. Every card can be played home from there.
inline std::vector<int> LowTableau() {
    std::vector<int> code;
    int next = 27;
    for (int p = 0; p < 7; ++p)
        for (int k = 0; k <= p; ++k) code.push_back(next--);
    for (int n = 28; n < 52; ++n) code.push_back(n);
    return code;
}

// Tops that take nothing over face-down aces, eights and queens; a stock that fits nowhere.
inline std::vector<int> Blocked() {
    const int C = 0, H = 1, D = 2, S = 3;
    const std::vector<std::vector<int>> piles = {
        {Number(9, C)},
        {Number(1, C), Number(9, S)},
        {Number(1, H), Number(1, D), Number(9, H)},
        {Number(1, S), Number(8, C), Number(8, H), Number(9, D)},
        {Number(8, D), Number(8, S), Number(12, C), Number(12, H), Number(13, C)},
        {Number(12, D), Number(12, S), Number(2, C), Number(2, H), Number(2, D), Number(13, S)},
        {Number(2, S), Number(3, C), Number(3, H), Number(3, D), Number(3, S), Number(4, C), Number(13, H)}};
    std::vector<int> code;
    for (const auto& pile : piles) code.insert(code.end(), pile.begin(), pile.end());
    for (int n : {Number(4, H), Number(4, D), Number(4, S)}) code.push_back(n);
    for (int rank : {5, 6, 7, 10, 11})
        for (int suit = 0; suit < 4; ++suit) code.push_back(Number(rank, suit));
    code.push_back(Number(13, D));
    return code;
}

class DriverScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("klondike-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                "-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        engine::DataPaths::SetOverride({});
        std::filesystem::remove_all(dir_);
    }

    // Runs a game on the commands with the player's data in dataDir() and the given seed.
    std::vector<nlohmann::json> Run(const std::vector<nlohmann::json>& commands, int seed = 3) {
        std::string script;
        for (const nlohmann::json& command : commands) script += command.dump() + "\n";
        std::istringstream in(script);
        std::ostringstream out, err;
        const bool draws = drawing_;
        auto host = [draws](bool, int w, int h, std::string*) -> std::unique_ptr<engine::IPlatformHost> {
            if (draws) return std::make_unique<engine::sdl::SdlHeadlessHost>(w, h, 220);
            return std::make_unique<engine::NullHost>(w, h);
        };
        std::vector<std::string> args = {"--headless", "--data-dir", DataDir().string(), "--seed",
                                         std::to_string(seed)};
        args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
        app::GameMain::Run(args, host, in, out, err);
        std::vector<nlohmann::json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            answers.push_back(nlohmann::json::parse(line, nullptr, false));
        EXPECT_EQ(answers.size(), commands.size());
        return answers;
    }
    // Later runs add these to the command line (e.g. --server URL).
    void SetExtraArgs(std::vector<std::string> args) { extraArgs_ = std::move(args); }
    // Later runs draw their frames (slower), so screenshots work.
    void DrawFrames() { drawing_ = true; }
    // Forgets the player: the next run starts on a fresh device.
    void ForgetPlayer() { std::filesystem::remove_all(DataDir()); }

    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path DataDir() const { return dir_ / "data"; }

private:
    std::filesystem::path dir_;
    bool drawing_ = false;
    std::vector<std::string> extraArgs_;
};

}  // namespace driverscript
