// The default store: one SQLite file in WAL mode, a connection per request thread (kept in a small
// pool), every statement prepared once per connection. Commits are synchronous, so a record that
// has been acknowledged survives a kill of the server at any moment.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.h"

namespace klondike_server {

class SqliteConnection;

class SqliteStore : public Store {
public:
    explicit SqliteStore(std::string path);
    ~SqliteStore() override;

    std::string Kind() const override { return "sqlite"; }
    void Ping() override;
    void CreateUser(const std::string& uid, const std::string& tokenHash) override;
    std::optional<std::string> UserForToken(const std::string& tokenHash) override;
    void PutRecord(Ranking ranking, const std::string& board, const UserRecord& record) override;
    void PutRecords(Ranking ranking, const std::string& board,
                    const std::vector<UserRecord>& records) override;
    std::optional<UserRecord> GetRecord(Ranking ranking, const std::string& board,
                                        const std::string& uid) override;
    std::vector<UserRecord> Query(const RankingQuery& query) override;

private:
    // A connection borrowed for one call and handed back when the lease ends.
    class Lease;
    std::unique_ptr<SqliteConnection> Acquire();
    void Release(std::unique_ptr<SqliteConnection> connection);

    std::string path_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
};

}  // namespace klondike_server
