// The card object on the table, one per card, created once for the table scene and reused by
// every deal. It binds a card record to the card's state, shows the face or the back (with the
// flip), slides the card to its slot, shakes it when a move is refused and asks for the suit
// effect. The piles own where a card lies; the card only remembers its slot
// (targetPositionCards) so a refused drag and undo can send it back.
//
// A card object is a root "Card" with this component and three children drawn in this order:
// "Outline" (the hint mark, hidden), "Shadow" (UICardsParrent) and "Face" (UICards).
#pragma once

#include <functional>
#include <string>

#include "core/CardDataProperties.h"
#include "core/CardProperties.h"
#include "core/CardUI.h"
#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CardBehaviour : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IPointerClickHandler {
public:
    // World size of a card at scale 1 (5:7).
    static constexpr float kCardWidth = 1.5f;
    static constexpr float kCardHeight = 2.1f;
    // Seconds of the error shake before it is reset.
    static constexpr float kShakeSeconds = 0.1f;
    // A card picked up by a drag stands a little larger, over a deeper shadow.
    static constexpr float kLiftScale = 1.06f;

    // The two flags of the card's animation: IsActiveAnimation (unused by the table itself) and
    // IsRotation, which runs the error shake while it is set.
    struct CardAnimation {
        bool IsActiveAnimation = false;
        bool IsRotation = false;
    };

    CardUI cardUI;
    CardAnimation animation;
    CardProperties properties;
    // Offset from the finger to the card during a drag, from where the finger went down.
    engine::Vec3 pointer;
    // The pile the card came from when a drag or tap began, and its drawing order there.
    engine::Transform* parentHolder = nullptr;
    int LastSlidingIndex = 0;
    bool IsDrag = false;
    // World position of the card's slot in its pile; set by the pile that holds the card.
    engine::Vec3 targetPositionCards;
    // The hint mark behind the card.
    engine::GameObject* outline = nullptr;

    // Builds a card object (face down, no record yet) under parent; the pool's template.
    static engine::GameObject* BuildCardObject(engine::Transform* parent);

    CardBehaviour();
    ~CardBehaviour() override;

    void Awake() override;

    // Listeners told, from the card's destructor, which card is going away; the card must not be
    // touched any more (the pool uses this to forget destroyed cards). Returns an id for removal.
    static int AddDestroyedListener(std::function<void(const CardBehaviour*)> listener);
    static void RemoveDestroyedListener(int id);

    // Binds the card to a record, clears the drag and turns the card face up or down.
    void Init(CardDataProperties* dataProperties, Enums::CardBoard cardOnBoard, bool IsUnlocked);
    // Turns the card face up or face down, with the flip, and reports it to the game controller.
    void UnlockCard(bool IsUnlock);
    bool IsUnlocked() const { return properties.IsCardUnlocked; }
    CardDataProperties* GetDataCard() const { return properties.GetDataProperties(); }
    void UpdateStateCard(Enums::CardBoard state) { properties.UpdateStateCard(state); }
    bool IsCardOnBoard() const { return properties.IsCardOnBoard(); }
    // Rebinds to another record of the same suit and rank (a new face set), keeping place and side.
    void UpdateStyle(CardDataProperties* card);

    // Slides the card (its local position when isLocalMove, else its world position) to position
    // over the slide time the table reports (TableQueries::DurationMoving). A slide still running is
    // completed first, its completion included.
    void MovingToPosition(engine::Vec3 position, bool isLocalMove,
                          std::function<void()> OnCompletedMoving = {});
    // The shake of a refused move, with the error sound when isSound.
    void DoErrorChoise(bool isSound);
    // Asks the effects for this card's suit effect at its slot.
    void CallEffect();
    void EnableOutline();
    void DisableOutline();
    // Lifts the card off the table while it is dragged (a slight scale, a deeper shadow), or sets
    // it down again.
    void SetLifted(bool lifted);
    bool IsLifted() const { return lifted_; }

    // A card sliding to its slot is hit there too, so a tap aimed where it is landing (a card
    // dealt last, a card just moved) finds it; the tap then lands it first.
    bool IsRaycastTarget() const override;
    bool HitTest(engine::Vec2 screenPoint) const override;

    // Card input: the pointer events of this card and its move operations, carried out by the
    // table's drag layer (HelperCardsManager), which holds the rules for every card.
    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e) override;
    void ProcessCardRelease();
    bool DoCheckOnPlayingCards(Enums::CardPlayingEnums holder, engine::Vec3 positionCard);
    bool DoCheckOnResultCards(Enums::ResultManager holder, engine::Vec3 positionCard);
    bool DoCheckOnPlayingCards(Enums::CardPlayingEnums holder);
    bool DoCheckOnResultCards(Enums::ResultManager holder, bool IsFromHolderHint);
    bool DoUpdateResultRegions(bool IsFromHolderHint);
    void DoingUpdatePlayingRegions(Enums::CardPlayingEnums holder, bool isUpdateScore);
    void DoUpdateResultRegions(Enums::ResultManager holder, bool isUpdateScore);
    void DistributeTheFollowCards(bool resetPosition);

    // The record's face image name ("Q_Diamonds"); empty without a record.
    std::string GetSpriteName() const;
    // The suit effect of a suit: Spade 1, Clubs 2, Diamon 3, Heart 4; None for None.
    static Enums::EffectType EffectOf(Enums::CardType suit);

private:
    void ShowFace();
    void ShowBack();
    void StartShake();
    void StopShake();

    bool lifted_ = false;
};
