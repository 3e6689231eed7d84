// The developer panel: hidden until shown, its buttons rebuilt from the action list each time it
// opens (so actions added later appear), a caption added again replacing its action, and the
// panel staying a single instance across scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlatformHost.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "ui/Testmanager.h"

namespace {

// Runs the panel inside a real engine::App on a fixed-step clock, so its frames advance only when
// a test calls Step(). The constructor loads a scene whose builder makes the panel; the tests then
// change the action list through static calls and read the result from the captions of the live
// buttons. That list is not owned by the fixture, so the destructor takes out the captions the
// tests add.
class TestmanagerTest : public ::testing::Test {
protected:
    TestmanagerTest()
        : app_(std::make_unique<engine::NullHost>(), std::make_unique<engine::FixedStepClock>()) {
        engine::SceneManager::RegisterScene("PanelTestScene", [] {
            if (!Testmanager::Instance()) Testmanager::Create();
        });
        engine::SceneManager::LoadScene("PanelTestScene");
        Step();
    }
    ~TestmanagerTest() override {
        Testmanager::RemoveAction("Test action");
        Testmanager::RemoveAction("Later action");
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app_.Iterate();
    }
    static std::vector<std::string> VisibleCaptions() {
        std::vector<std::string> captions;
        // Inactive buttons and ones already marked destroyed are left out, so the counts cover
        // only what is on screen.
        for (auto* b : engine::ui::Button::All())
            if (b->gameObject()->activeInHierarchy() && !b->gameObject()->IsDestroyed())
                captions.push_back(b->caption());
        return captions;
    }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }

    engine::App app_;
};

TEST_F(TestmanagerTest, ActionsShowAsButtonsWhenThePanelOpens) {
    Testmanager* panel = Testmanager::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(VisibleCaptions().empty()) << "a hidden panel offers no buttons";

    int first = 0, second = 0;
    // Both actions capture local counters by reference and must not run after the test body
    // returns; the destructor removes them.
    Testmanager::AddAction("Test action", [&] { ++first; });
    Testmanager::AddAction("Test action", [&] { ++second; });  // replaces, keeps its place
    panel->OnSHow();
    Step();
    auto captions = VisibleCaptions();
    EXPECT_TRUE(Has(captions, "Win now"));
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "Test action"), 1);

    Testmanager::AddAction("Later action", [] {});
    Step();
    EXPECT_TRUE(Has(VisibleCaptions(), "Later action")) << "an action added while open shows up";

    engine::ui::Button* button = engine::ui::Button::FindByCaption("Test action");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Press());
    // The second AddAction swapped the callback instead of chaining it: one press leaves first at
    // 0 and takes second to 1.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    EXPECT_TRUE(Testmanager::RunAction("Close"));
    Step();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(Testmanager::RunAction("No such action"));
}

TEST_F(TestmanagerTest, OneInstanceAcrossSceneLoads) {
    Testmanager* first = Testmanager::Instance();
    ASSERT_NE(first, nullptr);
    // A builder that creates a second panel regardless: the copy removes itself.
    engine::SceneManager::RegisterScene("PanelTestAgain", [] { Testmanager::Create(); });
    engine::SceneManager::LoadScene("PanelTestAgain");
    Step(2);
    EXPECT_EQ(Testmanager::Instance(), first);
    // Roots are counted by name because Instance() could still return the first panel while a
    // leftover copy stayed in the scene, giving 2 here.
    int panels = 0;
    for (auto* root : engine::SceneManager::RootsInDrawOrder()) panels += root->name == "Testmanager" ? 1 : 0;
    EXPECT_EQ(panels, 1);
}

}  // namespace
