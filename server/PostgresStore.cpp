// The PostgreSQL store: schema (created once under an advisory lock, since several server
// processes may start together), prepared statements and the connection pool.
#include "server/PostgresStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>

namespace klondike_server {

namespace {

// PQexec runs this whole text as one call and hands back only the last result, here the row of the
// unlock, or the error that stopped it. Each CREATE carries IF NOT EXISTS, so running it against a
// database that already has the tables changes nothing; it also means that editing a column here
// does not alter an existing table. The three records indexes match the three orders that Query
// can ask for, with uid last as the tie-break.
constexpr const char* kSchema = R"sql(
SET client_min_messages = warning;
SELECT pg_advisory_lock(7342001);
CREATE TABLE IF NOT EXISTS users (
    uid TEXT PRIMARY KEY,
    token_hash TEXT NOT NULL UNIQUE,
    created TIMESTAMPTZ NOT NULL DEFAULT now()
);
CREATE TABLE IF NOT EXISTS records (
    ranking SMALLINT NOT NULL,
    board TEXT NOT NULL,
    uid TEXT NOT NULL,
    username TEXT NOT NULL,
    score BIGINT NOT NULL,
    time DOUBLE PRECISION NOT NULL,
    moves BIGINT NOT NULL,
    PRIMARY KEY (ranking, board, uid)
);
CREATE INDEX IF NOT EXISTS records_by_score ON records (ranking, board, score, uid);
CREATE INDEX IF NOT EXISTS records_by_moves ON records (ranking, board, moves, uid);
CREATE INDEX IF NOT EXISTS records_by_time ON records (ranking, board, time, uid);
CREATE TABLE IF NOT EXISTS event_batches (
    install TEXT NOT NULL,
    batch BIGINT NOT NULL,
    stream TEXT NOT NULL,
    lines INTEGER NOT NULL,
    received TIMESTAMPTZ NOT NULL DEFAULT now(),
    PRIMARY KEY (install, batch)
);
CREATE TABLE IF NOT EXISTS events (
    install TEXT NOT NULL,
    batch BIGINT NOT NULL,
    seq INTEGER NOT NULL,
    stream TEXT NOT NULL,
    line TEXT NOT NULL,
    PRIMARY KEY (install, batch, seq)
);
SELECT pg_advisory_unlock(7342001);
)sql";

// ReadRecord picks these columns by position, so a change of order here must be made there too.
constexpr const char* kColumns = "uid, username, score, time, moves";

struct Prepared {
    const char* name;
    std::string sql;
};

// Used both when the connection prepares the ranking reads and when Query runs one, so the two
// sides agree on the name. Ordering by score from the far end gives "query_score_last" if
// OrderKeyName returns "score".
std::string QueryName(OrderKey key, bool last) {
    return std::string("query_") + OrderKeyName(key) + (last ? "_last" : "_first");
}

// Prepared anew on each connection, because a prepared statement lives only in the session that
// made it. The $n numbers are the positions in the parameter list passed to Exec. In put_records
// the five arrays must be equally long, since unnest pads shorter ones with NULL, and a uid may
// occur only once per statement: PostgreSQL refuses an upsert that touches the same row twice.
std::vector<Prepared> Statements() {
    std::vector<Prepared> list = {
        {"create_user", "INSERT INTO users (uid, token_hash) VALUES ($1, $2)"},
        {"user_for_token", "SELECT uid FROM users WHERE token_hash = $1"},
        {"put_record",
         "INSERT INTO records (ranking, board, uid, username, score, time, moves) "
         "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (ranking, board, uid) DO UPDATE SET "
         "username = excluded.username, score = excluded.score, time = excluded.time, moves = "
         "excluded.moves"},
        {"get_record",
         std::string("SELECT ") + kColumns + " FROM records WHERE ranking = $1 AND board = $2 AND uid = $3"},
        {"put_records",
         "INSERT INTO records (ranking, board, uid, username, score, time, moves) "
         "SELECT $1, $2, * FROM unnest($3::text[], $4::text[], $5::bigint[], $6::float8[], $7::bigint[]) "
         "ON CONFLICT (ranking, board, uid) DO UPDATE SET "
         "username = excluded.username, score = excluded.score, time = excluded.time, moves = "
         "excluded.moves"},
        {"ping", "SELECT 1"},
        // The batch row is the duplicate check: a number already stored inserts nothing, and a
        // second sender of the same number waits on the key until the first commits.
        {"put_event_batch",
         "INSERT INTO event_batches (install, batch, stream, lines) VALUES ($1, $2, $3, $4) "
         "ON CONFLICT (install, batch) DO NOTHING"},
        {"put_events",
         "INSERT INTO events (install, batch, seq, stream, line) "
         "SELECT $1, $2, (n - 1)::integer, $3, line FROM unnest($4::text[]) WITH ORDINALITY AS t(line, n)"},
        {"count_events", "SELECT count(*), coalesce(sum(lines), 0) FROM event_batches WHERE install = $1"},
        {"count_all_events", "SELECT count(*), coalesce(sum(lines), 0) FROM event_batches"},
        {"event_lines",
         "SELECT line FROM events WHERE install = $1 AND stream = $2 ORDER BY batch, seq LIMIT $3"},
    };
    return list;
}

// Owns a result and frees it.
class Result {
public:
    explicit Result(PGresult* r) : r_(r) {}
    ~Result() { PQclear(r_); }
    // A copy would call PQclear twice on the same result.
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    PGresult* get() const { return r_; }

private:
    PGresult* r_;
};

// Two overloads, so an int, a size_t or an enum must be cast to long long at the call; an int
// converts equally well to either and would not compile.
std::string Number(long long n) {
    return std::to_string(n);
}

std::string Number(double d) {
    char buffer[40];
    // Seventeen significant digits are enough for any finite double to come back as the same
    // value; 0.1 is sent as 0.10000000000000001.
    std::snprintf(buffer, sizeof buffer, "%.17g", d);
    return buffer;
}

// One element of an array literal: quoted, with quotes and backslashes escaped.
std::string ArrayText(const std::string& text) {
    // Quoting each element keeps commas, braces, spaces and the bare word NULL as plain text
    // instead of array syntax. The name a"b becomes "a\"b" with its outer quotes.
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\') quoted += '\\';
        quoted += ch;
    }
    return quoted + "\"";
}

}  // namespace

