// The table scene's objects. The managers come first so that whatever wakes after them finds
// their instances.
#include "ui/GamePlayScene.h"

#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/PoolSystem.h"
#include "core/TableEvents.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "flow/AutoHint.h"
#include "flow/GameManager.h"
#include "flow/HintCardsManager.h"
#include "flow/TimeSystem.h"
#include "progress/Contains.h"
#include "ui/HudSystem.h"
#include "ui/TableLayout.h"
#include "ui/UIPopupManager.h"
#include "ui/UpdateSystem.h"

namespace {

constexpr engine::Color kFelt = engine::Color::Hex(0x1f6f3a);

void RegisterCardTemplate() {
    if (!engine::Prefab::IsRegistered(GameManager::kCardTemplate))
        engine::Prefab::Register(GameManager::kCardTemplate, &CardBehaviour::BuildCardObject);
}

// The hint displays and the HUD with its buttons, over the table.
void BuildHud(TableLayout* table, engine::SpriteRenderer* background) {
    engine::GameObject::Create("HintCardsManager")->AddComponent<HintCardsManager>();
    engine::GameObject::Create("AutoHint")->AddComponent<AutoHint>();
    std::vector<engine::Transform*> stockPlaces;
    for (const TableLayout::LayoutSet& set : table->layouts) stockPlaces.push_back(set.stock);
    HudSystem::Build(background, stockPlaces);
}

}  // namespace

void GamePlayScene::Register() {
    RegisterCardTemplate();
    engine::SceneManager::RegisterScene(Contains::GamePlayScene, &GamePlayScene::Build);
}

void GamePlayScene::Build() {
    RegisterCardTemplate();
    // The table's event hub first: every part of the table connects to it as it wakes.
    engine::GameObject::Create("TableEvents")->AddComponent<TableEvents>();

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = kFelt;

    engine::GameObject* background = engine::GameObject::Create("Background");
    auto* backgroundSprite = background->AddComponent<engine::SpriteRenderer>(
        "Skin/BG/BG_" + std::to_string(Contains::ThemeID()), engine::Vec2{kBackgroundSize, kBackgroundSize});
    backgroundSprite->SetFallback(kFelt, "");
    backgroundSprite->SetCornerRadius(0);
    backgroundSprite->SetRaycastTarget(false);
    backgroundSprite->SetSortingOrder(-100);

    engine::GameObject::Create("UpdateSystem")->AddComponent<UpdateSystem>();
    engine::GameObject::Create("PoolSystem")->AddComponent<PoolSystem>();
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
    TableLayout* table = TableLayout::Build();
    BuildHud(table, backgroundSprite);
    // The win, no-moves and mode dialogs.
    UIPopupManager::BuildTableDialogs();
}
