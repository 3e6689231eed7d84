// Scene loading: end-of-frame switch, persistent objects, async progress and activation,
// sceneLoaded listeners, templates.
#include <algorithm>

#include "EngineTestSupport.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {
using engine::GameObject;
using engine::Prefab;
using engine::SceneManager;
using enginetest::Only;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

// Checks how scenes replace one another and how templates build objects. Scenes are registered as
// builder functions, and a requested load is carried out as frames are stepped, so tests call Step
// before looking at the result. Recorder components write their lifecycle calls into the shared
// journal, where Only picks out one name's entries. The order of those entries shows whether an
// object was started, kept alive or destroyed.
class SceneTest : public enginetest::EngineTest {
protected:
    // The builders run when their scene is loaded, not here. They capture the fixture to reach its
    // journal, so a table or logo entry proves that the matching scene was built.
    void SetUp() override {
        SceneManager::RegisterScene(
            "Logo", [this] { GameObject::Create("logo")->AddComponent<Recorder>(&journal, "logo"); });
        SceneManager::RegisterScene(
            "GamePlay", [this] { GameObject::Create("table")->AddComponent<Recorder>(&journal, "table"); });
    }
};

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    SceneManager::LoadScene("Logo");
    Step(1);
    ASSERT_EQ(SceneManager::ActiveScene()->name(), "Logo");
    GameObject* logo = GameObject::Find("logo");
    ASSERT_NE(logo, nullptr);
    GameObject* keeper = GameObject::Create("keeper");
    // The mark is later put on this child and not on its root, to show that the root and the child
    // both move to the persistent scene.
    GameObject* keptChild = GameObject::Create("keptChild", &keeper->transform());
    keeper->AddComponent<Recorder>(&journal, "keeper");
    GameObject::DontDestroyOnLoad(keptChild);  // keeps its whole root

    SceneManager::LoadScene("GamePlay");
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Logo");  // not yet
    Step(1);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "GamePlay");
    // The journal outlives the object, so its last entry can still be read after the logo is gone.
    EXPECT_EQ(Only(journal, "logo").back(), "logo:OnDestroy");
    EXPECT_EQ(GameObject::Find("logo"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_EQ(keeper->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(keptChild->scene(), SceneManager::PersistentScene());
    // Ending in LateUpdate shows that the switch did not disable or destroy the keeper; it had
    // simply finished its frame.
    EXPECT_EQ(Only(journal, "keeper").back(), "keeper:LateUpdate");
    // The new scene's objects were built but start on the next frame.
    EXPECT_EQ(Only(journal, "table"), (Journal{"table:Awake", "table:OnEnable"}));
    Step(1);
    EXPECT_EQ(Only(journal, "table")[2], "table:Start");
    // Scene roots draw first, persistent ones over them.
    const auto roots = SceneManager::RootsInDrawOrder();
    // The size is asserted first because the next lines index both entries.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name, "table");
    EXPECT_EQ(roots[1], keeper);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::LoadScene("Logo");
    Step(1);
    auto op = SceneManager::LoadSceneAsync("GamePlay");
    ASSERT_NE(op, nullptr);
    // This must be set before the next Step; otherwise the load could activate the scene by itself
    // and never hold.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 10; ++i) {
        Step(1);
        progress.push_back(op->progress());
    }
    // After one frame the progress already lies strictly between 0 and 0.9. It may then stand
    // still but not fall, and after ten frames it has settled at 0.9.
    EXPECT_LT(progress[0], 0.9f);
    EXPECT_GT(progress[0], 0.0f);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Logo");
    EXPECT_GT(Only(journal, "logo").size(), 10u);  // the old scene keeps running meanwhile

    op->allowSceneActivation = true;
    // One frame is enough once activation is allowed, since the rest of the work was finished
    // during the hold.
    Step(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "GamePlay");
}

TEST_F(SceneTest, AsyncLoadAllowedFromTheStartFinishesWithinAFewFrames) {
    auto op = SceneManager::LoadSceneAsync("GamePlay");
    int frames = 0;
    // The limit of 10 keeps a load that never finishes from hanging the test. The accepted range
    // is 2 to 5 frames, so a load completed in a single frame fails too.
    while (!op->isDone() && frames < 10) {
        Step(1);
        ++frames;
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 5);
}

TEST_F(SceneTest, ListenersHearEachLoadAndUnknownScenesAreRefused) {
    std::vector<std::string> loaded;
    const int id =
        SceneManager::AddSceneLoadedListener([&](engine::Scene* s) { loaded.push_back(s->name()); });
    SceneManager::LoadScene("Logo");
    Step(1);
    engine::Log::SetConsoleLevel(engine::LogLevel::Silent);
    SceneManager::LoadScene("Nowhere");
    // An unknown name is refused at the call with a null operation, so callers must check the
    // pointer before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    // Stepping while the listener is still connected shows that the refused loads announce
    // nothing.
    Step(1);
    SceneManager::RemoveSceneLoadedListener(id);
    // This load still switches the scene, but the list stays at "Logo" because the listener was
    // removed before it.
    SceneManager::LoadScene("GamePlay");
    Step(1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Logo"}));
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "GamePlay");
}

TEST_F(SceneTest, PrefabBuildsAFreshCopyEachTime) {
    // The builder runs once for each Instantiate and returns the root. The parent is passed
    // through to Create, and without one the copy becomes a root itself.
    Prefab::Register("Dialog", [this](engine::Transform* parent) {
        GameObject* root = GameObject::Create("Dialog", parent);
        GameObject::Create("Title", &root->transform());
        root->AddComponent<Recorder>(&journal, "dialog");
        return root;
    });
    GameObject* canvas = GameObject::Create("canvas");
    GameObject* first = Prefab::Instantiate("Dialog", &canvas->transform());
    GameObject* second = Prefab::Instantiate("Dialog");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->transform().parent(), &canvas->transform());
    EXPECT_EQ(second->transform().parent(), nullptr);
    EXPECT_NE(first->transform().Find("Title"), nullptr);
    // No frame has been stepped, so both Awake calls happened during Instantiate, one for each
    // copy.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "dialog:Awake"), 2);
    engine::Log::SetConsoleLevel(engine::LogLevel::Silent);
    EXPECT_EQ(Prefab::Instantiate("Missing"), nullptr);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
}

}  // namespace
