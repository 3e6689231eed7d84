// The leaderboards' database behind one interface: anonymous users (an id and the hash of their
// token) and one record per player, board and ranking. SQLite and PostgreSQL implement it; every
// method may be called from many request threads at once and throws StoreError when the
// database fails.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace klondike_server {

// The three rankings of a board, as their path roots name them.
enum class Ranking { HeighScore = 0, FewestMove = 1, BestTime = 2 };

// The record members a ranking can be ordered by.
enum class OrderKey { score, moves, time };

// One player's record on a board, the members the game writes, in its order.
struct UserRecord {
    std::string uID;
    std::string username;
    long long score = 0;
    double time = 0;
    long long moves = 0;
    bool operator==(const UserRecord&) const = default;
};

struct RankingQuery {
    Ranking ranking = Ranking::HeighScore;
    std::string board;
    OrderKey orderBy = OrderKey::score;
    // The last N by the member (the highest) rather than the first N (the lowest).
    bool last = false;
    int limit = 10;
};

// One upload of the game's event files: up to a hundred lines of one stream (analytics,
// attribution or crash), named by the install that sent them and its own sequence number.
struct EventBatch {
    std::string install;
    long long batch = 0;
    std::string stream;
    std::vector<std::string> lines;
};

struct EventCount {
    long long batches = 0;
    long long events = 0;
    bool operator==(const EventCount&) const = default;
};

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Store {
public:
    virtual ~Store() = default;

    // "sqlite" or "postgresql", for the health answer.
    virtual std::string Kind() const = 0;
    // Throws when the database cannot be reached.
    virtual void Ping() = 0;

    virtual void CreateUser(const std::string& uid, const std::string& tokenHash) = 0;
    // The user whose token has this hash.
    virtual std::optional<std::string> UserForToken(const std::string& tokenHash) = 0;

    // Replaces the player's earlier record in that ranking; durable once it returns.
    virtual void PutRecord(Ranking ranking, const std::string& board, const UserRecord& record) = 0;
    // Many records in one transaction (seeding a board for a benchmark or a migration).
    virtual void PutRecords(Ranking ranking, const std::string& board,
                            const std::vector<UserRecord>& records) = 0;
    virtual std::optional<UserRecord> GetRecord(Ranking ranking, const std::string& board,
                                                const std::string& uid) = 0;
    // Records in ascending order of the member (ties by user id), the first or the last `limit`.
    virtual std::vector<UserRecord> Query(const RankingQuery& query) = 0;

    // Stores the batch and its lines in one transaction, durable once it returns; false when a
    // batch of that install and number is already stored (nothing is changed then, so a batch
    // sent again after a lost answer is counted once).
    virtual bool PutEvents(const EventBatch& batch) = 0;
    // The batches and lines stored for an install, or for every install when `install` is empty.
    virtual EventCount CountEvents(const std::string& install) = 0;
    // An install's lines of one stream in the order they were sent, at most `limit`.
    virtual std::vector<std::string> EventLines(const std::string& install, const std::string& stream,
                                                int limit) = 0;
};

const char* RankingName(Ranking ranking);
std::optional<Ranking> RankingFromName(const std::string& name);
const char* OrderKeyName(OrderKey key);
std::optional<OrderKey> OrderKeyFromName(const std::string& name);

}  // namespace klondike_server
