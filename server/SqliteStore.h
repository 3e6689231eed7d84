// The default store: one SQLite file in WAL mode, a connection per request thread (kept in a small
// pool), every statement prepared once per connection. Commits are synchronous, so a record that
// has been acknowledged survives a kill of the server at any moment. Writes are committed in
// groups: the writes that arrive while one commit is being synced go together in the next, so
// the file's single writer lock and its sync are paid once per group, not once per record.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/ConnectionPool.h"
#include "server/Store.h"

namespace klondike_server {

class SqliteConnection;
struct PendingWrite;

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
    bool PutEvents(const EventBatch& batch) override;
    EventCount CountEvents(const std::string& install) override;
    std::vector<std::string> EventLines(const std::string& install, const std::string& stream,
                                        int limit) override;

private:
    // Runs the write within the next group commit and returns once that commit is durable.
    void Write(std::function<void(SqliteConnection&)> write);
    void CommitGroup(SqliteConnection& connection, std::vector<PendingWrite*>& group);

    std::string path_;
    ConnectionPool<SqliteConnection> pool_;

    std::mutex writeMutex_;
    std::condition_variable written_;
    std::vector<PendingWrite*> pending_;
    bool committing_ = false;
};

}  // namespace klondike_server
