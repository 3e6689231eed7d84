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
#include "flow/SolutionPlayer.h"
#include "flow/TimeSystem.h"
#include "flow/WinnableTracker.h"
#include "progress/Contains.h"
#include "progress/DataSystem.h"
#include "progress/MissionManager.h"
#include "ui/DealAnalytics.h"
#include "ui/FlatCalendar_Data.h"
#include "ui/GameSetting.h"
#include "ui/HudSystem.h"
#include "ui/LeaderBoardControl.h"
#include "ui/LevelManager.h"
#include "ui/LevelMap.h"
#include "ui/MissionHud.h"
#include "ui/SoundSystems.h"
#include "ui/TableLayout.h"
#include "ui/Testmanager.h"
#include "ui/ThemePopup.h"
#include "ui/UIPopupManager.h"
#include "ui/UpdateSystem.h"
#include "ui/UserStatictics.h"
#include "ui/effects/EffectManager.h"
#include "ui/effects/WinAnimationControl.h"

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
    engine::GameObject::Create("WinnableTracker")->AddComponent<WinnableTracker>();
    engine::GameObject::Create("SolutionPlayer")->AddComponent<SolutionPlayer>();
    std::vector<engine::Transform*> stockPlaces;
    for (const TableLayout::LayoutSet& set : table->layouts) stockPlaces.push_back(set.stock);
    HudSystem::Build(background, stockPlaces);
}

// --- Statistics and experience ---
int StatisticsCategory() {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return 0;
    return DataSystem::Category(manager->ModeGamePlay == Enums::ModePlay::VegasMode,
                                manager->ModeDificult == Enums::DificultMode::Hard);
}

// The statistics store (it counts the deals the stock reports as played) and the level display
// over the dialogs; the statistics dialog is made when it opens. The developer panel (and the
// driver through it) can settle the deal on the table as the win and no-move dialogs do: the
// experience award played on the bar, then the win in the statistics.
void BuildProgress() {
    engine::GameObject::Create("DataSystem")->AddComponent<DataSystem>();
    LevelManager::Build();
    // The panel's own actions stay first in its list (asking for the list registers them).
    Testmanager::ActionCaptions();
    Testmanager::AddAction("Statistics", [] { UserStatictics::Open(); });
    Testmanager::AddAction("Settle win", [] {
        const GameManager* manager = GameManager::Instance();
        const TimeSystem* clock = TimeSystem::Instance();
        const int score = Contains::Score;
        if (LevelManager* level = LevelManager::Instance())
            level->AddExp(
                LevelManager::WinExp(manager ? manager->ModeGamePlay : Enums::ModePlay::RandomMode, score),
                nullptr);
        if (DataSystem* data = DataSystem::Instance())
            data->Finish1Round(StatisticsCategory(), score, clock ? clock->GetTotalTimeInt() : 0,
                               Contains::Moves);
    });
    Testmanager::AddAction("Settle loss", [] {
        if (DataSystem* data = DataSystem::Instance()) data->LooseRound(StatisticsCategory());
    });
    Testmanager::AddAction("Award 100 EXP", [] {
        if (LevelManager* level = LevelManager::Instance()) level->AddExp(100, nullptr);
    });
}

// --- Themes and settings ---
// The stored face set is loaded before the cards are made, the stored motion applied, and the
// themes dialog and settings screen built under the dialogs' layer (below the messages, which
// they open).
void LoadStoredLook() {
    ThemePopup::UpdateCardStyle(Contains::CardFaceID());
    GameSetting::ApplyReduceAnimation();
}

void BuildThemeDialogs() {
    UIPopupManager* manager = UIPopupManager::Instance();
    if (!manager || !manager->rootLayerPopup) return;
    ThemePopup::Build(manager->rootLayerPopup);
    GameSetting::Build(manager->rootLayerPopup);
}

// --- Missions and achievements ---
// The missions and achievements with their daily reset, and the panel's link to the HUD's
// missions button (with its mark while something can be collected); the panel is made when it
// opens.
void BuildMissions() {
    engine::GameObject::Create("MissionManager")->AddComponent<MissionManager>();
    MissionHud::Build();
}

// --- Effects and sound ---
// The sound manager, the sparkles and touch ripple, and the win animation: each listens to the
// hub for what it plays.
void BuildEffectsAndSound() {
    SoundSystems::Build();
    EffectManager::Build();
    WinAnimationControl::Build();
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
    engine::GameObject::Create("DealAnalytics")->AddComponent<DealAnalytics>();
    BuildEffectsAndSound();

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

    LoadStoredLook();
    engine::GameObject::Create("UpdateSystem")->AddComponent<UpdateSystem>();
    engine::GameObject::Create("PoolSystem")->AddComponent<PoolSystem>();
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
    TableLayout* table = TableLayout::Build();
    BuildHud(table, backgroundSprite);
    BuildProgress();
    BuildMissions();
    // The daily challenge: its calendar, the reward sequence's layer and their manager.
    FlatCalendar_Data::BuildInScene();
    // The level map, opened by the HUD's levels button and closed by the back key.
    LevelMap::Build();
    BuildThemeDialogs();
    // The win, no-moves and mode dialogs.
    UIPopupManager::BuildTableDialogs();
    // The leaderboards and the sign-in, their screen over the table's dialogs.
    if (UIPopupManager* popups = UIPopupManager::Instance())
        LeaderBoardControl::Build(popups->rootLayerPopup);
}
