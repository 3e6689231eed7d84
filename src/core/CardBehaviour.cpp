// The card object: binding, turning, sliding, shaking.
#include "core/CardBehaviour.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/CardDataTable.h"
#include "core/CardMover.h"
#include "core/TableEvents.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

namespace {

// Fills and inks for SetFallback, which gives a card its plain look beside the named image.
constexpr engine::Color kFaceFill = engine::Color::Hex(0xfbfaf5);
constexpr engine::Color kBackFill = engine::Color::Hex(0x27498c);
constexpr engine::Color kRedInk = engine::Color::Hex(0xc8102e);
constexpr engine::Color kBlackInk = engine::Color::Hex(0x1a1a1a);
constexpr engine::Color kShadow{0, 0, 0, 0.28f};
constexpr engine::Color kLiftedShadow{0, 0, 0, 0.42f};
constexpr engine::Color kOutline = engine::Color::Hex(0xffd23f);
// The shadow sits a little right of and below the card.
constexpr engine::Vec3 kShadowOffset{0.05f, -0.06f, 0};
// Lifted, the card casts its shadow further: it looks held above the table.
constexpr engine::Vec3 kLiftedShadowOffset{0.14f, -0.2f, 0};
constexpr float kCornerRadius = 0.12f;
// One swing runs from -7 to +7 degrees in 0.025 s, so the 0.1 s of kShakeSeconds holds four swings
// before the reset.
constexpr float kShakeDegrees = 7.0f;
constexpr float kShakeSwingSeconds = 0.025f;
// Names the pending shake reset, so that CancelInvoke finds the one Invoke scheduled.
constexpr const char* kShakeResetKey = "IsRotation";

// Gives the suit as a UTF-8 symbol to append to the rank label; None yields an empty string, which
// leaves the rank alone.
const char* SuitSymbol(Enums::CardType suit) {
    switch (suit) {
        case Enums::CardType::Clubs:
            return "\u2663";
        case Enums::CardType::Hearts:
            return "\u2665";
        case Enums::CardType::Diamonds:
            return "\u2666";
        case Enums::CardType::Spade:
            return "\u2660";
        case Enums::CardType::None:
            break;
    }
    return "";
}

// The id is what a caller keeps for removal, since std::function objects can't be compared with
// each other.
struct DestroyedListener {
    int id;
    std::function<void(const CardBehaviour*)> listener;
};

// Shared by all cards and built on first use, so registration doesn't depend on the order in which
// static objects are initialised.
std::vector<DestroyedListener>& DestroyedListeners() {
    static std::vector<DestroyedListener> listeners;
    return listeners;
}

}  // namespace

CardBehaviour::CardBehaviour() = default;

CardBehaviour::~CardBehaviour() {
    // A copy, so a listener may remove itself while being told.
    const std::vector<DestroyedListener> listeners = DestroyedListeners();
    // Because the loop runs over the copy, a listener removed by an earlier one in this round is
    // still told, and one added meanwhile is not.
    for (const DestroyedListener& entry : listeners) entry.listener(this);
}

// Ids count up from 1 and aren't handed out again after a removal, so a stale id can't remove
// someone else's listener.
int CardBehaviour::AddDestroyedListener(std::function<void(const CardBehaviour*)> listener) {
    static int nextId = 0;
    DestroyedListeners().push_back({++nextId, std::move(listener)});
    return nextId;
}

// An unknown id changes nothing. The loop must end right after the erase, because erasing
// invalidates the iterator.
void CardBehaviour::RemoveDestroyedListener(int id) {
    auto& listeners = DestroyedListeners();
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (it->id == id) {
            listeners.erase(it);
            return;
        }
    }
}

