// The idle hint's count-down and its turn-off, on game time.
#include "flow/AutoHint.h"

#include <string>

#include "core/CardBehaviour.h"
#include "core/TableEvents.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "flow/GameManager.h"
#include "flow/HintPicture.h"
#include "progress/Contains.h"

namespace {

// Runs two count-downs on game time, one at a time, with autohint telling which: waiting for the
// idle hint, or showing the pointer. Awake builds the pointer objects and hides them. When the
// idle count runs out, Update only raises idleHintDue; the phase changes when ShowAutoHint is
// called, and DisAbleAutoHint changes it back and refills the idle count. UpdateImage sets the
// follower images and ShowAutoHint reads them to place the arrow, so for a run of cards
// UpdateImage has to come first.
constexpr engine::Color kRing{1.0f, 0.86f, 0.25f, 0.9f};
constexpr engine::Color kArrow{1.0f, 0.78f, 0.1f, 1};

}  // namespace

// The listener captures this, so the destructor must remove it; otherwise a card destroyed later
// would call into a dead object.
AutoHint::AutoHint()
    : destroyedListener_(CardBehaviour::AddDestroyedListener([this](const CardBehaviour* card) {
          // shownStock is left as it is, so a null shownCard with shownStock false means the
          // marked card is gone, not that the stock was marked.
          if (card == shownCard) shownCard = nullptr;
      })) {}

AutoHint::~AutoHint() {
    CardBehaviour::RemoveDestroyedListener(destroyedListener_);
}

void AutoHint::Awake() {
    Singleton::Awake();
    // An object that is not the accepted instance gets no pointer objects; DisAbleAutoHint and
    // FitToCards check rootAutohint for that case.
    if (!IsInstance()) return;
    timeCounting = time;
    if (!rootAutohint) Build();
    rootAutohint->SetActive(false);
}

void AutoHint::Build() {
    const engine::Vec2 size{CardBehaviour::kCardWidth, CardBehaviour::kCardHeight};
    rootAutohint = engine::GameObject::Create("rootAutohint", &transform());
    engine::GameObject* ring = engine::GameObject::Create("Ring", &rootAutohint->transform());
    auto* ringSprite = ring->AddComponent<engine::SpriteRenderer>("", size * 1.1f);
    ringSprite->SetFallback(kRing, "");
    ringSprite->SetCornerRadius(0.16f);
    ringSprite->SetRaycastTarget(false);
    ringSprite->SetSortingOrder(kSortingOrder);

    Cards = HintPicture::NewSprite("Cards", &rootAutohint->transform(), size, kSortingOrder);
    for (int i = 0; i < kFollowImages; ++i) {
        // The followers are children of Cards, so they move and scale with it. The whole set is
        // made here, hidden, and reused for each hint.
        engine::SpriteRenderer* sprite =
            HintPicture::NewSprite("CardsFollow", &Cards->transform(), size, kSortingOrder);
        sprite->gameObject()->SetActive(false);
        CardsFollow.push_back(sprite);
    }

    // A downward pointer above the card: the interface's chevron turned to point down, in gold.
    engine::GameObject* arrow = engine::GameObject::Create("rootArrow", &rootAutohint->transform());
    auto* head = arrow->AddComponent<engine::SpriteRenderer>("UI/Icon/back", engine::Vec2{1.05f, 1.05f});
    head->SetColor(kArrow);
    head->SetFallback(kArrow, "");
    head->SetCornerRadius(0.08f);
    head->SetRaycastTarget(false);
    head->SetSortingOrder(kSortingOrder + 1);
    arrow->transform().SetLocalRotation(90);
    rootArrow = &arrow->transform();
    rootArrow->SetLocalPosition(pos1card);
}

void AutoHint::Update() {
    const GameManager* manager = GameManager::Instance();
    // While one of these conditions blocks, neither count moves and no frame is requested; a
    // pointer already showing stays up with its remaining time unchanged.
    if (!manager || !manager->IsGameReady() || stopAutohint || !Contains::IscanHint()) return;
    const float dt = engine::Time::deltaTime();
    // The window's idle loop sleeps until the next deadline it knows of; these count-downs run
    // in Update, so each asks for the frame at which it runs out.
    if (autohint) {
        timeTurnoff -= dt;
        if (timeTurnoff <= 0)
            DisAbleAutoHint();
        else
            engine::App::RequestFrameIn(timeTurnoff);
        return;
    }
    timeCounting -= dt;
    // The count is not refilled here. With 0.01 s left and a frame of 0.016 s it becomes -0.006,
    // and it stays negative, so the event is raised again on each counted frame until autohint is
    // set or the count is refilled.
    if (timeCounting < 0)
        TableEvents::Raise(&TableEvents::idleHintDue);
    else
        engine::App::RequestFrameIn(timeCounting);
}

// Restarts the idle count without touching the pointer objects; hiding them is the work of
// DisAbleAutoHint.
void AutoHint::ResetTime() {
    autohint = false;
    timeCounting = time;
}

void AutoHint::DisAbleAutoHint() {
    autohint = false;
    timeCounting = time;
    if (rootAutohint) rootAutohint->SetActive(false);
    // A follower left active would make AnyFollowShown report a run for the next single-card hint.
    for (engine::SpriteRenderer* image : CardsFollow) image->gameObject()->SetActive(false);
}

bool AutoHint::AnyFollowShown() const {
    for (const engine::SpriteRenderer* image : CardsFollow)
        if (image->gameObject()->activeSelf()) return true;
    return false;
}

void AutoHint::ShowAutoHint(engine::Vec3 position, const CardBehaviour* image) {
    if (image) {
        HintPicture::CopyCardPicture(Cards, image);
    } else {
        Cards->SetSprite(TableEvents::Ask().CardBackSprite());
        Cards->SetColor(engine::Color(1, 1, 1, 0));
    }
    autohint = true;
    shownCard = image;
    shownStock = image == nullptr;
    isLatestHint = true;
    // The root takes a world position, while the arrow's place is local to the root and so scales
    // with it.
    rootAutohint->transform().SetPosition(position);
    rootAutohint->SetActive(true);
    timeTurnoff = kShownSeconds;
    rootArrow->SetLocalPosition(AnyFollowShown() ? posMulticalrds : pos1card);
}

void AutoHint::FitToCards(engine::Vec3 cardScale, float faceUpStep) {
    if (!rootAutohint || cardScale.x <= 0) return;
    rootAutohint->transform().SetLocalScale({cardScale.x, cardScale.y, 1});
    // The followers sit under the scaled root, so the step is divided by that scale: a step of
    // 0.56 at scale 0.8 is stored as 0.7, which shows as 0.56 in the world again.
    followStep = faceUpStep / cardScale.y;
}

void AutoHint::UpdateImage(const std::vector<CardBehaviour*>& cards) {
    engine::Log::Debug("[Auto Hint] carried cards " + std::to_string(cards.size()));
    // A column downwards from the pointer's card, one face-up step apart.
    HintPicture::ShowFollowers(CardsFollow, cards, followStep);
}
