// The loading screen's routine stepped frame by frame on the exact 1/60 s clock: the fade in,
// the bar that lets the next scene start only once it is full, the fade out over the new scene,
// the screen's own end, OnStartLoading run once, and the quick path without a splash.
#include <gtest/gtest.h>

#include <memory>

#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlatformHost.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/LoadingBehaviour.h"

namespace {

class LoadingBehaviourTest : public ::testing::Test {
protected:
    LoadingBehaviourTest()
        : app_(std::make_unique<engine::NullHost>(), std::make_unique<engine::FixedStepClock>()) {
        engine::SceneManager::RegisterScene("LoadTestFrom", [] { engine::GameObject::Create("FromObject"); });
        engine::SceneManager::RegisterScene("LoadTestTo", [] { engine::GameObject::Create("ToObject"); });
        engine::SceneManager::LoadScene("LoadTestFrom");
        Step();

        engine::GameObject* screen = engine::GameObject::Create("LoadingScreen");
        screen->AddComponent<engine::ui::RectTransform>();
        group_ = screen->AddComponent<engine::ui::CanvasGroup>();
        loading_ = screen->AddComponent<LoadingBehaviour>();
        loading_->canvasGroup = group_;
        engine::GameObject* fill = engine::GameObject::Create("Fill", &screen->transform());
        fill->AddComponent<engine::ui::RectTransform>();
        fill_ = fill->AddComponent<engine::ui::Image>();
        loading_->UILoadingProcess = fill_;
        engine::GameObject* info = engine::GameObject::Create("Info", &screen->transform());
        info->AddComponent<engine::ui::RectTransform>();
        info_ = info->AddComponent<engine::ui::Text>();
        loading_->UILoadingInformation = info_;
        screen_ = screen;
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app_.Iterate();
    }
    std::string Scene() const { return engine::SceneManager::ActiveScene()->name(); }
    bool ScreenGone() const { return LoadingBehaviour::Instance() == nullptr; }

    engine::App app_;
    engine::GameObject* screen_ = nullptr;
    engine::ui::CanvasGroup* group_ = nullptr;
    engine::ui::Image* fill_ = nullptr;
    engine::ui::Text* info_ = nullptr;
    LoadingBehaviour* loading_ = nullptr;
};

TEST_F(LoadingBehaviourTest, SplashFadesInFillsThenFadesOutOverTheNewScene) {
    int startLoadingCalls = 0;
    loading_->OnStartLoading = [&] { ++startLoadingCalls; };
    loading_->ShowLoading("LoadTestTo", true, true, "Getting ready");
    EXPECT_EQ(info_->text(), "Getting ready");
    EXPECT_EQ(group_->alpha(), 0.0f);
    EXPECT_EQ(fill_->fillAmount(), 0.0f);

    // The fade in takes a second of game time: half way after 30 frames.
    Step(30);
    EXPECT_NEAR(group_->alpha(), 0.5f, 0.02f);
    EXPECT_EQ(startLoadingCalls, 0);
    Step(31);
    EXPECT_EQ(group_->alpha(), 1.0f);

    // While the bar fills the old scene stays, and the bar never runs backwards.
    float lastFill = 0;
    int frames = 0;
    while (Scene() == "LoadTestFrom" && frames < 600) {
        Step();
        ++frames;
        EXPECT_GE(fill_->fillAmount(), lastFill);
        lastFill = fill_->fillAmount();
        if (Scene() == "LoadTestFrom") {
            EXPECT_LE(fill_->fillAmount(), 1.0f);
        }
    }
    ASSERT_EQ(Scene(), "LoadTestTo");
    EXPECT_EQ(lastFill, 1.0f) << "the new scene starts only once the bar is full";
    // Filling at two bars per second takes at least half a second.
    EXPECT_GE(frames, 30);
    EXPECT_EQ(startLoadingCalls, 1);
    EXPECT_FALSE(ScreenGone()) << "the loading screen outlives the scene change";
    EXPECT_NE(engine::GameObject::Find("ToObject"), nullptr);

    // About half a second of fade out over the new scene, then the screen ends itself.
    Step(15);
    EXPECT_EQ(loading_->phase(), LoadingBehaviour::Phase::FadingOut);
    EXPECT_NEAR(group_->alpha(), 0.5f, 0.07f);
    Step(20);
    EXPECT_TRUE(ScreenGone());
    EXPECT_EQ(startLoadingCalls, 1) << "OnStartLoading runs once";
}

TEST_F(LoadingBehaviourTest, WithoutSplashTheSceneOpensAtOnce) {
    loading_->ShowLoading("LoadTestTo", false, false, "");
    Step();
    EXPECT_EQ(Scene(), "LoadTestTo");
    Step(2);
    EXPECT_TRUE(ScreenGone());
}

TEST_F(LoadingBehaviourTest, UnknownSceneEndsTheScreenAndKeepsTheCurrentScene) {
    loading_->ShowLoading("NoSuchScene", true, true, "");
    Step(90);
    EXPECT_EQ(Scene(), "LoadTestFrom");
    EXPECT_TRUE(ScreenGone());
}

}  // namespace
