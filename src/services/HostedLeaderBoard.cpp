// Loading the three rankings of a board and writing a win's personal bests.
#include "services/HostedLeaderBoard.h"

#include <algorithm>

#include "engine/DataPaths.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "flow/GameManager.h"
#include "progress/Contains.h"
#include "services/AuthenUser.h"
#include "services/HostedBoardStore.h"
#include "services/LeaderboardText.h"
#include "services/LocalBoardStore.h"
#include "services/WinProofLog.h"

namespace {

// Keeps one process-wide board store and uses it to load three sorted lists per board and to write
// a win's records. A load takes a new generation number and starts three reads; Update pumps the
// store, and each answer fills its list only while its generation is current. SettleWin writes
// before it reloads, because the write compares the win with the lists that a load clears. The tab
// index (0 score, 1 time, 2 moves) ties together the lists, the key prefixes and the rankings.
struct StoreHolder {
    std::unique_ptr<BoardStore> store;
    std::string url;
};
// A function-local static is built on first use and lives until the program ends, so the store
// survives the manager's scene.
StoreHolder& Holder() {
    static StoreHolder holder;
    return holder;
}

LeaderboardEntry Entry(const User& u) {
    return {u.uID, u.username, u.score, static_cast<long long>(u.time), u.moves};
}

// The win's record has a best of each kind stored under its prefix.
constexpr const char* kPrefix[3] = {"HeighScore/", "BestTime/", "FewestMove/"};

}  // namespace

void HostedLeaderBoard::Configure(const std::string& url) {
    if (url.empty())
        UseStore(std::make_unique<LocalBoardStore>(engine::DataPaths::File("leaderboards.db")), "");
    else
        UseStore(std::make_unique<HostedBoardStore>(url), url);
}

void HostedLeaderBoard::UseStore(std::unique_ptr<BoardStore> store, const std::string& url) {
    // The assignment destroys the previous store, so a pointer obtained from Store() must not be
    // kept across this call.
    Holder().store = std::move(store);
    Holder().url = url;
}

BoardStore* HostedLeaderBoard::Store() {
    return Holder().store.get();
}
const std::string& HostedLeaderBoard::ServerUrl() {
    return Holder().url;
}

void HostedLeaderBoard::Update() {
    if (BoardStore* store = Store()) store->Pump();
}

engine::DateTime HostedLeaderBoard::DailyDate() const {
    if (calendarDate)
        if (auto date = calendarDate()) return *date;
    // Reached when no calendar function is installed or it returns nullopt; a date text that does
    // not parse falls through to today.
    if (auto chosen = engine::DateTime::Parse(Contains::TimeChoose())) return *chosen;
    return engine::DateTime::Today();
}

std::string HostedLeaderBoard::DailyBoardName() const {
    return LeaderboardText::DailyBoard(DailyDate());
}

std::string HostedLeaderBoard::BoardFor(const std::string& from) const {
    if (from != "play") return DailyBoardName();
    const GameManager* game = GameManager::Instance();
    const Enums::ModePlay mode = game ? game->ModeGamePlay : Enums::ModePlay::None;
    if (mode == Enums::ModePlay::WiningMode) {
        const std::string deal = Contains::lastDealWin();
        // Loading falls back to a fixed board when no deal is recorded, whereas SettleWin writes
        // nothing in that case.
        return deal.empty() ? "winning_1" : deal;
    }
    if (mode == Enums::ModePlay::Daily) return DailyBoardName();
    return "";
}

const std::vector<LeaderboardEntry>& HostedLeaderBoard::List(int tab) const {
    // Any tab other than 1 or 2 gives the score list.
    return tab == 1 ? timeList : tab == 2 ? moveList : scoreList;
}

void HostedLeaderBoard::Sort(std::vector<LeaderboardEntry>& list, int tab) {
    // The sort is stable, so rows with equal values keep the order the store returned them in.
    std::stable_sort(list.begin(), list.end(), [tab](const LeaderboardEntry& a, const LeaderboardEntry& b) {
        if (tab == 1) return a.time < b.time;
        if (tab == 2) return a.moves < b.moves;
        return a.score > b.score;
    });
}

void HostedLeaderBoard::LoadLeaderBoard(const std::string& from) {
    AuthenUser* auth = AuthenUser::Instance();
    // The user is tested again below: if none is set once this call returns, the load ends there
    // and the lists keep their contents.
    if (auth && !auth->user) auth->AnonymosSingin();
    BoardStore* store = Store();
    if (!auth || !auth->user || !store) return;

    // Set together with clearing the lists, so they never hold rows of a board other than board_.
    // WriteNewScore relies on that.
    board_ = LeaderboardText::StripData(BoardFor(from));
    scoreList.clear();
    timeList.clear();
    moveList.clear();
    // Captured by value in each read. If load 2 starts while load 1 is waiting, generation_ is 2
    // and the answers carrying 1 are discarded.
    const int generation = ++generation_;
    // Each read fills its own list; an answer to an earlier load is dropped.
    auto read = [this, store, generation](BoardStore::Ranking ranking, int tab) {
        ++pendingReads_;
        store->Read(ranking, board_, [generation, tab](std::optional<std::vector<User>> rows) {
            // The instance is looked up afresh instead of using a captured pointer, since the
            // store outlives the scene and the manager may be gone by now.
            HostedLeaderBoard* self = HostedLeaderBoard::Instance();
            if (!self) return;
            // Lowered before the generation test, so that outdated answers are counted off as
            // well.
            --self->pendingReads_;
            if (generation != self->generation_) return;
            if (!rows) return;  // logged by the store; the list stays empty
            std::vector<LeaderboardEntry> list;
            for (const User& u : *rows) list.push_back(Entry(u));
            Sort(list, tab);
            // Cut only after sorting, so the rows kept are the best ones whatever order they
            // arrived in.
            if (list.size() > kRows) list.resize(kRows);
            (tab == 0 ? self->scoreList : tab == 1 ? self->timeList : self->moveList) = std::move(list);
            self->rankingsRefreshed.Emit();
        });
    };
    read(BoardStore::Ranking::Score, 0);
    read(BoardStore::Ranking::Moves, 2);
    read(BoardStore::Ranking::Time, 1);
}