// One libpq session with all its statements prepared. The constructor either yields a connection
// ready for Exec or throws StoreError. A libpq connection must not be used by two threads at once,
// which is why the store's methods reach it through a Lease.
class PostgresConnection {
public:
    PostgresConnection(const std::string& url, bool createSchema) : conn_(PQconnectdb(url.c_str())) {
        if (PQstatus(conn_) != CONNECTION_OK) {
            // The text is copied before PQfinish, since PQerrorMessage points into memory the
            // connection owns. PQconnectdb returns null only when it cannot allocate, and PQstatus
            // reports that as a bad connection too.
            const std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            throw StoreError("cannot connect to PostgreSQL: " + message);
        }
        // The schema must come before the Prepare calls: PostgreSQL resolves table and column
        // names while preparing, so on an empty database they would fail.
        if (createSchema) Check(Result(PQexec(conn_, kSchema)), "schema");
        for (const Prepared& p : Statements()) Prepare(p.name, p.sql);
        // A sort column or direction cannot be a statement parameter, so each of the three keys
        // gets two statements, six in all. OrderKeyName therefore has to return the exact column
        // name.
        for (OrderKey key : {OrderKey::score, OrderKey::moves, OrderKey::time})
            for (bool last : {false, true}) {
                const std::string member = OrderKeyName(key);
                // DESC goes on the key and on uid alike, so the far-end read is the exact reverse
                // of the forward one, ties included, and the same index can serve both.
                const std::string dir = last ? " DESC" : "";
                Prepare(QueryName(key, last),
                        std::string("SELECT ") + kColumns +
                            " FROM records WHERE ranking = $1 AND board = $2 ORDER BY " + member + dir +
                            ", uid" + dir + " LIMIT $3");
            }
    }
    ~PostgresConnection() { PQfinish(conn_); }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // A connection that broke (the database restarted) is dropped rather than handed out again.
    bool Reusable() const { return PQstatus(conn_) == CONNECTION_OK; }

    // Runs a prepared statement with text parameters; throws unless it succeeded.
    PGresult* Exec(const std::string& name, const std::vector<std::string>& params) {
        std::vector<const char*> values;
        // These pointers borrow from params, which has to stay unchanged until PQexecPrepared
        // returns.
        for (const std::string& p : params) values.push_back(p.c_str());
        // Null lengths and formats mean every parameter is zero-terminated text, and the closing 0
        // asks for text results, which ReadRecord parses. The caller owns the returned result and
        // wraps it in Result.
        PGresult* r = PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(),
                                     nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            // Copied first, because PQclear frees the message along with the result.
            const std::string message = PQresultErrorMessage(r);
            PQclear(r);
            throw StoreError("postgresql " + name + ": " + message);
        }
        return r;
    }

    // For statements without parameters, such as BEGIN and COMMIT; the SQL itself serves as the
    // label in the error.
    void Plain(const char* sql) { Check(Result(PQexec(conn_, sql)), sql); }

