// The table scene loaded by name: its objects, the managers' instances and the state and cards
// the game manager sets up on the first frame.
#include <gtest/gtest.h>

#include "core/FrameTest.h"
#include "core/PoolSystem.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "flow/GameManager.h"
#include "progress/Contains.h"
#include "ui/GamePlayScene.h"
#include "ui/UpdateSystem.h"

namespace {

class GamePlaySceneTest : public FrameTest {};

TEST_F(GamePlaySceneTest, LoadingTheTableSceneStartsAndDealsWithFiftyTwoCards) {
    GamePlayScene::Register();
    engine::SceneManager::LoadScene(Contains::GamePlayScene);
    Step();
    ASSERT_NE(engine::SceneManager::ActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::ActiveScene()->name(), "GamePlay");
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, 10.0f);
    ASSERT_NE(UpdateSystem::Instance(), nullptr);
    ASSERT_NE(PoolSystem::Instance(), nullptr);
    ASSERT_NE(GameManager::Instance(), nullptr);

    // The manager sets Start and the scene deals its first game at once, which moves the state on
    // to Waiting within the same frame (Playing once the cards have landed).
    Step();
    const auto state = GameManager::Instance()->stateGame;
    EXPECT_TRUE(state == Enums::StateGame::Waiting || state == Enums::StateGame::Playing)
        << Enums::Name(state);
    EXPECT_EQ(PoolSystem::Instance()->GetNumberOfCards(), 52);
    EXPECT_EQ(PoolSystem::Instance()->GetAllCards().back()->GetSpriteName(), "K_Spade");
    EXPECT_NE(engine::GameObject::Find("Background"), nullptr);

    // Leaving the scene takes its managers along.
    engine::SceneManager::RegisterScene("Empty", [] {});
    engine::SceneManager::LoadScene("Empty");
    Step();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(PoolSystem::Instance(), nullptr);
}

}  // namespace
