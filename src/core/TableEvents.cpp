// The table's event hub: its answers (neutral ones with no table), the undo records it carries,
// and the expected listeners named once when nothing connects.
#include "core/TableEvents.h"

#include <algorithm>

#include "engine/Log.h"

// Connects the card layer to its listeners through static helpers that look up the current hub, so
// callers need no pointer to it and do nothing when there is none. Reads go through Ask, which
// falls back to neutral answers. The hub does not own the installed queries and mover; it just
// forgets them when it is destroyed.
void TableEvents::OnDestroy() {
    queries_ = nullptr;
    mover_ = nullptr;
    Singleton::OnDestroy();
}

// The neutral answers are static, so callers always get a usable reference and need no null test.
// Don't store it, since the installed answers can change.
const TableQueries& TableEvents::Ask() {
    const TableEvents* hub = Instance();
    return hub && hub->queries_ ? *hub->queries_ : kNeutral;
}

// The score is read at the moment of the call, so record a card before scoring its move; otherwise
// the record would carry the new score. The record is a local, so a listener that keeps it must
// copy it.
void TableEvents::Record(CardBehaviour* card, bool IsCardOnHint, Enums::CardPlayingEnums holderPlay,
                         Enums::ResultManager holderResult, bool isCardUnlocked, bool IsOnShowerCard,
                         engine::Vec3 position, bool IsSameState) {
    TableEvents* hub = Instance();
    if (!hub) return;
    const CardRecord record{.card = card,
                            .IsCardOnHint = IsCardOnHint,
                            .holderPlay = holderPlay,
                            .holderResult = holderResult,
                            .isCardUnlocked = isCardUnlocked,
                            .IsOnShowerCard = IsOnShowerCard,
                            .score = Ask().Score(),
                            .position = position,
                            .IsSameState = IsSameState};
    hub->cardRecorded.Emit(record);
}

// The points go out before the redraw request, so that the display reads the updated score.
void TableEvents::Score(int delta) {
    Raise(&TableEvents::scored, delta);
    Raise(&TableEvents::scoreShown);
}

// The connected flags are a snapshot taken at this call. A new expected signal needs its own row
// here to be reported.
std::vector<TableEvents::Expected> TableEvents::ExpectedListeners() const {
    return {
        {"soundRequested", "sound", soundRequested.HasListeners()},
        {"effectRequested", "effects", effectRequested.HasListeners()},
        {"winAnimationRequested", "win animation", winAnimationRequested.HasListeners()},
        {"dealCounted", "statistics", dealCounted.HasListeners()},
        {"winRateAdded", "win-rate statistics", winRateAdded.HasListeners()},
        {"won", "win dialog", won.HasListeners()},
        {"noMove", "no-move dialog", noMove.HasListeners()},
        {"messageRequested", "message dialog", messageRequested.HasListeners()},
        {"scoreShown", "HUD", scoreShown.HasListeners()},
        {"cardRecorded", "undo history", cardRecorded.HasListeners()},
    };
}

std::vector<std::string> TableEvents::WarnUnconnected() {
    std::vector<std::string> logged;
    for (const Expected& e : ExpectedListeners()) {
        // Names are remembered for the hub's lifetime: if soundRequested has no listener, the
        // first call logs and returns it, and a second call leaves it out.
        if (e.connected || std::find(warned_.begin(), warned_.end(), e.name) != warned_.end()) continue;
        warned_.push_back(e.name);
        logged.push_back(e.name);
        engine::Log::Warning(std::string("table: nothing listens to ") + e.name + " (no " + e.listener + ")");
    }
    return logged;
}
