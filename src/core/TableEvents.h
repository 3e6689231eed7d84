// The table's event hub: one per table scene, the first object the scene makes.
//
// How data flows through it. The card layer (piles, the dragged card, the stock) is at the
// bottom of the game; the game controller, the undo history, the clock, the HUD, the dialogs,
// and later statistics, experience, missions, the daily calendar, leaderboards, deal
// analytics, effects and sound all sit above it. Nothing below includes anything above.
// Instead the lower layer says what happened by raising a named signal here ("a card moved",
// "the stock turned", "the deal was won"), and whoever cares connects a listener. Reading goes
// the other way through one read-only interface, TableQueries: the piles ask whether a player
// may act, the mode, the draw count, the score and the few settings they use; the game
// controller installs the answers.
//
// Every signal has any number of listeners, called in the order they connected. A signal raised
// while it is being delivered waits until the round ends (no re-entry), so a listener that
// raises the same signal again sees the world settled. Connect hands back a Connection that
// disconnects when destroyed; every owner keeps its connections as members, so an object that
// is gone is never called back, and a second listener never replaces the first.
//
// A signal that a shipped part raises for a listener the game expects (sound, effects,
// statistics, analytics) but that nothing has connected is named once in the log when the
// table starts (WarnUnconnected), so a missing listener is seen at once instead of being
// indistinguishable from one that does nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/CardMove.h"
#include "core/CardRecord.h"
#include "core/Enums.h"
#include "core/TableQueries.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Singleton.h"

class CardBehaviour;
class CardMover;

class TableEvents : public engine::Singleton<TableEvents> {
public:
    template <class... A>
    using Signal = engine::Signal<A...>;

    // --- The deal (raised by the game controller) ---
    // A new deal begins (the cards are about to go out) / has been laid out and is playable.
    Signal<> dealStarted;
    Signal<> dealLaidOut;
    // The deal in progress ends without being finished (a restart or a new deal over it).
    Signal<> dealLeft;
    // A new deal over the one in progress, asked for by a mission's play link.
    Signal<> newDealRequested;
    // The table is to be laid out again (focus regained, the screen resized, an undo landed).
    Signal<> relayoutRequested;
    // A routine of the deal in progress started outside the game controller (the undo's); a
    // restart kills it with the deal's own.
    Signal<engine::RoutineHandle> routineStarted;
    // The HUD starts over for a new deal: clock, moves, score and mode title.
    Signal<> hudReset;
    // The leaderboard icons shown or hidden (the modes that have a leaderboard).
    Signal<bool> leaderBoardIconsShown;

    // --- Player actions (raised by the card layer) ---
    // The first card or stock touch of a deal / the clock starts running.
    Signal<> firstTouch;
    Signal<> clockStart;
    // A card (with what lies on it) was taken off its place onto another; the record is full
    // before it goes out.
    Signal<const CardMove&> cardMoved;
    // The stock turned this many cards onto the waste.
    Signal<int> stockTurned;
    // The empty stock was pressed: one pass through the deck is complete (raised also when
    // Vegas refuses the recycle) / the waste went back into the stock.
    Signal<> deckPassed;
    Signal<> recycled;
    // The stock's last card was turned; vegasMark: the stock shows that no recycle is left.
    Signal<bool> stockEmptied;
    // A move counted (Moves += 1), points scored (the score rule applies them), the score to
    // show again.
    Signal<> moveCounted;
    Signal<int> scored;
    Signal<> scoreShown;
    // One card's state before an action changed it, for the undo history.
    Signal<const CardRecord&> cardRecorded;
    // The table settled: the end-of-deal rules look for a win / for a table with no move left.
    Signal<> winCheck;
    Signal<> noMoveCheck;
    // A card landed on a foundation (the foundation sound is chosen by the game controller).
    Signal<> foundationLanded;
    // A card went face down / face up (the game controller keeps the face-down list).
    Signal<CardBehaviour&> cardLocked;
    Signal<CardBehaviour&> cardUnlocked;

