// The logo from the first frame to the loading screen, stepped on the exact 1/60 s clock: the logo
// scene hands over to the loading scene after 0.3 s, and the wordmark keeps its place, its size
// and its full opacity across the switch and while the loading screen fades in over it, in both
// screen shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlatformHost.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/LoadingBehaviour.h"
#include "ui/LogoScene.h"
#include "ui/StartupScenes.h"

namespace {

struct Mark {
    engine::Rect rect;
    float alpha;
    int order;  // its canvas's sorting order: the highest is drawn on top
};

void CollectMarks(engine::GameObject* object, int order, std::vector<Mark>& marks) {
    if (!object->activeInHierarchy()) return;
    if (object->name == "Wordmark") {
        const float alpha = engine::ui::CanvasGroup::AlphaAt(object);
        if (alpha > 0)
            marks.push_back({object->GetComponent<engine::ui::RectTransform>()->ScreenRect(), alpha, order});
    }
    for (int i = 0; i < object->transform().childCount(); ++i)
        CollectMarks(object->transform().GetChild(i)->gameObject(), order, marks);
}

class StartupLogoTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    StartupLogoTest()
        : app_(std::make_unique<engine::NullHost>(GetParam().first, GetParam().second),
               std::make_unique<engine::FixedStepClock>()) {
        StartupScenes::Register();
        engine::SceneManager::LoadScene(LogoScene::kSceneName);
    }
    ~StartupLogoTest() override {
        if (LoadingBehaviour* loading = LoadingBehaviour::Instance())
            engine::GameObject::Destroy(loading->gameObject());
    }

    void Step() { app_.Iterate(); }
    std::string Scene() const { return engine::SceneManager::ActiveScene()->name(); }
    // Every wordmark that can be seen, in every scene.
    static std::vector<Mark> VisibleMarks() {
        std::vector<Mark> marks;
        for (engine::GameObject* root : engine::SceneManager::RootsInDrawOrder()) {
            const auto* canvas = root->GetComponent<engine::ui::Canvas>();
            CollectMarks(root, canvas ? canvas->sortingOrder() : 0, marks);
        }
        return marks;
    }
    // The wordmarks seen agree on one rect and the one drawn on top is fully opaque (a faded copy
    // over an opaque one would dim it).
    static void ExpectLogoAt(const engine::Rect& expected, const std::string& when) {
        const std::vector<Mark> marks = VisibleMarks();
        ASSERT_FALSE(marks.empty()) << when;
        const Mark* top = &marks[0];
        for (const Mark& m : marks) {
            EXPECT_NEAR(m.rect.x, expected.x, 0.01f) << when;
            EXPECT_NEAR(m.rect.y, expected.y, 0.01f) << when;
            EXPECT_NEAR(m.rect.width, expected.width, 0.01f) << when;
            EXPECT_NEAR(m.rect.height, expected.height, 0.01f) << when;
            if (m.order >= top->order) top = &m;
        }
        EXPECT_EQ(top->alpha, 1.0f) << when;
    }

    engine::App app_;
};

TEST_P(StartupLogoTest, TheLogoStaysPutFromTheLogoSceneIntoTheLoadingScreen) {
    Step();
    ASSERT_EQ(Scene(), LogoScene::kSceneName);
    const std::vector<Mark> first = VisibleMarks();
    ASSERT_EQ(first.size(), 1u) << "one wordmark, shown from the first frame";
    const engine::Rect logo = first[0].rect;
    EXPECT_EQ(first[0].alpha, 1.0f);
    EXPECT_GT(logo.width, 0);

    // The loading scene opens once 0.3 s of game time have passed, not a frame sooner.
    int frames = 1;
    while (Scene() == LogoScene::kSceneName && frames < 120) {
        ExpectLogoAt(logo, "in the logo scene, frame " + std::to_string(frames));
        Step();
        ++frames;
    }
    ASSERT_EQ(Scene(), "LoadingScene");
    EXPECT_GE(engine::Time::time(), LogoScene::kWaitSeconds - 1e-4);
    EXPECT_LE(engine::Time::time(), LogoScene::kWaitSeconds + 2.0 / 60);

    // The loading screen fades in over the same picture: the logo neither moves nor dims.
    ASSERT_NE(LoadingBehaviour::Instance(), nullptr);
    for (int i = 0; i < 40; ++i) {
        ExpectLogoAt(logo, "in the loading scene, frame " + std::to_string(i));
        Step();
    }
    EXPECT_EQ(LoadingBehaviour::Instance()->phase(), LoadingBehaviour::Phase::FadingIn);
}

INSTANTIATE_TEST_SUITE_P(Shapes, StartupLogoTest, ::testing::Values(std::pair{540, 960}, std::pair{960, 540}),
                         [](const auto& info) {
                             return info.param.first < info.param.second ? std::string("Portrait")
                                                                         : std::string("Landscape");
                         });

}  // namespace
