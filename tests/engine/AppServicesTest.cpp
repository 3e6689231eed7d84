// Application services: which links may be opened, that refused links never reach the opener,
// and the reachability and quit switches.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/AppServices.h"
#include "engine/ScratchDir.h"

namespace engine {
namespace {

class AppServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppServices::SetUrlOpener([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override { AppServices::SetUrlOpener(nullptr); }
    std::vector<std::string> opened_;
};

TEST_F(AppServicesTest, OnlyWebAndMailLinksReachTheOpener) {
    const std::vector<std::string> accepted = {
        "https://play.google.com/store/apps/details?id=com.klondike.solitaire",
        "http://example.com",
        "HTTPS://EXAMPLE.COM/Privacy",
        "mailto:support@example.com?subject=Klondike%20feedback",
    };
    const std::vector<std::string> refused = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com",
        "--help",
        "https://",
        "https:///path",
        "mailto:",
        "https://example.com/a b",
        "https://example.com/\nrm -rf",
        std::string("https://example.com/\0x", 22),
        "https://example.com/\x7f",
        " https://example.com",
        "https://example.com/" + std::string(5000, 'a'),
    };
    for (const std::string& url : accepted) EXPECT_TRUE(AppServices::OpenUrl(url)) << url;
    for (const std::string& url : refused) EXPECT_FALSE(AppServices::OpenUrl(url)) << url;
    EXPECT_EQ(opened_, accepted);
}

TEST_F(AppServicesTest, AFailingOpenerIsReported) {
    AppServices::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(AppServices::OpenUrl("https://example.com"));
}

// The real opener, run against a PATH holding only what the test puts there.
TEST(AppServicesOpenerTest, TheDesktopOpenerReportsWhetherItStarted) {
    ScratchDir dir;
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath != nullptr ? oldPath : "";
    setenv("PATH", dir.path().c_str(), 1);
    EXPECT_FALSE(AppServices::OpenUrl("https://example.com"));  // no xdg-open at all

    dir.Write("xdg-open", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(dir.path() / "xdg-open", std::filesystem::perms::owner_all);
    EXPECT_TRUE(AppServices::OpenUrl("https://example.com/privacy"));
    setenv("PATH", saved.c_str(), 1);
}

TEST(AppServicesStateTest, ReachabilityAndQuitAreSwitches) {
    EXPECT_TRUE(AppServices::InternetReachable());
    AppServices::SetInternetReachable(false);
    EXPECT_FALSE(AppServices::InternetReachable());
    AppServices::SetInternetReachable(true);

    EXPECT_FALSE(AppServices::QuitRequested());
    AppServices::RequestQuit();
    EXPECT_TRUE(AppServices::QuitRequested());
    AppServices::ClearQuitRequest();
    EXPECT_FALSE(AppServices::QuitRequested());

    EXPECT_FALSE(AppServices::Version().empty());
    EXPECT_EQ(AppServices::Identifier(), "com.klondike.solitaire");
    EXPECT_EQ(AppServices::Platform(), PlatformKind::Desktop);
}

}  // namespace
}  // namespace engine
