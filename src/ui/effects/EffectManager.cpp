// Sparkle pools and the touch ripple, on the engine's tweens and delayed calls.
#include "ui/effects/EffectManager.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/CardBehaviour.h"
#include "core/PoolSystem.h"
#include "core/TableEvents.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "progress/Contains.h"

namespace {
// Above the cards, below the dialogs' canvases.
constexpr int kEffectOrder = 900;
constexpr int kRippleOrder = -50;
constexpr float kSparkleSize = 1.2f;
constexpr float kRippleSize = 1.0f;

engine::GameObject* MakeSparkle(engine::Transform* parent, engine::Color color, const std::string& symbol) {
    engine::GameObject* sparkle = engine::GameObject::Create("Sparkle", parent);
    auto* sprite =
        sparkle->AddComponent<engine::SpriteRenderer>("", engine::Vec2{kSparkleSize, kSparkleSize});
    sprite->SetFallback(engine::Color::Hex(0xfff3b0), symbol, color);
    sprite->SetCornerRadius(kSparkleSize / 2);
    sprite->SetRaycastTarget(false);
    sprite->SetSortingOrder(kEffectOrder);
    sparkle->SetActive(false);
    return sparkle;
}

engine::GameObject* MakePool(const char* name, engine::Transform* parent, engine::Color color,
                             const std::string& symbol) {
    engine::GameObject* pool = engine::GameObject::Create(name, parent);
    for (int i = 0; i < EffectManager::kSparklesPerSuit; ++i) MakeSparkle(&pool->transform(), color, symbol);
    return pool;
}

// A short fade of a sprite from full to clear (the reduced-animation look of every effect).
void FadeOut(engine::GameObject* object, float seconds) {
    auto* sprite = object->GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    sprite->SetAlpha(1);
    engine::Tweens::To(
        sprite, [sprite] { return sprite->color().a; }, [sprite](float a) { sprite->SetAlpha(a); }, 0,
        seconds)
        .SetEase(engine::Ease::Linear)
        .SetOwner(object);
}
}  // namespace

EffectManager* EffectManager::Build() {
    return engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
}

void EffectManager::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    engine::Transform* root = &transform();
    if (!efSpade) efSpade = MakePool("efSpade", root, engine::Color::Black(), "\u2660");
    if (!efClub) efClub = MakePool("efClub", root, engine::Color::Black(), "\u2663");
    if (!efDiamon) efDiamon = MakePool("efDiamon", root, engine::Color::Hex(0xc0392b), "\u2666");
    if (!efHeart) efHeart = MakePool("efHeart", root, engine::Color::Hex(0xc0392b), "\u2665");
    if (!touchScreen) {
        touchScreen = engine::GameObject::Create("TouchRipple", root);
        auto* ripple =
            touchScreen->AddComponent<engine::SpriteRenderer>("", engine::Vec2{kRippleSize, kRippleSize});
        ripple->SetFallback(engine::Color(1, 1, 1, 0.45f), "");
        ripple->SetCornerRadius(kRippleSize / 2);
        ripple->SetRaycastTarget(false);
        // On the felt under the cards: a ripple above a card picked up would redraw the table under
        // it on every frame of the drag.
        ripple->SetSortingOrder(kRippleOrder);
        touchScreen->SetActive(false);
    }
    connections_ +=
        TableEvents::Listen(&TableEvents::effectRequested,
                            [this](Enums::EffectType type, engine::Vec3 pos) { ShowEffect(pos, type); });
}

void EffectManager::OnDestroy() {
    connections_.Clear();
    Singleton::OnDestroy();
}

void EffectManager::Update() {
    if (!engine::Input::PointerDownThisFrame()) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vec3 world = camera->ScreenToWorldPoint(engine::Input::PointerPosition());
    world.z = 0;
    // A card under the finger answers the touch itself (it lifts to be dragged); a ripple there
    // would also redraw the whole table under the dragged card on every frame of its fade.
    if (PoolSystem* pool = PoolSystem::Instance()) {
        for (const CardBehaviour* card : pool->GetAllCards()) {
            if (!card->gameObject()->activeInHierarchy()) continue;
            const engine::Vec3 at = card->transform().position();
            if (std::abs(world.x - at.x) <= CardBehaviour::kCardWidth / 2 &&
                std::abs(world.y - at.y) <= CardBehaviour::kCardHeight / 2)
                return;
        }
    }
    ShowTouchScreen(world);
}

engine::GameObject* EffectManager::SuitParent(Enums::EffectType efType) const {
    switch (efType) {
        case Enums::EffectType::Spade:
            return efSpade;
        case Enums::EffectType::Clubs:
            return efClub;
        case Enums::EffectType::Diamon:
            return efDiamon;
        case Enums::EffectType::Heart:
            return efHeart;
        default:
            return nullptr;
    }
}

void EffectManager::ShowEffect(engine::Vec3 pos, Enums::EffectType efType) {
    if (engine::GameObject* parent = SuitParent(efType)) ShowSpade(parent, pos);
}

void EffectManager::ShowSpade(engine::GameObject* parent, engine::Vec3 pos) {
    for (engine::Transform* child : parent->transform().children()) {
        engine::GameObject* sparkle = child->gameObject();
        if (sparkle->activeSelf()) continue;
        sparkle->SetActive(true);
        sparkle->transform().SetPosition(pos);
        if (Contains::IsReduceAnimation()) {
            FadeOut(sparkle, kFadeSeconds);
        } else {
            if (auto* sprite = sparkle->GetComponent<engine::SpriteRenderer>()) sprite->SetAlpha(1);
            sparkle->transform().SetLocalScale(engine::Vec3::One());
            engine::Tweens::PunchScale(sparkle->transform(), {0.5f, 0.5f, 0}, kSparkleSeconds, 6, 0.5f);
        }
        // Each sparkle goes out on its own half second, so a fast run of landings uses the pool.
        Invoke("sparkle" + std::to_string(reinterpret_cast<std::uintptr_t>(sparkle)), kSparkleSeconds,
               [sparkle] { sparkle->SetActive(false); });
        return;
    }
    // Every sparkle of the suit is showing: this landing shows none.
}

void EffectManager::ShowTouchScreen(engine::Vec3 pos) {
    if (!Contains::IsTouchEffect() || !touchScreen) return;
    touchScreen->SetActive(false);
    engine::Tweens::Kill(&touchScreen->transform());
    touchScreen->transform().SetPosition(pos);
    touchScreen->SetActive(true);
    auto* sprite = touchScreen->GetComponent<engine::SpriteRenderer>();
    if (Contains::IsReduceAnimation()) {
        touchScreen->transform().SetLocalScale(engine::Vec3::One());
        FadeOut(touchScreen, kFadeSeconds);
    } else {
        touchScreen->transform().SetLocalScale({0.3f, 0.3f, 1});
        engine::Tweens::Scale(touchScreen->transform(), {1.6f, 1.6f, 1}, kRippleSeconds);
        if (sprite) FadeOut(touchScreen, kRippleSeconds);
    }
    engine::GameObject* ripple = touchScreen;
    Invoke("ripple", kRippleSeconds, [ripple] { ripple->SetActive(false); });
}
