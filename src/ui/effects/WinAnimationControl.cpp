// The win animation: card copies driven by tweens, its end on a delayed call.
#include "ui/effects/WinAnimationControl.h"

#include <cmath>

#include "core/CardBehaviour.h"
#include "core/PoolSystem.h"
#include "core/TableEvents.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "progress/Contains.h"

namespace {
// Over the cards and the effects; the dialogs' canvases draw above world sprites.
constexpr int kWinOrder = 950;
// Seconds between one face's start and the next: the last of 52 sets off after 51 × 0.04 = 2.04 s.
// The entry's timeplay ends the animation whatever still flies, so weigh a change here or in
// kFlight against it.
constexpr float kStagger = 0.04f;
constexpr float kFlight = 1.2f;
constexpr float kWheelRadius = 5.5f;
constexpr float kPi = 3.14159265f;
constexpr const char* kEndKey = "winAnimEnd";
}  // namespace

WinAnimationControl* WinAnimationControl::Build() {
    return engine::GameObject::Create("WinAnimationControl")->AddComponent<WinAnimationControl>();
}

void WinAnimationControl::Awake() {
    Singleton::Awake();
    // A manager that is not the singleton's instance stops here, without a layer or a listener;
    // otherwise one request would start two animations.
    if (!IsInstance()) return;
    if (animInfors.empty()) animInfors = {{3.2f, kFountain}, {3.2f, kWheel}};
    if (!root) {
        root = engine::GameObject::Create("WinRoot", &transform());
        // The layer's active flag is the playing state that IsPlaying reads, so it has to start
        // switched off.
        root->SetActive(false);
    }
    connections_ +=
        TableEvents::Listen(&TableEvents::winAnimationRequested,
                            [this](std::function<void()> onDone) { ShowWinAnim(std::move(onDone)); });
}

void WinAnimationControl::OnDestroy() {
    connections_.Clear();
    Singleton::OnDestroy();
}

bool WinAnimationControl::IsPlaying() const {
    return root && root->activeSelf();
}

void WinAnimationControl::HideCards() {
    PoolSystem* pool = PoolSystem::Instance();
    if (!pool) return;
    for (CardBehaviour* card : pool->GetAllCards()) {
        engine::Tweens::Complete(&card->transform());
        card->gameObject()->SetActive(false);
    }
}

void WinAnimationControl::ShowWinAnim(std::function<void()> onDone) {
    onDone_ = std::move(onDone);
    // The faces start where the cards lie now (the foundations, after the collection).
    faces_.clear();
    // Places and images are copied before HideCards, which completes the cards' tweens and may
    // move them. The copy also lets CallWinObject replay from the same places.
    if (PoolSystem* pool = PoolSystem::Instance()) {
        for (CardBehaviour* card : pool->GetAllCards()) {
            const CardDataProperties* data = card->GetDataCard();
            faces_.push_back({card->transform().position(), data ? data->GetCardSprite() : std::string()});
        }
    }
    root->SetActive(true);
    HideCards();
    ShowAnimationAnim();
}

void WinAnimationControl::ShowAnimationAnim() {
    if (Contains::IsReduceAnimation()) {
        InitWinAnim({kFadeSeconds, kFade});
        return;
    }
    if (animInfors.empty()) return;
    // The size is passed as the upper bound, so the index below relies on Range leaving that bound
    // out.
    const int pick = engine::Random::Range(0, static_cast<int>(animInfors.size()));
    InitWinAnim(animInfors[static_cast<size_t>(pick)]);
}

