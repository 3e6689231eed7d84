// The ads: which deal counts are due an interstitial, the interstitial flow over scripted deals
// and times (due, not due, owed, count-down running), the cover and its delay, load retries,
// the banner's requests capped at three, its start count, and landscape hiding it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DataPaths.h"
#include "engine/EngineTestSupport.h"
#include "engine/Prefs.h"
#include "engine/ScratchDir.h"
#include "progress/Contains.h"
#include "services/AdsmodManage.h"
#include "services/ConfigManager.h"
#include "services/FakeAdNetwork.h"

namespace {

AdFlowConfig Flow(std::vector<InterstitialAdConfig> list, int startShowBanner = 0) {
    AdFlowConfig flow;
    flow.startShowBanner = startShowBanner;
    flow.interstitialAdConfigs = std::move(list);
    return flow;
}

TEST(InterstitialDue, FollowsTheLastEntryThatHasStarted) {
    struct Case {
        const char* name;
        std::optional<AdFlowConfig> flow;
        std::vector<int> due, notDue;
    };
    const Case cases[] = {
        {"not fetched: every third", std::nullopt, {3, 6, 9, 99}, {0, 1, 2, 4, 5, 7}},
        {"empty list: every third", Flow({}), {3, 6}, {0, 1, 2, 4}},
        {"two entries", Flow({{0, 3}, {20, 2}}), {3, 6, 9, 12, 15, 18, 20, 22, 24}, {1, 2, 4, 19, 21, 23}},
        {"interval 0: none", Flow({{0, 0}}), {}, {1, 2, 3, 6}},
        {"interval -1: every deal", Flow({{0, -1}}), {1, 2, 3, 7}, {}},
        {"not started yet", Flow({{5, 1}}), {5, 6}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n : c.due) EXPECT_TRUE(AdsmodManage::IsInterstitialDue(c.flow, n)) << n;
        for (int n : c.notDue) EXPECT_FALSE(AdsmodManage::IsInterstitialDue(c.flow, n)) << n;
    }
}

class AdsmodManageTest : public enginetest::EngineTest {
protected:
    AdsmodManageTest() : EngineTest(0.1) {}

    void SetUp() override {
        engine::Prefs::DeleteAll();
        engine::DataPaths::SetOverride(scratch.path());
        config = engine::GameObject::Create("ConfigManager")->AddComponent<ConfigManager>();
        ads = engine::GameObject::Create("AdsmodManage")->AddComponent<AdsmodManage>();
        ads->SetNetwork(std::make_unique<FakeAdNetwork>(network));
        ads->isPortrait = [this] { return portrait; };
        ads->canShowInterstitial = [this] { return tableFree; };
        ads->showCover = [this](bool shown) { cover = shown; };
        ads->bannerShownChanged = [this](bool shown) { hudBanner = shown; };
        ads->muteMusic = [this] { music = false; };
        ads->musicBack = [this] { music = true; };
        Step();
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        engine::DataPaths::SetOverride({});
    }
    void Wait(float seconds) { Step(static_cast<int>(seconds * 10 + 0.5f)); }
    // Deal number n has been laid out: the flow runs, then a second passes.
    void Deal(int n, bool rating = false) {
        Contains::SetGamePlayTime(n);
        isShowRating = rating;
        ads->ProcessShowIntertitial(isFirstTime, isShowRating, isDelayShowAd);
        Wait(1);
    }
    void CloseOpenAd() {
        if (network.open) static_cast<FakeAdNetwork::Interstitial*>(network.open)->Close();
    }

