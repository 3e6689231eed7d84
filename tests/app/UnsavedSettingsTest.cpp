// Settings the disk will not take, through the whole game: a read-only data folder at start keeps
// the saved settings, tells the player once on the toast line that progress cannot be saved and
// keeps the session's changes in memory; a disk that fills up during the session makes setprefs
// answer that nothing was stored, and the game stores the values on its own once there is room.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "engine/DataPaths.h"
#include "engine/FaultyVfs.h"
#include "engine/PlatformHost.h"
#include "engine/PreferenceStore.h"
#include "engine/ScratchDir.h"
#include "ui/UIPopupManager.h"

using nlohmann::json;

namespace {

class UnsavedSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::DataPaths::SetOverride({}); }

    // Runs the game on the commands; before command i runs, before(i) may change the disk.
    std::vector<json> Run(const std::vector<std::string>& commands,
                          const std::function<void(size_t)>& before = nullptr) {
        class Input : public std::streambuf {
        public:
            Input(const std::vector<std::string>& lines, const std::function<void(size_t)>& before)
                : lines_(lines), before_(before) {}

        protected:
            int_type underflow() override {
                if (next_ == lines_.size()) return traits_type::eof();
                if (before_) before_(next_);
                buffer_ = lines_[next_++] + "\n";
                setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
                return traits_type::to_int_type(buffer_[0]);
            }

        private:
            const std::vector<std::string>& lines_;
            const std::function<void(size_t)>& before_;
            std::string buffer_;
            size_t next_ = 0;
        };
        Input buffer(commands, before);
        std::istream in(&buffer);
        std::ostringstream out, err;
        auto host = [](bool, int w, int h, std::string*) -> std::unique_ptr<engine::IPlatformHost> {
            return std::make_unique<engine::NullHost>(w, h);
        };
        app::GameMain::Run({"--headless", "--data-dir", dir_.path().string(), "--seed", "5"}, host, in, out,
                           err);
        std::vector<json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            answers.push_back(json::parse(line, nullptr, false));
        return answers;
    }

    static bool LogHas(const json& log, const std::string& part) {
        const auto& lines = log["lines"];
        return std::any_of(lines.begin(), lines.end(), [&](const json& l) {
            return l.get<std::string>().find(part) != std::string::npos;
        });
    }

    ScratchDir dir_;
};

TEST_F(UnsavedSettingsTest, AReadOnlyFolderKeepsTheSavedSettingsAndTellsThePlayerOnce) {
    {
        engine::PreferenceStore saved;
        ASSERT_TRUE(saved.Open(dir_.path()));
        saved.SetInt("CurentLevel", 5);
        saved.SetInt("IsSoundOn", 0);
    }
    FaultyVfs disk(FaultyVfs::Fault::ReadOnlyFolder);
    const auto a = Run({R"({"cmd":"until","state":"Playing","timeout":10})", R"({"cmd":"state"})",
                        R"({"cmd":"prefs","keys":["CurentLevel","IsSoundOn"]})",
                        R"({"cmd":"setprefs","values":{"CurentLevel":6}})",
                        R"({"cmd":"prefs","keys":["CurentLevel"]})", R"({"cmd":"wait","seconds":3.5})",
                        R"({"cmd":"state"})", R"({"cmd":"testpanel","action":"Reload table"})",
                        R"({"cmd":"until","state":"Playing","timeout":10})", R"({"cmd":"state"})"});
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a[1]["toast"], UIPopupManager::kCannotSaveText) << a[1].dump().substr(0, 300);
    EXPECT_EQ(a[2]["values"]["CurentLevel"], 5);  // the player keeps their settings
    EXPECT_EQ(a[2]["values"]["IsSoundOn"], 0);
    EXPECT_EQ(a[3]["ok"], false) << a[3].dump();
    EXPECT_EQ(a[3]["stored"], false);
    EXPECT_EQ(a[4]["values"]["CurentLevel"], 6);  // used from memory
    EXPECT_FALSE(a[6].contains("toast")) << "the toast goes after 3 s";
    EXPECT_FALSE(a[9].contains("toast")) << "told once a session";
}

TEST_F(UnsavedSettingsTest, SettingsRefusedByAFullDiskAreStoredOnTheirOwnOnceThereIsRoom) {
    FaultyVfs disk;
    const std::vector<std::string> commands = {
        // The second second lets the deal's own writes happen first: later, only the timed
        // retry writes.
        R"({"cmd":"until","state":"Playing","timeout":10})",
        R"({"cmd":"wait","seconds":1})",
        R"({"cmd":"setprefs","values":{"Volume":0.25,"Name":"Ann"}})",  // 2: the disk is full
        R"({"cmd":"setprefs","values":{"CurentLevel":9}})",
        R"({"cmd":"prefs","keys":["Volume","Name","CurentLevel"]})",
        R"({"cmd":"log"})",
        R"({"cmd":"wait","seconds":40})",  // 6: there is room again
        R"({"cmd":"log"})",
        R"({"cmd":"state"})"};
    const auto a = Run(commands, [&](size_t i) {
        if (i == 2) disk.Set(FaultyVfs::Fault::DiskFull);
        if (i == 6) disk.Set(FaultyVfs::Fault::None);
    });
    ASSERT_EQ(a.size(), commands.size());
    EXPECT_EQ(a[2]["ok"], false) << a[2].dump();
    EXPECT_NE(a[2].value("error", "").find("full"), std::string::npos) << a[2].dump();
    EXPECT_EQ(a[3]["ok"], false);
    EXPECT_EQ(a[4]["values"], json({{"Volume", 0.25}, {"Name", "Ann"}, {"CurentLevel", 9}}));
    EXPECT_TRUE(LogHas(a[5], "failed")) << a[5].dump();
    EXPECT_TRUE(LogHas(a[7], "at last")) << "retried on the game clock: " << a[7].dump();
    EXPECT_FALSE(a[8].contains("toast")) << "the store opened for writing";

    engine::PreferenceStore reader;
    reader.Open(dir_.path());
    EXPECT_FLOAT_EQ(reader.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(reader.GetString("Name"), "Ann");
    EXPECT_EQ(reader.GetInt("CurentLevel"), 9);
}

}  // namespace
