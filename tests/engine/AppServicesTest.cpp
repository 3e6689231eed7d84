// Application services: which links may be opened, that refused links never reach the opener,
// and the reachability and quit switches.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/AppServices.h"
#include "engine/Log.h"
#include "engine/PlatformHost.h"
#include "engine/ScratchDir.h"
#include "engine/sdl/DesktopOpener.h"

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

// The desktop host's opener, run against a PATH holding only what the test puts there.
TEST(AppServicesOpenerTest, TheDesktopOpenerReportsWhetherItStarted) {
    ScratchDir dir;
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath != nullptr ? oldPath : "";
    setenv("PATH", dir.path().c_str(), 1);
    std::string why;
    EXPECT_FALSE(sdl::DesktopOpener::Open("https://example.com", &why));  // no xdg-open at all
    EXPECT_NE(why.find("xdg-open"), std::string::npos) << why;

    dir.Write("xdg-open", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(dir.path() / "xdg-open", std::filesystem::perms::owner_all);
    EXPECT_TRUE(sdl::DesktopOpener::Open("https://example.com/privacy", nullptr));
    setenv("PATH", saved.c_str(), 1);
}

// With no opener installed a link goes to the running host; the null host opens nothing and
// the failure is reported, never taken for success.
TEST(AppServicesOpenerTest, ALinkGoesToTheHostAndTheNullHostSaysItOpensNone) {
    Log::TakeLines();
    EXPECT_FALSE(AppServices::OpenUrl("https://example.com"));  // no App: nobody to open it
    App app(std::make_unique<NullHost>(), nullptr);
    EXPECT_FALSE(AppServices::OpenUrl("https://example.com"));
    const std::vector<std::string> lines = Log::TakeLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("opens no links"), std::string::npos) << lines.back();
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