private:
    void Prepare(const std::string& name, const std::string& sql) {
        // Zero parameter types and a null list leave the server to infer each type from where the
        // parameter is used. The temporary Result lives until Check has returned or thrown, so it
        // is freed either way.
        Check(Result(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr)), "prepare");
    }
    void Check(const Result& r, const char* what) {
        const ExecStatusType status = PQresultStatus(r.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw StoreError(std::string("postgresql ") + what + ": " + PQresultErrorMessage(r.get()));
    }

    PGconn* conn_;
};

using Lease = ConnectionPool<PostgresConnection>::Lease;

namespace {

UserRecord ReadRecord(PGresult* r, int row) {
    UserRecord record;
    record.uID = PQgetvalue(r, row, 0);
    record.username = PQgetvalue(r, row, 1);
    record.score = std::stoll(PQgetvalue(r, row, 2));
    record.time = std::stod(PQgetvalue(r, row, 3));
    record.moves = std::stoll(PQgetvalue(r, row, 4));
    return record;
}

// The order follows $1 to $7 of put_record; the ranking is stored as its enum number, so
// renumbering the enum would detach existing rows.
std::vector<std::string> RecordParams(Ranking ranking, const std::string& board, const UserRecord& record) {
    return {Number(static_cast<long long>(ranking)),
            board,
            record.uID,
            record.username,
            Number(record.score),
            Number(record.time),
            Number(record.moves)};
}

}  // namespace

// The factory reads url_ through this when it makes a connection, so url_ has to be set before
// pool_, as the member order in the header ensures. Connections made by the factory skip the
// schema.
PostgresStore::PostgresStore(std::string url)
    : url_(std::move(url)), pool_([this] { return std::make_unique<PostgresConnection>(url_, false); }) {
    // The first connection creates the schema and reports a bad URL now.
    pool_.Add(std::make_unique<PostgresConnection>(url_, true));
}

// Defined here because the header only forward-declares PostgresConnection, and destroying the
// pool needs the full type.
PostgresStore::~PostgresStore() = default;

void PostgresStore::Ping() {
    Lease c(pool_);
    Result r(c->Exec("ping", {}));
}

void PostgresStore::CreateUser(const std::string& uid, const std::string& tokenHash) {
    Lease c(pool_);
    // A uid or token hash that is already taken breaks a key of the users table and surfaces as
    // StoreError.
    Result r(c->Exec("create_user", {uid, tokenHash}));
}

std::optional<std::string> PostgresStore::UserForToken(const std::string& tokenHash) {
    Lease c(pool_);
    Result r(c->Exec("user_for_token", {tokenHash}));
    // token_hash is unique, so there is one row or none; no row means an unknown token, not an
    // error.
    if (PQntuples(r.get()) == 0) return std::nullopt;
    return std::string(PQgetvalue(r.get(), 0, 0));
}

void PostgresStore::PutRecord(Ranking ranking, const std::string& board, const UserRecord& record) {
    Lease c(pool_);
    // An existing record for this uid is overwritten whatever its values; the statement does not
    // compare scores, so keeping the better one is up to the caller.
    Result r(c->Exec("put_record", RecordParams(ranking, board, record)));
}

