// The served configuration file: read again when it changes, a damaged edit leaving the last
// good copy in force, a version made from the content when the file has none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "server/ConfigService.h"

namespace {

class ConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("klondike-config-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Writes the file with a new modification time, as an editor saving it would.
    void Write(const std::string& text) {
        std::ofstream(File(), std::ios::trunc) << text;
        std::filesystem::last_write_time(
            File(), std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++edits_));
    }
    std::filesystem::path File() const { return dir_ / "config.json"; }

    std::filesystem::path dir_;
    int edits_ = 0;
};

TEST_F(ConfigServiceTest, EditsAreServedAndADamagedEditKeepsTheLastGoodCopy) {
    klondike_server::ConfigService service(File());
    EXPECT_FALSE(service.Current());  // no file yet: nothing to serve
    Write(R"({"version":"1","values":{"interstitial_interval":"60"}})");
    ASSERT_TRUE(service.Current());
    EXPECT_EQ((*service.Current())["values"]["interstitial_interval"], "60");
    Write(R"({"version":"2","values":{"interstitial_interval":"30"}})");
    EXPECT_EQ((*service.Current())["version"], "2");
    const char* damaged[] = {"{not json", R"({"version":"3"})", R"({"values":{"interstitial_interval":30}})",
                             R"({"values":[]})"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        Write(text);
        ASSERT_TRUE(service.Current());
        EXPECT_EQ((*service.Current())["version"], "2");
    }
    std::filesystem::remove(File());
    EXPECT_EQ((*service.Current())["version"], "2");
}

TEST_F(ConfigServiceTest, AFileWithoutAVersionGetsOneFromItsContent) {
    const auto a = klondike_server::ConfigService::Parse(R"({"values":{"k":"1"}})");
    const auto b = klondike_server::ConfigService::Parse(R"({"values":{"k":"2"}})");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE((*a)["version"].is_string());
    EXPECT_NE((*a)["version"], (*b)["version"]);
    EXPECT_EQ((*a)["version"],
              (*klondike_server::ConfigService::Parse(R"({"values":{"k":"1"}})"))["version"]);
}

}  // namespace
