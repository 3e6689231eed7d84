// The in-process SQLite leaderboards: the same three rankings and orders as klondike-server.
#include "services/LocalBoardStore.h"

#include <sqlite3.h>

#include <random>

#include "engine/Log.h"

namespace {

// Keeps the account and the records in one SQLite file and answers through a queue. SignIn, Read
// and Write do their database work at once on the calling thread, then queue the completion with
// its result, and Pump runs what is queued. When the file or its tables cannot be had, db_ stays
// null; each operation then skips the database and still queues a completion, which reports the
// failure. The statements take their values through bound parameters, numbered from 1, while
// result columns count from 0.
std::string NewUid() {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, 61);
    std::string uid;
    for (int i = 0; i < 28; ++i) uid += kChars[pick(device)];
    return uid;
}

// The uid is unique within one ranking and board, so it settles every tie and the LIMIT 10 in Read
// cuts at the same row each time.
const char* OrderBy(BoardStore::Ranking ranking) {
    // The highest scores, the fewest moves, the shortest times; ties by user id as the server does.
    switch (ranking) {
        case BoardStore::Ranking::Score:
            return "ORDER BY score DESC, uid DESC";
        case BoardStore::Ranking::Moves:
            return "ORDER BY moves ASC, uid ASC";
        case BoardStore::Ranking::Time:
            return "ORDER BY time ASC, uid ASC";
    }
    return "";
}

}  // namespace

LocalBoardStore::LocalBoardStore(const std::filesystem::path& file) {
    std::error_code ec;
    // A failure to make the directory is not reported here; it shows when the open below fails.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
        engine::Log::Warning("[LeaderBoard] cannot open " + file.string() + ": " + sqlite3_errmsg(db_));
        // SQLite hands back a handle even when the open fails. The message is read from it first,
        // and then it has to be closed.
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // A lock held by another connection is waited for up to a second before a statement fails as
    // busy. The wait blocks the calling thread.
    sqlite3_busy_timeout(db_, 1000);
    // The primary key allows one row for each player in a ranking and board, and Write relies on
    // it to replace the earlier one. IF NOT EXISTS keeps the records of previous runs.
    if (!Exec("CREATE TABLE IF NOT EXISTS account(uid TEXT NOT NULL);"
              "CREATE TABLE IF NOT EXISTS records(ranking TEXT NOT NULL, board TEXT NOT NULL,"
              " uid TEXT NOT NULL, username TEXT NOT NULL, score INTEGER NOT NULL, time REAL NOT NULL,"
              " moves INTEGER NOT NULL, PRIMARY KEY(ranking, board, uid));")) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

LocalBoardStore::~LocalBoardStore() {
    if (db_) sqlite3_close(db_);
}

bool LocalBoardStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    engine::Log::Warning(std::string("[LeaderBoard] local store: ") + (error ? error : "error"));
    // The message was allocated by SQLite, so SQLite has to free it; null is accepted.
    sqlite3_free(error);
    return false;
}

void LocalBoardStore::SignIn(SignInDone done) {
    std::optional<Account> account;
    if (db_) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT uid FROM account LIMIT 1", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            account = Account{reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), ""};
        sqlite3_finalize(st);
        // With no account read, a new uid is made. It is handed out only once the insert has
        // finished, so a caller never gets an id that was not stored.
        if (!account) {
            const std::string uid = NewUid();
            if (sqlite3_prepare_v2(db_, "INSERT INTO account(uid) VALUES(?)", -1, &st, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(st, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_DONE) account = Account{uid, ""};
            }
            sqlite3_finalize(st);
        }
    }
    // The account is copied into the closure, as this call has returned by the time Pump runs it.
    // done is called without a test, so it must hold a function; the same goes for Read.
    queue_.push_back([done = std::move(done), account] { done(account); });
}

void LocalBoardStore::Read(Ranking ranking, const std::string& board, ReadDone done) {
    std::optional<std::vector<User>> rows;
    if (db_) {
        const std::string sql = std::string("SELECT uid, username, score, time, moves FROM records") +
                                " WHERE ranking = ? AND board = ? " + OrderBy(ranking) + " LIMIT 10";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, Path(ranking), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, board.c_str(), -1, SQLITE_TRANSIENT);
            // From here an empty list means a board without records, while no list at all means
            // that the read failed.
            rows.emplace();
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                User u;
                u.uID = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                u.username = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                u.score = sqlite3_column_int64(st, 2);
                u.time = sqlite3_column_double(st, 3);
                u.moves = sqlite3_column_int64(st, 4);
                rows->push_back(u);
            }
            // An error part of the way through discards the rows already read, so a shortened
            // ranking is never passed on as the full one.
            if (rc != SQLITE_DONE) rows.reset();
        }
        sqlite3_finalize(st);
    }
    queue_.push_back([done = std::move(done), rows = std::move(rows)] { done(rows); });
}

void LocalBoardStore::Write(Ranking ranking, const std::string& board, const Account& account,
                            const User& record, const nlohmann::json& /*proof*/, WriteDone done) {
    bool ok = false;
    if (db_) {
        sqlite3_stmt* st = nullptr;
        // A second record of the same player on the same board replaces the first. Nothing is
        // compared here, so the last write stands even if its score is lower.
        if (sqlite3_prepare_v2(
                db_,
                "INSERT OR REPLACE INTO records(ranking, board, uid, username, score, time, moves)"
                " VALUES(?, ?, ?, ?, ?, ?, ?)",
                -1, &st, nullptr) == SQLITE_OK) {
            // SQLITE_STATIC makes no copy, so that text must last until the statement is
            // finalized; SQLITE_TRANSIENT has SQLite take its own copy.
            sqlite3_bind_text(st, 1, Path(ranking), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, board.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, account.uid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, record.username.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 5, record.score);
            sqlite3_bind_double(st, 6, record.time);
            sqlite3_bind_int64(st, 7, record.moves);
            ok = sqlite3_step(st) == SQLITE_DONE;
        }
        sqlite3_finalize(st);
    }
    queue_.push_back([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void LocalBoardStore::Pump() {
    // A completion may queue more work; that waits for the next frame.
    std::deque<std::function<void()>> ready;
    // Swapping also keeps the loop valid, since a push into the deque being walked would
    // invalidate its iterators. Pending() no longer counts this batch while it runs.
    ready.swap(queue_);
    for (auto& f : ready) f();
}
