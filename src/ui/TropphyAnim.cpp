// The trophy animation of the calendar's month progress.
#include "ui/TropphyAnim.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eui = engine::ui;

namespace {

// The anchored position that puts the element's centre on a screen point.
engine::Vec3 PlaceOn(const eui::RectTransform& rect, engine::Vec2 screenPoint) {
    // The point and the centre are in the element's own space, and their difference is added to
    // its position unscaled, which fits an unrotated element at scale 1. With position (10, 0),
    // point (50, 20) and centre (0, 0) the result is (60, 20).
    const engine::Vec2 at = rect.ScreenToLocal(screenPoint);
    const engine::Vec2 centre = rect.LocalRect().Center();
    const engine::Vec3 p = rect.transform().localPosition();
    return {p.x + at.x - centre.x, p.y + at.y - centre.y, p.z};
}

}  // namespace

TropphyAnim* TropphyAnim::Build(engine::Transform* panel) {
    engine::GameObject* animator = engine::GameObject::Create("TropphyAnim", panel);
    animator->AddComponent<eui::RectTransform>()->Stretch();
    engine::GameObject* middle = engine::GameObject::Create("Middle", &animator->transform());
    // Draws nothing; it marks the spot, 80 above the centre, where the trophy's flight ends.
    middle->AddComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {0, 80}, {10, 10});
    engine::GameObject* trophy = engine::GameObject::Create("RootTrophy", &animator->transform());
    trophy->AddComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* image = trophy->AddComponent<eui::Image>(engine::Color::White());
    // The grown trophy must not catch taps meant for what lies under it.
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);

    auto* anim = animator->AddComponent<TropphyAnim>();
    anim->middle = middle->GetComponent<eui::RectTransform>();
    anim->RootTrophy = trophy;
    anim->imgTropphy = image;
    animator->SetActive(false);
    return anim;
}

void TropphyAnim::PlayAnim(int idImage, eui::RectTransform* postrophy, std::function<void()> onFinish) {
    Onfinish = std::move(onFinish);
    shown_ = idImage;
    engine::Transform& t = RootTrophy->transform();
    // PlaceOn needs scale 1, and the last run left the trophy at kGrownScale.
    t.SetLocalScale({1, 1, 1});
    gameObject()->SetActive(true);
    auto* rect = RootTrophy->GetComponent<eui::RectTransform>();
    if (postrophy) t.SetLocalPosition(PlaceOn(*rect, postrophy->ScreenCenter()));
    engine::Tweens::Complete(&t);
    // An index outside the three images keeps the previous sprite; the animation still runs.
    if (idImage >= 0 && idImage < static_cast<int>(troppyCup.size()))
        imgTropphy->SetSprite(troppyCup[static_cast<size_t>(idImage)]);
    // This tween alone starts the hiding, so the trophy also goes when there is no middle to fly
    // to. Growth and stay make two seconds in all.
    engine::Tweens::Scale(t, {kGrownScale, kGrownScale, 1}, kGrowSeconds)
        .SetOwner(RootTrophy)
        .OnComplete([this] { StartCoroutine(HideLater()); });
    if (middle)
        engine::Tweens::LocalMove(t, PlaceOn(*rect, middle->ScreenCenter()), kGrowSeconds)
            .SetOwner(RootTrophy);
}

engine::Routine TropphyAnim::HideLater() {
    co_await engine::WaitSeconds(kStaySeconds);
    gameObject()->SetActive(false);
    // Hidden first and called through a copy, so the action may start PlayAnim again, which
    // assigns Onfinish anew.
    auto finish = Onfinish;
    if (finish) finish();
}

bool TropphyAnim::IsPlaying() const {
    return gameObject()->activeSelf();
}