    // --- Undo and hints ---
    Signal<> undone;
    // The undo button usable or greyed.
    Signal<bool> undoAvailable;
    // A hint went up (the cards it shows, or the stock) / any hint on screen goes down.
    Signal<> hintShown;
    Signal<> hintCleared;
    // The player has been idle long enough for the idle hint (the game controller shows it).
    Signal<> idleHintDue;

    // --- End of deal (raised by the game controller) ---
    // The win animation; the listener calls the action when it has played. Unconnected, the
    // win goes straight on.
    Signal<std::function<void()>> winAnimationRequested;
    // A daily deal was won: the daily calendar plays the day's reward (a first win of the day)
    // and calls the action when it is done. Unconnected, the win goes straight on.
    Signal<std::function<void()>> dailyRewardRequested;
    // The deal was won, with its score, moves and clock text.
    Signal<int, int, const std::string&> won;
    // No move is left.
    Signal<> noMove;
    // The whole HUD shown or hidden (the win animation hides it).
    Signal<bool> hudShown;
    // The adaptive win-rate rule's outcome of a deal (level, streak).
    Signal<int, Enums::Streak> winRateAdded;
    // A deal counted as played in the statistics (0 one-card, 1 three-card, 2 Vegas).
    Signal<int> dealCounted;

    // --- Presentation requests ---
    Signal<Enums::SoundIndex> soundRequested;
    Signal<Enums::EffectType, engine::Vec3> effectRequested;
    // The message dialog: icon, title, text, button caption, dismissable.
    Signal<int, const std::string&, const std::string&, const std::string&, bool> messageRequested;
    // A dialog opens over the table (the HUD pauses the deal's clock).
    Signal<> dialogOpened;

    void OnDestroy() override;

    // The table's move logic (the drag layer), which the cards and piles hand their input and
    // autocomplete steps to; null while there is none. The installer takes itself away when it goes.
    void SetMover(CardMover* mover) { mover_ = mover; }
    CardMover* InstalledMover() const { return mover_; }
    static CardMover* Mover() {
        TableEvents* hub = Instance();
        return hub ? hub->mover_ : nullptr;
    }

    // The answers the table reads; null restores the neutral ones. The installer keeps the
    // object alive while it is installed and takes it away (SetQueries(nullptr)) when it goes.
    void SetQueries(const TableQueries* queries) { queries_ = queries; }
    const TableQueries* InstalledQueries() const { return queries_; }

    // The current table's answers, or the neutral ones when there is no table or no answers.
    static const TableQueries& Ask();
    // Raises a signal of the current table; nothing when there is no table (a lone card test).
    template <class S, class... A>
    static void Raise(S TableEvents::*signal, A&&... args) {
        if (TableEvents* hub = Instance()) (hub->*signal).Emit(std::forward<A>(args)...);
    }
    // Connects a listener on the current table's hub; an empty connection when there is none.
    template <class S, class F>
    static engine::Connection Listen(S TableEvents::*signal, F&& listener) {
        if (TableEvents* hub = Instance()) return (hub->*signal).Connect(std::forward<F>(listener));
        return {};
    }

    // One card's state before the action changing it, with the deal's score now (cardRecorded).
    static void Record(CardBehaviour* card, bool IsCardOnHint, Enums::CardPlayingEnums holderPlay,
                       Enums::ResultManager holderResult, bool isCardUnlocked, bool IsOnShowerCard,
                       engine::Vec3 position, bool IsSameState);
    // Points scored by an action (scored), then the score shown again (scoreShown).
    static void Score(int delta);

    // The signals whose listeners the game expects, by the feature that listens.
    struct Expected {
        const char* name;
        const char* listener;
        bool connected;
    };
    std::vector<Expected> ExpectedListeners() const;
    // Logs a warning once per expected signal that has no listener; returns the names logged.
    std::vector<std::string> WarnUnconnected();

private:
    // The answers of a table without a game controller.
    static inline const TableQueries kNeutral{};
    const TableQueries* queries_ = nullptr;
    CardMover* mover_ = nullptr;
    std::vector<std::string> warned_;
};