// Creates the children in drawing order, outline first and face last, and then hands their
// pointers to the component. Changing the order of creation changes what covers what.
engine::GameObject* CardBehaviour::BuildCardObject(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Card", parent);
    const engine::Vec2 size{kCardWidth, kCardHeight};

    // At 1.08 times the card size the outline measures 1.62 by 2.268, so a rim of 0.06 at the
    // sides and 0.084 at top and bottom shows around the face. The larger corner radius keeps the
    // rim even at the corners.
    engine::GameObject* outlineObject = engine::GameObject::Create("Outline", &root->transform());
    auto* outlineSprite = outlineObject->AddComponent<engine::SpriteRenderer>("", size * 1.08f);
    outlineSprite->SetFallback(kOutline, "");
    outlineSprite->SetCornerRadius(kCornerRadius * 1.3f);
    // Outline and shadow reach past the card's edge, so they take no pointer hits; otherwise a
    // touch beside the card would count as one on it.
    outlineSprite->SetRaycastTarget(false);
    outlineObject->SetActive(false);

    engine::GameObject* shadowObject = engine::GameObject::Create("Shadow", &root->transform());
    shadowObject->transform().SetLocalPosition(kShadowOffset);
    auto* shadow = shadowObject->AddComponent<engine::SpriteRenderer>("", size);
    // The tint turns whatever the card shows into a soft dark silhouette.
    shadow->SetColor(kShadow);
    shadow->SetFallback(engine::Color::Black(), "");
    shadow->SetCornerRadius(kCornerRadius);
    shadow->SetRaycastTarget(false);

    engine::GameObject* faceObject = engine::GameObject::Create("Face", &root->transform());
    auto* face = faceObject->AddComponent<engine::SpriteRenderer>("", size);
    // There is no record yet, so the face starts with the back's colour and no label.
    face->SetFallback(kBackFill, "");
    face->SetCornerRadius(kCornerRadius);

    // Added after the children, so that Awake can find them by name whenever it runs.
    auto* card = root->AddComponent<CardBehaviour>();
    card->cardUI.UICards = face;
    card->cardUI.UICardsParrent = shadow;
    card->outline = outlineObject;
    return root;
}

