// Table start-up: screen settings, the first state and the card objects.
#include "flow/GameManager.h"

#include "core/CardBehaviour.h"
#include "core/CardDataTable.h"
#include "core/CardStyle.h"
#include "core/HostedAnalytic.h"
#include "core/PoolSystem.h"
#include "core/ScoreRules.h"
#include "core/TableEvents.h"
#include "engine/AppServices.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "flow/VersionNumber.h"
#include "progress/Contains.h"

// Sets up the table's global state in two steps: the screen and draw mode on waking, then the
// first game state, the cards and the update check on start. Cards are copied from a template,
// bound to records of style 0 and handed to the card pool. Afterwards the code mostly reacts to
// outside calls, turning focus, size changes and play links into events on the table's hub, where
// GamePlay listens. A duplicate instance leaves before it touches the screen settings.
void GameManager::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    engine::Screen::multiTouchEnabled = false;
    engine::Screen::targetFrameRate = kTargetFrameRate;
    ModeDificult = Contains::Is3Card() ? Enums::DificultMode::Hard : Enums::DificultMode::Easy;
}

void GameManager::Start() {
    engine::Screen::sleepTimeout = engine::SleepTimeout::kNeverSleep;
    stateGame = Enums::StateGame::Start;
    InitCards();
    UpdateVersion();
}

void GameManager::UpdateVersion() {
    // A call made before the values are ready, or before a dialog is set, returns without marking
    // the check as done, so a later call can still run it. Once past this line, the check never
    // repeats on this object.
    if (updateChecked || !updates.ready || !updates.ready() || !updates.show) return;
    updateChecked = true;
    const std::string app = updates.app ? updates.app() : engine::AppServices::Version();
    const bool forced = updates.forced && VersionNumber::IsBelow(app, updates.forced());
    // Forced is tested first, so an app below both versions gets the forced dialog, and the
    // requested version is then not even read.
    if (forced || (updates.requested && VersionNumber::IsBelow(app, updates.requested())))
        updates.show(forced, [this] { OnUpdateYes(); });
}

void GameManager::OnUpdateYes() {
    HostedAnalytic::LogEvent(EventName::EVName::update_Yes);
    ShowApp();
}

void GameManager::ShowApp() {
    engine::AppServices::OpenUrl("https://play.google.com/store/apps/details?id=" +
                                 engine::AppServices::Identifier());
}

// The settings store names the two basic move scores; the score rules are where they live.
static_assert(Contains::ScoreMoveCards == ScoreRules::kMoveToTableau);
static_assert(Contains::ScoreResultCards == ScoreRules::kMoveToFoundation);

int GameManager::GetScoreMoveCard() const {
    return ScoreRules::MoveCard(ModeGamePlay == Enums::ModePlay::VegasMode);
}

int GameManager::GetScoreResult() const {
    return ScoreRules::Result(ModeGamePlay == Enums::ModePlay::VegasMode);
}

void GameManager::InitCards() {
    PoolSystem* pool = PoolSystem::Instance();
    if (pool == nullptr) {
        engine::Log::Error("[Game Manager] No card pool in the scene");
        return;
    }
    pool->ClearCards();
    CardStyle* style = CardDataTable::FindStyle(0);
    if (style == nullptr) {
        engine::Log::Error("[Game Manager] No card style 0");
        return;
    }
    // By reference, so that the address given to InitCard is that of the style's own record and
    // not of a copy that ends with each pass.
    for (CardDataProperties& data : style->cardsData) {
        if (data.cardType == Enums::CardType::None) continue;
        InitCard(cardTemplate, &data, Enums::CardBoard::CardUse);
    }
}

bool GameManager::InitCard(const std::string& card, CardDataProperties* data, Enums::CardBoard cardOnBoard) {
    PoolSystem* pool = PoolSystem::Instance();
    engine::GameObject* copy =
        engine::Prefab::Instantiate(card, pool != nullptr ? &pool->transform() : nullptr);
    if (copy == nullptr) return false;
    auto* behaviour = copy->GetComponent<CardBehaviour>();
    if (behaviour == nullptr) {
        engine::GameObject::Destroy(copy);
        return false;
    }
    behaviour->Init(data, cardOnBoard, false);
    if (pool != nullptr) pool->ReturnToPool(behaviour);
    return true;
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    const float now = engine::Time::time();
    // A skipped focus does not move the stored time: after one handled at 10 s, one at 12 s is
    // dropped and one at 13 s passes. The time starts at 0, so the first 3 s of game time are
    // skipped too.
    if (now - lasttimeforcus < kFocusInterval) return;
    lasttimeforcus = now;
    TableEvents::Raise(&TableEvents::relayoutRequested);
}

void GameManager::NavigatePlay(int playType) {
    static constexpr Enums::ModePlay kModes[] = {Enums::ModePlay::RandomMode, Enums::ModePlay::WiningMode,
                                                 Enums::ModePlay::VegasMode, Enums::ModePlay::Daily,
                                                 Enums::ModePlay::Level};
    // The bound must match the length of kModes, whose order is the link's numbering: 2 gives
    // Vegas, while 5 or -1 keeps the current mode.
    if (playType >= 0 && playType < 5) ModeGamePlay = kModes[playType];
    TableEvents::Raise(&TableEvents::newDealRequested);
}

void GameManager::ChangeSizeValue() {
    TableEvents::Raise(&TableEvents::relayoutRequested);
}
