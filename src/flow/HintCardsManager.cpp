// The hint button's display: a copy of the hinted card slides to where it should go.
#include "flow/HintCardsManager.h"

#include "core/CardBehaviour.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "flow/AutoHint.h"
#include "flow/HintPicture.h"

namespace {

// Plays one hint at a time on its own layer. Awake builds the layer once and leaves it hidden;
// ShowHint or ShowHint_2 dresses the front image, then Play stops the previous run and starts
// StartHint1, which moves or blinks the layer and raises hintCleared at its end. FitToCards has to
// come before UpdateImage for the carried cards to be spaced by the current layout, since
// positions already set are not moved again.
constexpr engine::Color kGlow{1.0f, 0.86f, 0.25f, 0.95f};

}  // namespace

void HintCardsManager::Awake() {
    Singleton::Awake();
    // An object that is not the singleton's instance builds no layer, so its HolderHintCards stays
    // null.
    if (!IsInstance()) return;
    if (!HolderHintCards) Build();
    HolderHintCards->SetActive(false);
}

void HintCardsManager::Build() {
    const engine::Vec2 size{CardBehaviour::kCardWidth, CardBehaviour::kCardHeight};
    HolderHintCards = engine::GameObject::Create("HolderHintCards", &transform());
    // The glow is drawn first, a little larger, so it rims the sliding image; alone (the stock
    // pointer) it is the blinking mark.
    Glow = HintPicture::NewSprite("Glow", &HolderHintCards->transform(), size * 1.12f, kSortingOrder);
    Glow->SetFallback(kGlow, "");
    Glow->SetCornerRadius(0.16f);
    // Hung under the glow, with the followers under it in turn, so the single tween on the glow
    // carries the whole picture.
    Cards = HintPicture::NewSprite("Cards", &Glow->transform(), size, kSortingOrder);
    for (int i = 0; i < kFollowImages; ++i) {
        engine::SpriteRenderer* follow =
            HintPicture::NewSprite("CardsFollow", &Cards->transform(), size, kSortingOrder);
        follow->transform().SetLocalPosition({0, -followStep * static_cast<float>(i + 1), 0});
        follow->gameObject()->SetActive(false);
        CardsFollow.push_back(follow);
    }
}

void HintCardsManager::CopyCardPicture(engine::SpriteRenderer* sprite, const CardBehaviour* card) {
    HintPicture::CopyCardPicture(sprite, card);
}

void HintCardsManager::ShowHint(engine::Vec3 start, engine::Vec3 end) {
    // Alpha 0 leaves just the glow to be seen; copying a card's picture sets the colour back to
    // white for the next card hint.
    Cards->SetColor(engine::Color(1, 1, 1, 0));
    isShowHint = true;
    Play(start, end);
}

void HintCardsManager::ShowHint_2(engine::Vec3 start, engine::Vec3 end, const CardBehaviour* image) {
    CopyCardPicture(Cards, image);
    Play(start, end);
}

void HintCardsManager::UpdateImage(const std::vector<CardBehaviour*>& cards) {
    HintPicture::ShowFollowers(CardsFollow, cards, followStep);
}

void HintCardsManager::FitToCards(engine::Vec3 cardScale, float faceUpStep) {
    if (!HolderHintCards || cardScale.x <= 0) return;
    HolderHintCards->transform().SetLocalScale({cardScale.x, cardScale.y, 1});
    // The followers sit inside the scaled holder, so the world step is turned into local units: a
    // step of 0.35 at scale 0.5 becomes 0.7.
    followStep = faceUpStep / cardScale.y;
}

void HintCardsManager::HideFollow() {
    for (engine::SpriteRenderer* image : CardsFollow) image->gameObject()->SetActive(false);
}

void HintCardsManager::Play(engine::Vec3 start, engine::Vec3 end) {
    // The hint button's answer is now the latest hint shown.
    if (AutoHint* idle = AutoHint::Instance()) idle->isLatestHint = false;
    // The old routine and its slide must both end before the new start, or the old tween would go
    // on pulling the glow away from the new position.
    handle.Kill();
    handleHideAnim.Kill();
    engine::Tweens::Complete(&Glow->transform(), false);
    handle = StartCoroutine(StartHint1(start, end));
}

engine::Routine HintCardsManager::StartHint1(engine::Vec3 start, engine::Vec3 end) {
    Glow->transform().SetPosition(start);
    IsBreak = true;
    HolderHintCards->SetActive(true);
    // Equal ends mean there is nowhere to slide: three blinks of 0.3 s on and 0.3 s off take 1.8
    // s.
    if (start == end) {
        for (int i = 0; i < kBlinks; ++i) {
            HolderHintCards->SetActive(true);
            co_await engine::WaitSeconds(kBlinkSeconds);
            HolderHintCards->SetActive(false);
            co_await engine::WaitSeconds(kBlinkSeconds);
        }
        TableEvents::Raise(&TableEvents::hintCleared);
    } else {
        engine::Tweens::Move(Glow->transform(), end, kSlideSeconds).SetEase(engine::Ease::OutSine);
        co_await engine::WaitSeconds(kSlideSeconds);
        // Routines run before tweens in a frame: land the slide before the layer goes.
        engine::Tweens::Complete(&Glow->transform(), false);
        HolderHintCards->SetActive(false);
        IsBreak = true;
        TableEvents::Raise(&TableEvents::hintCleared);
    }
    // Keeps the routine, and with it IsShowing, alive one frame after the layer is hidden.
    co_await engine::NextFrame();
}

void HintCardsManager::DisableHint() {
    if (AutoHint* idle = AutoHint::Instance()) {
        idle->DisAbleAutoHint();
        idle->ResetTime();
    }
    IsBreak = true;
    isShowHint = false;
    // A routine killed midway does not reach its own hintCleared. The glow may stop anywhere, as
    // StartHint1 places it afresh.
    handle.Kill();
    handleHideAnim.Kill();
    if (Glow) engine::Tweens::Kill(&Glow->transform());
    HideFollow();
    if (HolderHintCards) HolderHintCards->SetActive(false);
}

bool HintCardsManager::IsShowing() const {
    // Goes by the routine and not by the layer, so the dark half of a blink still counts as
    // showing.
    return handle.IsRunning();
}