// Fills only the pointers that are still null, so references already set are kept. A child that
// isn't found leaves its pointer null, which is why the shake, lift and outline methods check
// before use.
void CardBehaviour::Awake() {
    // A card built some other way finds its images by name.
    engine::Transform& self = transform();
    if (cardUI.UICards == nullptr) {
        if (engine::Transform* face = self.Find("Face"))
            cardUI.UICards = face->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
    if (cardUI.UICardsParrent == nullptr) {
        if (engine::Transform* shadow = self.Find("Shadow"))
            cardUI.UICardsParrent = shadow->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
    if (outline == nullptr) {
        if (engine::Transform* mark = self.Find("Outline")) outline = mark->gameObject();
    }
}

// The record must be bound before UnlockCard, because ShowFace reads suit, rank and image from it.
void CardBehaviour::Init(CardDataProperties* dataProperties, Enums::CardBoard cardOnBoard, bool IsUnlocked) {
    properties.InitCard(dataProperties, cardOnBoard);
    IsDrag = false;
    UnlockCard(IsUnlocked);
}

// The flag is set before the image changes and the event is raised, so listeners that ask
// IsUnlocked see the new side. The event goes out on every call, even when the card already lay
// that way up.
void CardBehaviour::UnlockCard(bool IsUnlock) {
    properties.IsCardUnlocked = IsUnlock;
    if (IsUnlock) {
        ShowFace();
        TableEvents::Raise(&TableEvents::cardUnlocked, *this);
    } else {
        ShowBack();
        TableEvents::Raise(&TableEvents::cardLocked, *this);
    }
}

// Without a record the images stay as they are, though UnlockCard has set the flag and still
// raises its event.
void CardBehaviour::ShowFace() {
    const CardDataProperties* data = GetDataCard();
    if (data == nullptr) return;
    const bool red = Enums::IsRed(data->cardType);
    // The fallback label is the rank followed by the suit symbol, in red ink for red suits and
    // black for the others.
    cardUI.SetFallback(kFaceFill, CardDataProperties::RankLabel(data->cardValue) + SuitSymbol(data->cardType),
                       red ? kRedInk : kBlackInk);
    cardUI.UpdateImageCard(data->GetCardSprite());
}

// The back chosen by the table comes first, then the default of style 0. If neither gives a name,
// the image is updated with an empty one, over the plain back colour set just before.
void CardBehaviour::ShowBack() {
    std::string back = TableEvents::Ask().CardBackSprite();
    if (back.empty()) {
        if (const CardStyle* style = CardDataTable::FindStyle(0)) back = style->DefaultCards;
    }
    cardUI.SetFallback(kBackFill, "", kBackFill);
    cardUI.UpdateImageCard(back);
}

void CardBehaviour::UpdateStyle(CardDataProperties* card) {
    // Read before Init, which overwrites the flag with its argument; the board state is likewise
    // read while the old one still stands.
    const bool faceUp = IsUnlocked();
    Init(card, IsCardOnBoard() ? Enums::CardBoard::CardUse : Enums::CardBoard::CardHint, faceUp);
    UnlockCard(faceUp);
}

// Doesn't touch targetPositionCards: whoever moves the card to a new slot has to set that as well,
// since HitTest and CallEffect go by it.
void CardBehaviour::MovingToPosition(engine::Vec3 position, bool isLocalMove,
                                     std::function<void()> OnCompletedMoving) {
    engine::Transform& self = transform();
    // Must come before the new slide is made: both are addressed by this transform, so completing
    // afterwards would end the new one at once.
    engine::Tweens::Complete(&self);
    const float seconds = TableEvents::Ask().DurationMoving();
    engine::Tween slide = isLocalMove ? engine::Tweens::LocalMove(self, position, seconds)
                                      : engine::Tweens::Move(self, position, seconds);
    if (OnCompletedMoving) slide.OnComplete(std::move(OnCompletedMoving));
}

// The shake loops without end by itself; the delayed call is what stops it, after kShakeSeconds.
void CardBehaviour::DoErrorChoise(bool isSound) {
    if (isSound) TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Error);
    animation.IsRotation = true;
    StartShake();
    // Drops the reset of an earlier shake, which would cut this one short. Refused at 0 s and
    // again at 0.06 s, the card shakes until 0.16 s, not 0.1 s.
    CancelInvoke(kShakeResetKey);
    Invoke(kShakeResetKey, kShakeSeconds, [this] {
        animation.IsRotation = false;
        StopShake();
    });
}

void CardBehaviour::StartShake() {
    if (cardUI.UICards == nullptr) return;
    engine::Transform& face = cardUI.UICards->transform();
    // The shake swings the card image about its centre; it is addressed by the animation flags so
    // completing the card's flip or slide leaves it alone.
    engine::Tweens::Kill(&animation);
    // The tween reads its starting angle from the face, so setting -7 here makes it swing evenly
    // to both sides; from 0 it would lean to one side only.
    face.SetLocalRotation(-kShakeDegrees);
    engine::Tweens::To(
        &animation, [&face] { return face.localRotation(); },
        [&face](float degrees) { face.SetLocalRotation(degrees); }, kShakeDegrees, kShakeSwingSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetOwner(face.gameObject());
}

// Killing the tween leaves the face at whatever angle it had reached, so it is set upright again
// by hand.
void CardBehaviour::StopShake() {
    engine::Tweens::Kill(&animation);
    if (cardUI.UICards != nullptr) cardUI.UICards->transform().SetLocalRotation(0);
}

// Raises the effect at the slot, not at the card's present position, so a card still sliding gets
// it where it will land. Without a record or a suit nothing is raised.
void CardBehaviour::CallEffect() {
    const CardDataProperties* data = GetDataCard();
    if (data == nullptr) return;
    const Enums::EffectType effect = EffectOf(data->cardType);
    if (effect == Enums::EffectType::None) return;
    TableEvents::Raise(&TableEvents::effectRequested, effect, targetPositionCards);
}

void CardBehaviour::EnableOutline() {
    if (outline != nullptr) outline->SetActive(true);
}

void CardBehaviour::DisableOutline() {
    if (outline != nullptr) outline->SetActive(false);
}

// Sets fixed values and doesn't multiply the current ones, so lifting twice is the same as lifting
// once. The scale is on the root and so takes the children along: 1.5 wide becomes 1.59, and the
// shadow's drop of 0.2 becomes 0.212.
void CardBehaviour::SetLifted(bool lifted) {
    lifted_ = lifted;
    const float scale = lifted ? kLiftScale : 1.0f;
    transform().SetLocalScale({scale, scale, 1});
    if (cardUI.UICardsParrent == nullptr) return;
    cardUI.UICardsParrent->transform().SetLocalPosition(lifted ? kLiftedShadowOffset : kShadowOffset);
    cardUI.UICardsParrent->SetColor(lifted ? kLiftedShadow : kShadow);
}

// True only while the card's own transform is being tweened. The shake doesn't count, as it is
// addressed by the animation flags; at rest the face sprite is left to take the hits.
bool CardBehaviour::IsRaycastTarget() const {
    return engine::Tweens::IsTweening(&transform());
}

// Tests an upright box around the slot, ignoring depth and rotation. At scale 1 it reaches 0.75 to
// each side and 1.05 up and down, edges included: for a slot at x = 2, a point at 2.75 hits and
// one at 2.8 misses.
bool CardBehaviour::HitTest(engine::Vec2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !engine::Tweens::IsTweening(&transform())) return false;
    const engine::Vec3 p = camera->ScreenToWorldPoint(screenPoint);
    const engine::Vec3 scale = transform().lossyScale();
    // The absolute scale keeps a mirrored card, with a negative factor, from getting a box that
    // nothing can hit.
    return std::fabs(p.x - targetPositionCards.x) <= kCardWidth * std::fabs(scale.x) / 2 &&
           std::fabs(p.y - targetPositionCards.y) <= kCardHeight * std::fabs(scale.y) / 2;
}

std::string CardBehaviour::GetSpriteName() const {
    const CardDataProperties* data = GetDataCard();
    return data != nullptr ? data->GetSpriteName() : std::string();
}

// Maps suit by suit, so the two enums needn't share an order or numbering.
Enums::EffectType CardBehaviour::EffectOf(Enums::CardType suit) {
    switch (suit) {
        case Enums::CardType::Spade:
            return Enums::EffectType::Spade;
        case Enums::CardType::Clubs:
            return Enums::EffectType::Clubs;
        case Enums::CardType::Diamonds:
            return Enums::EffectType::Diamon;
        case Enums::CardType::Hearts:
            return Enums::EffectType::Heart;
        case Enums::CardType::None:
            break;
    }
    return Enums::EffectType::None;
}

// Card input goes to the drag layer, which holds the move rules.
namespace {
// Looked up afresh for each call, not cached, so cards follow the table's current mover. While
// there is none, the forwarding methods below do nothing and those returning bool answer false.
CardMover* Moves() {
    return TableEvents::Mover();
}
}  // namespace

void CardBehaviour::OnBeginDrag(const engine::PointerEventData& e) {
    if (CardMover* m = Moves()) m->OnBeginDrag(this, e);
}
void CardBehaviour::OnDrag(const engine::PointerEventData& e) {
    if (CardMover* m = Moves()) m->OnDrag(this, e);
}
void CardBehaviour::OnEndDrag(const engine::PointerEventData& e) {
    if (CardMover* m = Moves()) m->OnEndDrag(this, e);
}
void CardBehaviour::OnPointerClick(const engine::PointerEventData& e) {
    if (CardMover* m = Moves()) m->OnPointerClick(this, e);
}
void CardBehaviour::ProcessCardRelease() {
    if (CardMover* m = Moves()) m->ProcessCardRelease(this);
}
// False can mean a refused move or the lack of a mover; the caller can't tell which.
bool CardBehaviour::DoCheckOnPlayingCards(Enums::CardPlayingEnums holder, engine::Vec3 positionCard) {
    CardMover* m = Moves();
    return m && m->DoCheckOnPlayingCards(this, holder, positionCard);
}
bool CardBehaviour::DoCheckOnResultCards(Enums::ResultManager holder, engine::Vec3 positionCard) {
    CardMover* m = Moves();
    return m && m->DoCheckOnResultCards(this, holder, positionCard);
}
bool CardBehaviour::DoCheckOnPlayingCards(Enums::CardPlayingEnums holder) {
    CardMover* m = Moves();
    return m && m->DoCheckOnPlayingCards(this, holder);
}
// The second argument's type picks between this overload and the one taking a position.
bool CardBehaviour::DoCheckOnResultCards(Enums::ResultManager holder, bool IsFromHolderHint) {
    CardMover* m = Moves();
    return m && m->DoCheckOnResultCards(this, holder, IsFromHolderHint);
}
// Names no result pile and reports whether it succeeded, unlike the overload below, which is given
// the pile and returns nothing.
bool CardBehaviour::DoUpdateResultRegions(bool IsFromHolderHint) {
    CardMover* m = Moves();
    return m && m->DoUpdateResultRegions(this, IsFromHolderHint);
}
void CardBehaviour::DoingUpdatePlayingRegions(Enums::CardPlayingEnums holder, bool isUpdateScore) {
    if (CardMover* m = Moves()) m->DoingUpdatePlayingRegions(this, holder, isUpdateScore);
}
void CardBehaviour::DoUpdateResultRegions(Enums::ResultManager holder, bool isUpdateScore) {
    if (CardMover* m = Moves()) m->DoUpdateResultRegions(this, holder, isUpdateScore);
}
void CardBehaviour::DistributeTheFollowCards(bool resetPosition) {
    if (CardMover* m = Moves()) m->DistributeTheFollowCards(this, resetPosition);
}
