// The SQLite store: schema, prepared statements and the connection pool.
#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>

namespace klondike_server {

namespace {

// Run at every start; IF NOT EXISTS leaves existing tables as they are, so editing a column here
// does not change a database that already has the table. The key of records allows one row per
// ranking, board and player. Each index on records ends in uid to match the ORDER BY of the
// ranking reads, so they can walk the index without sorting.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users (
    uid TEXT PRIMARY KEY,
    token_hash TEXT NOT NULL UNIQUE,
    created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS records (
    ranking INTEGER NOT NULL,
    board TEXT NOT NULL,
    uid TEXT NOT NULL,
    username TEXT NOT NULL,
    score INTEGER NOT NULL,
    time REAL NOT NULL,
    moves INTEGER NOT NULL,
    PRIMARY KEY (ranking, board, uid)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS records_by_score ON records (ranking, board, score, uid);
CREATE INDEX IF NOT EXISTS records_by_moves ON records (ranking, board, moves, uid);
CREATE INDEX IF NOT EXISTS records_by_time ON records (ranking, board, time, uid);
CREATE TABLE IF NOT EXISTS event_batches (
    install TEXT NOT NULL,
    batch INTEGER NOT NULL,
    stream TEXT NOT NULL,
    lines INTEGER NOT NULL,
    received INTEGER NOT NULL,
    PRIMARY KEY (install, batch)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS events (
    install TEXT NOT NULL,
    batch INTEGER NOT NULL,
    seq INTEGER NOT NULL,
    stream TEXT NOT NULL,
    line TEXT NOT NULL,
    PRIMARY KEY (install, batch, seq)
) WITHOUT ROWID;
)sql";

// ReadRecord takes these columns by position, so the order here and there must change together.
constexpr const char* kColumns = "uid, username, score, time, moves";

// The values index both the SQL list in the SqliteConnection constructor and the prepared
// statements, so a new entry goes at the same place in both lists. kQueryFirst is the size of that
// list and also the index of the first ranking read. The 6 is three order keys times two
// directions.
enum Statement {
    kCreateUser,
    kUserForToken,
    kPutRecord,
    kGetRecord,
    kBegin,
    kCommit,
    kRollback,
    kPing,
    kPutEventBatch,
    kPutEvent,
    kCountEvents,
    kCountAllEvents,
    kEventLines,
    kSavepoint,
    kRelease,
    kRollbackTo,
    // The six ranking reads: member by member, first then last.
    kQueryFirst,
    kStatementCount = kQueryFirst + 6,
};

// A column name cannot be a bound parameter, so it is spliced in from the enum. For moves and
// last, the order is "moves DESC, uid DESC". Turning uid round as well makes this the exact
// reverse of the ascending order, so players with equal values keep their places once Query
// reverses the rows.
std::string QuerySql(OrderKey key, bool last) {
    const std::string member = OrderKeyName(key);
    const std::string dir = last ? " DESC" : "";
    return std::string("SELECT ") + kColumns + " FROM records WHERE ranking = ?1 AND board = ?2 ORDER BY " +
           member + dir + ", uid" + dir + " LIMIT ?3";
}

}  // namespace

// One database connection with its statements prepared once and reused. It is opened with NOMUTEX,
// so SQLite does no locking of its own and one thread at a time may use it; the pool's leases hand
// it out.
class SqliteConnection {
public:
    SqliteConnection(const std::string& path, bool createSchema) {
        if (sqlite3_open_v2(path.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // The message belongs to the handle, so it is copied before the close. SQLite returns
            // a handle even when opening fails, except when it cannot allocate one.
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("cannot open " + path + ": " + message);
        }
        // Writers from many threads take turns; a waiting writer retries for up to 5 s.
        sqlite3_busy_timeout(db_, 5000);
        // FULL: the WAL is synced at every commit, so an acknowledged record outlives even a power cut.
        Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
        // This has to come before the statements are prepared, since preparing one that names a
        // missing table fails.
        if (createSchema) Exec(kSchema);
        const std::array<std::string, kQueryFirst> sql = {
            "INSERT INTO users (uid, token_hash, created) VALUES (?1, ?2, ?3)",
            "SELECT uid FROM users WHERE token_hash = ?1",
            "INSERT INTO records (ranking, board, uid, username, score, time, moves) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (ranking, board, uid) DO UPDATE SET "
            "username = excluded.username, score = excluded.score, time = excluded.time, moves = "
            "excluded.moves",
            std::string("SELECT ") + kColumns +
                " FROM records WHERE ranking = ?1 AND board = ?2 AND uid = ?3",
            "BEGIN IMMEDIATE",
            "COMMIT",
            "ROLLBACK",
            "SELECT 1",
            // The batch row is the duplicate check: a number already stored inserts nothing.
            "INSERT INTO event_batches (install, batch, stream, lines, received) VALUES (?1, ?2, ?3, ?4, ?5) "
            "ON CONFLICT (install, batch) DO NOTHING",
            "INSERT INTO events (install, batch, seq, stream, line) VALUES (?1, ?2, ?3, ?4, ?5)",
            "SELECT count(*), coalesce(sum(lines), 0) FROM event_batches WHERE install = ?1",
            "SELECT count(*), coalesce(sum(lines), 0) FROM event_batches",
            "SELECT line FROM events WHERE install = ?1 AND stream = ?2 ORDER BY batch, seq LIMIT ?3",
            // A batch is whole or absent even when a group commit falls back to writes of their own.
            "SAVEPOINT event_batch",
            "RELEASE event_batch",
            "ROLLBACK TO event_batch",
        };
        for (int i = 0; i < kQueryFirst; ++i) Prepare(i, sql[i]);
        int i = kQueryFirst;
        // The nesting sets the positions that QueryIndex computes: keys outside, direction inside,
        // first before last.
        for (OrderKey key : {OrderKey::score, OrderKey::moves, OrderKey::time})
            for (bool last : {false, true}) Prepare(i++, QuerySql(key, last));
    }

    ~SqliteConnection() {
        // Statements go first because sqlite3_close refuses to close a connection that still has
        // any.
        for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    bool Reusable() const { return true; }

    // The statement, reset and unbound, ready for new parameters.
    sqlite3_stmt* Get(int which) {
        sqlite3_stmt* s = statements_[which];
        // Parameters cannot be bound while a statement is still under way, hence the reset. Its
        // return value only repeats an error from the last step, which Run or Step has already
        // thrown.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return s;
    }

    static int QueryIndex(OrderKey key, bool last) {
        // Each key takes two places, so a key of value 1 read from the end is kQueryFirst + 3.
        // OrderKey's values must follow the order in which the constructor prepares these reads.
        return kQueryFirst + static_cast<int>(key) * 2 + (last ? 1 : 0);
    }

    // Steps a statement that returns no rows.
    void Run(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        // A failing step throws before the reset below; the next Get of the statement resets it.
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) Fail("step");
        sqlite3_reset(s);
    }

    // True while a row is ready to read. The statement stays open afterwards, so the caller copies
    // what it needs and then resets it; an open read would keep holding its snapshot of the
    // database.
    bool Step(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) Fail("step");
        return false;
    }