std::string HostedLeaderBoard::RecordName(const std::string& userId) {
    const std::string name = engine::Prefs::GetString(kPlayerName, "");
    // The cut applies to a chosen name as well as to the user id.
    return LeaderboardText::CutName(name.empty() ? userId : name);
}

void HostedLeaderBoard::WriteNewScore(const std::string& boardName, const std::string& userId,
                                      const std::string& /*username*/, long long score, double time,
                                      long long moves) {
    // One zero among the three values drops the whole win, local bests included.
    if (time == 0 || moves == 0 || score == 0) return;
    if (Contains::isCheat || !Contains::isWriteHosted) return;
    // Stripped the same way as in LoadLeaderBoard, otherwise the comparison with board_ below
    // could miss a match.
    const std::string board = LeaderboardText::StripData(boardName);
    AuthenUser* auth = AuthenUser::Instance();
    BoardStore* store = Store();
    // The write is sent with the signed-in account, so the record must belong to that same user.
    if (!auth || !auth->user || auth->user->uid != userId || !store) return;

    User record{userId, RecordName(userId), score, time, moves};
    const WinProofLog* log = WinProofLog::Instance();
    // An installed proofSource comes first, then the win log; with neither, the proof is an empty
    // object.
    const nlohmann::json proof = proofSource ? proofSource() : log ? log->Proof() : nlohmann::json::object();
    // Fractions are cut for the comparisons, 83.9 becoming 83, while the record keeps the full
    // time.
    const long long seconds = static_cast<long long>(time);
    const long long value[3] = {score, seconds, moves};
    for (int tab = 0; tab < 3; ++tab) {
        const std::string key = kPrefix[tab] + board;
        const bool higherWins = tab == 0;
        const long long stored = engine::Prefs::GetInt(key, 0);
        // A first result counts as a best, and so does a tie: with 500 stored, another 500 passes.
        const bool best =
            !engine::Prefs::HasKey(key) || (higherWins ? value[tab] >= stored : value[tab] <= stored);
        if (!best) continue;
        // Stored before the top-ten test, so a personal best is kept locally even when nothing is
        // sent.
        engine::Prefs::SetInt(key, static_cast<int>(value[tab]));
        // Lists of another board say nothing of this one: they count as missing.
        static const std::vector<LeaderboardEntry> kNone;
        const std::vector<LeaderboardEntry>& list = board == board_ ? List(tab) : kNone;
        // A list with fewer than kRows rows has room for any result. A full one must be beaten
        // strictly at its last row: against a tenth time of 90, a win of 90.7 s counts as 90 and
        // stays out, while 89.9 s counts as 89 and enters.
        bool enters = list.size() < kRows;
        if (!enters) {
            const LeaderboardEntry& tenth = list[kRows - 1];
            enters = tab == 0 ? tenth.score < score : tab == 1 ? seconds < tenth.time : moves < tenth.moves;
        }
        if (!enters) continue;
        const BoardStore::Ranking ranking = tab == 0   ? BoardStore::Ranking::Score
                                            : tab == 1 ? BoardStore::Ranking::Time
                                                       : BoardStore::Ranking::Moves;
        // Each ranking is decided separately, so one win may send up to three writes, each with
        // the same full record and proof.
        store->Write(ranking, board, *auth->user, record, proof, nullptr);
    }
}

void HostedLeaderBoard::SignInIfNeeded() {
    if (AuthenUser* auth = AuthenUser::Instance())
        if (!auth->user) auth->InitializeHosted();
}

void HostedLeaderBoard::SettleWin(Enums::ModePlay mode, long long score, long long moves, double seconds) {
    HostedLeaderBoard* self = Instance();
    AuthenUser* auth = AuthenUser::Instance();
    if (!self || (mode != Enums::ModePlay::Daily && mode != Enums::ModePlay::WiningMode)) return;
    if (Contains::IsTimeMode() && auth && auth->user) {
        std::string board;
        if (mode == Enums::ModePlay::Daily) {
            // Reads the stored date directly, not through DailyDate, so a day selected in the
            // calendar does not change which board gets the record.
            const auto chosen = engine::DateTime::Parse(Contains::TimeChoose());
            board = LeaderboardText::DailyBoard(chosen ? *chosen : engine::DateTime::Today());
        } else {
            board = Contains::lastDealWin();
        }
        if (!board.empty()) self->WriteNewScore(board, auth->user->uid, "", score, seconds, moves);
    }
    // Runs even when no record was written. It must stay after the write, since it empties the
    // lists the write compares with.
    self->LoadLeaderBoard("play");
}