void PostgresStore::PutRecords(Ranking ranking, const std::string& board,
                               const std::vector<UserRecord>& records) {
    // Rows go in as arrays, a batch a statement, so a million records take seconds, not a
    // round trip each.
    constexpr size_t kBatch = 10000;
    Lease c(pool_);
    // One transaction spans all batches, so readers see either none of the new records or all of
    // them.
    c->Plain("BEGIN");
    try {
        // With 25000 records the ranges are 0 to 10000, 10000 to 20000 and 20000 to 25000. An
        // empty list runs no statement between BEGIN and COMMIT.
        for (size_t first = 0; first < records.size(); first += kBatch) {
            const size_t end = std::min(records.size(), first + kBatch);
            std::string uids = "{", names = "{", scores = "{", times = "{", moves = "{";
            for (size_t i = first; i < end; ++i) {
                // No comma after the batch's last element, as PostgreSQL rejects an array literal
                // with a trailing one.
                const char* comma = i + 1 < end ? "," : "";
                uids += ArrayText(records[i].uID) + comma;
                names += ArrayText(records[i].username) + comma;
                scores += Number(records[i].score) + comma;
                times += Number(records[i].time) + comma;
                moves += Number(records[i].moves) + comma;
            }
            for (std::string* list : {&uids, &names, &scores, &times, &moves}) *list += "}";
            Result r(c->Exec("put_records", {Number(static_cast<long long>(ranking)), board, uids, names,
                                             scores, times, moves}));
        }
        c->Plain("COMMIT");
    } catch (...) {
        c->Plain("ROLLBACK");
        throw;
    }
}

std::optional<UserRecord> PostgresStore::GetRecord(Ranking ranking, const std::string& board,
                                                   const std::string& uid) {
    Lease c(pool_);
    Result r(c->Exec("get_record", {Number(static_cast<long long>(ranking)), board, uid}));
    if (PQntuples(r.get()) == 0) return std::nullopt;
    return ReadRecord(r.get(), 0);
}

std::vector<UserRecord> PostgresStore::Query(const RankingQuery& query) {
    Lease c(pool_);
    Result r(c->Exec(QueryName(query.orderBy, query.last),
                     {Number(static_cast<long long>(query.ranking)), query.board,
                      Number(static_cast<long long>(query.limit))}));
    std::vector<UserRecord> records;
    for (int row = 0; row < PQntuples(r.get()); ++row) records.push_back(ReadRecord(r.get(), row));
    // The far end was read backwards to let LIMIT keep the right rows. For scores 10, 20, 30, 40
    // and a limit of 2 the rows arrive as 40, 30 and leave as 30, 40, ascending like a forward
    // read.
    if (query.last) std::reverse(records.begin(), records.end());
    return records;
}

// Returns true if this call stored the batch and false if its install and number were there
// already, so a sender can repeat a batch without doubling its lines.
bool PostgresStore::PutEvents(const EventBatch& batch) {
    std::string lines = "{";
    for (size_t i = 0; i < batch.lines.size(); ++i) lines += (i ? "," : "") + ArrayText(batch.lines[i]);
    lines += "}";
    const std::string number = Number(batch.batch);
    Lease c(pool_);
    c->Plain("BEGIN");
    try {
        bool stored = false;
        {
            Result r(c->Exec("put_event_batch", {batch.install, number, batch.stream,
                                                 Number(static_cast<long long>(batch.lines.size()))}));
            // PQcmdTuples gives the number of inserted rows as text: "1" for a new batch, "0" when
            // ON CONFLICT skipped it.
            stored = std::string(PQcmdTuples(r.get())) == "1";
        }
        // The batch row and its lines commit together. Were they separate, a failure in between
        // would leave a number marked as stored without its lines, and the retry would be skipped.
        if (stored) {
            Result r(c->Exec("put_events", {batch.install, number, batch.stream, lines}));
        }
        c->Plain("COMMIT");
        return stored;
    } catch (...) {
        // On a broken connection ROLLBACK would throw as well and replace the error being
        // reported; the server drops the open transaction itself when the session ends.
        if (c->Reusable()) c->Plain("ROLLBACK");
        throw;
    }
}

EventCount PostgresStore::CountEvents(const std::string& install) {
    Lease c(pool_);
    // An empty install counts over all installs. Both statements are aggregates and return exactly
    // one row, with coalesce turning the NULL sum of no batches into 0, so reading row 0 needs no
    // check.
    Result r(install.empty() ? c->Exec("count_all_events", {}) : c->Exec("count_events", {install}));
    return {std::stoll(PQgetvalue(r.get(), 0, 0)), std::stoll(PQgetvalue(r.get(), 0, 1))};
}

std::vector<std::string> PostgresStore::EventLines(const std::string& install, const std::string& stream,
                                                   int limit) {
    Lease c(pool_);
    Result r(c->Exec("event_lines", {install, stream, Number(static_cast<long long>(limit))}));
    std::vector<std::string> lines;
    for (int row = 0; row < PQntuples(r.get()); ++row)
        lines.emplace_back(PQgetvalue(r.get(), row, 0), static_cast<size_t>(PQgetlength(r.get(), row, 0)));
    return lines;
}

}  // namespace klondike_server
