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
#include "engine/GameObject.h"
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

// The toast line itself: it opens over 0.2 s, and each toast has its own 3-second timer, so a
// second toast 2 s after the first goes 1 s after it appeared, with the first one's timer.
TEST_F(UnsavedSettingsTest, ASecondToastGoesWhenTheFirstOnesTimerEnds) {
    std::vector<float> heights;
    auto height = [&] {
        heights.push_back(UIPopupManager::Instance() && UIPopupManager::Instance()->noti
                              ? UIPopupManager::Instance()->noti->transform().localScale().y
                              : -1);
    };
    const std::vector<std::string> commands = {R"({"cmd":"until","state":"Playing","timeout":10})",
                                               R"({"cmd":"wait","seconds":0.1})",  // 1: the first toast
                                               R"({"cmd":"state"})",               // 2
                                               R"({"cmd":"wait","seconds":1.9})",  // 3
                                               R"({"cmd":"state"})",               // 4: the second toast
                                               R"({"cmd":"wait","seconds":0.9})",  // 5
                                               R"({"cmd":"state"})",               // 6
                                               R"({"cmd":"wait","seconds":0.2})",  // 7
                                               R"({"cmd":"state"})"};
    const auto a = Run(commands, [&](size_t i) {
        if (i == 1) {
            ASSERT_NE(UIPopupManager::Instance(), nullptr);
            UIPopupManager::Instance()->ShowNoti("first");
            height();
        }
        if (i == 2) height();
        if (i == 4) {
            height();
            UIPopupManager::Instance()->ShowNoti("second");
        }
    });
    ASSERT_EQ(a.size(), commands.size());
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_EQ(heights[0], 0.0f);  // opens from no height
    EXPECT_GT(heights[1], 0.0f);  // 0.1 s in: on its way
    EXPECT_LT(heights[1], 1.0f);
    EXPECT_EQ(heights[2], 1.0f);
    EXPECT_EQ(a[2]["toast"], "first");
    EXPECT_EQ(a[4]["toast"], "second");
    EXPECT_EQ(a[6]["toast"], "second");
    EXPECT_FALSE(a[8].contains("toast")) << a[8].dump().substr(0, 200);
}

}  // namespace
