// Keeps the deal's moves as stored-solution steps for the record's proof.
#include "services/WinProofLog.h"

#include "core/CardBehaviour.h"
#include "core/CardMove.h"
#include "core/TableEvents.h"
#include "flow/GamePlay.h"

namespace {
// Turns table events into the list of eight-number steps that Proof hands out with the deal's name
// and draw count. Awake connects the listeners, after which card moves, stock turns and recycles
// each append a row and an undo removes the newest. Places share one numbering: a pile's own enum
// value, foundations from 7, and 11 for the stock.
constexpr int kFoundation = 7;
constexpr int kStock = 11;
constexpr int kCardMove = 0, kTurn = 1, kRecycle = 2;
}  // namespace

int WinProofLog::CardNumber(int rank, int suit) {
    // Rank and suit both count from 1: rank 12 with suit 2 gives 11 * 4 + 1 = 45.
    return (rank - 1) * 4 + (suit - 1);
}

void WinProofLog::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    connections_ += TableEvents::Listen(&TableEvents::dealStarted, [this] { steps_.clear(); });
    connections_ += TableEvents::Listen(&TableEvents::cardMoved, [this](const CardMove& m) { OnMove(m); });
    // A turn moves no single card, so -1 stands in the card fields, and the stock is both the
    // place left and the place reached.
    connections_ += TableEvents::Listen(&TableEvents::stockTurned, [this](int) {
        steps_.push_back({-1, kTurn, kStock, 0, -1, kTurn, kStock, 0});
    });
    connections_ += TableEvents::Listen(&TableEvents::recycled, [this] {
        steps_.push_back({-1, kRecycle, kStock, 0, -1, kRecycle, kStock, 0});
    });
    connections_ += TableEvents::Listen(&TableEvents::undone, [this] {
        if (!steps_.empty()) steps_.pop_back();
    });
}

void WinProofLog::OnMove(const CardMove& m) {
    if (!m.card || !m.card->GetDataCard()) return;
    const CardDataProperties* data = m.card->GetDataCard();
    const int card = CardNumber(data->GetCardValue(), static_cast<int>(data->GetCardType()));
    // Kept when the move names neither a pile nor a foundation as its origin.
    int from = kStock;
    if (m.fromPile != Enums::CardPlayingEnums::None)
        from = static_cast<int>(m.fromPile);
    else if (m.fromFoundation != Enums::ResultManager::None)
        from = kFoundation + static_cast<int>(m.fromFoundation);
    const int to = m.toFoundation != Enums::ResultManager::None
                       ? kFoundation + static_cast<int>(m.toFoundation)
                       : static_cast<int>(m.toPile);
    // The replay finds each card by its number and place; the indexes are not needed to replay.
    steps_.push_back({card, kCardMove, from, 0, card, kCardMove, to, 0});
}

nlohmann::json WinProofLog::Proof() const {
    std::string deal;
    if (const GamePlay* play = GamePlay::Instance()) deal = play->dealer.sources.info.path;
    // The size test keeps the subtraction from wrapping on short paths; "a/12.json" becomes
    // "a/12", and a bare ".json" stays as it is.
    if (deal.size() > 5 && deal.compare(deal.size() - 5, 5, ".json") == 0) deal.resize(deal.size() - 5);
    return {{"deal", deal}, {"draw", TableEvents::Ask().DrawCount()}, {"steps", steps_}};
}