void WinAnimationControl::InitWinAnim(const AnimationWinInfor& entry) {
    if (cache) engine::GameObject::Destroy(cache);
    // The end call of the animation being replaced must go too, or it would destroy the new copy
    // before its own time is up.
    CancelInvoke(kEndKey);
    current_ = entry.animName;
    cache = engine::GameObject::Create("WinPrefabs", &root->transform());
    const engine::Camera* camera = engine::Camera::main();
    const float halfHeight = camera ? camera->orthographicSize : 10.0f;
    for (size_t i = 0; i < faces_.size(); ++i) {
        engine::GameObject* place = engine::GameObject::Create("card", &cache->transform());
        auto* sprite = place->AddComponent<engine::SpriteRenderer>(
            faces_[i].second, engine::Vec2{CardBehaviour::kCardWidth, CardBehaviour::kCardHeight});
        sprite->SetFallback(engine::Color::White(), "");
        sprite->SetRaycastTarget(false);
        // Each face draws over the one before it: 52 faces take the orders 950 to 1001.
        sprite->SetSortingOrder(kWinOrder + static_cast<int>(i));
        place->transform().SetPosition(faces_[i].first);
        const float delay = kStagger * static_cast<float>(i);
        if (entry.animName == kFade) {
            engine::Tweens::To(
                sprite, [sprite] { return sprite->color().a; }, [sprite](float a) { sprite->SetAlpha(a); }, 0,
                entry.timeplay)
                .SetEase(engine::Ease::Linear)
                .SetOwner(place);
        } else if (entry.animName == kWheel) {
            // Spreads the faces evenly round a circle. Of 52, face 0 goes to (5.5, 0) turned by
            // -90°, and face 13, at 90°, goes to (0, 5.5) unturned.
            const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(faces_.size());
            const engine::Vec3 spot{kWheelRadius * std::cos(angle), kWheelRadius * std::sin(angle), 0};
            engine::Tweens::Move(place->transform(), spot, kFlight)
                .SetDelay(delay)
                .SetEase(engine::Ease::OutBack);
            engine::Tweens::Rotate(place->transform(), angle * 180 / kPi - 90, kFlight).SetDelay(delay);
        } else {
            // The fountain: each card leaps from its foundation and falls off the bottom edge.
            const float side = (i % 2 == 0) ? -1.0f : 1.0f;
            const engine::Vec3 start = faces_[i].first;
            // Even faces go left and odd ones right. From x = 0 with a random 3, an even face
            // peaks at x = -3 and lands at x = -5.
            const engine::Vec3 apex{start.x + side * engine::Random::Range(1.0f, 4.0f), start.y + 2.5f, 0};
            const engine::Vec3 floor{apex.x + side * 2.0f, -halfHeight - CardBehaviour::kCardHeight, 0};
            engine::Transform* t = &place->transform();
            // The rise takes 0.4 × 1.2 = 0.48 s and the fall 0.72 s. The fall starts only when the
            // rise completes, and the single spin below spans both.
            engine::Tweens::Move(*t, apex, kFlight * 0.4f)
                .SetDelay(delay)
                .SetEase(engine::Ease::OutQuad)
                .OnComplete([t, floor] {
                    engine::Tweens::Move(*t, floor, kFlight * 0.6f).SetEase(engine::Ease::InQuad);
                });
            engine::Tweens::Rotate(*t, side * 360, kFlight).SetDelay(delay).SetEase(engine::Ease::Linear);
        }
    }
    Invoke(kEndKey, entry.timeplay, [this] {
        if (cache) engine::GameObject::Destroy(cache);
        cache = nullptr;
        Finish();
    });
}

void WinAnimationControl::Finish() {
    // Does nothing once ShowWinPopUp has switched the layer off, so an ended animation is not
    // handed over twice.
    if (IsPlaying()) ShowWinPopUp();
}

void WinAnimationControl::ShowWinPopUp() {
    HideCards();
    root->SetActive(false);
    CancelInvoke(kEndKey);
    if (cache) engine::GameObject::Destroy(cache);
    cache = nullptr;
    current_.clear();
    // The callback is moved out and the member emptied before the call, after all other state is
    // reset. So it runs once, and a callback that starts a new animation keeps the onDone it sets.
    std::function<void()> done = std::move(onDone_);
    onDone_ = nullptr;
    if (done) done();
}

void WinAnimationControl::CallWinObject() {
    // Works only while an animation plays: it reuses the stored faces and leaves onDone_ waiting
    // for the new animation's end.
    if (!IsPlaying()) return;
    HideCards();
    ShowAnimationAnim();
}