    // The text is that of the connection's latest error, so this must be called before anything
    // else uses the connection.
    [[noreturn]] void Fail(const char* what) {
        throw StoreError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_));
    }

    void BindText(sqlite3_stmt* s, int i, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
        // Parameters count from 1, whereas result columns count from 0.
        sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

    // Rows touched by the latest insert, update or delete, so it must be read before another one
    // runs.
    int Changes() { return sqlite3_changes(db_); }

private:
    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw StoreError("sqlite schema: " + message);
        }
    }
    void Prepare(int which, const std::string& sql) {
        if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statements_[which],
                               nullptr) != SQLITE_OK)
            Fail("prepare");
    }

    sqlite3* db_ = nullptr;
    std::array<sqlite3_stmt*, kStatementCount> statements_{};
};

// A write waiting in the queue. It lives on the stack of the thread inside Write, and the queue
// holds a pointer to it, so that thread may not leave before done is set. The flag is read and set
// under writeMutex_.
struct PendingWrite {
    std::function<void(SqliteConnection&)> write;
    bool done = false;
    std::exception_ptr error;
};

using Lease = ConnectionPool<SqliteConnection>::Lease;

namespace {

// Copies the text out at once, because SQLite's pointers last only until the next step or reset.
// The columns are all NOT NULL, so the text is not expected to be null.
UserRecord ReadRecord(sqlite3_stmt* s) {
    UserRecord r;
    r.uID = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    r.username = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    r.score = sqlite3_column_int64(s, 2);
    r.time = sqlite3_column_double(s, 3);
    r.moves = sqlite3_column_int64(s, 4);
    return r;
}

// Fills the seven parameters of kPutRecord in the order of its column list.
void BindRecord(SqliteConnection& c, sqlite3_stmt* s, Ranking ranking, const std::string& board,
                const UserRecord& record) {
    sqlite3_bind_int(s, 1, static_cast<int>(ranking));
    c.BindText(s, 2, board);
    c.BindText(s, 3, record.uID);
    c.BindText(s, 4, record.username);
    sqlite3_bind_int64(s, 5, record.score);
    sqlite3_bind_double(s, 6, record.time);
    sqlite3_bind_int64(s, 7, record.moves);
}

}  // namespace