    ScratchDir scratch;
    FakeAdNetwork::Log network;
    ConfigManager* config = nullptr;
    AdsmodManage* ads = nullptr;
    bool portrait = true, tableFree = true, cover = false, hudBanner = true, music = true;
    bool isFirstTime = false, isShowRating = false, isDelayShowAd = false;
};

TEST_F(AdsmodManageTest, TheInterstitialFlowOverScriptedDealsAndTimes) {
    // The defaults: every third deal, at most one per 119 s.
    struct Step {
        float waitBefore;
        int deal;
        bool rating;
        int shownAfter;
        bool owedAfter;
    };
    const Step steps[] = {
        {0, 3, false, 0, false},     // the first deal of the run shows nothing, even when due
        {0, 4, false, 0, false},     // not due
        {0, 6, true, 0, false},      // the review prompt was asked for: nothing
        {0, 9, false, 1, false},     // due, count-down run out: shown
        {10, 12, false, 1, true},    // due while the count-down runs: owed
        {0, 13, false, 1, true},     // still running: still owed
        {120, 14, false, 2, false},  // run out: the owed one comes after a deal that is not due
        {0, 15, false, 2, true},     // due again within the interval
    };
    Wait(1);
    for (const Step& s : steps) {
        SCOPED_TRACE("deal " + std::to_string(s.deal));
        Wait(s.waitBefore);
        Deal(s.deal, s.rating);
        EXPECT_EQ(network.interstitialShows, s.shownAfter);
        EXPECT_EQ(isDelayShowAd, s.owedAfter);
        EXPECT_FALSE(isShowRating);
        CloseOpenAd();
    }
    EXPECT_TRUE(isFirstTime);
}

TEST_F(AdsmodManageTest, TheCoverAndTheMusicGoWithTheAdAndComeBackAfterIt) {
    config->interstitial_interval = 30;
    Wait(1);
    const int loads = network.interstitialLoads;
    ASSERT_EQ(loads, 1);
    isFirstTime = true;
    Contains::SetGamePlayTime(3);
    ads->ProcessShowIntertitial(isFirstTime, isShowRating, isDelayShowAd);
    EXPECT_TRUE(cover);
    EXPECT_FLOAT_EQ(ads->interAdCountDown, 30);
    Wait(0.5f);
    EXPECT_EQ(network.interstitialShows, 0);
    Wait(0.2f);
    EXPECT_EQ(network.interstitialShows, 1);
    EXPECT_TRUE(cover);
    EXPECT_FALSE(music) << "the music fades out under the interstitial";
    CloseOpenAd();
    EXPECT_FALSE(cover);
    EXPECT_TRUE(music) << "the house ad's close brings the music back";
    // The next one is requested half a second after the close.
    Wait(0.6f);
    EXPECT_EQ(network.interstitialLoads, loads + 1);
}

TEST_F(AdsmodManageTest, ABusyTableHoldsTheInterstitialBack) {
    Wait(1);
    isFirstTime = true;
    tableFree = false;
    Deal(3);
    EXPECT_EQ(network.interstitialShows, 0);
    EXPECT_TRUE(isDelayShowAd);
    EXPECT_FALSE(cover);
    // The table frees up; the owed ad comes after the next deal.
    tableFree = true;
    Deal(4);
    EXPECT_EQ(network.interstitialShows, 1);
    EXPECT_FALSE(isDelayShowAd);
    CloseOpenAd();
    // A dialog opens during the cover's wait: the ad waits for it to close.
    Wait(200);
    Contains::SetGamePlayTime(6);
    ads->ProcessShowIntertitial(isFirstTime, isShowRating, isDelayShowAd);
    tableFree = false;
    Wait(2);
    EXPECT_EQ(network.interstitialShows, 1);
    tableFree = true;
    Wait(0.2f);
    EXPECT_EQ(network.interstitialShows, 2);
}

TEST_F(AdsmodManageTest, AFailedInterstitialLoadIsRetriedOnceThenOnDemand) {
    network.failing = true;
    Wait(1);
    EXPECT_EQ(network.interstitialLoads, 1);
    EXPECT_EQ(ads->InterRetry, 1);
    Wait(14);
    EXPECT_EQ(network.interstitialLoads, 1);
    Wait(1.1f);
    EXPECT_EQ(network.interstitialLoads, 2);
    Wait(60);
    EXPECT_EQ(network.interstitialLoads, 2);
    // A due deal with nothing loaded: a request at once, the count-down restarted anyway.
    isFirstTime = true;
    Deal(3);
    EXPECT_EQ(network.interstitialLoads, 3);
    EXPECT_EQ(network.interstitialShows, 0);
    EXPECT_GT(ads->interAdCountDown, 100);
    EXPECT_EQ(ads->InterRetry, 1);
}

TEST_F(AdsmodManageTest, BannerRequestsStopAfterThree) {
    network.failing = true;
    for (int i = 0; i < 5; ++i) ads->showbanner();
    EXPECT_EQ(network.bannerLoads, 3);
    EXPECT_EQ(ads->bannerRetryTime, 3);
    EXPECT_FALSE(ads->isLoadBanner);
    network.failing = false;
    ads->showbanner();
    EXPECT_EQ(network.bannerLoads, 3);
    EXPECT_FALSE(network.bannerVisible);
}

TEST_F(AdsmodManageTest, ABannerThatLoadsOnARetryIsShown) {
    network.failing = true;
    ads->showbanner();
    network.failing = false;
    ads->showbanner();
    EXPECT_EQ(network.bannerLoads, 2);
    EXPECT_TRUE(ads->isLoadBanner);
    EXPECT_TRUE(network.bannerVisible);
    EXPECT_TRUE(hudBanner);
    // Later requests show the loaded banner without loading again.
    ads->showbanner();
    EXPECT_EQ(network.bannerLoads, 2);
}

TEST_F(AdsmodManageTest, TheBannerWaitsForItsStartCount) {
    config->adsConfig = Flow({{0, 3}}, 5);
    Contains::SetGamePlayTime(4);
    ads->showbanner();
    ads->OnOrientationChange(true);
    EXPECT_EQ(network.bannerLoads, 0);
    Contains::SetGamePlayTime(5);
    ads->showbanner();
    EXPECT_EQ(network.bannerLoads, 1);
    EXPECT_TRUE(network.bannerVisible);
}

TEST_F(AdsmodManageTest, LandscapeHidesTheBanner) {
    ads->showbanner();
    ASSERT_TRUE(network.bannerVisible);
    portrait = false;
    ads->OnOrientationChange(false);
    EXPECT_FALSE(network.bannerVisible);
    EXPECT_FALSE(ads->isShowingBanner);
    EXPECT_FALSE(hudBanner);
    // A show request in landscape keeps it hidden.
    ads->showbanner();
    EXPECT_FALSE(network.bannerVisible);
    portrait = true;
    ads->OnOrientationChange(true);
    EXPECT_TRUE(network.bannerVisible);
    EXPECT_TRUE(hudBanner);
    // A banner that loads while the screen is landscape stays hidden.
    AdsmodManage* fresh = ads;
    fresh->bannerView.reset();
    fresh->isLoadBanner = false;
    portrait = false;
    fresh->RequestBanner();
    EXPECT_TRUE(fresh->isLoadBanner);
    EXPECT_FALSE(network.bannerVisible);
    EXPECT_FALSE(fresh->isShowingBanner);
}

}  // namespace
