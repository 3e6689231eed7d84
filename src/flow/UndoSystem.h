// The undo history of the deal in progress. The piles and the card moves record every card they
// change, at the moment they change it, through RecordState; one player action is one group
// (the first entry opens it, the entries with IsSameState join it). At most 100 groups are
// kept, the oldest forgotten first. The undo button (UndoState) takes the newest group back:
// every card returns to where it was, face up or down as it was, the move's points are taken
// back, and the undo itself costs two points and counts as a move. While the undo routine runs
// the game is Waiting, so no other input or undo gets in. One per table scene.
//
// The groups pushed out of the 100 are kept aside for the rewind to the last winnable position
// only (RewindState): the undo button never reaches them. Depth() counts every group of the deal,
// so a position keeps its depth while the window slides; ForgetBefore drops what no rewind can
// need any more.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/CardMove.h"
#include "core/Enums.h"
#include "core/ScoreRules.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Singleton.h"

class CardBehaviour;
class CardProperties;

class UndoSystem : public engine::Singleton<UndoSystem> {
public:
    // Points an undo costs.
    static constexpr int kUndoCost = ScoreRules::kUndoCost;
    // Seconds the undone cards take to slide back before play resumes.
    static constexpr float kUndoSeconds = 0.2f;

    // One card changed by a player action, as it was before the change.
    struct History {
        CardBehaviour* card = nullptr;
        // The card's own state object (the same one the card keeps).
        CardProperties* data = nullptr;
        Enums::CardPlayingEnums HolderPlay = Enums::CardPlayingEnums::None;
        Enums::ResultManager HolderResult = Enums::ResultManager::None;
        bool IsCardOnHint = false;
        bool IsOnShowerCard = false;
        int Score = 0;
        bool IsCardUnlock = false;
        // The card's slot in its parent's local space.
        engine::Vec3 position;
        // The cards that travelled with it (the run above it in its tableau pile).
        std::vector<CardBehaviour*> cardsFollow;
        bool IsSameState = false;
        // On the entry that opened a group for a card move: the move itself, whose points the
        // undo takes back.
        std::optional<CardMove> move;
    };

    // The groups, oldest first, and the group being undone.
    std::vector<std::vector<History>> states;
    std::vector<History> history;
    bool IsReadyUndo = true;
    int MaximumRecord = 100;
    int undoCount = 0;
    CardBehaviour* cardtoundo = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void RecordState(CardBehaviour* card, bool IsCardOnHint, Enums::CardPlayingEnums holderPlay,
                     Enums::ResultManager holderResult, bool isCardUnlocked, bool IsOnShowerCard, int score,
                     engine::Vec3 position, bool IsSameState);
    // The undo button.
    void UndoState();
    // A new deal or a restart: nothing recorded so far can be undone. A restart may have killed
    // an undo half way, so undo is made ready again here too (else it would stay dead).
    void ResetUndo();
    void ResetUndoCount() { undoCount = 0; }
    // The undo's cost: two points, kept at 0 or more outside Vegas.
    void MinusUndo();

    int GroupCount() const { return static_cast<int>(states.size()); }
    // Every step of the deal still standing: those forgotten, those kept aside and the window.
    int Depth() const { return forgotten_ + static_cast<int>(older_.size()) + GroupCount(); }
    // Steps RewindState can still take back (the window and the groups kept aside).
    int RewindableSteps() const { return static_cast<int>(older_.size()) + GroupCount(); }
    // The rewind's undo: the newest step, reaching past the window into the groups kept aside;
    // taken back, scored and animated as the undo button does. False when it could not start.
    bool RewindState();
    // The steps below this depth will never be rewound to: the groups kept aside for them go.
    void ForgetBefore(int depth);

    // Every entry as it is recorded (tests, the driver).
    engine::Signal<const History&> recorded;

private:
    // The groups pushed out of the window, oldest first, and how many were dropped for good.
    std::vector<std::vector<History>> older_;
    int forgotten_ = 0;
    engine::Connection recording_;
    engine::Connection moves_;
    engine::Routine UndoRoutine();
    void UndoEntry(const History& entry);
    void ReturnToPile(CardBehaviour* card, Enums::CardPlayingEnums pile,
                      const std::vector<CardBehaviour*>& follow);
    void ReturnToFoundation(CardBehaviour* card, Enums::ResultManager foundation);
};