SqliteStore::SqliteStore(std::string path)
    : path_(std::move(path)), pool_([this] { return std::make_unique<SqliteConnection>(path_, false); }) {
    // Opening the first connection creates the file and the schema, and reports a bad path now.
    pool_.Add(std::make_unique<SqliteConnection>(path_, true));
}

SqliteStore::~SqliteStore() = default;

// Reads a constant and no table. A failure to get a connection or run the statement reaches the
// caller as an exception.
void SqliteStore::Ping() {
    Lease c(pool_);
    sqlite3_stmt* s = c->Get(kPing);
    c->Step(s);
    sqlite3_reset(s);
}

// Threads share commits, because each commit waits for the disk. While A commits, B and C queue
// up; when A is done, B wakes first, say, takes both writes and commits them together, and C wakes
// to find its own done. The call returns only once this write has been tried, so a callback may
// capture the caller's locals by reference.
void SqliteStore::Write(std::function<void(SqliteConnection&)> write) {
    PendingWrite mine;
    mine.write = std::move(write);
    std::unique_lock lock(writeMutex_);
    pending_.push_back(&mine);
    while (!mine.done) {
        if (committing_) {
            // Waiting releases the mutex. The loop checks again on waking, because the commit that
            // ended may have taken its group before this write was queued.
            written_.wait(lock);
            continue;
        }
        // No commit under way: this thread commits everything waiting, its own write included.
        committing_ = true;
        std::vector<PendingWrite*> group;
        // Emptying the queue in one step means that writes arriving from now on belong to the next
        // group.
        group.swap(pending_);
        // The mutex is free during the disk work, so other threads can queue their writes
        // meanwhile.
        lock.unlock();
        {
            Lease c(pool_);
            CommitGroup(*c, group);
        }
        lock.lock();
        for (PendingWrite* w : group) w->done = true;
        committing_ = false;
        written_.notify_all();
    }
    // A failure surfaces in the thread that asked for the write, not in the one that happened to
    // commit it.
    if (mine.error) std::rethrow_exception(mine.error);
}

// Tries the group as one transaction and, if that fails, runs each write alone. A callback can
// therefore run twice, and must start afresh each time. With three writes of which the second
// fails, all are rolled back, then the first and third are stored and the second gets its error.
void SqliteStore::CommitGroup(SqliteConnection& c, std::vector<PendingWrite*>& group) {
    try {
        c.Run(c.Get(kBegin));
        try {
            for (PendingWrite* w : group) w->write(c);
            c.Run(c.Get(kCommit));
            return;
        } catch (...) {
            // SQLite may already have ended the transaction itself, in which case this rollback
            // throws. The outer catch absorbs that so the separate attempts below still run.
            c.Run(c.Get(kRollback));
        }
    } catch (...) {
    }
    // One write failed (or the file did): each write on its own, so only the failing one fails.
    for (PendingWrite* w : group) {
        try {
            // No transaction is open here, so each statement commits by itself. A write of several
            // statements has to bring its own savepoint, as PutEvents does.
            w->write(c);
        } catch (...) {
            // The error kept is the one from this second attempt; the one that broke the group is
            // dropped.
            w->error = std::current_exception();
        }
    }
}

// A uid or token hash that already exists breaks a constraint, and the caller gets a StoreError.
void SqliteStore::CreateUser(const std::string& uid, const std::string& tokenHash) {
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    Write([&](SqliteConnection& c) {
        sqlite3_stmt* s = c.Get(kCreateUser);
        c.BindText(s, 1, uid);
        c.BindText(s, 2, tokenHash);
        sqlite3_bind_int64(s, 3, now);
        c.Run(s);
    });
}

std::optional<std::string> SqliteStore::UserForToken(const std::string& tokenHash) {
    Lease c(pool_);
    sqlite3_stmt* s = c->Get(kUserForToken);
    c->BindText(s, 1, tokenHash);
    std::optional<std::string> uid;
    // The hash is unique, so one step is enough. No row leaves the result empty.
    if (c->Step(s)) uid = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_reset(s);
    return uid;
}

// Replaces the player's row on this board whatever it held. Scores are not compared here, so a
// lower one overwrites a higher one.
void SqliteStore::PutRecord(Ranking ranking, const std::string& board, const UserRecord& record) {
    Write([&](SqliteConnection& c) {
        sqlite3_stmt* s = c.Get(kPutRecord);
        BindRecord(c, s, ranking, board, record);
        c.Run(s);
    });
}

// Stores all the records or none, in a transaction of its own outside the queue of Write. BEGIN
// IMMEDIATE takes the write lock at once, so it waits on the busy timeout if a group commit is
// under way.
void SqliteStore::PutRecords(Ranking ranking, const std::string& board,
                             const std::vector<UserRecord>& records) {
    Lease c(pool_);
    c->Run(c->Get(kBegin));
    try {
        for (const UserRecord& record : records) {
            sqlite3_stmt* s = c->Get(kPutRecord);
            BindRecord(*c, s, ranking, board, record);
            c->Run(s);
        }
        c->Run(c->Get(kCommit));
    } catch (...) {
        // The transaction must end before the lease gives the connection back, or its next user's
        // BEGIN would fail.
        c->Run(c->Get(kRollback));
        throw;
    }
}

