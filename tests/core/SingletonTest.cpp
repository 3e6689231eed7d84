// The single-instance rules every manager relies on.
#include <gtest/gtest.h>

#include "core/FrameTest.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Singleton.h"

namespace {

// Exercises the two registration rules of the singleton base with two small managers. A persistent
// one keeps its first copy when a scene brings another, while a plain one lets the newest copy
// take over. In both cases the registration must be empty once the registered copy is gone, since
// it would otherwise point at a destroyed object.
class PersistentManager : public engine::Singleton<PersistentManager> {
public:
    PersistentManager() { IsPersistence = true; }
    void Awake() override {
        // The base settles which copy is registered, so it runs first. A surplus copy then leaves
        // before the manager's own start-up work.
        Singleton::Awake();
        if (!IsInstance()) return;
        ++wakes;
    }
    int wakes = 0;
};

class SceneManagerLike : public engine::Singleton<SceneManagerLike> {};

class SingletonTest : public FrameTest {};

TEST_F(SingletonTest, PersistentManagerKeepsItsFirstCopyAcrossScenes) {
    engine::SceneManager::RegisterScene(
        "SingletonScene", [] { engine::GameObject::Create("Manager")->AddComponent<PersistentManager>(); });
    engine::SceneManager::LoadScene("SingletonScene");
    Step();
    PersistentManager* first = PersistentManager::Instance();
    ASSERT_NE(first, nullptr);

    // The scene opened again brings a second copy, which destroys itself.
    engine::SceneManager::LoadScene("SingletonScene");
    // One frame more than the first load got, which leaves time for the surplus copy to go as
    // well.
    Step(2);
    EXPECT_EQ(PersistentManager::Instance(), first);
    EXPECT_FALSE(first->gameObject()->IsDestroyed());
    EXPECT_EQ(first->wakes, 1);
    EXPECT_TRUE(first->gameObject()->scene()->isPersistent());

    engine::GameObject::Destroy(first->gameObject());
    Step();
    EXPECT_EQ(PersistentManager::Instance(), nullptr);
}

TEST_F(SingletonTest, LaterCopyReplacesAndOnlyTheRegisteredOneClearsOnDestroy) {
    EXPECT_EQ(SceneManagerLike::Instance(), nullptr);
    auto* first = engine::GameObject::Create("A")->AddComponent<SceneManagerLike>();
    EXPECT_EQ(SceneManagerLike::Instance(), first);
    auto* second = engine::GameObject::Create("B")->AddComponent<SceneManagerLike>();
    EXPECT_EQ(SceneManagerLike::Instance(), second);

    // Destroying the copy that is no longer registered leaves the registration alone.
    engine::GameObject::Destroy(first->gameObject());
    Step();
    EXPECT_EQ(SceneManagerLike::Instance(), second);

    engine::GameObject::Destroy(second->gameObject());
    Step();
    EXPECT_EQ(SceneManagerLike::Instance(), nullptr);
}

TEST_F(SingletonTest, EndingTheAppLeavesNoRegistrationBehind) {
    engine::GameObject::Create("A")->AddComponent<SceneManagerLike>();
    ASSERT_NE(SceneManagerLike::Instance(), nullptr);
    // Ends the app inside the test, because a registration that outlived it would reach the next
    // test as a dangling pointer.
    app.reset();
    EXPECT_EQ(SceneManagerLike::Instance(), nullptr);
}

}  // namespace