std::optional<UserRecord> SqliteStore::GetRecord(Ranking ranking, const std::string& board,
                                                 const std::string& uid) {
    Lease c(pool_);
    sqlite3_stmt* s = c->Get(kGetRecord);
    sqlite3_bind_int(s, 1, static_cast<int>(ranking));
    c->BindText(s, 2, board);
    c->BindText(s, 3, uid);
    std::optional<UserRecord> record;
    if (c->Step(s)) record = ReadRecord(s);
    sqlite3_reset(s);
    return record;
}

std::vector<UserRecord> SqliteStore::Query(const RankingQuery& query) {
    Lease c(pool_);
    sqlite3_stmt* s = c->Get(SqliteConnection::QueryIndex(query.orderBy, query.last));
    sqlite3_bind_int(s, 1, static_cast<int>(query.ranking));
    c->BindText(s, 2, query.board);
    // SQLite reads a negative LIMIT as no limit, and 0 gives no rows.
    sqlite3_bind_int(s, 3, query.limit);
    std::vector<UserRecord> records;
    while (c->Step(s)) records.push_back(ReadRecord(s));
    sqlite3_reset(s);
    // The last N were read from the top down; they are answered in ascending order like the first N.
    if (query.last) std::reverse(records.begin(), records.end());
    return records;
}

// True when the batch was stored, false when its number was already there for this install. A
// repeat is no error and adds no lines, so a client can send a batch again.
bool SqliteStore::PutEvents(const EventBatch& batch) {
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    bool stored = false;
    Write([&](SqliteConnection& c) {
        // The callback may run a second time after a failed group, and the first run may have set
        // this before being rolled back.
        stored = false;
        c.Run(c.Get(kSavepoint));
        try {
            sqlite3_stmt* s = c.Get(kPutEventBatch);
            c.BindText(s, 1, batch.install);
            sqlite3_bind_int64(s, 2, batch.batch);
            c.BindText(s, 3, batch.stream);
            sqlite3_bind_int64(s, 4, static_cast<long long>(batch.lines.size()));
            sqlite3_bind_int64(s, 5, now);
            c.Run(s);
            // 1 means the batch row is new. On a duplicate the insert does nothing, the count is 0
            // and the lines are skipped.
            if (c.Changes() == 1) {
                for (size_t i = 0; i < batch.lines.size(); ++i) {
                    sqlite3_stmt* line = c.Get(kPutEvent);
                    c.BindText(line, 1, batch.install);
                    sqlite3_bind_int64(line, 2, batch.batch);
                    // The position in the batch becomes seq, which lets EventLines return the
                    // lines in the order they were sent.
                    sqlite3_bind_int64(line, 3, static_cast<long long>(i));
                    c.BindText(line, 4, batch.stream);
                    c.BindText(line, 5, batch.lines[i]);
                    c.Run(line);
                }
                stored = true;
            }
            // Inside a group this folds the batch into the surrounding transaction; on its own it
            // commits.
            c.Run(c.Get(kRelease));
        } catch (...) {
            c.Run(c.Get(kRollbackTo));
            // ROLLBACK TO undoes the changes but leaves the savepoint open, so it still has to be
            // released. Rethrowing then lets CommitGroup see the failure.
            c.Run(c.Get(kRelease));
            throw;
        }
    });
    return stored;
}

// An empty install counts every install's batches. Both counts come from the batch rows, so the
// lines themselves are not read.
EventCount SqliteStore::CountEvents(const std::string& install) {
    Lease c(pool_);
    sqlite3_stmt* s = c->Get(install.empty() ? kCountAllEvents : kCountEvents);
    if (!install.empty()) c->BindText(s, 1, install);
    EventCount count;
    if (c->Step(s)) count = {sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)};
    sqlite3_reset(s);
    return count;
}

std::vector<std::string> SqliteStore::EventLines(const std::string& install, const std::string& stream,
                                                 int limit) {
    Lease c(pool_);
    sqlite3_stmt* s = c->Get(kEventLines);
    c->BindText(s, 1, install);
    c->BindText(s, 2, stream);
    sqlite3_bind_int(s, 3, limit);
    std::vector<std::string> lines;
    // The length comes from SQLite and not from a terminating zero, so a line containing a zero
    // byte is returned whole.
    while (c->Step(s))
        lines.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                           static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    sqlite3_reset(s);
    return lines;
}

}  // namespace klondike_server
